/*
 * Loads, records and generates the statements that reach an external memory over port D, with port
 * B pins 4 to 7 as control lines. Operand text is parsed into a MemForm; evaluate then turns the
 * form into the recorded text and the checked address, so record and generate work from the same
 * result. Generated rows put the address on the bus as two bytes, high byte first, and then move
 * one data byte. The initialization rows set the pin directions and idle levels that the read and
 * write rows start from.
 */
#include "statements/comm_display_memory/memory_statements.h"

#include <algorithm>

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/comm_display_memory/byte_operands.h"
#include "statements/comm_display_memory/loader_items.h"

namespace trell {

namespace {
// The highest address accepted, both when a line is loaded and when the form is evaluated.
constexpr long long kLastAddress = 32767;
}  // namespace

// Both generators and the loader ask this, so they refuse a device with the same text. Port D must
// have exactly 8 pins, because a whole byte crosses it at once.
std::string MemoryPortFault(const Workspace& ws) {
    if (PortPinCount(ws.PortMap, 'D') == 8) return "";
    return "The " + ws.PicType + " has no port D, which the external memory's bus uses.";
}

// An index outside the list gives "", so the initial -1 is harmless here. byteVariable follows the
// same rule.
std::string MemForm::addressVariable() const {
    return address >= 0 && address < static_cast<int>(wordItems.size()) ? wordItems[static_cast<size_t>(address)] : "";
}

std::string MemForm::byteVariable() const {
    return variable >= 0 && variable < static_cast<int>(byteItems.size()) ? byteItems[static_cast<size_t>(variable)]
                                                                           : "";
}

// Builds the operand text even when paramError is set, so a faulty line can still be recorded.
// Only the number branch fills addressLiteral; with a variable address it stays empty.
MemForm::Evaluation MemForm::evaluate() const {
    Evaluation e;
    if (addressNumber) {
        e.paramText = txtNum;
        const NumberLiteral n = ReadNumberLiteral(txtNum);
        if (!n.isNumber) {
            e.paramError = true;
        } else {
            e.addressLiteral = n.literal;
            // 32767 passes and 32768 does not. The fitsInt32 test comes first, so value is
            // compared only for a number that fits.
            e.paramError = !n.fitsInt32 || n.value > kLastAddress;
        }
    } else {
        e.paramText = addressVariable();
        e.paramError = address < 0;
    }
    if (!e.paramError && variable < 0) e.paramError = true;
    // With no list entry chosen, the text typed by the user stands in: address 40000 and an
    // unlisted name foo are recorded as "40000, foo", although paramError is set.
    e.paramText += ", " + (variable >= 0 ? byteVariable() : typedVariable);
    return e;
}

void LoadMemDialog(const Workspace& ws, MemForm& form, std::string_view operands, bool write) {
    ItemReader items(form, operands);
    // Both items are taken before either is checked, so a bad address does not keep the variable
    // from reaching the form.
    const std::string address = items.take();
    const std::string variable = items.take();
    // Combo1 lists every WORD and SWORD variable but array heads.
    const int a = address.empty() ? -1 : FindChoiceIndex(form.wordItems, address);
    if (a >= 0) {
        form.address = a;
        form.addressNumber = false;
    } else {
        // Anything else goes into the number box as typed, for the dialog.
        form.txtNum = address;
        form.addressNumber = true;
    }
    const int v = variable.empty() ? -1 : FindChoiceIndex(form.byteItems, variable);
    // -1 marks a name that is not in the list; the name itself is then kept in typedVariable for
    // the record.
    form.variable = v;
    if (v < 0) form.typedVariable = variable;

    // The first item the statement cannot use is held, named.
    const char* name = write ? "Data" : "Destination";
    // Only the first fault is held, so the order of these checks decides what is reported:
    // address, data variable, leftover items, and last the device's missing port.
    if (address.empty()) {
        items.fault(ItemMissing("Address"));
    } else if (a < 0) {
        const NumberLiteral n = ReadNumberLiteral(address);
        if (!n.isNumber || !n.fitsInt32 || n.value > kLastAddress)
            items.fault(ItemNotAllowed("Address", "a number 0..32767 or a WORD variable", address));
    }
    if (variable.empty()) items.fault(ItemMissing(name));
    else if (v < 0) items.fault(ItemNotAllowed(name, "an 8-bit variable", variable));
    items.end(write ? "data" : "destination");
    if (const std::string fault = MemoryPortFault(ws); !fault.empty()) items.fault(fault);
}

// The lists must be filled before load runs, since load looks up names in them and stores the
// index.
std::unique_ptr<StatementForm> MemStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<MemForm>();
    f->wordItems = WordVariableChoices(ws);
    f->byteItems = VariableByteChoices(ws);
    return f;
}

void MemStatement::load(const Workspace& ws, MemForm& form, std::string_view operands) const {
    LoadMemDialog(ws, form, operands, write_);
}

LineRecord MemStatement::record(const Workspace&, const MemForm& form) const {
    LineRecord r;
    r.kind = kind();
    // The text comes from evaluate and not from the original operands, so the record has uniform
    // ", " spacing.
    r.op1 = form.evaluate().paramText;
    r.text = kind() + " " + r.op1;
    return r;
}

void MemStatement::generate(Workspace& ws, MemForm& form) const {
    if (ws.LineErrorFlag) return;  // a fault its loader held was reported
    const auto& f = form;
    // The bus is PORTD: a device without it would get rows naming a
    // register it lacks.
    if (const std::string fault = MemoryPortFault(ws); !fault.empty()) return ReportError(ws, fault);
    const MemForm::Evaluation e = f.evaluate();
    // Also in an include file: rows without their literal or variable would
    // not assemble, or would drive the wrong address.
    if (e.paramError) {
        ReportError(ws, write_ ? kMemWriteMessage : kMemReadMessage);
        return;
    }
    // Both rows load W, from a literal or from the variable's _H and _L bytes. The shared rows
    // below can therefore output either kind of address in the same way.
    std::string high, low;
    if (f.addressNumber) {
        high = "MOVLW  " + HighByteLiteral(ws, e.addressLiteral);
        low = "MOVLW  " + LowByteLiteral(ws, e.addressLiteral);
    } else {
        high = "MOVF   " + f.addressVariable() + "_H, W";
        low = "MOVF   " + f.addressVariable() + "_L, W";
    }
    const std::string v = f.byteVariable();
    // A write makes port D an output itself. A read emits no such row before its address, so it
    // needs the direction left by the initialization rows or by the last row of an earlier read.
    if (write_) EmitAsmLine(ws, "CLRF   TRISD");
    // Each address byte is placed on port D before its control pin is pulsed high and low again:
    // pin 4 for the high byte, pin 5 for the low byte. Both bytes share the port, so the first
    // pulse must be over before the low byte replaces the high one.
    for (const std::string& row : {high, std::string("MOVWF  PORTD"), std::string("BSF    PORTB, 4"),
                                   std::string("BCF    PORTB, 4"), low, std::string("MOVWF  PORTD"),
                                   std::string("BSF    PORTB, 5"), std::string("BCF    PORTB, 5")})
        EmitAsmLine(ws, row);
    if (write_) {
        // The data byte is on the bus before pin 6 goes low, and stays there until the pin is high
        // again.
        EmitAsmLine(ws, "MOVF   " + v + ", W");
        EmitAsmLine(ws, "MOVWF  PORTD");
        EmitAsmLine(ws, "BCF    PORTB, 6");
        EmitAsmLine(ws, "BSF    PORTB, 6");
        return;
    }
    // Port D becomes an input before pin 7 goes low, and an output again only after pin 7 is back
    // high. This order keeps the port and the memory from driving the bus together. The byte is
    // copied through W into the variable in between.
    for (const std::string& row : {std::string("MOVLW  0xFF"), std::string("MOVWF  TRISD"),
                                   std::string("BCF    PORTB, 7"), std::string("MOVF   PORTD, W"), "MOVWF  " + v,
                                   std::string("BSF    PORTB, 7"), std::string("CLRF   TRISD")})
        EmitAsmLine(ws, row);
}

// Leaves pins 4 and 5 low and pins 6 and 7 high, the levels from which the read and write rows
// pulse them. CLRF PORTB also clears the other output latches of that port.
const std::vector<std::string>& MemInitRows() {
    static const std::vector<std::string> rows = {
        "CLRF   TRISD",    "BCF    TRISB, 4", "BCF    TRISB, 5", "BCF    TRISB, 6", "BCF    TRISB, 7",
        "CLRF   PORTB",    "BCF    PORTB, 4", "BCF    PORTB, 5", "BSF    PORTB, 7", "BSF    PORTB, 6",
    };
    return rows;
}

LineRecord MemInitStatement::record(const Workspace&, const StatementForm&) const {
    LineRecord r;
    r.kind = kind();
    r.text = kind();
    r.keepOp4 = true;
    return r;
}

void MemInitStatement::generate(Workspace& ws, StatementForm&) const {
    if (const std::string fault = MemoryPortFault(ws); !fault.empty()) return ReportError(ws, fault);
    for (const std::string& row : MemInitRows()) EmitAsmLine(ws, row);
}

// Runs the statement through the common frame without any operand text; the empty form is enough
// because generate ignores it.
void AddMemInit(Workspace& ws) {
    MemInitStatement st;
    EmptyForm form;
    RunStatementFrame(ws, st, form);
}

// Read and write share one class, and the constructor flag selects the rows, the messages and the
// kind. The keywords and help keys repeat those in RegisterCommStatements.
StatementDescriptions MemoryDescriptions() {
    return {
        {.statement = std::make_shared<MemInitStatement>(), .keywords = {"MEM_INIT"}, .helpKey = "Mem_Init",
         .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuDovrin1commands", 1, "mnuMemInit", "Mem_Init", PanelShape::Procedure}},
        {.statement = std::make_shared<MemStatement>(false), .keywords = {"MEM_READ"}, .helpKey = "Mem_Read",
         .rule = KeywordRule::Squeezed, .editDialog = "frmMemRead",
         .menu = MenuEntry{"mnuDovrin1commands", 2, "mnuMemRead", "Mem_Read"}},
        {.statement = std::make_shared<MemStatement>(true), .keywords = {"MEM_WRITE"}, .helpKey = "Mem_Write",
         .rule = KeywordRule::Squeezed, .editDialog = "frmMemWrite",
         .menu = MenuEntry{"mnuDovrin1commands", 3, "mnuMemWrite", "Mem_Write"}},
    };
}

}  // namespace trell
