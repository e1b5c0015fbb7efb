#pragma once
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
    // The port has bytes: takes them one at a time.
    void onReceived();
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
};

}  // namespace trell::scope
