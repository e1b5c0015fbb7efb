/*
 * Turns PEEK and POKE lines into assembler rows that copy a whole byte, or read or write one bit
 * of it. load splits the operands and drives the form's choose methods, which reset whatever no
 * longer fits the new choice; record writes the form back as text, and generate picks the rows by
 * the kind of bit. A faulty line keeps its items in typed and its messages in heldFaults: record
 * then repeats the typed items and generate emits nothing. A bit number held in a variable goes
 * through BIT_READ or BIT_WRITE, which get the byte's address from EmitAddressRows.
 */
#include "statements/core/peek_poke.h"

#include <algorithm>

#include "core/listing.h"
#include "core/register_tables.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"

namespace trell {

namespace {

// Where the run-time bit routines find a byte: a register's fixed address,
// a variable's place (set at run time), or nothing.
struct ByteAddress {
    enum class Kind { None, Register, Variable } kind = Kind::None;
    // Meaningful for a Register only; it stays 0 for a Variable, so test kind before using it.
    int address = 0;
};

// Registers are searched before variables, so a name found in both counts as a register. Case and
// outer blanks do not matter, and an empty or unknown name gives Kind::None, which callers must
// refuse before emitting rows.
ByteAddress FindByteAddress(const Workspace& ws, const std::string& name) {
    ByteAddress a;
    const std::string key = UpperCase(Trim(name));
    if (key.empty()) return a;
    for (const DeviceRegister& r : DeviceRegisters(ws.PicType))
        if (UpperCase(r.Name) == key) {
            a.kind = ByteAddress::Kind::Register;
            a.address = r.Address;
            return a;
        }
    if (!FindChoice(VariableByteChoices(ws), key).empty()) a.kind = ByteAddress::Kind::Variable;
    return a;
}

// Passes a byte's data address to BIT_READ or BIT_WRITE: its low 8 bits in
// AUX1_H, its ninth bit in IRP. A register's address is fixed. A variable's
// address is settled only by the last RAM allocation of a compile, after the
// statements have run, so the rows take it at run time: the bank pass
// selects the variable's bank for the row naming it, whose literal holds the
// address within the bank; RP0 then gives bit 7 and RP1 the ninth bit. The
// rows that read the bank bits and set IRP are kept out of the bank pass.
void EmitAddressRows(Workspace& ws, const ByteAddress& a, const std::string& name) {
    if (a.kind == ByteAddress::Kind::Register) {
        ws.NoBankMark = true;
        // An address above 255 has its ninth bit set: 389 sets IRP and leaves B'10000101', which
        // is 133, for the literal (256 + 133 = 389).
        EmitAsmLine(ws, a.address > 255 ? "bsf    status, irp" : "bcf    status, irp");
        ws.NoBankMark = false;
        EmitAsmLine(ws, "movlw  " + AddressLiteral(a.address));
    } else {
        EmitAsmLine(ws, "movlw  " + name);
        ws.NoBankMark = true;
        // W already holds the address within the bank. For address 416, which is offset 32 in bank
        // 3, RP0 adds 128 to make 160 and RP1 sets IRP: 256 + 160 = 416.
        EmitAsmLine(ws, "btfsc  status, rp0");
        EmitAsmLine(ws, "iorlw  128");
        EmitAsmLine(ws, "bcf    status, irp");
        EmitAsmLine(ws, "btfsc  status, rp1");
        EmitAsmLine(ws, "bsf    status, irp");
        ws.NoBankMark = false;
    }
    // This row is open to the bank pass again, so it has to follow the rows that test RP0 and RP1.
    EmitAsmLine(ws, "movwf  AUX1_H");
}

const char* const kNoSourceOrTarget = "Register or variable must be selected.";
const char* const kNoVariable = "Variable must be selected.";
// Ends in a colon and blank because load appends the refused data; for a line without data it is
// reported as it stands.
const std::string kPokeDataFault = "Poke data must be a variable or eight binary digits: ";

std::string UnknownName(const std::string& name) { return "Unknown register or variable: " + name; }
std::string UnknownVariable(const std::string& name) { return "Unknown variable: " + name; }

// Nothing may follow the last item, not even a comma.
void RefuseExtraItems(std::vector<std::string>& faults, std::string_view operands,
                      const std::vector<std::string_view>& items) {
    if (std::string fault = LeftOverItemsFault(operands, items); !fault.empty()) faults.push_back(std::move(fault));
}

// Accepts exactly one character, so "7" passes while "8" and "07" do not. Callers rely on this to
// take s[0] - '0' as a bit number from 0 to 7.
bool IsBitDigit(const std::string& s) { return s.size() == 1 && s[0] >= '0' && s[0] <= '7'; }

// Empty items keep their place: "A", "" and "B" joined with "," give "A,,B", so the later items do
// not move up.
std::string JoinItems(const std::vector<std::string>& items, const char* sep) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? sep : "") + items[i];
    return out;
}

}  // namespace

// A name the device table repeats is listed once, because it is looked up in the list built so
// far.
std::vector<std::string> RegisterChoices(const Workspace& ws) {
    std::vector<std::string> list;
    for (const DeviceRegister& r : DeviceRegisters(ws.PicType))
        if (FindChoice(list, r.Name).empty()) list.push_back(r.Name);
    SortChoices(list);
    return list;
}

// The name must be spelled as in the table, since this comparison minds case; load therefore
// passes the spelling found in the register list, not the typed one. If two entries name the same
// bit, the later one wins.
std::array<std::string, 8> BitCaptions(const Workspace& ws, const std::string& registerName) {
    std::array<std::string, 8> captions;
    captions.fill("---");
    // The table is read from slot 1 up to and including BitNameCount, so it must hold BitNameCount
    // + 1 entries.
    for (int i = 1; i <= ws.BitNameCount; ++i) {
        const BitNameEntry& b = ws.BitNameTable[static_cast<size_t>(i)];
        if (b.Register == registerName && b.BitNo >= 0 && b.BitNo <= 7) captions[static_cast<size_t>(b.BitNo)] = b.BitName;
    }
    return captions;
}

std::string AddressLiteral(int address) {
    // Nine digits cover addresses up to 511, and the last eight are kept: 389 is 110000101 and
    // becomes B'10000101'. The dropped ninth bit has to reach the routine through IRP.
    const std::string digits = ToBinaryString(address, 9);
    return "B'" + digits.substr(digits.size() - 8) + "'";
}

// ---- PEEK ----

void PeekForm::chooseRegister(const std::string& name) {
    cmbPICReg = name;
    // A fixed bit number belonged to the previous register, so it is unselected; All and a bit
    // variable suit any source and stay. A caller setting both must therefore choose the register
    // before the bit.
    if (bit == Bit::Fixed) bit = Bit::None;
    bitNo = -1;
    bitCaptions = ws ? BitCaptions(*ws, name) : std::array<std::string, 8>{};
}

void PeekForm::chooseRegisterSource() {
    optPICReg = true;
    // Choosing the current register again brings back its captions, which chooseVariableSource had
    // replaced with "---".
    chooseRegister(cmbPICReg);
}

void PeekForm::chooseVariableSource() {
    optPICReg = false;
    if (bit == Bit::Fixed) bit = Bit::None;
    bitNo = -1;
    bitCaptions.fill("---");
}

// Drops what load kept of a faulty line. From then on record and generate work from the form's
// choices instead of the typed items.
void PeekForm::touched() {
    typed.reset();
    heldFaults.clear();
}

std::string PeekForm::source() const { return optPICReg ? cmbPICReg : cmbVar1; }

std::string PeekForm::bitText() const {
    switch (bit) {
    case Bit::All: return "All";
    case Bit::Variable: return cmbVar2;
    case Bit::Fixed: return std::to_string(bitNo);
    // With no bit chosen the text is empty, which leaves a gap between source and destination in
    // the recorded line.
    case Bit::None: break;
    }
    return "";
}

std::unique_ptr<StatementForm> PeekStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<PeekForm>();
    // The form keeps this pointer, so the workspace must outlive it. It is set before
    // chooseRegister, which reads the bit names through it.
    f->ws = &ws;
    f->registers = RegisterChoices(ws);
    f->variables = VariableByteChoices(ws);
    f->chooseRegister("");
    return f;
}

// Faults are collected instead of stopping at the first, so one pass reports a bad source, bit and
// destination together. The source is handled before the bit because choosing a register unselects
// a fixed bit.
void PeekStatement::load(const Workspace&, PeekForm& f, std::string_view operands) const {
    std::string list = Squeeze(operands);
    const std::string source = PopListItem(list);
    const std::string bit = PopListItem(list);
    const std::string dest = PopListItem(list);
    std::vector<std::string> faults;
    if (source.empty()) {
        faults.push_back(kNoSourceOrTarget);
    } else if (const std::string r = FindChoice(f.registers, source); !r.empty()) {
        f.chooseRegisterSource();
        f.chooseRegister(r);
    } else if (const std::string v = FindChoice(f.variables, source); !v.empty()) {
        f.chooseVariableSource();
        f.cmbVar1 = v;
    } else {
        faults.push_back(UnknownName(source));
    }
    // A single digit from 0 to 7 is taken as a bit number before the variables are searched. A
    // missing bit skips that search and ends in the fault below.
    if (UpperCase(bit) == "ALL") f.chooseWholeByte();
    else if (IsBitDigit(bit)) f.chooseBit(bit[0] - '0');
    else if (const std::string v = bit.empty() ? "" : FindChoice(f.variables, bit); !v.empty()) {
        f.chooseBitVariable();
        f.cmbVar2 = v;
    } else {
        faults.push_back("Bit must be All, 0 to 7 or a variable: " + bit);
    }
    if (dest.empty()) faults.push_back(kNoVariable);
    else if (const std::string v = FindChoice(f.variables, dest); !v.empty()) f.cmbVar3 = v;
    else faults.push_back(UnknownVariable(dest));
    RefuseExtraItems(faults, operands, {"source", "bit", "destination"});
    if (!faults.empty()) {
        // Keeps the items as typed, so that record does not lose what the form could not take.
        // Anything left after the third item is added as a fourth: X,9,Y,Z is recorded again as
        // "Peek X, 9, Y, Z".
        f.typed = std::vector<std::string>{source, UpperCase(bit) == "ALL" ? "All" : bit, dest};
        if (!list.empty()) f.typed->push_back(list);
        f.heldFaults = faults;
    }
}

LineRecord PeekStatement::record(const Workspace&, const PeekForm& f) const {
    const std::vector<std::string> items =
        f.typed ? *f.typed : std::vector<std::string>{f.source(), f.bitText(), f.destination()};
    LineRecord r;
    r.kind = kind();
    r.text = "Peek " + JoinItems(items, ", ");
    // The operands are stored without blanks, as "X,3,Y", while the listed text separates them
    // with ", ".
    r.op1 = JoinItems(items, ",");
    return r;
}

void PeekStatement::generate(Workspace& ws, PeekForm& f) const {
    if (f.typed) return;  // the loader's faults were reported
    if (!ws.IncludeMode) {
        if (f.cmbPICReg.empty() && f.cmbVar1.empty()) ReportError(ws, "Register or variable must be selected.");
        if (f.bit == PeekForm::Bit::None) ReportError(ws, "Options must be selected.");
        // Rows naming no destination would not assemble.
        if (f.destination().empty()) ReportError(ws, "Variable must be selected.");
        // The flag is tested after all the checks, so one line can report several missing choices
        // before it is given up.
        if (ws.LineErrorFlag) return;
    }
    const std::string s = f.source(), d = f.destination();
    switch (f.bit) {
    case PeekForm::Bit::All:
        EmitAsmLine(ws, "MOVF   " + s + ", W");
        EmitAsmLine(ws, "MOVWF  " + d);
        break;
    case PeekForm::Bit::Fixed:
        // The destination starts at 0, and BTFSC skips the INCF when the tested bit is 0, so it
        // ends as 0 or 1.
        EmitAsmLine(ws, "CLRF   " + d);
        EmitAsmLine(ws, "BTFSC  " + s + ", " + std::to_string(f.bitNo));
        EmitAsmLine(ws, "INCF   " + d);
        break;
    case PeekForm::Bit::Variable: {
        // The address is the destination's: the source byte is passed by value in AUX1_L and the
        // bit number in AUX. The check comes before the first row, so a refused name leaves no
        // half-written sequence.
        const ByteAddress a = FindByteAddress(ws, d);
        if (a.kind == ByteAddress::Kind::None) {
            ReportError(ws, UnknownName(d));
            return;
        }
        // "N, w" with no blank before the comma, so the bank pass finds N.
        EmitAsmLine(ws, "movf   " + f.cmbVar2 + ", w");
        EmitAsmLine(ws, "movwf  AUX");
        EmitAsmLine(ws, "movf   " + s + ", w");
        EmitAsmLine(ws, "movwf  AUX1_L");
        // These rows overwrite W, so the bit number and the source byte must already be stored.
        EmitAddressRows(ws, a, d);
        EmitAsmLine(ws, "pagesel (BIT_READ)");
        EmitAsmLine(ws, "call   BIT_READ");
        break;
    }
    case PeekForm::Bit::None:
        break;
    }
}

// ---- POKE ----

void PokeForm::chooseRegister(const std::string& name) {
    cmbPICReg = name;
    // A fixed bit is unselected with the old register, but a bit number taken from a variable does
    // not depend on it. The data pattern below is cleared either way, so a caller has to choose
    // the target before setting bits.
    if (!optVar2) bitNo = -1;
    chkBit.fill(false);
    bitCaptions = ws ? BitCaptions(*ws, name) : std::array<std::string, 8>{};
}

void PokeForm::chooseRegisterTarget() {
    optPICReg = true;
    chooseRegister(cmbPICReg);
}

void PokeForm::chooseVariableTarget() {
    optPICReg = false;
    if (!optVar2) bitNo = -1;
    chkBit.fill(false);
    // Bit names belong to registers, so a variable target shows "---" for all eight bits.
    bitCaptions.fill("---");
}

// Starts from an all-zero pattern, so bits must be set after this call. Captions come from the
// register when that is the target.
void PokeForm::chooseDataBits() {
    optVar4 = false;
    chkBit.fill(false);
    bitCaptions = ws && optPICReg ? BitCaptions(*ws, cmbPICReg) : std::array<std::string, 8>{};
    // Covers the variable target and the form without a workspace, whose captions are still empty
    // strings here.
    for (std::string& c : bitCaptions)
        if (c.empty()) c = "---";
}

void PokeForm::touched() {
    typed.reset();
    heldFaults.clear();
}

std::string PokeForm::target() const { return optPICReg ? cmbPICReg : cmbVar1; }

std::string PokeForm::data() const {
    if (optByte) {
        if (optVar4) return cmbVar4;
        std::string d = "%";
        // Bit 7 is written first: with bits 7 and 0 checked the text is "%10000001".
        for (int b = 7; b >= 0; --b) d += chkBit[static_cast<size_t>(b)] ? '1' : '0';
        return d;
    }
    if (optVar2) return cmbVar2;
    // bitNo is -1 while no fixed bit is chosen, and that gives an empty item instead of a number.
    return bitNo >= 0 ? std::to_string(bitNo) : "";
}

std::string PokeForm::bitValue() const {
    // A whole byte has no bit value; operandText relies on the empty string to leave out the third
    // item.
    if (optByte) return "";
    switch (value) {
    case Value::Reset: return "0";
    case Value::Set: return "1";
    case Value::Variable: break;
    }
    return cmbVar3;
}

std::string PokeForm::operandText() const {
    if (typed) {
        // Drops an empty value but keeps target and data even when empty: "X", "5", "" becomes "X,
        // 5". With a fourth item typed, an empty third one stays as a gap.
        std::vector<std::string> items = *typed;
        while (items.size() > 2 && items.back().empty()) items.pop_back();
        return JoinItems(items, ", ");
    }
    std::string t = target() + ", " + data();
    if (!bitValue().empty()) t += ", " + bitValue();
    return t;
}

std::unique_ptr<StatementForm> PokeStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<PokeForm>();
    f->ws = &ws;
    f->registers = RegisterChoices(ws);
    f->variables = VariableByteChoices(ws);
    f->chooseRegister("");
    return f;
}

void PokeStatement::load(const Workspace&, PokeForm& f, std::string_view operands) const {
    std::string list = Squeeze(operands);
    const std::string target = PopListItem(list);
    const std::string data = PopListItem(list);
    const std::string value = PopListItem(list);
    std::vector<std::string> faults;
    if (target.empty()) {
        faults.push_back(kNoSourceOrTarget);
    } else if (const std::string r = FindChoice(f.registers, target); !r.empty()) {
        // The target is settled before the data, because choosing it clears the data pattern and
        // any fixed bit.
        f.chooseRegisterTarget();
        f.chooseRegister(r);
    } else if (const std::string v = FindChoice(f.variables, target); !v.empty()) {
        f.chooseVariableTarget();
        f.cmbVar1 = v;
    } else {
        faults.push_back(UnknownName(target));
    }
    if (data.empty()) {
        faults.push_back(kPokeDataFault);
    } else {
        // The third item decides the form of the statement. "X, 3, 1" sets bit 3 of X, while "X,
        // 3" is read as whole-byte data and refused unless 3 is found among the variables.
        if (!value.empty()) {
            f.chooseOneBit();
            if (IsBitDigit(data)) f.chooseBit(data[0] - '0');
            else if (const std::string v = FindChoice(f.variables, data); !v.empty()) {
                f.chooseBitVariable();
                f.cmbVar2 = v;
            } else {
                faults.push_back("Bit must be 0 to 7 or a variable: " + data);
            }
            if (value == "1") f.value = PokeForm::Value::Set;
            else if (value == "0") f.value = PokeForm::Value::Reset;
            else if (const std::string v = FindChoice(f.variables, value); !v.empty()) {
                f.value = PokeForm::Value::Variable;
                f.cmbVar3 = v;
            } else {
                faults.push_back(UnknownVariable(value));
            }
        } else {
            f.chooseWholeByte();
            if (const std::string v = FindChoice(f.variables, data); !v.empty()) {
                f.chooseDataVariable();
                f.cmbVar4 = v;
            } else {
                std::string bits = data;
                // The "%" is taken off only when eight characters follow it, so "%00001111" and
                // "00001111" mean the same and a shorter pattern is refused.
                if (bits.size() == 9 && bits[0] == '%') bits.erase(0, 1);
                const bool binary =
                    bits.size() == 8 && std::all_of(bits.begin(), bits.end(), [](char c) { return c == '0' || c == '1'; });
                if (binary) {
                    f.chooseDataBits();
                    // The leftmost digit is bit 7: "10000000" checks chkBit[7] alone.
                    for (int i = 0; i < 8; ++i) f.chkBit[static_cast<size_t>(7 - i)] = bits[static_cast<size_t>(i)] == '1';
                } else {
                    faults.push_back(kPokeDataFault + data);
                }
            }
        }
    }
    RefuseExtraItems(faults, operands, {"target", "data", "value"});
    if (!faults.empty()) {
        // An absent value is kept as an empty item here; operandText trims it when nothing was
        // typed after it.
        f.typed = std::vector<std::string>{target, data, value};
        if (!list.empty()) f.typed->push_back(list);
        f.heldFaults = faults;
    }
}

LineRecord PokeStatement::record(const Workspace&, const PokeForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    // Text and operand share one string, so both follow typed while the line is faulty and the
    // form's choices otherwise.
    r.text = "Poke " + r.op1;
    return r;
}

void PokeStatement::generate(Workspace& ws, PokeForm& f) const {
    if (f.typed) return;
    if (!ws.IncludeMode) {
        if (f.cmbPICReg.empty() && f.cmbVar1.empty()) ReportError(ws, "Register or variable must be selected.");
        if (!f.optByte && f.optVar2 && f.cmbVar2.empty()) ReportError(ws, "Variable must be selected.");
        if (!f.optByte && f.value == PokeForm::Value::Variable && f.cmbVar3.empty())
            ReportError(ws, "Variable must be selected.");
        if (f.optByte && f.optVar4 && f.cmbVar4.empty()) ReportError(ws, "Variable must be selected.");
        // A fixed bit unselected by a later change of target would name no bit.
        if (!f.optByte && !f.optVar2 && f.bitNo < 0) ReportError(ws, "Options must be selected.");
        if (ws.LineErrorFlag) return;
    }
    const std::string t = f.target();
    // Makes the LAB_POKE labels distinct. It is only read here, so two statements that emit these
    // labels need different values of CurrentLabel.
    const std::string c = std::to_string(ws.CurrentLabel);
    if (f.optByte) {
        // A constant drops the "%" of data() and becomes a binary literal: "%10000001" gives MOVLW
        // B'10000001'.
        if (f.optVar4) EmitAsmLine(ws, "MOVF   " + f.cmbVar4 + ", W");
        else EmitAsmLine(ws, "MOVLW  B'" + f.data().substr(1) + "'");
        EmitAsmLine(ws, "MOVWF  " + t);
        return;
    }
    if (!f.optVar2) {
        const std::string n = std::to_string(f.bitNo);
        switch (f.value) {
        case PokeForm::Value::Set: EmitAsmLine(ws, "BSF    " + t + ", " + n); break;
        case PokeForm::Value::Reset: EmitAsmLine(ws, "BCF    " + t + ", " + n); break;
        case PokeForm::Value::Variable:
            // The page is selected ahead of the test because btfss skips a single instruction,
            // which must be the goto itself. Only bit 0 of the variable counts: 3 sets the target
            // bit and 2 clears it.
            EmitAsmLine(ws, "pagesel (LAB_POKE" + c + ")");
            // "V, 0" with no blank before the comma, so the bank pass finds V.
            EmitAsmLine(ws, "btfss  " + f.cmbVar3 + ", 0");
            EmitAsmLine(ws, "goto   LAB_POKE" + c);
            EmitAsmLine(ws, "BSF    " + t + ", " + n);
            // Needed after the BSF so that the set branch jumps over the BCF; falling through
            // would clear the bit again.
            EmitAsmLine(ws, "pagesel (LAB_POKE_END" + c + ")");
            EmitAsmLine(ws, "goto   LAB_POKE_END" + c);
            EmitAsmLine(ws, "LAB_POKE" + c);
            EmitAsmLine(ws, "BCF    " + t + ", " + n);
            EmitAsmLine(ws, "LAB_POKE_END" + c);
            break;
        }
        return;
    }
    // The bit number is known only at run time, so BSF and BCF, which need it as a constant,
    // cannot be used. BIT_WRITE takes the target by address instead, and a name without one is
    // refused before any row is written.
    const ByteAddress a = FindByteAddress(ws, t);
    if (a.kind == ByteAddress::Kind::None) {
        ReportError(ws, UnknownName(t));
        return;
    }
    EmitAsmLine(ws, "movf   " + f.cmbVar2 + ", w");
    EmitAsmLine(ws, "movwf  AUX");
    EmitAddressRows(ws, a, t);
    // The value is loaded after the address rows, which use W themselves. A variable's whole byte
    // is passed in AUX2_L, unlike the fixed-bit case, where the emitted rows test its bit 0.
    switch (f.value) {
    case PokeForm::Value::Set: EmitAsmLine(ws, "movlw  1"); break;
    case PokeForm::Value::Reset: EmitAsmLine(ws, "clrw"); break;
    case PokeForm::Value::Variable: EmitAsmLine(ws, "movf   " + f.cmbVar3 + ", w"); break;
    }
    EmitAsmLine(ws, "movwf  AUX2_L");
    EmitAsmLine(ws, "pagesel (BIT_WRITE)");
    EmitAsmLine(ws, "call   BIT_WRITE");
}

StatementDescriptions PeekPokeDescriptions() {
    return {
        {.statement = std::make_shared<PeekStatement>(), .keywords = {"PEEK"}, .helpKey = "Peek",
         .rule = KeywordRule::Squeezed, .editDialog = "frmPeek",
         .menu = MenuEntry{"mnuBasicCommands", 21, "mnuPeek", "Peek"},
         .button = PanelButtonEntry{"cmdPeek", "Peek", 18, 8, 0},
         .quickKeys = {"PEEK"}},
        {.statement = std::make_shared<PokeStatement>(), .keywords = {"POKE"}, .helpKey = "Poke",
         .rule = KeywordRule::Squeezed, .editDialog = "frmPoke",
         .menu = MenuEntry{"mnuBasicCommands", 22, "mnuPoke", "Poke"},
         .button = PanelButtonEntry{"cmdPoke", "Poke", 19, 8, 1},
         .quickKeys = {"POKE"}},
    };
}

}  // namespace trell
