/*
 * Turns SPI statements into assembler rows for the PIC's synchronous serial port. The
 * configuration form keeps pairs and groups of options whose handlers enforce the links between
 * mode, sample point, SS pin and clock edge; loading a line replays those handlers in a fixed
 * order. The recorded operands and the two register values are then computed from the chosen
 * options. Sending, receiving and error checking use the shared byte forms, and the latter two
 * number their labels from the workspace so that repeated statements do not clash.
 */
#include "statements/comm_display_memory/spi_statements.h"

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/comm_display_memory/loader_items.h"

namespace trell {

namespace {
// Changes only which of the two is chosen. The enabled flags are left alone, so a disabled option
// can be the chosen one.
void Choose(SpiOption& on, SpiOption& off) {
    on.chosen = true;
    off.chosen = false;
}
}  // namespace

// ---- SPI_Config ----

void SpiConfigForm::chooseMaster() {
    // Only the choice of mode and the enabled flags change here. SS keeps its earlier choice
    // although its options are disabled, and sspconValue ignores it for a master.
    Choose(master_option, slave_option);
    end_sample_option.enabled = true;
    fosc4_option.enabled = fosc16_option.enabled = fosc64_option.enabled = true;
    SS_disabled_option.enabled = SS_enabled_option.enabled = false;
}

void SpiConfigForm::chooseSlave() {
    Choose(slave_option, master_option);
    end_sample_option.enabled = false;
    // A slave must sample in the middle, since SMP has to stay clear in slave mode. The divider
    // keeps its choice while disabled, so switching back to master restores it.
    Choose(mid_sample_option, end_sample_option);
    SS_disabled_option.enabled = SS_enabled_option.enabled = true;
    fosc4_option.enabled = fosc16_option.enabled = fosc64_option.enabled = false;
    // The falling edge option sets CKE, and a slave with CKE set needs the SS pin. The same rule
    // is applied from the SS and edge handlers, so it holds whichever of the three is used last.
    if (falling_edge_option.chosen) Choose(SS_enabled_option, SS_disabled_option);
}

// A divider other than 4, 16 or 64 matches nothing and leaves the group as it was.
void SpiConfigForm::chooseDivider(int divider) {
    SpiOption* options[] = {&fosc4_option, &fosc16_option, &fosc64_option};
    const int dividers[] = {4, 16, 64};
    for (int i = 0; i < 3; ++i)
        if (dividers[i] == divider) {
            // All three are cleared first, because the group has more than two options and Choose
            // handles only a pair.
            for (SpiOption* o : options) o->chosen = false;
            options[i]->chosen = true;
        }
}

void SpiConfigForm::chooseIdleLow() { Choose(idle_low_option, idle_high_option); }
void SpiConfigForm::chooseIdleHigh() { Choose(idle_high_option, idle_low_option); }
void SpiConfigForm::chooseMidSample() { Choose(mid_sample_option, end_sample_option); }
void SpiConfigForm::chooseEndSample() { Choose(end_sample_option, mid_sample_option); }
void SpiConfigForm::chooseSSEnabled() { Choose(SS_enabled_option, SS_disabled_option); }
void SpiConfigForm::chooseRisingEdge() { Choose(rising_edge_option, falling_edge_option); }

void SpiConfigForm::chooseSSDisabled() {
    // The choice is made first and then reversed if the slave rule forbids it, so a forbidden
    // click ends with SS enabled.
    Choose(SS_disabled_option, SS_enabled_option);
    // A slave that transmits on the idle to active transition needs SS.
    if (slave_option.chosen && falling_edge_option.chosen) Choose(SS_enabled_option, SS_disabled_option);
}

void SpiConfigForm::chooseFallingEdge() {
    Choose(falling_edge_option, rising_edge_option);
    if (slave_option.chosen) Choose(SS_enabled_option, SS_disabled_option);
}

// A fresh form gives "0, 4, 0, 0, 0, 0". Without a chosen frequency the divider is written as 4,
// which agrees with sspconValue adding nothing in that case.
std::string SpiConfigForm::operandText() const {
    const char* divider = fosc64_option.chosen ? "64" : fosc16_option.chosen ? "16" : "4";
    return std::string(master_option.chosen ? "0" : "1") + ", " + divider + ", " + (idle_low_option.chosen ? "0" : "1") +
           ", " + (mid_sample_option.chosen ? "0" : "1") + ", " + (SS_disabled_option.chosen ? "0" : "1") + ", " +
           (rising_edge_option.chosen ? "0" : "1");
}

int SpiConfigForm::sspstatValue() const {
    int v = 0;
    // SMP depends on the mode as well as the option. A loaded slave line with sample 1 keeps that
    // 1 in its operand text, yet the bit is not set.
    if (master_option.chosen && end_sample_option.chosen) v += 128;  // SMP
    if (falling_edge_option.chosen) v += 64;                         // CKE
    return v;
}

// The low four bits select the mode: 0, 1 or 2 for a master at a divider of 4, 16 or 64, and 4 or
// 5 for a slave with or without SS. A master at 64 with an idle high clock gives 2 + 16 = 18. The
// enable bit SSPEN is not part of the value; generate sets it in a separate row.
int SpiConfigForm::sspconValue() const {
    int v = 0;
    if (master_option.chosen) {
        if (fosc16_option.chosen) v += 1;
        else if (fosc64_option.chosen) v += 2;
    } else {
        v += SS_enabled_option.chosen ? 4 : 5;
    }
    if (idle_high_option.chosen) v += 16;  // CKP
    return v;
}

void LoadSPIConfigDialog(SpiConfigForm& form, std::string_view operands) {
    // An item outside its choices is held as a fault and leaves the fresh
    // dialog's choice in its place.
    ItemReader items(form, operands);
    // Each result is an index into the choices, or -1 after a fault. All six items are read before
    // the form is touched, so a fault in one does not shift the others.
    const int mode = items.choose("Mode", {"0", "1"}, "0 (master) or 1 (slave)");
    const int divider = items.choose("Clock divider", {"4", "16", "64"}, "4, 16 or 64");
    const int polarity = items.choose("Clock polarity", {"0", "1"}, "0 (idle low) or 1 (idle high)");
    const int sample = items.choose("Input sample", {"0", "1"}, "0 (middle) or 1 (end)");
    const int ss = items.choose("SS pin", {"0", "1"}, "0 (disabled) or 1 (enabled)");
    const int edge = items.choose("Clock edge", {"0", "1"}, "0 (active to idle) or 1 (idle to active)");
    items.end("clock edge");
    // The mode goes first because chooseSlave forces the middle sample, which would overwrite a
    // sample applied earlier. A mode of -1 falls to master, the fresh form's choice.
    if (mode == 1) form.chooseSlave();
    else form.chooseMaster();
    // The index is turned back into the divider: 0, 1 and 2 become 4, 16 and 64. On -1 the fresh
    // choice of 4 stays.
    if (divider >= 0) form.chooseDivider(divider == 0 ? 4 : divider == 1 ? 16 : 64);
    if (polarity == 1) form.chooseIdleHigh();
    else form.chooseIdleLow();
    if (sample == 1) form.chooseEndSample();
    else form.chooseMidSample();
    if (ss == 1) form.chooseSSEnabled();
    else form.chooseSSDisabled();
    // By now the mode is set, so choosing the falling edge on a slave switches SS on, even if the
    // line has just disabled it.
    if (edge == 1) form.chooseFallingEdge();
    else form.chooseRisingEdge();
    // A slave that transmits on the idle to active transition always uses
    // SS: a line that disables it would be recorded otherwise than typed.
    if (mode == 1 && ss == 0 && edge == 1)
        items.fault("SS pin must be 1 (enabled) for a slave that transmits on the idle to active transition: 0");
}

std::unique_ptr<StatementForm> SpiConfigStatement::newForm(const Workspace&) const {
    return std::make_unique<SpiConfigForm>();
}

void SpiConfigStatement::load(const Workspace&, SpiConfigForm& form, std::string_view operands) const {
    LoadSPIConfigDialog(form, operands);
}

LineRecord SpiConfigStatement::record(const Workspace&, const SpiConfigForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    r.text = "SPI_Config " + r.op1;
    return r;
}

void SpiConfigStatement::generate(Workspace& ws, SpiConfigForm& form) const {
    if (ws.LineErrorFlag) return;  // a fault its loader held was reported
    const auto& f = form;
    // SDO (RC5) out, SCK (RC3) out for a master and in for a slave, SS (RA5) in.
    EmitAsmLine(ws, "BCF    TRISC,5");
    EmitAsmLine(ws, f.master_option.chosen ? "BCF    TRISC,3" : "BSF    TRISC,3");
    EmitAsmLine(ws, "BSF    TRISA,5");
    EmitAsmLine(ws, "MOVLW  " + std::to_string(f.sspstatValue()));
    EmitAsmLine(ws, "MOVWF  SSPSTAT");
    EmitAsmLine(ws, "MOVLW  " + std::to_string(f.sspconValue()));
    EmitAsmLine(ws, "MOVWF  SSPCON");
    // The port is enabled last, once the pin directions, SSPSTAT and SSPCON hold their values.
    EmitAsmLine(ws, "BSF    SSPCON,SSPEN");
}

// ---- SPI_Send ----

std::unique_ptr<StatementForm> SpiSendStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<ByteOperandForm>();
    f->items = VariableByteChoices(ws);
    return f;
}

void SpiSendStatement::load(const Workspace&, ByteOperandForm& form, std::string_view operands) const {
    form.load(operands, kSpiSendMessage);
}

LineRecord SpiSendStatement::record(const Workspace&, const ByteOperandForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.evaluate().paramText;
    r.text = "SPI_Send " + r.op1;
    return r;
}

void SpiSendStatement::generate(Workspace& ws, ByteOperandForm& form) const {
    if (ws.LineErrorFlag) return;
    const auto& f = form;
    const ByteOperandForm::Evaluation e = f.evaluate();
    // Also in an include file: a load row without its literal would not assemble.
    if (e.paramError) {
        ReportError(ws, kSpiSendMessage);
        return;
    }
    // loadRow brings the literal or variable into W. Writing SSPBUF then starts the transfer on a
    // master; no row here waits for it to finish.
    EmitAsmLine(ws, f.loadRow(e));
    EmitAsmLine(ws, "MOVWF  SSPBUF");
}

// ---- SPI_Receive and SPI_err_chk ----

std::unique_ptr<StatementForm> SpiVariableStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<ByteVariableForm>();
    f->Combo1 = VariableByteChoices(ws);
    return f;
}

void SpiVariableStatement::load(const Workspace&, ByteVariableForm& form, std::string_view operands) const {
    form.load(operands, kEightBitVariableMessage);
}

LineRecord SpiVariableStatement::record(const Workspace&, const ByteVariableForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    r.text = kind() + " " + r.op1;
    return r;
}

void SpiVariableStatement::generate(Workspace& ws, ByteVariableForm& form) const {
    if (ws.LineErrorFlag) return;
    const std::string v = form.variable();
    // An empty name means that no usable variable is chosen. It is refused because the rows would
    // otherwise lack their operand.
    if (v.empty()) {
        ReportError(ws, kEightBitVariableMessage);
        return;
    }
    // The number keeps the labels of several such statements in one program apart.
    const std::string n = std::to_string(ws.CurrentLabel);
    if (receive_) {
        const std::string label = "chk_rcve_spi_complete" + n;
        // PAGESEL stands before the label, so the page is selected once and the loop repeats only
        // the test and the jump.
        EmitAsmLine(ws, "PAGESEL (" + label + ")");
        EmitAsmLine(ws, label);
        EmitAsmLine(ws, "BTFSS  PIR1, SSPIF");
        EmitAsmLine(ws, "GOTO   " + label);
        // SSPIF is not cleared by hardware. If it stayed set, the next receive would pass its wait
        // loop at once and read the buffer too early.
        EmitAsmLine(ws, "BCF    PIR1, SSPIF");
        EmitAsmLine(ws, "MOVF   SSPBUF, W");
        EmitAsmLine(ws, "MOVWF  " + v);
        return;
    }
    // Bit 0: write collision (WCOL), bit 1: receive overflow (SSPOV).
    for (int bit = 0; bit < 2; ++bit) {
        // The label carries the condition's number and then the statement's: with n = 7 the two
        // are spi_condition17 and spi_condition27.
        const std::string label = "spi_condition" + std::to_string(bit + 1) + n;
        const std::string b = std::to_string(bit);
        // The bit is cleared first and set again only if the flag is found, so a result from an
        // earlier check cannot remain. Bits 2 to 7 of the variable are not changed.
        EmitAsmLine(ws, "BCF    " + v + ", " + b);
        EmitAsmLine(ws, "PAGESEL (" + label + ")");
        EmitAsmLine(ws, bit == 0 ? "BTFSS  SSPCON, WCOL" : "BTFSS  SSPCON, SSPOV");
        EmitAsmLine(ws, "GOTO   " + label);
        EmitAsmLine(ws, "BSF    " + v + ", " + b);
        EmitAsmLine(ws, label);
    }
}

// Builds its own statement objects, separate from those that RegisterCommStatements adds, while
// keywords and help keys are the same in both places.
StatementDescriptions SpiDescriptions() {
    return {
        {.statement = std::make_shared<SpiConfigStatement>(), .keywords = {"SPI_CONFIG"}, .helpKey = "SPI_Config",
         .rule = KeywordRule::Spaced, .editDialog = "frmSPI_Config",
         .menu = MenuEntry{"mnuSPI", 1, "mnuSPIConfig", "SPI_Config"}},
        {.statement = std::make_shared<SpiSendStatement>(), .keywords = {"SPI_SEND"}, .helpKey = "SPI_Send",
         .rule = KeywordRule::Spaced, .editDialog = "frmSPI_Send",
         .menu = MenuEntry{"mnuSPI", 2, "mnuSPISend", "SPI_Send"}},
        {.statement = std::make_shared<SpiVariableStatement>(true), .keywords = {"SPI_RECEIVE"},
         .helpKey = "SPI_Receive", .rule = KeywordRule::Spaced, .editDialog = "frmSPI_Receive",
         .menu = MenuEntry{"mnuSPI", 3, "mnuSPIReceive", "SPI_Receive"}},
        {.statement = std::make_shared<SpiVariableStatement>(false), .keywords = {"SPI_ERR_CHK"},
         .helpKey = "SPI_err_chk", .rule = KeywordRule::Spaced, .editDialog = "frmSPI_ErrChk",
         .menu = MenuEntry{"mnuSPI", 4, "mnuSPIErrChk", "SPI_err_chk"}},
    };
}

}  // namespace trell
