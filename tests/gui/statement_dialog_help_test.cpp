// F1 in a statement dialog opens the help topic its statement's description
// names, so a dialog cannot send the person to another statement's page.
#include <QTest>

#include "gui_support.h"
#include "gui_test_main.h"
#include "ide/gui/standard_dialogs.h"
#include "ide/standard_statements.h"

using namespace trell;
using namespace trell::testing;

class StatementDialogHelpTest : public QObject {
    Q_OBJECT
private slots:
    void f1OpensTheTopicItsStatementNames() {
        int seen = 0;
        for (const StatementDescription& desc : StandardStatements().descriptions()) {
            const Statement& st = *desc.statement;
            if (!gui::StandardDialogs().has(st.kind())) continue;
            DialogSession s;
            PrepareDialogProgram(s.ws, "16F877");
            s.start(st.kind().c_str());
            s.make();
            QVERIFY(s.dialog);
            QTest::keyClick(s.dialog.get(), Qt::Key_F1);
            QCOMPARE(s.ui.helpKeys, std::vector<std::string>{desc.helpKey});
            ++seen;
        }
        QVERIFY(seen > 50);
    }
};

TRELL_GUI_TEST_MAIN(StatementDialogHelpTest)
#include "statement_dialog_help_test.moc"
#include "app/make_workspace.h"
