#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trell {

// One serial port as the board windows and the Scope use it. The port is
// chosen by number, 1 to 4; how a number maps to a device is the
// implementation's business. Every byte value 0 to 255 passes unchanged in
// both directions.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Opens port `portNumber` with a settings text such as "19200,N,8,1".
    // A missing or busy port, or settings it cannot take, give false and
    // leave the port closed; they never end the program.
    virtual bool open(int portNumber, const std::string& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Received bytes waiting to be read.
    virtual int bytesWaiting() = 0;
    // Takes up to `maxBytes` of the waiting bytes, without waiting for more.
    virtual std::vector<std::uint8_t> read(int maxBytes) = 0;
    // Sends the bytes; false when the port is closed or the write failed.
    virtual bool write(const std::uint8_t* data, std::size_t size) = 0;
    bool write(const std::vector<std::uint8_t>& bytes) { return write(bytes.data(), bytes.size()); }
    // Hands the bytes to the line and returns at once, never waiting for it:
    // what the line cannot take now stays queued in the port and leaves, in
    // order, as the line takes it. False when the port is closed. For a
    // window whose line may stop taking bytes while the window must answer.
    // A port whose write never waits may keep these two as they are.
    virtual bool send(const std::uint8_t* data, std::size_t size) { return write(data, size); }
    // Bytes given to send that have not left yet; closing the port drops them.
    virtual int bytesToWrite() { return 0; }
    // Throws away whatever has been received and not read.
    virtual void flushInput() = 0;
    // Switches the DTR line while the port is open.
    virtual void setDtr(bool on) = 0;

    // Blocks until a byte is waiting or `timeoutMs` has passed; true when a
    // byte is waiting. Lets a wait sleep instead of spinning on bytesWaiting.
    virtual bool waitForData(int timeoutMs) = 0;

    // Called when bytes arrive (the Scope's receive event); an empty
    // function switches it off. Implementations without an event loop call
    // it from waitForData.
    void setReceiveCallback(std::function<void()> callback) { onReceive_ = std::move(callback); }

    // Line faults the receive side can report; the Scope stops its capture on
    // them. HangUp: the other end closed the line (or the device went away);
    // the port has been closed, so that nothing waits on it.
    enum class LineError { Overrun, Overflow, HangUp };
    void setErrorCallback(std::function<void(LineError)> callback) { onError_ = std::move(callback); }

protected:
    void notifyReceived() {
        if (onReceive_) onReceive_();
    }
    void notifyError(LineError error) {
        if (onError_) onError_(error);
    }

private:
    std::function<void()> onReceive_;
    std::function<void(LineError)> onError_;
};

// The line settings of a settings text "baud,parity,data bits,stop bits".
struct SerialSettings {
    int baud = 9600;
    char parity = 'N';  // 'N', 'E', 'O', 'M' or 'S'
    int dataBits = 8;
    int stopBits = 1;   // 1, 2, or 15 for one and a half
};

// Reads "19200,N,8,1"; false for a text that is not four valid fields.
bool ParseSerialSettings(const std::string& text, SerialSettings& out);

}  // namespace trell
