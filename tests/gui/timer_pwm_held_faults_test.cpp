// Edit Line on a timer or PWM line whose item the loader could not read: the
// dialog shows the fault as it opens, holds the defaults in the unreadable
// places, and OK then records what the dialog holds, the fault not reported
// again once the person has mended it.
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "core/new_program.h"
#include "core/variables.h"
#include "gui_test_main.h"
#include "support/dialog_session.h"

using namespace trell;
using namespace trell::gui;

class TimerPwmHeldFaultsTest : public QObject {
    Q_OBJECT

    // A program whose first line is the given one, as typed, then Edit Line on it.
    struct Session : testing::DialogSession {
        Session(const char* kind, const char* pic, const std::string& operands) {
            NewProgram(ws);
            setPic(pic);
            ws.ClockMHz = 4;
            VariablesForm v = VariablesFormFromLists(ws);
            v.txt2 = "Wd";
            VariablesOk(ws, v);
            const Statement& st = trell::testing::RegisteredKind(kind);
            auto f = st.newForm(ws);
            LoadFromText(ws, st, *f, operands, std::string(kind) + " " + operands);
            st.ok(ws, *f);
            ui.messages.clear();
            edit(1);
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
            QCOMPARE(s.line(1), QString(c.recorded));
            QCOMPARE(s.messages().size(), 1);
        }
    }

    void mendedItemIsNotReportedAgain() {
        Session s("Timer_Write", "16F84", "256");
        QCOMPARE(s.messages(), QStringList{"Error in Timer_Write parameters"});
        s.dialog->findChild<QLineEdit*>("txtNum")->setText("255");
        s.ok();
        QCOMPARE(s.line(1), QString("     Timer_Write 255"));
        QCOMPARE(s.messages().size(), 1);
    }
};

TRELL_GUI_TEST_MAIN(TimerPwmHeldFaultsTest)
#include "timer_pwm_held_faults_test.moc"
