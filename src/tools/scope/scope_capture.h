#pragma once
#include <cstdint>
#include <string>

#include "board/serial_port.h"
#include "tools/scope/scope_state.h"

namespace trell::scope {

// The capture over a serial port: the capture boxes and their settings file,
// Receive, and the bytes that arrive into the current channel.
class ScopeCapture : public virtual ScopeState {
public:
    // The port the captures use (not owned); its receive and error
    // notifications come here.
    void attachPort(SerialPort* port);
    // The settings file's path ("save_params.txt" in the folder current at load).
    std::string settingsPath = kSettingsFileName;

    // Receive: writes the settings, reads and limits the boxes, opens the port
    // and arms the capture. A rate below 1 or a port that cannot be opened is
    // told in comm_status and leaves the capture as it was.
    void receive();
    // The port has bytes: reads all that wait, then takes them one at a time.
    void onReceived();
    // Times the handshake's way out: a byte that has not left within
    // kHandshakeWaitMs ends the capture, and a completed capture's port closes
    // once its last handshake byte has left. Call often while handshakeQueued().
    void captureTick();
    // Handshake bytes of the capture wait in the port to leave.
    bool handshakeQueued();
    // Overrun and overflow end the capture; a hang-up too, after the bytes
    // still waiting at an open port are taken.
    void onLineError(SerialPort::LineError error);
    // Exit: the port closes with the window.
    void closePort();
    void stopClicked();  // Command6 "STOP": closes the port

    bool saveSettings() const;
    bool loadSettings();

    // The capture boxes, as texts.
    std::string hz_sec = "1000", num_samp = "500", min_adc = "0", max_adc = "5", comm_port = "2";
    bool handshake_check = false;

protected:
    ScopeCapture() = default;
    ~ScopeCapture() = default;

private:
    void takeByte(std::uint8_t b);
    void takeWaitingBytes();
    // Sends the byte 65 without waiting for the line.
    void sendHandshake();
    // True when queued handshake bytes have not moved for kHandshakeWaitMs.
    bool handshakeStuck();
    void endStuckCapture(int arrived);

    int queuedBefore_ = 0;            // bytes queued at the last look
    std::int64_t queueMovedMs_ = 0;   // when the queue was last seen empty or shrinking
};

}  // namespace trell::scope
