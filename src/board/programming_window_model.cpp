#include "board/programming_window_model.h"

#include <cmath>

#include "core/numbers.h"
#include "core/workspace.h"

namespace trell {

namespace {
constexpr const char* CRLF = "\r\n";
constexpr int kF1 = 112;
}  // namespace

void OpenProgrammingWindow(Workspace& ws, const std::string& summary) {
    const BoardDescription* board = FindBoard(ws.BoardName);
    if (!board || board->window.empty()) return;
    ws.ui().showProgrammingWindow(board->window, summary);
}

// The ratio in single precision, shown as a percentage with one decimal,
// halves rounded away from zero. Program memories are powers of two, so the
// scaled value is exact and the rounding never sees binary noise.
std::string FillRatioText(int words, int programWords) {
    float ratio = programWords > 0 ? static_cast<float>(words) / static_cast<float>(programWords) : 0.0f;
    double tenths = std::floor(static_cast<double>(ratio) * 1000.0 + 0.5);
    long long t = static_cast<long long>(tenths);
    return std::to_string(t / 10) + "." + std::to_string(t % 10) + "%";
}

// A window without a link still holds one, which none of its buttons runs.
ProgrammingWindowModel::ProgrammingWindowModel(Workspace& ws, const BoardDescription& board, SerialPort& port,
                                               TickClock& clock)
    : ws_(ws), board_(board),
      link_(ws, board.link.value_or(BootBoard::Dovrin1), port, clock, *this,
            board.linkName.empty() ? board.name : board.linkName) {}

void ProgrammingWindowModel::Form_Load() {
    lblBoard = ws_.BoardName;
    if (!ws_.LastAssembly.errors.empty()) {
        caption = "Errors";
        cmdOKVisible = true;
        textPanelVisible = true;
        statusPanelVisible = false;
        notify();
        return;
    }
    caption = "Programming Control";
    cmdOKVisible = false;
    textPanelVisible = false;
    statusPanelVisible = true;
    if (ws_.CommPort <= 0 || ws_.CommPort > 4) ws_.CommPort = 1;
    commportbox = std::to_string(ws_.CommPort);

    std::string text = std::string("Compile successful.") + CRLF + "Program length : " +
                       std::to_string(ws_.LastAssembly.wordCount) + " lines (of " +
                       std::to_string(ws_.ProgramWords) + ")   " +
                       FillRatioText(ws_.LastAssembly.wordCount, ws_.ProgramWords) + " full." + CRLF + CRLF;
    if (hasLink()) text += "Ready. " + link_.connectHint();
    StatusBox = text;
    notify();
}

void ProgrammingWindowModel::setText1(const std::string& summary) {
    Text1 = summary;
    notify();
}

void ProgrammingWindowModel::Form_KeyDown(int keyCode) {
    if (keyCode == kF1) ws_.ui().openHelp(helpKey());
}

// The box holds the port number; anything else in it is pulled back into 1..4.
void ProgrammingWindowModel::commportbox_Change(const std::string& text) {
    commportbox = text;
    if (!hasLink()) {
        notify();
        return;
    }
    double v = Val(text);
    int port = v < 1.0 ? 1 : v > 4.0 ? 4 : static_cast<int>(RoundHalfEven(v));
    port = port < 1 ? 1 : port > 4 ? 4 : port;
    ws_.CommPort = port;
    commportbox = std::to_string(port);
    notify();
}

void ProgrammingWindowModel::VScroll1_Change(int position) {
    if (busy) return;
    VScroll1 = position < 1 ? 1 : position > 4 ? 4 : position;
    ws_.CommPort = VScroll1;
    commportbox_Change(std::to_string(VScroll1));
}

template <class F>
void ProgrammingWindowModel::run(F operation) {
    if (busy || !hasLink()) return;
    busy = true;
    notify();
    operation();
    busy = false;
    notify();
}

void ProgrammingWindowModel::Command1_Click() {
    run([this] { link_.Connect(); });
}

void ProgrammingWindowModel::Command6_Click() {
    run([this] { link_.Program(); });
}

void ProgrammingWindowModel::Command5_Click() {
    if (!hasStart()) return;
    run([this] { link_.Start(); });
}

void ProgrammingWindowModel::cmdVessitTest_Click() {
    if (!hasViewHex()) return;
    statusPanelVisible = false;
    textPanelVisible = true;
    notify();
}

void ProgrammingWindowModel::showStatus(const std::string& text) {
    if (text == StatusBox) return;
    StatusBox = text;
    notify();
}

void ProgrammingWindowModel::setProgress(int percent) {
    if (percent == ProgressBarVessit) return;
    ProgressBarVessit = percent;
    notify();
}

void ProgrammingWindowModel::showProgress(bool visible) {
    progressVisible = visible;
    notify();
}

void ProgrammingWindowModel::idle() {
    if (onIdle) onIdle();
}

}  // namespace trell
