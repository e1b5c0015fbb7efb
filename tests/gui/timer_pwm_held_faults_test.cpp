// Edit Line on a timer or PWM line whose item the loader could not read: the
// dialog shows the fault as it opens, holds the defaults in the unreadable
// places, and OK then records what the dialog holds, the fault not reported
// again once the person has mended it.
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "core/device_database.h"
#include "core/gui/statement_dialog.h"
#include "core/new_program.h"
#include "core/statement.h"
#include "core/variables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/standard_statements.h"
#include "statements/timers_ccp_pwm/gui/counter_ccp_dialogs.h"
#include "statements/timers_ccp_pwm/gui/pwm_dialogs.h"
#include "statements/timers_ccp_pwm/gui/timer_dialogs.h"
#include "support/registered_statements.h"

using namespace trell;
using namespace trell::gui;

class TimerPwmHeldFaultsTest : public QObject {
    Q_OBJECT

    // A program whose first line is the given one, as typed, then Edit Line on it.
    struct Session {
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        DialogRegistry dialogs;
        EditSession edit;
        std::unique_ptr<StatementDialog> dialog;

        Session(const char* kind, const char* pic, const std::string& operands) {
            NewProgram(ws);
            ws.PicType = pic;
            SetPicType(ws);
            ws.ClockMHz = 4;
            VariablesForm v = VariablesFormFromLists(ws);
            v.txt2 = "Wd";
            VariablesOk(ws, v);
            dialogs.add(TimerDialogs());
            dialogs.add(CounterCcpDialogs());
            dialogs.add(PwmDialogs());
            const Statement& st = trell::testing::RegisteredKind(kind);
            auto form = st.newForm(ws);
            LoadFromText(ws, st, *form, operands, std::string(kind) + " " + operands);
            st.ok(ws, *form);
            ui.messages.clear();
            ws.BasicListIndex = 1;
            edit = EditLine(ws, StandardStatements());
            dialog.reset(dialogs.create(kind, ws, *edit.statement, *edit.form, nullptr));
            dialog->show();
            (void)QTest::qWaitForWindowExposed(dialog.get());
        }
        void ok() { QTest::mouseClick(dialog->okButton(), Qt::LeftButton); }
        QString lineText() { return QString::fromStdString(ws.ProgramLines[1].Text); }
        QStringList messages() {
            QStringList m;
            for (const auto& x : ui.messages) m << QString::fromStdString(x.text);
            return m;
        }
    };

private slots:
    void faultShownAsTheDialogOpens() {
        struct Case {
            const char* kind;
            const char* pic;
            const char* operands;
            const char* message;
            const char* recorded;  // OK on the dialog as it opened
        };
        const Case cases[] = {
            {"Timer_RT", "16F877", "13", "The period must be a number from 1 to 12.", "     Timer_RT 1"},
            {"Timer_Config", "16F877", "10, 7", "Illegal parameter: the interrupt flag must be 1 or 0, not 7",
             "     Timer_Config 10.00, 1"},
            {"PWM_Off", "16F877", "2", "A channel must be selected: the channel must be All, CCP1 or CCP2, not 2",
             "     PWM_Off All"},
            {"PWM_Reg", "16F877", "Wd, 7", "Incorrect parameters: the channel mask must be 0, 1, 2 or 3, not 7",
             "     PWM_Reg Wd, 1"},
        };
        for (const Case& c : cases) {
            Session s(c.kind, c.pic, c.operands);
            QCOMPARE(s.messages(), QStringList{c.message});
            s.ok();
            QCOMPARE(s.lineText(), QString(c.recorded));
            QCOMPARE(s.messages().size(), 1);
        }
    }

    void mendedItemIsNotReportedAgain() {
        Session s("Timer_Write", "16F84", "256");
        QCOMPARE(s.messages(), QStringList{"Error in Timer_Write parameters"});
        s.dialog->findChild<QLineEdit*>("txtNum")->setText("255");
        s.ok();
        QCOMPARE(s.lineText(), QString("     Timer_Write 255"));
        QCOMPARE(s.messages().size(), 1);
    }
};

QTEST_MAIN(TimerPwmHeldFaultsTest)
#include "timer_pwm_held_faults_test.moc"
