#pragma once
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/text.h"

namespace trell {
struct AssemblyWork;

// Operand forms of the 14-bit instruction set.
enum class InstructionGroup { None, NoOperand, Register, Literal, Jump, RegisterDestination, RegisterBit };

struct InstructionInfo {
    InstructionGroup group = InstructionGroup::None;
    const char* opcode = "";  // binary digits
};

// The 35 mnemonics, matched exactly in upper case.
InstructionInfo LookUpInstruction(std::string_view mnemonic);

// Name lookups over the tables as they stand after the symbol pass: the first
// entry of each name wins.
struct OperandTables {
    using Table = std::unordered_map<std::string, int, TextHash, std::equal_to<>>;
    Table registers;  // upper-cased Name -> Address
    Table bits;       // upper-cased BitName -> BitNo
    Table labels;     // Name -> Offset
    static OperandTables from(const AssemblyWork& w);
};

// Operand readers: binary digits at the field's width, "" when not valid.
std::string RegisterOperandBits(const OperandTables& t, std::string_view text);
std::string LiteralOperandBits(const OperandTables& t, std::string_view text);
std::string BitOperandBits(const OperandTables& t, std::string_view text);
std::string DestinationBit(std::string_view text);
std::string JumpTargetBits(const OperandTables& t, std::string_view text);

// Binary digits of a non-negative value without leading zeros ("0" for 0).
std::string ValueToBits(long long value);
// The value of binary digits; -1 when a character is neither "0" nor "1".
long long BitsToValue(std::string_view digits);
// Four binary digits as one hexadecimal digit; other digits are reported and give "?".
std::string NibbleToHex(AssemblyWork& w, const std::string& digits);

// Appends an ORG row or 14 binary digits to the entries; the entry takes its
// source row over (moved from).
void StoreAsmWord(AssemblyWork& w, const std::string& text, std::string& source);

void EncodeInstructions(AssemblyWork& w);
void BuildWordTable(AssemblyWork& w);

}  // namespace trell
