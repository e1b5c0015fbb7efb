#pragma once
#include <QDialog>
#include <memory>
#include <string>

#include "board/programming_window_model.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QFrame;
class QWidget;

namespace trell {
struct Workspace;
class SerialPort;
class TickClock;
}  // namespace trell

namespace trell::gui {

// One board's "Programming Control" window, named as the board's row says:
// a view over ProgrammingWindowModel. While an operation runs
// the window repaints but takes no click and cannot be closed.
class ProgrammingWindow : public QDialog {
    Q_OBJECT
public:
    // Without a port or clock the window uses the system's serial ports (as
    // the workspace maps them) and the steady clock.
    ProgrammingWindow(Workspace& ws, const BoardDescription& board, QWidget* parent = nullptr,
                      SerialPort* port = nullptr, TickClock* clock = nullptr);
    ~ProgrammingWindow() override;

    ProgrammingWindowModel& model() { return *model_; }
    // The assembler's summary, shown in the text panel.
    void setSummary(const std::string& summary);

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void build();
    void refresh();

    std::unique_ptr<SerialPort> ownPort_;
    std::unique_ptr<TickClock> ownClock_;
    std::unique_ptr<ProgrammingWindowModel> model_;

    QWidget* textPanel_ = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QFrame* Frame1 = nullptr;
    QPlainTextEdit* StatusBox = nullptr;
    QLabel* lblBoard = nullptr;
    QLineEdit* commportbox = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QProgressBar* ProgressBarVessit = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Cancel = nullptr;
    QPushButton* cmdVessitTest = nullptr;
    bool refreshing_ = false;
};

// Shows the window named `windowName` modally over `parent` with the summary
// in its text panel; returns when it is closed. What a Ui implementation's
// showProgrammingWindow calls.
void ExecProgrammingWindow(Workspace& ws, const std::string& windowName, const std::string& summary,
                           QWidget* parent);

}  // namespace trell::gui
