// F1 in a statement dialog opens the help topic its statement's description
// names, so a dialog cannot send the person to another statement's page; the
// help viewer shows that key's own topic, from its heading, and selects it
// in the Contents.
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>

#include "gui_support.h"
#include "gui_test_main.h"
#include "ide/gui/help_window.h"
#include "ide/gui/standard_dialogs.h"
#include "ide/standard_statements.h"

using namespace trell;
using namespace trell::testing;

class StatementDialogHelpTest : public QObject {
    Q_OBJECT
private slots:
    void f1OpensTheTopicItsStatementNames() {
        int seen = 0;
        gui::HelpWindow help;
        help.setHelpFile(QString(TRELL_BINARY_DIR) + "/TrellBasicHelp.html");
        auto* contents = help.findChild<QListWidget*>("lstContents");
        auto* text = help.findChild<QTextBrowser*>("txtHelp");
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

            const QString key = QString::fromStdString(desc.helpKey);
            help.showTopic(key);
            QCOMPARE(help.currentKey(), key);
            QListWidgetItem* topic = contents->currentItem();
            QVERIFY2(topic, qPrintable(key + ": not in the Contents"));
            QCOMPARE(topic->data(Qt::UserRole).toString(), key);
            QVERIFY2(text->toPlainText().startsWith(topic->text()),
                     qPrintable(key + ": the page does not start at its heading " + topic->text()));
            ++seen;
        }
        QVERIFY(seen > 50);
    }
};

TRELL_GUI_TEST_MAIN(StatementDialogHelpTest)
#include "statement_dialog_help_test.moc"
#include "app/make_workspace.h"
