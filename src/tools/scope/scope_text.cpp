/*
 * Turns numbers into text and back for the readouts, the printout and the Scope's files.
 * PrintNumber adds blanks around GeneralNumber's digits, while FileNumber makes its own, exact
 * ones. ReadItems splits a file's text and ItemNumber then judges a single item. None of the
 * functions keeps state between calls.
 */
#include "tools/scope/scope_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace trell::scope {

std::string GeneralNumber(double value, char decimalSign) {
    if (!std::isfinite(value)) return "0";
    if (value == 0) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string s = buf;
    if (s.find('e') != std::string::npos) {
        // Small or huge magnitudes: spell the digits out rather than use an exponent.
        const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
        // 0.00001234 has exponent -5, so 19 decimals give 15 significant digits, and trimming
        // leaves 0.00001234.
        const int decimals = std::max(0, 14 - exponent);
        std::snprintf(buf, sizeof buf, "%.*f", std::min(decimals, 40), value);
        s = buf;
        // Without a point the zeros belong to the number: 1e20 must keep all twenty.
        if (s.find('.') != std::string::npos) {
            while (!s.empty() && s.back() == '0') s.pop_back();
            if (!s.empty() && s.back() == '.') s.pop_back();
        }
    }
    for (char& c : s)
        if (c == '.') c = decimalSign;
    // A negative value too small for 40 decimals, such as -1e-50, is trimmed to "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string PrintNumber(double value, char decimalSign) {
    return (value >= 0 ? " " : "") + GeneralNumber(value, decimalSign) + " ";
}

std::string FileNumber(double value) {
    if (!std::isfinite(value)) value = 0;
    if (value == 0) value = 0;  // no "-0"
    // Room for the longest fixed notation of a double, so the conversion cannot run out of space.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string digits(buf, r.ptr);
    return (value >= 0 ? " " : "") + digits + " ";
}

std::vector<std::string> ReadItems(std::string_view text) {
    std::vector<std::string> items;
    std::string item;
    auto finish = [&] {
        const auto first = item.find_first_not_of(" \t");
        const auto last = item.find_last_not_of(" \t");
        items.push_back(first == std::string::npos ? std::string() : item.substr(first, last - first + 1));
        item.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',') {
            finish();
        } else if (c == '\r' || c == '\n') {
            finish();
            // CR LF is one line end; without the skip it would add an empty item.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            item += c;
        }
    }
    // Text that ends with a comma or line end adds no further item.
    if (!item.empty()) finish();
    return items;
}

std::optional<double> ItemNumber(std::string_view item) {
    if (item.empty()) return std::nullopt;
    // from_chars refuses a leading plus sign.
    std::size_t start = item.front() == '+' ? 1 : 0;
    double v = 0;
    auto r = std::from_chars(item.data() + start, item.data() + item.size(), v);
    if (r.ec != std::errc() || r.ptr != item.data() + item.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

double CutDown(double value, double scale) {
    const double scaled = value * scale;
    const double nearest = std::round(scaled);
    // The tolerance grows with the size of the number. 0.29 at scale 100 may come out as
    // 28.999999999999996 and counts as 29, while 29.5 is cut to 29.
    const double cut = std::fabs(scaled - nearest) < 1e-9 * std::max(1.0, std::fabs(scaled)) ? nearest
                                                                                             : std::floor(scaled);
    const double result = cut / scale;
    // Turns a negative zero into a plain 0.
    return result == 0 ? 0 : result;
}

}  // namespace trell::scope
