#include "core/expression_scanner.h"

#include "core/listing.h"
#include "core/text_helpers.h"
#include "core/workspace.h"

namespace trell {

namespace {

bool OneOf(const std::string& c, const char* set) {
    if (c.size() != 1) return false;
    for (const char* p = set; *p; ++p)
        if (c[0] == *p) return true;
    return false;
}

bool IsDecimalDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

void Append(Workspace& ws) {
    ws.Token += ws.LookAhead;
    GetChar(ws);
}

}  // namespace

void StartScan(Workspace& ws, const std::string& text) {
    ws.ExprText = text;
    ws.ExprPos = 0;
    GetChar(ws);
    // Blanks are skipped after every token; a text given with a leading blank
    // (an included IF line as it stands) starts the same way.
    SkipWhite(ws);
}

void GetChar(Workspace& ws) {
    ++ws.ExprPos;
    if (ws.ExprPos >= 1 && ws.ExprPos <= static_cast<int>(ws.ExprText.size())) {
        char c = ws.ExprText[static_cast<size_t>(ws.ExprPos - 1)];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        ws.LookAhead = std::string(1, c);
    } else {
        ws.LookAhead.clear();
    }
}

bool IsAlpha(const std::string& c) {
    return c.size() == 1 && ((c[0] >= 'A' && c[0] <= 'Z') || c[0] == '_');
}

bool IsDigit(const std::string& c, ScanCopy copy) {
    if (copy == ScanCopy::PreScan) return IsDecimalDigit(c);
    return IsDecimalDigit(c) || c == "%" || c == "$";
}

bool IsAlNum(const std::string& c, ScanCopy copy) {
    if (copy == ScanCopy::Emitting) return IsAlNum(c);
    return IsAlpha(c) || IsDigit(c, copy);
}

bool IsAddop(const std::string& c) { return c == "+" || c == "-"; }
bool IsMulop(const std::string& c) { return c == "*" || c == "/"; }
bool IsWhite(const std::string& c) { return c == " "; }

void SkipWhite(Workspace& ws) {
    while (IsWhite(ws.LookAhead)) GetChar(ws);
}

void Match(Workspace& ws, const std::string& c, ScanCopy copy) {
    if (copy == ScanCopy::Emitting && ws.LookAhead != c) ReportError(ws, "Expected: " + c);
    GetChar(ws);
    SkipWhite(ws);
}

void GetName(Workspace& ws, ScanCopy copy) {
    ws.Token.clear();
    while (IsAlNum(ws.LookAhead, copy)) Append(ws);
    SkipWhite(ws);
}

void GetNum(Workspace& ws, ScanCopy copy) {
    if (copy == ScanCopy::Emitting && !IsDigit(ws.LookAhead, copy) && !ws.ConditionMode)
        ReportError(ws, "Numerical value expected.");
    ws.Token.clear();
    if (ws.LookAhead == "$") {
        Append(ws);
        while (OneOf(ws.LookAhead, "0123456789ABCDEF")) Append(ws);
    } else if (ws.LookAhead == "%") {
        Append(ws);
        while (OneOf(ws.LookAhead, "01")) Append(ws);
    } else {
        while (IsDecimalDigit(ws.LookAhead)) Append(ws);
    }
    SkipWhite(ws);
}

NumberValue ConvertNumber(const std::string& token) {
    NumberValue n;
    if (token.empty()) return n;
    // Values are gathered in 64 bits; anything past 2^60 is simply too large
    // for every field and is named in messages as it was typed.
    constexpr long long kLimit = 1LL << 60;
    auto accumulate = [&n](int base, int digit) {
        if (n.tooLarge) return;
        if (n.value > (kLimit - digit) / base) {
            n.tooLarge = true;
            return;
        }
        n.value = n.value * base + digit;
    };
    std::string digits;
    if (token[0] == '$') {
        digits = token.substr(1);
        for (char c : digits) accumulate(16, c <= '9' ? c - '0' : c - 'A' + 10);
        n.asmForm = "0x" + digits;
    } else if (token[0] == '%') {
        digits = token.substr(1);
        for (char c : digits) accumulate(2, c - '0');
        n.asmForm = "B'" + digits + "'";
    } else {
        digits = token;
        for (char c : digits) accumulate(10, c - '0');
        n.asmForm = token;
    }
    n.hasDigits = !digits.empty();
    n.text = n.tooLarge ? token : std::to_string(n.value);
    return n;
}

}  // namespace trell
