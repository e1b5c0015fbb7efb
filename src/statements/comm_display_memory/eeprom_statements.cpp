#include "statements/comm_display_memory/eeprom_statements.h"

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/comm_display_memory/byte_operands.h"
#include "statements/comm_display_memory/loader_items.h"

namespace trell {

namespace {

// The number check of the loaders: the literal rules and the range 0 to
// last; an empty operand counts as 0.
bool PassesNumberCheck(const std::string& text, long long last) {
    if (text.empty()) return last >= 0;
    const NumberLiteral n = ReadNumberLiteral(text);
    return n.isNumber && n.fitsInt32 && n.value <= last;
}

// ReadParameters' check of a number box: the literal (kept also when the
// value is out of range) and whether the number fails.
bool NumberFails(const std::string& text, long long last, std::string& literal) {
    const NumberLiteral n = ReadNumberLiteral(text);
    if (!n.isNumber) return true;
    literal = n.literal;
    return !n.fitsInt32 || n.value > last;
}

// The address operand of both loaders: a listed variable, else a number in
// the EEPROM's range; false, and the form untouched, when it is neither.
bool PlaceAddress(EepromForm& form, const std::string& address) {
    const int a = address.empty() ? -1 : FindChoiceIndex(form.items, address);
    if (a >= 0) {
        form.address = a;
        form.addressNumber = false;
        return true;
    }
    if (PassesNumberCheck(address, form.eepromSize - 1LL)) {
        form.txtNum = address;
        form.addressNumber = true;
        return true;
    }
    return false;
}

// The loaders' reading of the two operands: the first item neither
// statement can use is held as a fault, named.
void CheckEepromItems(EepromForm& form, std::string_view operands, bool write) {
    ItemReader items(form, operands);
    const std::string address = items.take();
    if (address.empty()) {
        items.fault(ItemMissing("Address"));
    } else if (FindChoiceIndex(form.items, address) < 0 && !PassesNumberCheck(address, form.eepromSize - 1LL)) {
        const std::string rule = form.eepromSize > 0
                                     ? "a number 0.." + std::to_string(form.eepromSize - 1) + " or an 8-bit variable"
                                     : "an 8-bit variable (the device has no data EEPROM)";
        items.fault(ItemNotAllowed("Address", rule, address));
    }
    const std::string second = items.take();
    const char* name = write ? "Data" : "Destination";
    if (second.empty()) {
        items.fault(ItemMissing(name));
    } else if (FindChoiceIndex(form.items, second) < 0 && !(write && PassesNumberCheck(second, 255))) {
        items.fault(ItemNotAllowed(name, write ? "a number 0..255 or an 8-bit variable" : "an 8-bit variable",
                                   second));
    }
    items.end(write ? "data" : "destination");
}

}  // namespace

std::string EepromForm::addressCaption() const { return "Number (0.." + std::to_string(eepromSize - 1) + ")"; }

std::string EepromForm::item(int index) const {
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<size_t>(index)] : "";
}

EepromForm::Evaluation EepromForm::evaluate() const {
    Evaluation e;
    std::string addressText;
    if (addressNumber) {
        addressText = txtNum;
        e.paramError = NumberFails(txtNum, eepromSize - 1LL, e.addressLiteral);
    } else {
        addressText = item(address);
        e.paramError = address < 0;
    }
    if (!write) {
        if (!e.paramError && second < 0) e.paramError = true;
        e.paramText = addressText + ", " + (second >= 0 ? item(second) : typedSecond);
        return e;
    }
    const std::string dataText = dataNumber ? txtNum2 : item(second);
    e.paramText = addressText + ", " + dataText;
    if (e.paramError) return e;
    if (dataNumber) e.paramError = NumberFails(txtNum2, 255, e.dataLiteral);
    else e.paramError = second < 0;
    return e;
}

void LoadEEPROMReadDialog(EepromForm& form, std::string_view operands) {
    CheckEepromItems(form, operands, false);
    std::string list = Squeeze(operands);
    const std::string address = PopListItem(list);
    const std::string destination = PopListItem(list);
    if (PlaceAddress(form, address)) {
        const int d = destination.empty() ? -1 : FindChoiceIndex(form.items, destination);
        if (d >= 0) {
            form.second = d;
            return;
        }
    }
    form.txtNum = address;
    form.addressNumber = true;
    form.typedSecond = destination;
}

void LoadEEPROMWriteDialog(EepromForm& form, std::string_view operands) {
    CheckEepromItems(form, operands, true);
    std::string list = Squeeze(operands);
    const std::string address = PopListItem(list);
    const std::string data = PopListItem(list);
    if (PlaceAddress(form, address)) {
        const int d = data.empty() ? -1 : FindChoiceIndex(form.items, data);
        if (d >= 0) {
            form.second = d;
            form.dataNumber = false;
            return;
        }
        if (PassesNumberCheck(data, 255)) {
            form.txtNum2 = data;
            form.dataNumber = true;
            return;
        }
    }
    form.txtNum = address;
    form.addressNumber = true;
    form.txtNum2 = data;
    form.dataNumber = true;
}

std::unique_ptr<StatementForm> EepromStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<EepromForm>();
    f->write = write_;
    f->eepromSize = ws.EEPROMSize;
    f->items = VariableByteChoices(ws);
    return f;
}

void EepromStatement::load(const Workspace&, EepromForm& f, std::string_view operands) const {
    if (write_) LoadEEPROMWriteDialog(f, operands);
    else LoadEEPROMReadDialog(f, operands);
}

LineRecord EepromStatement::record(const Workspace&, const EepromForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.evaluate().paramText;
    r.text = kind() + " " + r.op1;
    return r;
}

void EepromStatement::generate(Workspace& ws, EepromForm& form) const {
    if (ws.LineErrorFlag) return;  // a fault its loader held was reported
    const auto& f = form;
    const EepromForm::Evaluation e = f.evaluate();
    // Also in an include file: a load row without its literal or its
    // variable would not assemble, or would load the wrong byte.
    if (e.paramError) {
        ReportError(ws, write_ ? kEepromWriteMessage : kEepromReadMessage);
        return;
    }
    const std::string addressRow =
        f.addressNumber ? "MOVLW  " + e.addressLiteral : "MOVF   " + f.item(f.address) + " ,W";
    if (!write_) {
        EmitAsmLine(ws, addressRow);
        EmitAsmLine(ws, "pagesel (eeprom_read)");
        EmitAsmLine(ws, "call   eeprom_read");
        EmitAsmLine(ws, "movwf  " + f.item(f.second));
        return;
    }
    EmitAsmLine(ws, f.dataNumber ? "MOVLW  " + e.dataLiteral : "MOVF   " + f.item(f.second) + " ,W");
    EmitAsmLine(ws, "movwf  AUX1_L");
    EmitAsmLine(ws, addressRow);
    EmitAsmLine(ws, "pagesel (eeprom_write)");
    EmitAsmLine(ws, "call   eeprom_write");
}

StatementDescriptions EepromDescriptions() {
    return {
        {.statement = std::make_shared<EepromStatement>(false), .keywords = {"EEPROM_READ"},
         .helpKey = "EEPROM_Read", .rule = KeywordRule::Squeezed, .editDialog = "frmEEPROMRead",
         .menu = MenuEntry{"mnuEEPROM", 2, "mnuEEPROMRead", "EEPROM_Read"}},
        {.statement = std::make_shared<EepromStatement>(true), .keywords = {"EEPROM_WRITE"},
         .helpKey = "EEPROM_Write", .rule = KeywordRule::Squeezed, .editDialog = "frmEEPROMWrite",
         .menu = MenuEntry{"mnuEEPROM", 1, "mnuEEPROMwrite", "EEPROM_Write"}},
    };
}

}  // namespace trell
