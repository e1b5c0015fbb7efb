#pragma once
#include <map>
#include <string>
#include <vector>

#include "board/serial_port.h"

namespace trell {

// A serial port on a POSIX terminal device in raw mode (no echo, no line
// editing, no flow control, no character translation). Port numbers map to
// device paths given by the owner; a number without a path cannot be opened.
class PosixSerialPort : public SerialPort {
public:
    explicit PosixSerialPort(std::map<int, std::string> devices = {}) : devices_(std::move(devices)) {}
    ~PosixSerialPort() override { close(); }
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    void setDevice(int portNumber, const std::string& path) { devices_[portNumber] = path; }

    bool open(int portNumber, const std::string& settings) override;
    void close() override;
    bool isOpen() const override { return fd_ >= 0; }
    int bytesWaiting() override;
    std::vector<std::uint8_t> read(int maxBytes) override;
    bool write(const std::uint8_t* data, std::size_t size) override;
    using SerialPort::write;
    bool send(const std::uint8_t* data, std::size_t size) override;
    int bytesToWrite() override;
    void flushInput() override;
    void setDtr(bool on) override;
    bool waitForData(int timeoutMs) override;

private:
    // Hands the queued bytes to the device as far as it takes them now.
    void pushQueued();

    std::map<int, std::string> devices_;
    int fd_ = -1;
    std::vector<std::uint8_t> queued_;  // given to send, not yet taken by the device
};

}  // namespace trell
