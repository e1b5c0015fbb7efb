#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace trell {
// Byte-wise ASCII case mapping: texts from a person need not be valid UTF-8.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);
std::string Trim(std::string_view s);
// Removes every blank and tab.
std::string Squeeze(std::string_view s);
inline bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
inline bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
std::string Blanks(int n);
// Upper-case hexadecimal digits without leading zeros ("0" for 0).
std::string Hex(long long value);

// The same mapping and trimming without a copy, for the passes that ask
// them of every row of a listing.
constexpr char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
// The text without its leading and trailing blanks (spaces only, as Trim).
inline std::string_view TrimmedView(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return s.substr(a, b - a);
}
// Whether UpperCase(s) == upper; `upper` holds no lower-case letter.
inline bool EqualsUpper(std::string_view s, std::string_view upper) {
    if (s.size() != upper.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (UpperChar(s[i]) != upper[i]) return false;
    return true;
}
// Whether UpperCase(s) starts with `upper`; `upper` holds no lower-case letter.
inline bool StartsWithUpper(std::string_view s, std::string_view upper) {
    return s.size() >= upper.size() && EqualsUpper(s.substr(0, upper.size()), upper);
}
// A word of up to seven characters and its length in one number (upper-cased
// first when asked): two such words are equal exactly when their numbers
// are, so a word is matched against a table of keywords by integers.
constexpr std::uint64_t PackedWord(std::string_view word, bool upper = false) {
    std::uint64_t v = static_cast<std::uint64_t>(word.size()) << 56;
    for (std::size_t i = 0; i < word.size() && i < 7; ++i)
        v |= static_cast<std::uint64_t>(static_cast<unsigned char>(upper ? UpperChar(word[i]) : word[i])) << (8 * i);
    return v;
}
// UpperCase(s).find(upper, from); `upper` holds no lower-case letter.
std::size_t FindUpper(std::string_view s, std::string_view upper, std::size_t from = 0);
// UpperCase(a) < UpperCase(b), compared byte by byte as unsigned as std::string does.
bool LessUpper(std::string_view a, std::string_view b);
// The hash of a text table that is searched by views: with std::equal_to<>
// a lookup then builds no string.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
}  // namespace trell
