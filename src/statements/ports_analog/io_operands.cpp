#include "statements/ports_analog/io_operands.h"

#include "core/listing.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/variables.h"
#include "core/workspace.h"

namespace trell {

namespace {

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

enum class VariableVerdict { Accepted, WholeWord, Undefined };

// A byte variable: a BYTE or SBYTE entry, or a half ("_L", "_H") of a word.
VariableVerdict LookUpByteVariable(const Workspace& ws, const std::string& operand) {
    const std::string name = UpperCase(operand);
    const VarEntry* named = nullptr;
    for (int i = 1; i <= ws.VarCount; ++i) {
        const VarEntry& e = ws.VarTable[static_cast<size_t>(i)];
        if (IsWordType(e.Type) && (name == e.Key + "_L" || name == e.Key + "_H")) return VariableVerdict::Accepted;
        if (!named && e.Key == name) named = &e;
    }
    if (!named) return VariableVerdict::Undefined;
    if (named->Type == "BYTE" || named->Type == "SBYTE") return VariableVerdict::Accepted;
    return VariableVerdict::WholeWord;
}

// Notes the fault of a variable operand; true when it is a byte variable.
bool CheckByteVariable(const Workspace& ws, const std::string& operand, std::vector<std::string>& faults) {
    switch (LookUpByteVariable(ws, operand)) {
    case VariableVerdict::Accepted:
        return true;
    case VariableVerdict::WholeWord:
        faults.push_back("Variable must be BYTE or SBYTE type.");
        return false;
    case VariableVerdict::Undefined:
        break;
    }
    faults.push_back("Variable name not defined.");
    return false;
}

enum class NumberForm { Number, BadFormat, NotANumber };

// Reads a "%" binary, "$" hexadecimal or decimal operand, rewriting it for
// the rows. NotANumber leaves it to be taken as a variable.
NumberForm ReadNumber(std::string& operand, long long& value, std::vector<std::string>& faults) {
    const OperandNumber n = ReadOperandNumber(operand);
    value = n.value;
    if (!n.fault.empty()) {
        faults.push_back(n.fault);
        return NumberForm::BadFormat;
    }
    if (!n.isNumber) return NumberForm::NotANumber;
    operand = n.literal;
    return NumberForm::Number;
}

}  // namespace

IOOperands ParseIOOperands(std::string_view text, bool threeOperands) {
    IOOperands ops;
    std::string squeezed;
    for (char c : text)
        if (c != ' ') squeezed += c;  // only blanks: a tab stays and spoils the operand
    const size_t first = squeezed.find(',');
    if (first == std::string::npos) return ops;
    if (!threeOperands) {
        ops.IOOperand1 = squeezed.substr(0, first);
        ops.IOOperand2 = squeezed.substr(first + 1);
        return ops;
    }
    const size_t second = squeezed.find(',', first + 1);
    ops.IOOperand1 = squeezed.substr(0, first);
    if (second == std::string::npos) return ops;
    ops.IOOperand2 = squeezed.substr(first + 1, second - first - 1);
    ops.IOOperand3 = squeezed.substr(second + 1);
    return ops;
}

int PortPinCount(std::string_view portMap, char letter) {
    const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
    for (size_t i = 0; i < portMap.size(); ++i) {
        if (portMap[i] != upper) continue;
        if (i + 1 < portMap.size() && IsDecimalDigit(portMap[i + 1])) return portMap[i + 1] - '0';
        return 0;
    }
    return -1;
}

std::vector<std::string> IOOperandFaults(const Workspace& ws, IOOperands& ops, IOCheckMode mode) {
    std::vector<std::string> faults;
    if (ops.IOOperand2.empty() || ops.IOOperand1.empty() || ops.IOOperand1.size() > 1) {
        faults.push_back("Bad Port or bit parameters.");
        return faults;
    }
    const std::string port = UpperCase(ops.IOOperand1);
    if (port < "A" || port > "E") {
        faults.push_back("Wrong Port: " + ops.IOOperand1);
        return faults;
    }
    // Every mode looks the port up, PortRd's too: reading a port the device
    // lacks would read an unrelated register.
    const int pins = PortPinCount(ws.PortMap, port[0]);
    if (pins < 0) {
        faults.push_back(std::string(kNoSuchPort) + port);
        return faults;
    }

    const bool pinMode = mode == IOCheckMode::Pin || mode == IOCheckMode::PinRead;
    if (mode != IOCheckMode::PortRead) {
        long long value = 0;
        const NumberForm form = ReadNumber(ops.IOOperand2, value, faults);
        if (form == NumberForm::BadFormat) return faults;
        if (form == NumberForm::Number) {
            ops.IOValueKind = "NUM";
            if (mode == IOCheckMode::PortValue) {
                const long long top = (1LL << pins) - 1;
                if (value > top) faults.push_back("Number out of range. (0.." + std::to_string(top) + ")");
                return faults;
            }
            if (value >= pins)
                faults.push_back("Incorrect number of pins. Port " + ops.IOOperand1 + " has " + std::to_string(pins) +
                                 " pins");
            if (mode == IOCheckMode::PinRead) CheckByteVariable(ws, ops.IOOperand3, faults);
            return faults;
        }
        if (pinMode) {
            faults.push_back("A variable cannot be used. You must use a value in the range 0..255.");
            return faults;
        }
    }
    if (CheckByteVariable(ws, ops.IOOperand2, faults)) ops.IOValueKind = "VAR";
    return faults;
}

void CheckIOOperands(Workspace& ws, IOOperands& ops, IOCheckMode mode) {
    for (const std::string& fault : IOOperandFaults(ws, ops, mode)) ReportError(ws, fault);
}

}  // namespace trell
