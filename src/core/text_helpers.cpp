#include "core/text_helpers.h"

#include <vector>

#include "core/listing.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

std::string PopListItem(std::string& list) { return SplitBefore(list, ','); }

std::string SplitBefore(std::string& text, char sep) {
    const size_t p = text.find(sep);
    if (p == std::string::npos) {
        std::string all = std::move(text);
        text.clear();
        return all;
    }
    std::string head = text.substr(0, p);
    text.erase(0, p + 1);
    return head;
}

ListSplit SplitLongList(const std::string& list) {
    ListSplit r;
    if (list.size() <= 50) {
        r.head = list;
        return r;
    }
    const size_t p = list.find(',', 44);  // position 45 counted from 1
    if (p == std::string::npos) return r;
    r.found = true;
    r.head = list.substr(0, p);
    r.rest = list.substr(p + 1);
    return r;
}

std::string RemoveDuplicateItems(std::string list) {
    std::vector<std::string> seen;
    std::string result = PopListItem(list);
    seen.push_back(result);
    while (!list.empty()) {
        std::string item = PopListItem(list);
        bool repeated = false;
        for (const std::string& s : seen)
            if (s == item) {
                repeated = true;
                break;
            }
        if (repeated) continue;
        result += "," + item;
        seen.push_back(std::move(item));
    }
    return result;
}

std::string ToBinaryString(std::int32_t value, int width) {
    std::string r;
    long long v = value;
    do {
        r.insert(r.begin(), (v % 2 != 0) ? '1' : '0');
        v /= 2;
    } while (v != 0);
    while (static_cast<int>(r.size()) < width) r.insert(r.begin(), '0');
    return r;
}

std::int32_t BinaryToValue(const std::string& digits) {
    std::uint32_t v = 0;
    const size_t n = digits.size();
    for (size_t i = 0; i < n && i < 32; ++i)
        if (digits[n - 1 - i] == '1') v |= (1u << i);
    return static_cast<std::int32_t>(v);
}

namespace {

// The value of a number text in one of the scanner's three forms; values past
// the 32-bit range stay past 65535, so they are reported as out of range.
long long LiteralValue(const std::string& number) {
    if (StartsWith(number, "0x")) {
        long long v = 0;
        for (size_t i = 2; i < number.size(); ++i) {
            const char c = number[i];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else break;
            v = v * 16 + d;
            if (v > 0xFFFFFFFFLL) return v;
        }
        return v;
    }
    if (StartsWith(number, "B'")) {
        const std::string digits = number.size() >= 3 ? number.substr(2, number.size() - 3) : std::string();
        if (digits.size() > 32) return 1LL << 32;
        return static_cast<std::uint32_t>(BinaryToValue(digits));
    }
    const double d = Val(number);
    if (d > 4.0e12) return 1LL << 40;
    if (d < -4.0e12) return -(1LL << 40);
    return RoundHalfEven(d);
}

std::string Hex8(long long v) {
    const std::string h = Hex(static_cast<long long>(static_cast<std::uint32_t>(v)));
    return std::string(8 - h.size(), '0') + h;
}

}  // namespace

std::string LowByteLiteral(Workspace& ws, const std::string& number) {
    const long long v = LiteralValue(number);
    if (v > 65535) {
        ReportError(ws, "Number out of range: " + number);
        return "";
    }
    if (v >= 0 && v <= 255) return number;
    if (v < 0) return "0x" + Hex8(v).substr(6, 2) + "   ; <0!";
    const std::string h = Hex(v);
    return "0x" + h.substr(h.size() - 2);
}

std::string HighByteLiteral(Workspace& ws, const std::string& number) {
    const long long v = LiteralValue(number);
    if (v > 65535) {
        ReportError(ws, "Number out of range: " + number);
        return "";
    }
    if (v >= 0 && v <= 255) return "0";
    if (v < 0) return "0x" + Hex8(v).substr(4, 2) + "  ; <0!";
    const std::string h = Hex(v);
    return "0x" + h.substr(0, h.size() - 2);
}

std::string CommaToDot(std::string text) {
    for (char& c : text)
        if (c == ',') c = '.';
    return text;
}

std::string DotToComma(std::string text) {
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

bool IsAlNum(const std::string& ch) {
    if (ch.size() != 1) return false;
    const char c = ch[0];
    return (c >= 'A' && c <= 'Z') || c == '_' || (c >= '0' && c <= '9') || c == '%' || c == '$';
}

}  // namespace trell
