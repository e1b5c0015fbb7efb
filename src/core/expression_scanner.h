#pragma once
#include <string>

namespace trell {
struct Workspace;

// The character reader under the expression and condition compilers. It reads
// ws.ExprText with one character of look-ahead (ws.ExprPos, ws.LookAhead) and
// delivers names and numbers in ws.Token. Two copies share that state: the
// emitting copy, used while rows are generated, and the pre-scan copy of the
// type pass, which reports nothing and reads names and numbers a little
// differently.
enum class ScanCopy { Emitting, PreScan };

// Sets ExprText, ExprPos 0, reads the first character into LookAhead and
// skips leading blanks.
void StartScan(Workspace& ws, const std::string& text);

// ExprPos + 1; LookAhead := that character upper-cased, "" past the end.
void GetChar(Workspace& ws);

// "[A-Z_]".
bool IsAlpha(const std::string& c);
// A character that can begin a number: "[0-9%$]" for the emitting copy,
// "[0-9]" for the pre-scan copy.
bool IsDigit(const std::string& c, ScanCopy copy = ScanCopy::Emitting);
// IsAlpha or IsDigit of the same copy (the one-argument IsAlNum of
// text_helpers.h is the emitting copy).
bool IsAlNum(const std::string& c, ScanCopy copy);
bool IsAddop(const std::string& c);
bool IsMulop(const std::string& c);
bool IsWhite(const std::string& c);

void SkipWhite(Workspace& ws);
// Emitting copy: reports "Expected: " and c when the look-ahead is not c; both
// copies then step over the look-ahead.
void Match(Workspace& ws, const std::string& c, ScanCopy copy = ScanCopy::Emitting);
// Reads a name (upper case) into Token.
void GetName(Workspace& ws, ScanCopy copy = ScanCopy::Emitting);
// Reads a decimal, "$" hexadecimal or "%" binary number into Token; "" when
// none starts at the look-ahead. The emitting copy reports "Numerical value
// expected." for that outside condition mode.
void GetNum(Workspace& ws, ScanCopy copy = ScanCopy::Emitting);

// A number token turned into its value and its assembly form.
struct NumberValue {
    bool hasDigits = false;   // "$" or "%" alone has none
    bool tooLarge = false;    // past what a 64-bit value holds
    long long value = 0;
    std::string asmForm;      // "0x" digits, "B'" digits "'", or the decimal digits
    // The value in decimal for messages; the token as typed when too large.
    std::string text;
};
NumberValue ConvertNumber(const std::string& token);

}  // namespace trell
