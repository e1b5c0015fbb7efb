#include "board/posix_serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

namespace trell {

namespace {
bool BaudConstant(int baud, speed_t& out) {
    static const struct {
        int baud;
        speed_t constant;
    } table[] = {{300, B300},     {600, B600},     {1200, B1200},     {2400, B2400},    {4800, B4800},
                 {9600, B9600},   {19200, B19200}, {38400, B38400},   {57600, B57600},  {115200, B115200},
                 {230400, B230400}};
    for (const auto& row : table) {
        if (row.baud == baud) {
            out = row.constant;
            return true;
        }
    }
    return false;
}
}  // namespace

bool PosixSerialPort::open(int portNumber, const std::string& settings) {
    close();
    SerialSettings s;
    speed_t speed;
    if (!ParseSerialSettings(settings, s) || !BaudConstant(s.baud, speed)) return false;
    if (s.parity == 'M' || s.parity == 'S' || s.stopBits == 15) return false;
    auto it = devices_.find(portNumber);
    if (it == devices_.end() || it->second.empty()) return false;

    int fd = ::open(it->second.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    termios t{};
    if (::tcgetattr(fd, &t) != 0) {
        ::close(fd);
        return false;
    }
    ::cfmakeraw(&t);
    t.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag |= s.dataBits == 5 ? CS5 : s.dataBits == 6 ? CS6 : s.dataBits == 7 ? CS7 : CS8;
    if (s.parity == 'E') t.c_cflag |= PARENB;
    if (s.parity == 'O') t.c_cflag |= PARENB | PARODD;
    if (s.stopBits == 2) t.c_cflag |= CSTOPB;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    if (::tcsetattr(fd, TCSANOW, &t) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void PosixSerialPort::close() {
    queued_.clear();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

int PosixSerialPort::bytesWaiting() {
    if (fd_ < 0) return 0;
    int n = 0;
    if (::ioctl(fd_, FIONREAD, &n) != 0) return 0;
    return n;
}

std::vector<std::uint8_t> PosixSerialPort::read(int maxBytes) {
    std::vector<std::uint8_t> out;
    if (fd_ < 0 || maxBytes <= 0) return out;
    out.resize(static_cast<std::size_t>(maxBytes));
    ssize_t got;
    do {
        got = ::read(fd_, out.data(), out.size());
    } while (got < 0 && errno == EINTR);
    out.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return out;
}

bool PosixSerialPort::write(const std::uint8_t* data, std::size_t size) {
    if (fd_ < 0) return false;
    if (!queued_.empty()) {
        // Bytes given to send go first: the line keeps the order they were given in.
        std::vector<std::uint8_t> all;
        all.swap(queued_);
        all.insert(all.end(), data, data + size);
        return write(all.data(), all.size());
    }
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd_, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The output queue is full: wait for room, but never for ever.
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, 1000) <= 0) return false;
        } else {
            return false;
        }
    }
    return true;
}

bool PosixSerialPort::send(const std::uint8_t* data, std::size_t size) {
    if (fd_ < 0) return false;
    queued_.insert(queued_.end(), data, data + size);
    pushQueued();
    return true;
}

int PosixSerialPort::bytesToWrite() {
    pushQueued();
    return static_cast<int>(queued_.size());
}

void PosixSerialPort::pushQueued() {
    std::size_t done = 0;
    while (fd_ >= 0 && done < queued_.size()) {
        ssize_t n = ::write(fd_, queued_.data() + done, queued_.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        else if (n < 0 && errno == EINTR) continue;
        else break;  // the device takes no more now (or failed): the rest waits
    }
    queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(done));
}

void PosixSerialPort::flushInput() {
    if (fd_ >= 0) ::tcflush(fd_, TCIFLUSH);
}

void PosixSerialPort::setDtr(bool on) {
    if (fd_ < 0) return;
    int bits = TIOCM_DTR;
    ::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &bits);  // devices without modem lines refuse; nothing to do
}

bool PosixSerialPort::waitForData(int timeoutMs) {
    if (fd_ < 0) return false;
    pushQueued();  // the queue leaves while its owner waits, as an event loop would let it
    if (bytesWaiting() == 0) {
        pollfd p{fd_, POLLIN, 0};
        int r;
        do {
            r = ::poll(&p, 1, timeoutMs < 0 ? 0 : timeoutMs);
        } while (r < 0 && errno == EINTR);
        if (r <= 0) return false;
        // A line whose other end has closed reports itself ready for ever
        // with nothing to read: it is closed and told, never polled again.
        if ((p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0 && bytesWaiting() == 0) {
            close();
            notifyError(LineError::HangUp);
            return false;
        }
    }
    if (bytesWaiting() == 0) return false;
    notifyReceived();
    return true;
}

}  // namespace trell
