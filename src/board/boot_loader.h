#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace trell {
struct Workspace;
class SerialPort;
class TickClock;

// The two boards whose boot loaders take a program over the serial line.
enum class BootBoard { Dovrin1, Kestrune };

// Where a link operation reports: the programming window's status box,
// progress bar, and a hook that lets the window stay alive during a wait.
class BoardLinkView {
public:
    virtual ~BoardLinkView() = default;
    virtual void showStatus(const std::string& text) = 0;  // replaces the whole status box
    virtual void setProgress(int percent) = 0;
    virtual void showProgress(bool visible) = 0;
    virtual void idle() {}
};

inline constexpr const char* kBoardPortSettings = "19200,N,8,1";
inline constexpr int kReadyWaitMs = 7000;     // for 'R' after the reset
inline constexpr int kAnswerWaitMs = 3000;    // for every other byte the board sends
inline constexpr int kResetPulseMs = 1000;    // DTR pulse that resets the Kestrune board

// One window's link to a board: the serial control it owns, the link state,
// and the operations behind its Connect, Program and Start buttons.
class BootLoaderLink {
public:
    enum class Phase { Connect, Download };

    // shownName is how the messages name the board ("Connected to Kestrune",
    // "Reset the Dovrin device ..."); empty, the protocol's own board.
    BootLoaderLink(Workspace& ws, BootBoard board, SerialPort& port, TickClock& clock, BoardLinkView& view,
                   std::string shownName = {});

    void Connect();
    void Program();
    void Start();  // Kestrune only

    // The steps the operations are made of.
    bool OpenBoardPort();
    bool ReadBoardByte(int& value);
    bool ReadBoardBytes(std::vector<int>& list, int n);
    void SendBoardByte(int value);

    std::string connectHint() const;
    std::string runHint() const;

    bool LinkAborted = false;
    Phase LinkPhase = Phase::Connect;
    std::int64_t WaitStartTick = 0;

    // The port number and settings the serial control holds: the last ones
    // the port search gave it, and before that the window's port.
    int heldPortNumber() const;

private:
    bool waitForByte(int limitMs, int& value);
    void pulseDtr();
    void waitUntil(std::int64_t startTick, int ms);
    void abortLink();
    void setProgressAfter(int position, int length);
    bool streamByte(int position, int& value) const;

    Workspace& ws_;
    BootBoard board_;
    std::string shownName_;
    SerialPort& port_;
    TickClock& clock_;
    BoardLinkView& view_;
    int heldPort_ = 0;
    std::string heldSettings_ = kBoardPortSettings;
};

}  // namespace trell
