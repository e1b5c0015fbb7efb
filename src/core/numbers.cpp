#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/text.h"

namespace trell {

long long AccumulateDigit(long long value, int base, int digit) {
    constexpr long long kCap = 1LL << 40;
    if (value >= kCap) return kCap;
    value = value * base + digit;
    return value > kCap ? kCap : value;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

OperandNumber ReadOperandNumber(std::string_view text) {
    OperandNumber n;
    const bool binary = text.size() > 1 && text[0] == '%';
    const bool hex = text.size() > 1 && text[0] == '$';
    const std::string_view digits = binary || hex ? text.substr(1) : text;
    if (digits.empty()) return n;
    const int base = binary ? 2 : hex ? 16 : 10;
    long long value = 0;
    for (char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0 || d >= base) {
            if (binary) n.fault = "Incorrect binary format.";
            if (hex) n.fault = "Incorrect hex format.";
            return n;
        }
        value = AccumulateDigit(value, base, d);
    }
    n.isNumber = true;
    n.value = value;
    if (binary) n.literal = "B'" + std::string(digits) + "'";
    else if (hex) n.literal = "0x" + UpperCase(digits);
    else n.literal = std::string(text);
    return n;
}

double Val(std::string_view text) {
    std::string clean;
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') clean += c;
    size_t i = 0;
    if (clean.size() >= 2 && clean[0] == '&' && (clean[1] == 'H' || clean[1] == 'h' || clean[1] == 'O' || clean[1] == 'o')) {
        const int base = (clean[1] == 'H' || clean[1] == 'h') ? 16 : 8;
        long long v = 0;
        for (i = 2; i < clean.size() && i < 18; ++i) {
            const char c = clean[i];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else break;
            if (d >= base) break;
            v = v * base + d;
        }
        return static_cast<double>(v);
    }
    bool negative = false;
    if (i < clean.size() && (clean[i] == '+' || clean[i] == '-')) negative = clean[i++] == '-';
    double mantissa = 0;
    int decimals = 0;
    bool point = false, digits = false;
    for (; i < clean.size(); ++i) {
        const char c = clean[i];
        if (c >= '0' && c <= '9') {
            mantissa = mantissa * 10 + (c - '0');
            if (point) ++decimals;
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    int exponent = 0;
    if (i < clean.size() && (clean[i] == 'E' || clean[i] == 'e' || clean[i] == 'D' || clean[i] == 'd')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < clean.size() && (clean[j] == '+' || clean[j] == '-')) expNegative = clean[j++] == '-';
        int e = 0;
        bool expDigits = false;
        for (; j < clean.size() && clean[j] >= '0' && clean[j] <= '9'; ++j) {
            if (e < 10000) e = e * 10 + (clean[j] - '0');
            expDigits = true;
        }
        if (expDigits) exponent = expNegative ? -e : e;
    }
    const double v = mantissa * std::pow(10.0, exponent - decimals);
    return negative ? -v : v;
}

long long RoundHalfEven(double v) { return static_cast<long long>(std::nearbyint(v)); }

long long Int(double v) { return static_cast<long long>(std::floor(v)); }

bool IsDecimalInteger(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

bool HasLeadingNumber(std::string_view text) {
    std::string t;
    for (char c : text)
        if (c != ' ' && c != '\t') t += c;
    size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    auto digit = [&](size_t k) { return k < t.size() && t[k] >= '0' && t[k] <= '9'; };
    if (digit(i)) return true;
    if (i < t.size() && t[i] == '.' && digit(i + 1)) return true;
    if (i + 1 < t.size() && t[i] == '&' && (t[i + 1] == 'H' || t[i + 1] == 'h' || t[i + 1] == 'O' || t[i + 1] == 'o'))
        return i + 2 < t.size();
    return false;
}

namespace {

// The number a dialog box holds, checked against the readers' common form and
// written for from_chars: "." as the decimal sign, no "+" in front. Nothing
// when the text is not a number. decimalSigns are the signs taken; tabs count
// as blanks around the number when tabsAreBlanks.
std::optional<std::string> ScanDialogNumber(std::string_view text, std::string_view decimalSigns, bool tabsAreBlanks) {
    const auto blank = [&](char c) { return c == ' ' || (tabsAreBlanks && c == '\t'); };
    size_t b = 0, e = text.size();
    while (b < e && blank(text[b])) ++b;
    while (e > b && blank(text[e - 1])) --e;
    std::string plain;
    size_t i = b;
    if (i < e && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') plain += '-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < e; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            plain += c;
            digits = true;
        } else if (!point && decimalSigns.find(c) != std::string_view::npos) {
            plain += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    if (i < e && (text[i] == 'E' || text[i] == 'e')) {
        plain += 'e';
        ++i;
        if (i < e && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        bool exponentDigits = false;
        for (; i < e && text[i] >= '0' && text[i] <= '9'; ++i, exponentDigits = true) plain += text[i];
        if (!exponentDigits) return std::nullopt;
    }
    if (i != e) return std::nullopt;
    return plain;
}

// Reads a scanned number; `beyond` is what a value past a double's range gives.
enum class Beyond { Infinity, Zero, Nothing };
std::optional<double> ReadScanned(const std::optional<std::string>& plain, Beyond beyond) {
    if (!plain) return std::nullopt;
    double v = 0;
    const char* end = plain->data() + plain->size();
    const auto r = std::from_chars(plain->data(), end, v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        if (beyond == Beyond::Nothing) return std::nullopt;
        if (beyond == Beyond::Zero) return 0.0;
        return (*plain)[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (r.ec != std::errc{} || r.ptr != end) return std::nullopt;
    return v;
}

}  // namespace

std::optional<double> ParseDialogNumber(std::string_view text) {
    return ReadScanned(ScanDialogNumber(text, ".,", true), Beyond::Infinity);
}

std::optional<double> ReadNumberItem(std::string_view item) {
    if (!IsNumberItem(item)) return std::nullopt;
    return ParseDialogNumber(item);
}

std::optional<double> ParseDelayNumber(std::string_view text) {
    return ReadScanned(ScanDialogNumber(text, ".,", false), Beyond::Zero);
}

std::optional<double> ReadRegionalNumber(std::string_view text, char decimalSign) {
    return ReadScanned(ScanDialogNumber(text, std::string_view(&decimalSign, 1), true), Beyond::Nothing);
}

bool IsNumberItem(std::string_view item) {
    if (item.find(',') != std::string_view::npos) return false;
    const std::optional<double> v = ParseDialogNumber(item);
    return v && std::isfinite(*v);
}

}  // namespace trell
