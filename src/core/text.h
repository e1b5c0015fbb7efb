#pragma once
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
bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);
std::string Blanks(int n);
// Upper-case hexadecimal digits without leading zeros ("0" for 0).
std::string Hex(long long value);
}  // namespace trell
