#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

namespace trell {

// How a keyword's line reaches its statement.
enum class KeywordRule {
    Pic,                // the device line
    Freq,               // the clock line, through the frequency dialog
    OscillatorRC,       // the oscillator lines
    OscillatorCrystal,
    Ignored,            // recognised and left alone in every mode (older files)
    Declaration,        // a BYTE, WORD, SBYTE, SWORD or REAL line, through the Variables dialog
    Squeezed,           // operand: the squeezed line after the keyword
    Spaced,             // operand: the line without its leading blanks, after the keyword
    Include,            // operand: the line as read, from two characters after its first "E"
    Delay,              // operand: the squeezed line after the keyword (its loader reads the rest)
    Fixed,              // no operand
    WholeLine,          // no operand, and the squeezed line must be the keyword alone
    NoStatement,        // a keyword the language knows but no statement records
    InlineAssembly,     // ".", "*" and "#": the rest of the line is assembly text
};

struct RecogniserKeyword {
    std::string_view keyword;  // upper case, without blanks
    KeywordRule rule;
    int declarationBox = 0;    // 1 BYTE .. 5 REAL, for declaration lines
};

// Every keyword of a statement line, each with its rule.
const std::vector<RecogniserKeyword>& RecogniserKeywords();
// The keyword equal to the candidate (exactly, upper case), or nullptr.
const RecogniserKeyword* FindRecogniserKeyword(std::string_view candidate);
// Length of the longest keyword: no candidate beyond it can be one.
std::size_t LongestRecogniserKeyword();

}  // namespace trell
