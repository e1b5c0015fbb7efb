#include "core/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>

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

std::optional<double> ParseDialogNumber(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string t(text.substr(b, e - b));
    size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    const size_t start = i;
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            t[i] = '.';
        } else {
            break;
        }
    }
    if (!digits) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        const size_t expDigits = j;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j;
        if (j == expDigits) return std::nullopt;
        i = j;
    }
    if (i != t.size()) return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(t.data() + start, t.data() + t.size(), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) v = std::numeric_limits<double>::infinity();
    else if (r.ec != std::errc{} || r.ptr != t.data() + t.size()) return std::nullopt;
    return negative ? -v : v;
}

}  // namespace trell
