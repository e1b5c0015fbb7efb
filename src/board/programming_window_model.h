#pragma once
#include <functional>
#include <string>

#include "board/board_description.h"
#include "board/boot_loader.h"

namespace trell {
struct Workspace;
class SerialPort;
class TickClock;

// Opens the programming window of the selected board modally, with the
// error summary of the last assembly in its text panel; returns once it is closed.
// Does nothing when no window belongs to BoardName.
void OpenProgrammingWindow(Workspace& ws, const std::string& summary);

// The fill ratio as the status box shows it: one decimal and "%".
std::string FillRatioText(int words, int programWords);

// What one programming window shows and does. The dialog is a view over it:
// it shows these fields, forwards each click, and redraws on `changed`.
class ProgrammingWindowModel : private BoardLinkView {
public:
    ProgrammingWindowModel(Workspace& ws, const BoardDescription& board, SerialPort& port, TickClock& clock);
    ProgrammingWindowModel(const ProgrammingWindowModel&) = delete;
    ProgrammingWindowModel& operator=(const ProgrammingWindowModel&) = delete;

    const BoardDescription& board() const { return board_; }
    // F1 opens the topic named like the board.
    const std::string& helpKey() const { return board_.name; }
    bool hasStart() const { return board_.startButton; }
    bool hasViewHex() const { return board_.viewHex; }
    bool hasLink() const { return board_.link.has_value(); }

    // Events of the window.
    void Form_Load();
    void setText1(const std::string& summary);  // the driver's summary, after the load
    void Form_KeyDown(int keyCode);
    void commportbox_Change(const std::string& text);
    void VScroll1_Change(int position);
    void Command1_Click();  // Connect
    void Command6_Click();  // Program
    void Command5_Click();  // Start
    void cmdVessitTest_Click();

    // The controls' contents.
    std::string caption;
    std::string lblBoard;
    std::string Text1;
    std::string StatusBox;
    std::string commportbox;
    int VScroll1 = 1;  // 4 at the top, 1 at the bottom
    int ProgressBarVessit = 0;
    bool progressVisible = true;
    bool textPanelVisible = false;
    bool cmdOKVisible = false;
    bool statusPanelVisible = false;
    // An operation is running: the window takes no input and cannot close.
    bool busy = false;

    std::function<void()> onChanged;  // a control's content changed
    std::function<void()> onIdle;     // lets the window repaint during a wait

private:
    void showStatus(const std::string& text) override;
    void setProgress(int percent) override;
    void showProgress(bool visible) override;
    void idle() override;
    void notify() { if (onChanged) onChanged(); }
    template <class F> void run(F operation);

    Workspace& ws_;
    const BoardDescription& board_;
    BootLoaderLink link_;
};

}  // namespace trell
