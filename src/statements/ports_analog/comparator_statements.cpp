#include "statements/ports_analog/comparator_statements.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"

namespace trell {

namespace {


// CM2:CM0 of the modes 1 to 8.
constexpr int kModeValue[9] = {0, 0, 7, 4, 2, 3, 6, 5, 1};

// The shortest decimal text of a value, with the given decimal sign.
std::string NumberText(double v, char sign) {
    if (std::isinf(v)) return v > 0 ? "1E+999" : "-1E+999";
    if (v == 0 || std::isnan(v)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s = buf;
    std::replace(s.begin(), s.end(), '.', sign);
    return s;
}

// Cut to three decimals, towards minus infinity.
double Cut(double x) { return std::floor(x * 1000) / 1000; }

// A whole number from first to last as its decimal digits ("01" is not one).
int ItemNumber(const std::string& item, int first, int last) {
    for (int n = first; n <= last; ++n)
        if (item == std::to_string(n)) return n;
    return 0;
}

// The Vdd the reference is read out for.
bool VddHolds(double v) { return v >= 0 && v <= 5; }

}  // namespace

// ---- Comparator_Config ----

void ComparatorConfigForm::DrawComparatorDiagram() {
    drawn.mode = mode;
    drawn.c1Inverted = c1Inverted;
    drawn.c2Inverted = c2Inverted;
    drawn.switchTop = switchTop;
}

void ComparatorConfigForm::UpdateVrefReadout() {
    const std::optional<double> read = ParseDialogNumber(vdd_box);
    // Not a number reads as 0: the box always holds a Vdd the line can carry.
    // Setting the box runs the readout again, which then finds a number.
    if (!read || std::isnan(*read)) return changeVdd("0");
    // A number outside the range stays in the box for OK to refuse; the
    // readout shows the nearer bound meanwhile.
    VddValue = std::clamp(*read, 0.0, 5.0);
    high_bottom = NumberText(Cut(0.25 * VddValue), decimalSign);
    high_top = NumberText(Cut((15.0 / 32 + 0.25) * VddValue), decimalSign);
    low_bottom = "0";
    low_top = NumberText(Cut(0.625 * VddValue), decimalSign);
    if (level >= 1 && level <= 16) VrefLevel = level;  // ReadVrefLevel
    const double vref = vrefHigh ? ((VrefLevel - 1) / 32.0 + 0.25) * VddValue : (VrefLevel - 1) / 24.0 * VddValue;
    vref_label = NumberText(Cut(vref), decimalSign);
}

void ComparatorConfigForm::clickMode(int m) {
    if (m < 1 || m > 8) return;
    mode = m;
    DrawComparatorDiagram();
    vrefFrameEnabled = m == 4;
}

void ComparatorConfigForm::clickC1(bool inverted) {
    c1Inverted = inverted;
    DrawComparatorDiagram();
}

void ComparatorConfigForm::clickC2(bool inverted) {
    c2Inverted = inverted;
    DrawComparatorDiagram();
}

void ComparatorConfigForm::clickSwitch(bool top) {
    switchTop = top;
    DrawComparatorDiagram();
}

void ComparatorConfigForm::clickInterrupt(bool checked) { chkInt = checked; }

void ComparatorConfigForm::clickLevel(int n) {
    if (n < 1 || n > 16) return;
    level = n;
    UpdateVrefReadout();
}

void ComparatorConfigForm::changeVdd(const std::string& text) {
    vdd_box = text;
    UpdateVrefReadout();
}

void ComparatorConfigForm::clickRange(bool high) {
    vrefHigh = high;
    UpdateVrefReadout();
}

void ComparatorConfigForm::touched() {
    typed.reset();
    heldFaults.clear();
}

void ComparatorConfigForm::setDecimalSign(char sign) {
    for (char& c : vdd_box)
        if (c == decimalSign || c == '.' || c == ',') c = sign;
    decimalSign = sign;
    UpdateVrefReadout();
}

std::string ComparatorConfigForm::vddFault() const {
    const std::optional<double> v = ParseDialogNumber(vdd_box);
    return v && !VddHolds(*v) ? "Vdd must be 0 to 5 V: " + Trim(vdd_box) : "";
}

std::string ComparatorConfigForm::operandText() const {
    if (typed) {
        std::string text;
        for (size_t i = 0; i < typed->size(); ++i) text += (i ? ", " : "") + (*typed)[i];
        return text;
    }
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    return std::to_string(mode) + ", " + flag(c1Inverted) + ", " + flag(c2Inverted) + ", " + flag(switchTop) + ", " +
           flag(chkInt) + ", " + std::to_string(level) + ", " + CommaToDot(vdd_box) + ", " + flag(vrefHigh);
}

int ComparatorConfigForm::cmcon() const {
    const int m = mode >= 1 && mode <= 8 ? kModeValue[mode] : 0;
    return m + (switchTop ? 0 : 8) + (c1Inverted ? 16 : 0) + (c2Inverted ? 32 : 0);
}

int ComparatorConfigForm::vrcon() const {
    if (mode != 4) return 0;
    return 128 + (vrefHigh ? 0 : 32) + (VrefLevel - 1);
}

std::vector<std::string> ComparatorConfigForm::rows() const {
    std::vector<std::string> r = {"MOVLW  " + std::to_string(vrcon()), "MOVWF  VRCON"};
    std::vector<std::string> tris;
    switch (mode) {
    case 2:
        break;
    case 5:
        tris = {"BSF    TRISA,0", "BSF    TRISA,1", "BSF    TRISA,2"};
        break;
    case 6:
        tris = {"BSF    TRISA,0", "BCF    TRISA,3", "BSF    TRISA,1", "BSF    TRISA,2", "BCF    TRISA,4"};
        break;
    case 7:
        tris = {"BSF    TRISA,1", "BSF    TRISA,2"};
        break;
    default:
        tris = {"BSF    TRISA,0", "BSF    TRISA,3", "BSF    TRISA,1", "BSF    TRISA,2"};
        break;
    }
    r.insert(r.end(), tris.begin(), tris.end());
    r.push_back("MOVLW  " + std::to_string(cmcon()));
    r.push_back("MOVWF  CMCON");
    r.push_back(chkInt ? "BSF    PIE1, CMIE" : "BCF    PIE1, CMIE");
    return r;
}

std::unique_ptr<ComparatorConfigForm> LoadComparatorConfigForm(const Workspace&, char decimalSign) {
    auto f = std::make_unique<ComparatorConfigForm>();
    f->decimalSign = decimalSign;
    f->DrawComparatorDiagram();
    f->vrefFrameEnabled = false;  // DisableVrefFrame
    f->UpdateVrefReadout();
    return f;
}

void LoadComparatorConfigDialog(ComparatorConfigForm& f, std::string_view operands) {
    std::string list;
    for (char c : operands)
        if (c != ' ') list += c;
    std::vector<std::string> given;
    for (std::string rest = list;;) {
        given.push_back(PopListItem(rest));
        if (rest.empty()) break;
    }
    auto item = [&](size_t i) { return i < given.size() ? given[i] : std::string(); };

    std::vector<std::string> faults;
    // The flags: "1" or "0", named as the dialog names their choices.
    auto flag = [&](size_t i, const char* fault) {
        if (i < given.size() && item(i) != "1" && item(i) != "0") faults.push_back(fault + item(i));
        return item(i) == "1";
    };
    if (const int m = ItemNumber(item(0), 1, 8)) f.clickMode(m);
    else faults.push_back("Comparator mode must be 1 to 8: " + item(0));
    f.clickC1(flag(1, "C1 output must be 1 (inverted) or 0 (not inverted): "));
    f.clickC2(flag(2, "C2 output must be 1 (inverted) or 0 (not inverted): "));
    f.clickSwitch(flag(3, "Input switch must be 1 (top) or 0 (bottom): "));
    f.clickInterrupt(flag(4, "Interrupt must be 1 (on) or 0 (off): "));
    if (const int n = ItemNumber(item(5), 1, 16)) f.clickLevel(n);
    else if (given.size() > 5) faults.push_back("Reference level must be 1 to 16: " + item(5));
    if (given.size() > 6 && !IsNumberItem(item(6))) faults.push_back("Vdd must be a number: " + item(6));
    else if (given.size() > 6 && !VddHolds(Val(item(6)))) faults.push_back("Vdd must be 0 to 5 V: " + item(6));
    f.changeVdd(NumberText(Val(item(6)), f.decimalSign));
    f.clickRange(flag(7, "Range must be 1 (high) or 0 (low): "));
    static const std::vector<std::string_view> kItemNames = {"mode",      "C1 output",       "C2 output", "input switch",
                                                             "interrupt", "reference level", "Vdd",       "range"};
    if (given.size() < 8) faults.push_back("Missing item: " + std::string(kItemNames[given.size()]));
    if (std::string leftOver = LeftOverItemsFault(list, kItemNames); !leftOver.empty())
        faults.push_back(std::move(leftOver));
    if (!faults.empty()) {
        f.typed = given;
        f.heldFaults = faults;
    }
}

std::unique_ptr<StatementForm> ComparatorConfigStatement::newForm(const Workspace& ws) const {
    return LoadComparatorConfigForm(ws);
}

void ComparatorConfigStatement::load(const Workspace&, ComparatorConfigForm& form, std::string_view operands) const {
    LoadComparatorConfigDialog(form, operands);
}

LineRecord ComparatorConfigStatement::record(const Workspace&, const ComparatorConfigForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    r.text = "Comparator_Config " + r.op1;
    return r;
}

void ComparatorConfigStatement::generate(Workspace& ws, ComparatorConfigForm& form) const {
    if (ws.LineErrorFlag) return;
    if (const std::string fault = form.vddFault(); !fault.empty()) return ReportError(ws, fault);
    for (const std::string& row : form.rows()) EmitAsmLine(ws, row);
}

// ---- Comparator_Read ----

std::unique_ptr<ComparatorReadForm> LoadComparatorReadForm(const Workspace& ws) {
    auto f = std::make_unique<ComparatorReadForm>();
    f->Combo1 = VariableByteChoices(ws);
    return f;
}

void LoadComparatorReadDialog(ComparatorReadForm& f, std::string_view operand) {
    f.load(operand, kComparatorReadFault);
}

std::unique_ptr<StatementForm> ComparatorReadStatement::newForm(const Workspace& ws) const {
    return LoadComparatorReadForm(ws);
}

void ComparatorReadStatement::load(const Workspace&, ComparatorReadForm& form, std::string_view operands) const {
    LoadComparatorReadDialog(form, operands);
}

LineRecord ComparatorReadStatement::record(const Workspace& ws, const ComparatorReadForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    r.text = "Comparator_Read " + r.op1;
    // The statement takes no label number; the line notes the counter.
    r.op4 = std::to_string(ws.LabelCounter);
    return r;
}

void ComparatorReadStatement::generate(Workspace& ws, ComparatorReadForm& form) const {
    if (form.typed) return;  // the loader's fault was reported
    const std::string v = form.variable();
    if (v.empty()) {
        ReportError(ws, kComparatorReadFault);
        return;
    }
    for (const std::string& row : {std::string("MOVF   CMCON, W"), std::string("ANDLW  B'11000000'"), "MOVWF  " + v})
        EmitAsmLine(ws, row);
}

StatementDescriptions ComparatorDescriptions() {
    return {
        {.statement = std::make_shared<ComparatorConfigStatement>(), .keywords = {"COMPARATOR_CONFIG"},
         .helpKey = "Comparator_Config", .rule = KeywordRule::Squeezed, .editDialog = "frmComparator_Config",
         .menu = MenuEntry{"mnuComparator", 1, "mnuComparatorConfig", "Comparator_Config"}},
        {.statement = std::make_shared<ComparatorReadStatement>(), .keywords = {"COMPARATOR_READ"},
         .helpKey = "Comparator_Read", .rule = KeywordRule::Squeezed, .editDialog = "frmComparator_Read",
         .menu = MenuEntry{"mnuComparator", 2, "mnuComparatorRead", "Comparator_Read"}},
    };
}

}  // namespace trell
