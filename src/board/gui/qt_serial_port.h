#pragma once
#include <QSerialPort>
#include <string>
#include <vector>

#include "board/serial_port.h"

namespace trell::gui {

// The serial port over QSerialPort. Port number n is the device the settings
// name for n, else the n-th serial port the system lists (USB adapters
// included, in the order of their device names).
class QtSerialPort : public SerialPort {
public:
    // `devices`: entries 1 to 4 name a device for that port number ("" = none).
    explicit QtSerialPort(std::vector<std::string> devices = {});
    ~QtSerialPort() override;

    // The device that port number n stands for; "" when there is none.
    QString deviceFor(int portNumber) const;

    bool open(int portNumber, const std::string& settings) override;
    void close() override;
    bool isOpen() const override { return port_.isOpen(); }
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
    std::vector<std::string> devices_;
    QSerialPort port_;
    bool hangUpPending_ = false;  // a hang-up is being told
};

}  // namespace trell::gui
