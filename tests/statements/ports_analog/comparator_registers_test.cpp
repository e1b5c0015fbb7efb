// The registers and bits the comparator's rows name exist on every device
// whose row gives it comparators. The names are read from the rows the code
// writes on that device (Comparator_Config in every mode, with and without
// its interrupt, Comparator_Read, Comparator_Wait's loop, the IR_Comparator
// block and the header's comparator check), so a row that names a new one is
// checked too. A device row given comparators without them would pass every
// other test, and then no comparator program would assemble.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "compile/program_header.h"
#include "core/register_tables.h"
#include "core/text.h"
#include "support/statement_fixture.h"

using namespace trell;
using namespace trell::testing;

namespace {

// The program's one variable, which Comparator_Read stores into.
const char* const kVariable = "CMPV";

// Every row the comparator's statements, block and header check write on the
// session's device.
Strings ComparatorRows(StatementSession& s) {
    s.variables(kVariable, "");
    for (int mode = 1; mode <= 8; ++mode)
        for (const char* interrupt : {"0", "1"})
            s.enter("COMPARATOR_CONFIG", std::to_string(mode) + ",0,0,1," + interrupt + ",9,5,1");
    s.enter("COMPARATOR_READ", kVariable);
    s.enter("COMPARATOR_WAIT", "");
    s.enter("IR_COMPARATOR_BEGIN", "");
    s.enter("IR_COMPARATOR_END", "");
    EXPECT_EQ(s.messages(), Strings{}) << s.ws.PicType;
    Strings rows = s.rows();

    // The header's rows for the comparator: those it holds with the block and
    // lacks without it.
    Workspace& ws = s.ws;
    EXPECT_TRUE(ws.IRUsedComparator) << ws.PicType;
    const auto header = [&ws] {
        ws.HeaderLineCount = 0;
        ws.HeaderLines.assign(1, std::string());
        WriteProgramHeader(ws);
        return Strings(ws.HeaderLines.begin() + 1, ws.HeaderLines.begin() + 1 + ws.HeaderLineCount);
    };
    Strings with = header();
    ws.IRUsedComparator = false;
    Strings without = header();
    ws.IRUsedComparator = true;
    for (const std::string& row : without)
        if (auto at = std::find(with.begin(), with.end(), row); at != with.end()) with.erase(at);
    EXPECT_FALSE(with.empty()) << ws.PicType;
    rows.insert(rows.end(), with.begin(), with.end());
    return rows;
}

// A register, or "REGISTER, BIT" for a named bit, as the rows name them.
std::set<std::string> NamedRegistersAndBits(const Strings& rows) {
    static const std::set<std::string> kFileOps = {"ADDWF", "ANDWF", "CLRF",  "COMF",  "DECF",  "DECFSZ",
                                                   "INCF",  "INCFSZ", "IORWF", "MOVF",  "MOVWF", "RLF",
                                                   "RRF",   "SUBWF", "SWAPF", "XORWF"};
    static const std::set<std::string> kBitOps = {"BCF", "BSF", "BTFSC", "BTFSS"};
    std::set<std::string> names;
    for (const std::string& row : rows) {
        const std::string text = UpperCase(Trim(row));
        const std::size_t blank = text.find_first_of(" \t");
        if (blank == std::string::npos) continue;
        const std::string op = text.substr(0, blank);
        std::string operands;
        for (char c : text.substr(blank))
            if (c != ' ' && c != '\t') operands += c;
        const std::size_t comma = operands.find(',');
        const std::string file = operands.substr(0, comma);
        const std::string second = comma == std::string::npos ? "" : operands.substr(comma + 1);
        if (kFileOps.count(op)) {
            if (file != kVariable) names.insert(file);
        } else if (kBitOps.count(op)) {
            const bool numbered = !second.empty() && second.find_first_not_of("0123456789") == std::string::npos;
            names.insert(numbered ? file : file + ", " + second);
        }
    }
    return names;
}

// The names the device lacks: a register not in its register list, a bit not
// in its bit-name table under that register.
Strings MissingOn(const Workspace& ws, const std::set<std::string>& names) {
    const std::vector<DeviceRegister> registers = DeviceRegisters(ws.PicType);
    const auto hasRegister = [&](const std::string& name) {
        return std::any_of(registers.begin(), registers.end(), [&](const DeviceRegister& r) { return r.Name == name; });
    };
    const auto hasBit = [&](const std::string& reg, const std::string& bit) {
        for (int i = 1; i <= ws.BitNameCount; ++i) {
            const BitNameEntry& b = ws.BitNameTable[static_cast<std::size_t>(i)];
            if (b.BitName == bit && b.Register == reg) return true;
        }
        return false;
    };
    Strings missing;
    for (const std::string& name : names) {
        const std::size_t comma = name.find(", ");
        const std::string reg = name.substr(0, comma);
        if (!hasRegister(reg) || (comma != std::string::npos && !hasBit(reg, name.substr(comma + 2))))
            missing.push_back(name);
    }
    return missing;
}

TEST(ComparatorRegisters, EveryDeviceWithComparatorsHasTheNamesItsRowsUse) {
    int devices = 0;
    for (const DeviceInfo& d : DeviceTable()) {
        if (d.ComparatorCount == 0) continue;
        ++devices;
        StatementSession s;
        s.newProgram(d.Name);
        const std::set<std::string> names = NamedRegistersAndBits(ComparatorRows(s));
        // The names the rows are known to use are among those read from them.
        for (const char* known : {"VRCON", "CMCON", "TRISA", "PIE1, CMIE", "PIR1, CMIF"})
            EXPECT_TRUE(names.count(known)) << d.Name << " " << known;
        EXPECT_EQ(MissingOn(s.ws, names), Strings{}) << d.Name;
    }
    EXPECT_GT(devices, 0);
}

// The check bites: a 16F877 given comparators, as a new row copied from it
// would be, lacks the comparator's registers and its two bits.
TEST(ComparatorRegisters, ADeviceWithoutTheRegistersIsNamed) {
    StatementSession s;
    s.newProgram("16F877");
    s.ws.ComparatorCount = 2;
    EXPECT_EQ(MissingOn(s.ws, NamedRegistersAndBits(ComparatorRows(s))),
              (Strings{"CMCON", "PIE1, CMIE", "PIR1, CMIF", "VRCON"}));
}

}  // namespace
