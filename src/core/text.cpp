/*
 * Builds changed copies of text (case, blanks, hexadecimal) and searches and orders text without
 * regard to ASCII letter case. The functions share no state, and returned strings own their
 * characters, so they outlive the view passed in. Searching and ordering fold one character at a
 * time through the header's inline helpers instead of building upper-case copies.
 */
#include "core/text.h"

#include <cstdio>

namespace trell {

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

std::string LowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Only spaces are cut: a leading tab ends the loop and stays, whereas Squeeze drops it.
std::string TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) { return std::string(TrimmedView(s)); }

size_t FindUpper(std::string_view s, std::string_view upper, size_t from) {
    // An empty pattern matches at from itself, the end of the text included, as std::string::find
    // has it.
    if (upper.empty()) return from <= s.size() ? from : std::string_view::npos;
    if (s.size() < upper.size()) return std::string_view::npos;
    for (size_t i = from; i + upper.size() <= s.size(); ++i)
        if (UpperChar(s[i]) == upper[0] && EqualsUpper(s.substr(i, upper.size()), upper)) return i;
    return std::string_view::npos;
}

bool LessUpper(std::string_view a, std::string_view b) {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(UpperChar(a[i])), y = static_cast<unsigned char>(UpperChar(b[i]));
        if (x != y) return x < y;
    }
    // When the shared bytes match, the shorter text sorts first: "ab" comes before "ABC".
    return a.size() < b.size();
}

std::string Squeeze(std::string_view s) {
    // Written through a pointer and cut to length once: every line read and
    // many rows pass through here.
    std::string r(s.size(), '\0');
    char* out = r.data();
    for (char c : s)
        if (c != ' ' && c != '\t') *out++ = c;
    r.resize(static_cast<size_t>(out - r.data()));
    return r;
}

std::string Blanks(int n) { return n > 0 ? std::string(static_cast<size_t>(n), ' ') : std::string(); }

std::string Hex(long long value) {
    // As "%llX": the bits of the value as unsigned.
    auto v = static_cast<unsigned long long>(value);
    char buf[16];
    char* end = buf + sizeof buf;
    char* p = end;
    // Digits come out lowest first, so they are written backwards from the end: 26 yields A, then
    // 1, giving "1A". Testing last lets zero write its one digit.
    do {
        *--p = "0123456789ABCDEF"[v & 0xF];
        v >>= 4;
    } while (v != 0);
    return std::string(p, end);
}

}  // namespace trell
