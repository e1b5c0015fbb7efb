#include "assembler/assembler_encoder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "assembler/assembler_source.h"
#include "assembler/assembly_work.h"
#include "core/numbers.h"
#include "core/text.h"

namespace trell {

namespace {

struct InstructionRow {
    std::string_view mnemonic;
    InstructionGroup group;
    const char* opcode;
};

// The published opcodes of the mid-range 14-bit core; CLRW's don't-care digits are 0.
constexpr std::array<InstructionRow, 35> kInstructions{{
    {"CLRW", InstructionGroup::NoOperand, "00000100000000"},
    {"NOP", InstructionGroup::NoOperand, "00000000000000"},
    {"CLRWDT", InstructionGroup::NoOperand, "00000001100100"},
    {"RETFIE", InstructionGroup::NoOperand, "00000000001001"},
    {"RETURN", InstructionGroup::NoOperand, "00000000001000"},
    {"SLEEP", InstructionGroup::NoOperand, "00000001100011"},
    {"CLRF", InstructionGroup::Register, "0000011"},
    {"MOVWF", InstructionGroup::Register, "0000001"},
    {"ADDLW", InstructionGroup::Literal, "111110"},
    {"ANDLW", InstructionGroup::Literal, "111001"},
    {"IORLW", InstructionGroup::Literal, "111000"},
    {"MOVLW", InstructionGroup::Literal, "110000"},
    {"RETLW", InstructionGroup::Literal, "110100"},
    {"SUBLW", InstructionGroup::Literal, "111100"},
    {"XORLW", InstructionGroup::Literal, "111010"},
    {"GOTO", InstructionGroup::Jump, "101"},
    {"CALL", InstructionGroup::Jump, "100"},
    {"ADDWF", InstructionGroup::RegisterDestination, "000111"},
    {"ANDWF", InstructionGroup::RegisterDestination, "000101"},
    {"COMF", InstructionGroup::RegisterDestination, "001001"},
    {"DECF", InstructionGroup::RegisterDestination, "000011"},
    {"DECFSZ", InstructionGroup::RegisterDestination, "001011"},
    {"INCF", InstructionGroup::RegisterDestination, "001010"},
    {"INCFSZ", InstructionGroup::RegisterDestination, "001111"},
    {"IORWF", InstructionGroup::RegisterDestination, "000100"},
    {"MOVF", InstructionGroup::RegisterDestination, "001000"},
    {"RLF", InstructionGroup::RegisterDestination, "001101"},
    {"RRF", InstructionGroup::RegisterDestination, "001100"},
    {"SUBWF", InstructionGroup::RegisterDestination, "000010"},
    {"SWAPF", InstructionGroup::RegisterDestination, "001110"},
    {"XORWF", InstructionGroup::RegisterDestination, "000110"},
    {"BCF", InstructionGroup::RegisterBit, "0100"},
    {"BSF", InstructionGroup::RegisterBit, "0101"},
    {"BTFSC", InstructionGroup::RegisterBit, "0110"},
    {"BTFSS", InstructionGroup::RegisterBit, "0111"},
}};

std::string Pad(const std::string& bits, size_t width) {
    return bits.size() >= width ? bits : std::string(width - bits.size(), '0') + bits;
}

// Reads the digits of one base; false for an empty text, a digit of another
// kind, or more digits than 16 bits hold (maxDigits).
bool ReadDigits(std::string_view digits, int base, size_t maxDigits, long long& value) {
    if (digits.empty() || digits.size() > maxDigits) return false;
    value = 0;
    for (char c : digits) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (d < 0 || d >= base) return false;
        value = value * base + d;
    }
    return true;
}

// The numeric forms shared by literals and bit numbers, each the whole
// operand: decimal, "0X" hexadecimal (16-bit signed), "B'" binary "'". A
// text with anything before or after a form is no number, so that a slip
// such as "5,0X55" is refused rather than read as part of it.
enum class NumberForm { NotNumber, Valid, Invalid };

NumberForm ReadNumber(std::string_view text, long long& value) {
    if (IsDecimalInteger(text)) {
        size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
        if (text.size() - i > 6) return NumberForm::Invalid;
        long long v = 0;
        for (; i < text.size(); ++i) v = v * 10 + (text[i] - '0');
        value = text[0] == '-' ? -v : v;
        return value < -32768 || value > 32767 ? NumberForm::Invalid : NumberForm::Valid;
    }
    if (StartsWith(text, "0X")) {
        if (!ReadDigits(text.substr(2), 16, 4, value)) return NumberForm::Invalid;
        if (value >= 0x8000) value -= 0x10000;
        return NumberForm::Valid;
    }
    if (StartsWith(text, "B'")) {
        if (text.size() < 3 || text.back() != '\'' || !ReadDigits(text.substr(2, text.size() - 3), 2, 16, value))
            return NumberForm::Invalid;
        return NumberForm::Valid;
    }
    return NumberForm::NotNumber;
}

// The mnemonics packed, so that a word is matched by integers, and listed by
// their first letter, so that a word is matched against only those.
struct PackedMnemonics {
    std::array<std::uint64_t, kInstructions.size()> of{};
    std::array<std::array<unsigned char, 8>, 26> byLetter{};
    std::array<unsigned char, 26> count{};
    constexpr PackedMnemonics() {
        for (size_t i = 0; i < kInstructions.size(); ++i) {
            of[i] = PackedWord(kInstructions[i].mnemonic);
            const auto l = static_cast<size_t>(kInstructions[i].mnemonic[0] - 'A');
            byLetter[l][count[l]++] = static_cast<unsigned char>(i);
        }
    }
};
constexpr PackedMnemonics kPacked;

}  // namespace

InstructionInfo LookUpInstruction(std::string_view mnemonic) {
    // Every mnemonic has three to six letters.
    if (mnemonic.size() < 3 || mnemonic.size() > 6) return {};
    if (mnemonic[0] < 'A' || mnemonic[0] > 'Z') return {};
    const std::uint64_t key = PackedWord(mnemonic);
    const auto l = static_cast<size_t>(mnemonic[0] - 'A');
    for (unsigned char n = 0; n < kPacked.count[l]; ++n) {
        const size_t i = kPacked.byLetter[l][n];
        if (kPacked.of[i] == key) return {kInstructions[i].group, kInstructions[i].opcode};
    }
    return {};
}

OperandTables OperandTables::from(const AssemblyWork& w) {
    OperandTables t;
    for (const RegisterEntry& r : w.symbols) t.registers.emplace(UpperCase(r.Name), r.Address);
    for (const BitNameEntry& b : w.in.bitNames) t.bits.emplace(UpperCase(b.BitName), b.BitNo);
    for (const LabelEntry& l : w.out.labels) t.labels.emplace(l.Name, l.Offset);
    return t;
}

std::string ValueToBits(long long value) {
    if (value <= 0) return "0";
    char buf[64];
    char* end = buf + sizeof buf;
    char* p = end;
    for (; value > 0; value >>= 1) *--p = static_cast<char>('0' + (value & 1));
    return std::string(p, end);
}

long long BitsToValue(std::string_view digits) {
    long long v = 0;
    for (char c : digits) {
        if (c != '0' && c != '1') return -1;
        v = v * 2 + (c - '0');
    }
    return v;
}

std::string NibbleToHex(AssemblyWork& w, const std::string& digits) {
    const long long v = BitsToValue(digits);
    if (v < 0 || v > 15) {
        w.error(digits + " >> Number must be in the range 0-15.");
        return "?";
    }
    return std::string(1, "0123456789ABCDEF"[v]);
}

// A symbol's address as a field. A negative symbol value has no binary form:
// the operand is not valid.
static std::string AddressBits(int address, size_t width) {
    if (address < 0) return std::string();
    // Pad(ValueToBits(address), width) in one piece.
    size_t digits = 1;
    while (digits < 32 && (static_cast<unsigned>(address) >> digits) != 0) ++digits;
    std::string bits(std::max(digits, width), '0');
    for (size_t i = 0; i < digits; ++i)
        bits[bits.size() - 1 - i] = static_cast<char>('0' + ((static_cast<unsigned>(address) >> i) & 1));
    return bits;
}

std::string RegisterOperandBits(const OperandTables& t, std::string_view text) {
    auto it = t.registers.find(TrimmedView(text));
    return it == t.registers.end() ? std::string() : AddressBits(it->second, 7);
}

std::string LiteralOperandBits(const OperandTables& t, std::string_view text) {
    long long v = 0;
    switch (ReadNumber(text, v)) {
    case NumberForm::Valid:
        return v >= 0 && v <= 255 ? Pad(ValueToBits(v), 8) : std::string();
    case NumberForm::Invalid:
        return {};
    case NumberForm::NotNumber:
        break;
    }
    auto it = t.registers.find(TrimmedView(text));
    return it == t.registers.end() ? std::string() : AddressBits(it->second, 8);
}

std::string BitOperandBits(const OperandTables& t, std::string_view text) {
    long long v = 0;
    switch (ReadNumber(text, v)) {
    case NumberForm::Valid:
        return v >= 0 && v <= 7 ? Pad(ValueToBits(v), 3) : std::string();
    case NumberForm::Invalid:
        return {};
    case NumberForm::NotNumber:
        break;
    }
    auto it = t.bits.find(text);
    return it == t.bits.end() ? std::string() : AddressBits(it->second, 3);
}

std::string DestinationBit(std::string_view text) {
    if (text == "0" || text == "W") return "0";
    if (text == "1" || text == "F") return "1";
    return {};
}

std::string JumpTargetBits(const OperandTables& t, std::string_view text) {
    if (text == kBootCodeLabel) return "11100000000";
    auto it = t.labels.find(text);
    return it == t.labels.end() ? std::string() : Pad(ValueToBits(it->second), 11);
}

void StoreAsmWord(AssemblyWork& w, const std::string& text, std::string& source) {
    if (StartsWith(text, "ORG 0X")) {
        const std::string digits = Pad(text.substr(6), 4);
        if (digits.size() > 4) {
            w.error(text + " >> Incorrect ORG address.");
            return;
        }
        w.entries.push_back("-" + digits);
    } else if (const long long v = text.size() == 14 ? BitsToValue(text) : -1; v >= 0) {
        // As "%04llX" of the 14 bits (BitsToValue is -1 for any other digit).
        std::string hex(4, '0');
        for (int d = 0; d < 4; ++d) hex[static_cast<size_t>(3 - d)] = "0123456789ABCDEF"[(v >> (4 * d)) & 0xF];
        w.entries.push_back(std::move(hex));
    } else if (text.size() == 14) {
        w.entries.push_back(NibbleToHex(w, "00" + text.substr(0, 2)) + NibbleToHex(w, text.substr(2, 4)) +
                            NibbleToHex(w, text.substr(6, 4)) + NibbleToHex(w, text.substr(10, 4)));
    } else {
        w.error(text + " >> Compiler Error - H4");
        return;
    }
    // The row is read for the last time here: the word takes it over. text
    // may be the row itself (an ORG row), and is not read after this.
    w.entrySources.push_back(std::move(source));
}

void EncodeInstructions(AssemblyWork& w) {
    w.entries.clear();
    w.entrySources.clear();
    w.entries.reserve(w.rows.size());
    w.entrySources.reserve(w.rows.size());
    const OperandTables tables = OperandTables::from(w);
    bool fullReported = false;

    // Each row gives at most one word, which takes the row over as its source:
    // the rows are not read after this pass.
    for (std::string& r : w.rows) {
        if (static_cast<int>(w.entries.size()) >= kMaxAsmEntries) {
            if (!fullReported)
                w.error("Too many program words: the assembler holds " + std::to_string(kMaxAsmEntries) + ".");
            fullReported = true;
            break;
        }
        auto illegal = [&](const char* what) { w.error(r + " >> " + what); };
        const size_t blank = r.find(' ');
        if (blank == std::string::npos) {
            const InstructionInfo info = LookUpInstruction(r);
            if (info.group == InstructionGroup::NoOperand)
                StoreAsmWord(w, info.opcode, r);
            else
                illegal("Illegal instruction.");
            continue;
        }
        const std::string_view m = std::string_view(r).substr(0, blank);
        const std::string_view x = std::string_view(r).substr(blank + 1);
        const InstructionInfo info = LookUpInstruction(m);
        switch (info.group) {
        case InstructionGroup::Register: {
            const std::string f = RegisterOperandBits(tables, x);
            if (f.empty()) illegal("Illegal first operand.");
            else StoreAsmWord(w, info.opcode + f, r);
            continue;
        }
        case InstructionGroup::Literal: {
            const std::string k = LiteralOperandBits(tables, x);
            if (k.empty()) illegal("Illegal first operand.");
            else StoreAsmWord(w, info.opcode + k, r);
            continue;
        }
        case InstructionGroup::Jump: {
            const std::string k = JumpTargetBits(tables, x);
            if (k.empty()) illegal("Illegal first operand.");
            else StoreAsmWord(w, info.opcode + k, r);
            continue;
        }
        default:
            break;
        }
        if (StartsWith(r, "ORG 0X")) {
            int v = 0;
            // Unreadable digits are as wrong as an address outside the memory.
            if (!ReadHex16(r.substr(6), v) || v < 0 || v > w.in.lastCodeAddress)
                illegal("Incorrect ORG address.");
            else
                StoreAsmWord(w, r, r);
            continue;
        }
        if (info.group == InstructionGroup::RegisterDestination) {
            // Without a destination the result goes to the register (",F").
            const size_t comma = r.find(',');
            const size_t c = comma == std::string::npos ? r.size() : comma;
            if (c > blank + 1) {
                const std::string f = RegisterOperandBits(tables, std::string_view(r).substr(blank + 1, c - blank - 1));
                const std::string d =
                    DestinationBit(comma == std::string::npos ? std::string_view("F") : std::string_view(r).substr(c + 1));
                if (f.empty()) illegal("Illegal first operand.");
                else if (d.empty()) illegal("Illegal second operand.");
                else StoreAsmWord(w, info.opcode + d + f, r);
                continue;
            }
        }
        if (info.group == InstructionGroup::RegisterBit) {
            const size_t c = r.find(',');
            if (c != std::string::npos && c > blank + 1) {
                const std::string f = RegisterOperandBits(tables, std::string_view(r).substr(blank + 1, c - blank - 1));
                const std::string b = BitOperandBits(tables, std::string_view(r).substr(c + 1));
                if (f.empty()) illegal("Illegal first operand.");
                else if (b.empty()) illegal("Illegal second operand.");
                else StoreAsmWord(w, info.opcode + b + f, r);
                continue;
            }
        }
        illegal("Illegal instruction.");
    }
}

void BuildWordTable(AssemblyWork& w) {
    std::vector<WordEntry>& words = w.out.words;
    words.clear();
    words.reserve(w.entries.size());
    int a = 0;
    bool fullReported = false;
    for (size_t k = 0; k < w.entries.size(); ++k) {
        const std::string& e = w.entries[k];
        if (!e.empty() && e[0] == '-') {
            long long v = 0;
            ReadDigits(std::string_view(e).substr(1), 16, 4, v);
            a = static_cast<int>(v);
            continue;
        }
        if (static_cast<int>(words.size()) >= kMaxWordEntries) {
            if (!fullReported)
                w.error("Too many program words: the word table holds " + std::to_string(kMaxWordEntries) + ".");
            fullReported = true;
            continue;
        }
        // The row a word came from is not needed in the work any more.
        words.push_back(WordEntry{e, a, std::move(w.entrySources[k])});
        ++a;
    }

    // CALL and GOTO once more from their rows. The built-in boot-loader label
    // comes first here as in the encoder and in PAGESEL, so that all three agree.
    const OperandTables tables = OperandTables::from(w);
    for (WordEntry& word : words) {
        if (word.Text.empty() || word.Text[0] != '2') continue;
        const std::string p = StartsWith(word.Source, "GOTO") ? "1" : "0";
        const size_t blank = word.Source.find(' ');
        const std::string target = blank == std::string::npos ? std::string() : word.Source.substr(blank + 1);
        const std::string t = JumpTargetBits(tables, target);
        if (t.size() != 11) continue;
        word.Text = "2" + NibbleToHex(w, p + t.substr(0, 3)) + NibbleToHex(w, t.substr(3, 4)) +
                    NibbleToHex(w, t.substr(7, 4));
    }

    // Counting words is not enough: a board program starts at 0x0004 and an ORG
    // can place words anywhere, so every word past the last address is named.
    for (const WordEntry& word : words) {
        if (word.Address > w.in.lastCodeAddress) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(word.Address) & 0xFFFF);
            w.error(word.Source + " >> Address out of program memory: 0x" + hex);
        }
    }

    // Overlap: one message, however many words share addresses.
    int top = 0;
    for (const WordEntry& word : words) top = std::max(top, word.Address);
    std::vector<bool> used(static_cast<size_t>(top) + 1, false);
    for (const WordEntry& word : words) {
        const int addr = word.Address;
        if (addr < 0) continue;
        if (used[static_cast<size_t>(addr)]) {
            w.error("Program overlap. Incorrect usage of ORG instruction.");
            return;
        }
        used[static_cast<size_t>(addr)] = true;
    }
}

}  // namespace trell
