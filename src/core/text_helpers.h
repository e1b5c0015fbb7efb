#pragma once
#include <cstdint>
#include <string>

namespace trell {
struct Workspace;

// Takes the text before the first comma off an operand list.
std::string PopListItem(std::string& list);
// Takes the text before the first occurrence of sep off the text.
std::string SplitBefore(std::string& text, char sep);
struct ListSplit {
    bool found = false;
    std::string head, rest;
};
// Splits a declaration list longer than 50 characters at a comma from position 45 on.
ListSplit SplitLongList(const std::string& list);
std::string RemoveDuplicateItems(std::string list);
std::string ToBinaryString(std::int32_t value, int width);
std::int32_t BinaryToValue(const std::string& digits);
// Low and high byte of a number text as assembly literals; past 65535 they
// report "Number out of range: " through ReportError and give "".
std::string LowByteLiteral(Workspace& ws, const std::string& number);
std::string HighByteLiteral(Workspace& ws, const std::string& number);
std::string CommaToDot(std::string text);
std::string DotToComma(std::string text);
// True for one character of [A-Z_] or [0-9%$].
bool IsAlNum(const std::string& ch);
}  // namespace trell
