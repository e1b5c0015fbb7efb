#include "board/serial_port.h"

#include <cctype>


namespace trell {

namespace {
bool ReadCount(const std::string& field, int& out) {
    if (field.empty() || field.size() > 9) return false;
    int v = 0;
    for (char c : field) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}
}  // namespace

bool ParseSerialSettings(const std::string& text, SerialSettings& out) {
    std::string fields[4];
    int n = 0;
    for (char c : text) {
        if (c == ',') {
            if (++n > 3) return false;
        } else if (c != ' ') {
            fields[n] += c;
        }
    }
    if (n != 3) return false;
    SerialSettings s;
    if (!ReadCount(fields[0], s.baud) || s.baud <= 0) return false;
    if (fields[1].size() != 1) return false;
    s.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(fields[1][0])));
    if (std::string("NEOMS").find(s.parity) == std::string::npos) return false;
    if (!ReadCount(fields[2], s.dataBits) || s.dataBits < 5 || s.dataBits > 8) return false;
    if (fields[3] == "1.5") {
        s.stopBits = 15;
    } else if (!ReadCount(fields[3], s.stopBits) || (s.stopBits != 1 && s.stopBits != 2)) {
        return false;
    }
    out = s;
    return true;
}

}  // namespace trell
