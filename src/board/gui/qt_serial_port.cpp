#include "board/gui/qt_serial_port.h"

#include <poll.h>

#include <QSerialPortInfo>
#include <algorithm>

namespace trell::gui {

QtSerialPort::QtSerialPort(std::vector<std::string> devices) : devices_(std::move(devices)) {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { notifyReceived(); });
    // A line whose other end has closed (or an adapter pulled out) keeps the
    // read notifier firing with nothing to read: the port is closed and the
    // owner told, outside the notifier's own call.
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_, [this](QSerialPort::SerialPortError e) {
        if (e != QSerialPort::ReadError && e != QSerialPort::ResourceError) return;
        if (!port_.isOpen() || hangUpPending_) return;
        hangUpPending_ = true;
        QMetaObject::invokeMethod(
            &port_,
            [this] {
                hangUpPending_ = false;
                if (!port_.isOpen()) return;
                close();
                notifyError(LineError::HangUp);
            },
            Qt::QueuedConnection);
    });
}

QtSerialPort::~QtSerialPort() { close(); }

QString QtSerialPort::deviceFor(int portNumber) const {
    if (portNumber < 1) return {};
    if (static_cast<std::size_t>(portNumber) < devices_.size() && !devices_[portNumber].empty()) {
        return QString::fromStdString(devices_[portNumber]);
    }
    auto ports = QSerialPortInfo::availablePorts();
    std::sort(ports.begin(), ports.end(), [](const QSerialPortInfo& a, const QSerialPortInfo& b) {
        return a.systemLocation() < b.systemLocation();
    });
    if (portNumber > ports.size()) return {};
    return ports[portNumber - 1].systemLocation();
}

bool QtSerialPort::open(int portNumber, const std::string& settings) {
    close();
    SerialSettings s;
    if (!ParseSerialSettings(settings, s)) return false;
    QString device = deviceFor(portNumber);
    if (device.isEmpty()) return false;
    port_.setPortName(device);
    QSerialPort::Parity parity = QSerialPort::NoParity;
    switch (s.parity) {
        case 'E': parity = QSerialPort::EvenParity; break;
        case 'O': parity = QSerialPort::OddParity; break;
        case 'M': parity = QSerialPort::MarkParity; break;
        case 'S': parity = QSerialPort::SpaceParity; break;
        default: break;
    }
    QSerialPort::StopBits stop = s.stopBits == 2    ? QSerialPort::TwoStop
                                 : s.stopBits == 15 ? QSerialPort::OneAndHalfStop
                                                    : QSerialPort::OneStop;
    if (!port_.setBaudRate(s.baud) || !port_.setParity(parity) ||
        !port_.setDataBits(static_cast<QSerialPort::DataBits>(s.dataBits)) || !port_.setStopBits(stop) ||
        !port_.setFlowControl(QSerialPort::NoFlowControl)) {
        port_.clearError();
        return false;
    }
    if (!port_.open(QIODevice::ReadWrite)) {
        port_.clearError();
        return false;
    }
    return true;
}

void QtSerialPort::close() {
    if (port_.isOpen()) port_.close();
    port_.clearError();
}

int QtSerialPort::bytesWaiting() {
    if (!port_.isOpen()) return 0;
    return static_cast<int>(std::min<qint64>(port_.bytesAvailable(), 1 << 30));
}

std::vector<std::uint8_t> QtSerialPort::read(int maxBytes) {
    std::vector<std::uint8_t> out;
    if (!port_.isOpen() || maxBytes <= 0) return out;
    QByteArray got = port_.read(maxBytes);
    out.assign(reinterpret_cast<const std::uint8_t*>(got.constData()),
               reinterpret_cast<const std::uint8_t*>(got.constData()) + got.size());
    return out;
}

bool QtSerialPort::write(const std::uint8_t* data, std::size_t size) {
    if (!port_.isOpen()) return false;
    qint64 n = port_.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    if (n != static_cast<qint64>(size)) return false;
    // Out at once: the board answers what it has received, not what waits here.
    port_.flush();
    while (port_.bytesToWrite() > 0) {
        if (!port_.waitForBytesWritten(1000)) return false;
    }
    return true;
}

bool QtSerialPort::send(const std::uint8_t* data, std::size_t size) {
    if (!port_.isOpen()) return false;
    qint64 n = port_.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    if (n != static_cast<qint64>(size)) return false;
    // Handed over at once while the line has room, so that a close right
    // after still sends them. A line that takes nothing now is not written
    // to: the write would fail with the resource error that tells of a
    // hang-up. The event loop sends the rest as soon as there is room.
    pollfd p{port_.handle(), POLLOUT, 0};
    if (::poll(&p, 1, 0) == 1 && (p.revents & POLLOUT) != 0) port_.flush();
    return true;
}

int QtSerialPort::bytesToWrite() {
    if (!port_.isOpen()) return 0;
    return static_cast<int>(std::min<qint64>(port_.bytesToWrite(), 1 << 30));
}

void QtSerialPort::flushInput() {
    if (!port_.isOpen()) return;
    port_.clear(QSerialPort::Input);
    port_.readAll();
}

void QtSerialPort::setDtr(bool on) {
    if (!port_.isOpen()) return;
    if (!port_.setDataTerminalReady(on)) port_.clearError();  // a device without modem lines
}

bool QtSerialPort::waitForData(int timeoutMs) {
    if (!port_.isOpen()) return false;
    if (port_.bytesAvailable() > 0) return true;
    port_.waitForReadyRead(std::max(timeoutMs, 0));
    if (port_.error() == QSerialPort::TimeoutError) port_.clearError();
    return port_.bytesAvailable() > 0;
}

}  // namespace trell::gui
