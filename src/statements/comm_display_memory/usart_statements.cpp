/*
 * Generates the rows that set up the PIC's USART, move bytes through it, wait for its flags and
 * check for receive errors. The configuration form combines the chosen rate with a clock frequency
 * to find the divider, and must recalculate whenever either changes. Loading turns operand text
 * into form choices, recording writes those choices back as text, and generation recalculates with
 * the program's current clock before it emits anything. Waiting and error checking take their
 * label numbers from the workspace.
 */
#include "statements/comm_display_memory/usart_statements.h"

#include "core/choice_lists.h"
#include "core/listing.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/comm_display_memory/loader_items.h"

namespace trell {

// A row's position is the option number kept in UsartConfigForm::baudOption, so inserting or
// reordering rows changes what an existing index, such as kDefaultBaudOption, refers to.
const std::vector<BaudOption>& BaudOptions() {
    static const std::vector<BaudOption> options = {
        {"B300", "300", "0.3", 300},          {"B24", "2.4 K", "2.4", 2400},
        {"B96", "9.6 K", "9.6", 9600},        {"B144", "14.4 K", "14.4", 14400},
        {"B192", "19.2 K", "19.2", 19200},    {"B288", "28.8 K", "28.8", 28800},
        {"B384", "38.4 K", "38.4", 38400},    {"B576", "57.6 K", "57.6", 57600},
        {"B1152", "115.2 K", "115.2", 115200}, {"B1250", "1250 K ", "1250", 1250000},
    };
    return options;
}

// ---- USART_Config ----

void UsartConfigForm::chooseBaud(int option) {
    // An option outside the table is ignored, and both the rate and the calculated result stay as
    // they were.
    if (option < 0 || option >= static_cast<int>(BaudOptions().size())) return;
    baudOption = option;
    calculate();
}

// Indexes the table without a check, so baudOption must already be valid; chooseBaud stores
// nothing else. The result depends on clockMHz, which has to be set first.
void UsartConfigForm::calculate() {
    baud = CalculateBaudRate(clockMHz, BaudOptions()[static_cast<size_t>(baudOption)].baud);
}

// Writes the items in the order in which LoadUSARTConfigDialog reads them, with the table's token
// for the rate.
std::string UsartConfigForm::operandText() const {
    return std::string(transmit ? "TX" : "RX") + ", " + (eightBits ? "8" : "9") + ", " +
           BaudOptions()[static_cast<size_t>(baudOption)].token + ", " + (interrupt ? "1" : "0");
}

void LoadUSARTConfigDialog(UsartConfigForm& form, std::string_view operands) {
    // Every comparison is exact: "tx" is not "TX". An item outside its list
    // is held as a fault; the dialog then shows the first choice in its place.
    ItemReader items(form, operands);
    const int direction = items.choose("Direction", {"TX", "RX"}, "TX or RX");
    const int width = items.choose("Frame width", {"8", "9"}, "8 or 9");
    const std::string token = items.take();
    // The rate is matched here and not with choose, because its choices come from the table. An
    // option still at -1 after the loop means that no token was equal.
    int option = -1;
    for (size_t i = 0; i < BaudOptions().size(); ++i)
        if (token == BaudOptions()[i].token) option = static_cast<int>(i);
    if (option < 0)
        items.fault(token.empty() ? ItemMissing("Baud rate")
                                  : ItemNotAllowed("Baud rate", "one of the listed rates", token));
    // The choices are listed as "1" and then "0", so index 0 means that interrupts are on.
    const int flag = items.choose("Interrupt mode", {"1", "0"}, "1 or 0");
    items.end("interrupt mode");
    // Comparing with 1 makes a failed item (-1) act like index 0. A line whose items all fail
    // therefore shows TX, 8 bits and interrupts on.
    form.transmit = direction != 1;
    form.eightBits = width != 1;
    form.interrupt = flag != 1;
    // Choosing the rate also recalculates the divider. An unreadable rate falls back to the
    // default, while its fault stays held.
    form.chooseBaud(option < 0 ? kDefaultBaudOption : option);
}

std::unique_ptr<StatementForm> UsartConfigStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<UsartConfigForm>();
    // The clock must be in the form before calculate runs, and later choices of a rate reuse it.
    f->clockMHz = ws.ClockMHz;
    f->calculate();
    return f;
}

void UsartConfigStatement::load(const Workspace&, UsartConfigForm& form, std::string_view operands) const {
    LoadUSARTConfigDialog(form, operands);
}

LineRecord UsartConfigStatement::record(const Workspace&, const UsartConfigForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    r.text = "USART_Config " + r.op1;
    return r;
}

void UsartConfigStatement::generate(Workspace& ws, UsartConfigForm& form) const {
    if (ws.LineErrorFlag) return;  // a fault its loader held was reported
    auto& f = form;
    // The rows follow the clock the program has now.
    f.clockMHz = ws.ClockMHz;
    // The clock can differ from the one the form was created with, so the result stored earlier is
    // not relied on.
    f.calculate();
    // Also in an include file: rows without an SPBRG value would compile
    // into a program that cannot talk.
    if (!f.baud.found) {
        ReportError(ws, kOutOfBounds);
        return;
    }
    // SPBRG and BRGH belong together, since the calculated divider is right only for the speed
    // mode found with it. The USART has one baud rate generator, so when a program configures TX
    // and RX separately, the later rows set the rate for both.
    EmitAsmLine(ws, "MOVLW  " + std::to_string(f.baud.spbrg));
    EmitAsmLine(ws, "MOVWF  SPBRG");
    EmitAsmLine(ws, f.baud.highSpeed ? "BSF    TXSTA, BRGH" : "BCF    TXSTA, BRGH");
    // Clearing SYNC selects asynchronous mode, and SPEN hands the pins to the serial port. Both
    // directions need these rows.
    EmitAsmLine(ws, "BCF    TXSTA, SYNC");
    EmitAsmLine(ws, "BSF    RCSTA, SPEN");
    // Returning here leaves the receiver's bits untouched, and the receive rows below do not touch
    // TXEN or TX9. A program that uses both directions therefore needs one statement for each.
    if (f.transmit) {
        EmitAsmLine(ws, f.interrupt ? "BSF    PIE1, TXIE" : "BCF    PIE1, TXIE");
        EmitAsmLine(ws, f.eightBits ? "BCF    TXSTA, TX9" : "BSF    TXSTA, TX9");
        EmitAsmLine(ws, "BSF    TXSTA, TXEN");
        return;
    }
    if (f.interrupt) {
        // The Timer0-only devices have no PEIE; that INTCON bit is EEIE there.
        EmitAsmLine(ws, ws.TimerCount == 1 ? "BSF    INTCON, EEIE" : "BSF    INTCON, PEIE");
        EmitAsmLine(ws, "BSF    PIE1, RCIE");
    } else {
        EmitAsmLine(ws, "BCF    PIE1, RCIE");
    }
    EmitAsmLine(ws, "BSF    RCSTA, CREN");
    // A set RX9 bit selects 9-bit reception.
    EmitAsmLine(ws, f.eightBits ? "BCF    RCSTA, RX9" : "BSF    RCSTA, RX9");
}

// ---- RX_Store and RX_err_chk ----

std::unique_ptr<StatementForm> RxStoreStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<ByteVariableForm>();
    f->Combo1 = VariableByteChoices(ws);
    return f;
}

void RxStoreStatement::load(const Workspace&, ByteVariableForm& form, std::string_view operands) const {
    form.load(operands, kEightBitVariableMessage);
}

LineRecord RxStoreStatement::record(const Workspace&, const ByteVariableForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    r.text = "RX_Store " + r.op1;
    return r;
}

void RxStoreStatement::generate(Workspace& ws, ByteVariableForm& form) const {
    if (ws.LineErrorFlag) return;
    const std::string v = form.variable();
    if (v.empty()) {
        ReportError(ws, kEightBitVariableMessage);
        return;
    }
    // Reading RCREG also clears RCIF, so no row has to clear the flag. Nothing here waits for a
    // byte; Wait_RX emits that loop.
    EmitAsmLine(ws, "MOVF   RCREG, W");
    EmitAsmLine(ws, "MOVWF  " + v);
}

LineRecord RxErrChkStatement::record(const Workspace&, const ByteVariableForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.operandText();
    r.text = "RX_err_chk " + r.op1;
    return r;
}

void RxErrChkStatement::generate(Workspace& ws, ByteVariableForm& form) const {
    if (ws.LineErrorFlag) return;
    const std::string v = form.variable();
    // Without a variable the CLRF and BSF rows would have no operand, so nothing is emitted.
    if (v.empty()) {
        ReportError(ws, kEightBitVariableMessage);
        return;
    }
    // The same number ends both labels, which keeps them unique when the statement is used more
    // than once.
    const std::string n = std::to_string(ws.CurrentLabel);
    // Bit 0: overrun, bit 1: framing error; each found error restarts the receiver.
    for (const std::string& row : {
             // The variable is cleared as a whole, so afterwards it holds 0 to 3; 3 means that
             // both errors were found. Each PAGESEL stands before its BTFSS, because BTFSS skips a
             // single instruction: that must be the GOTO, and PAGESEL can expand to more than one.
             // Clearing and setting CREN is what resets an overrun.
             std::string("BCF    STATUS, RP0"),
             "PAGESEL (test_FERR" + n + ")",
             "CLRF   " + v,
             std::string("BTFSS  RCSTA, OERR"),
             "GOTO   test_FERR" + n,
             std::string("BCF    RCSTA, CREN"),
             std::string("BSF    RCSTA, CREN"),
             "BSF    " + v + ", 0",
             "test_FERR" + n,
             "PAGESEL (end_error_test" + n + ")",
             std::string("BTFSS  RCSTA, FERR"),
             "GOTO   end_error_test" + n,
             std::string("BCF    RCSTA, CREN"),
             std::string("BSF    RCSTA, CREN"),
             "BSF    " + v + ", 1",
             "end_error_test" + n,
         })
        EmitAsmLine(ws, row);
}

// ---- TX_Load ----

std::unique_ptr<StatementForm> TxLoadStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<ByteOperandForm>();
    // The list has to be there before load, which receives only the operand text.
    f->items = VariableByteChoices(ws);
    return f;
}

void TxLoadStatement::load(const Workspace&, ByteOperandForm& form, std::string_view operands) const {
    form.load(operands, kTxLoadMessage);
}

LineRecord TxLoadStatement::record(const Workspace&, const ByteOperandForm& form) const {
    LineRecord r;
    r.kind = kind();
    // evaluate supplies the text for the record and the error flag for generate, so both judge the
    // same form contents.
    r.op1 = form.evaluate().paramText;
    r.text = "TX_Load " + r.op1;
    return r;
}

void TxLoadStatement::generate(Workspace& ws, ByteOperandForm& form) const {
    if (ws.LineErrorFlag) return;
    const auto& f = form;
    const ByteOperandForm::Evaluation e = f.evaluate();
    // Also in an include file: a load row without its literal would not assemble.
    if (e.paramError) {
        ReportError(ws, kTxLoadMessage);
        return;
    }
    // loadRow puts the byte into W for the next row. No wait is emitted, so a program that sends
    // several bytes needs Wait_TX between them to avoid overwriting TXREG.
    EmitAsmLine(ws, f.loadRow(e));
    EmitAsmLine(ws, "MOVWF  TXREG");
}

// ---- Wait_TX and Wait_RX ----

std::unique_ptr<StatementForm> WaitUsartStatement::newForm(const Workspace&) const {
    return std::make_unique<EmptyForm>();
}

LineRecord WaitUsartStatement::record(const Workspace&, const StatementForm&) const {
    LineRecord r;
    r.kind = kind();
    r.text = kind();
    return r;
}

// The loop jumps back to the label until the flag is set, and PAGESEL before the label runs only
// once. No row clears the flag: the hardware drops TXIF when TXREG is written and RCIF when RCREG
// is read.
void WaitUsartStatement::generate(Workspace& ws, StatementForm&) const {
    const std::string label = (transmit_ ? "chk_txmt_complete" : "chk_rcve_complete") + std::to_string(ws.CurrentLabel);
    EmitAsmLine(ws, "PAGESEL (" + label + ")");
    EmitAsmLine(ws, label);
    EmitAsmLine(ws, transmit_ ? "BTFSS  PIR1, TXIF" : "BTFSS  PIR1, RCIF");
    EmitAsmLine(ws, "GOTO   " + label);
}

// Lets other code emit the wait loop without a source line, through the same frame as AddWaitRX.
// The statement and form are locals, so they last only for this call.
void AddWaitTX(Workspace& ws) {
    WaitUsartStatement st(true);
    EmptyForm form;
    RunStatementFrame(ws, st, form);
}

void AddWaitRX(Workspace& ws) {
    WaitUsartStatement st(false);
    EmptyForm form;
    RunStatementFrame(ws, st, form);
}

// The wait entries take no operands, so they name no edit dialog and use the Fixed keyword rule
// with a Procedure panel. The other entries each name a dialog.
StatementDescriptions UsartDescriptions() {
    return {
        {.statement = std::make_shared<UsartConfigStatement>(), .keywords = {"USART_CONFIG"},
         .helpKey = "USART_Config", .rule = KeywordRule::Squeezed, .editDialog = "frmUS_Config",
         .menu = MenuEntry{"mnuUSART", 1, "mnuUSARTConfig", "USART_Config"}},
        {.statement = std::make_shared<RxStoreStatement>(), .keywords = {"RX_STORE"}, .helpKey = "RX_Store",
         .rule = KeywordRule::Squeezed, .editDialog = "frmUS_Receive",
         .menu = MenuEntry{"mnuUSART", 2, "mnuReceive", "RX_Store"}},
        {.statement = std::make_shared<TxLoadStatement>(), .keywords = {"TX_LOAD"}, .helpKey = "TX_Load",
         .rule = KeywordRule::Squeezed, .editDialog = "frmUS_Transmit",
         .menu = MenuEntry{"mnuUSART", 3, "mnuTransmit", "TX_Load"}},
        {.statement = std::make_shared<WaitUsartStatement>(true), .keywords = {"WAIT_TX"}, .helpKey = "Wait_TX",
         .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuUSART", 4, "mnuWaitTX", "Wait_TX", PanelShape::Procedure}},
        {.statement = std::make_shared<WaitUsartStatement>(false), .keywords = {"WAIT_RX"}, .helpKey = "Wait_RX",
         .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuUSART", 5, "mnuWaitRX", "Wait_RX", PanelShape::Procedure}},
        {.statement = std::make_shared<RxErrChkStatement>(), .keywords = {"RX_ERR_CHK"}, .helpKey = "RX_err_check",
         .rule = KeywordRule::Squeezed, .editDialog = "frmUS_ErrChk",
         .menu = MenuEntry{"mnuUSART", 6, "mnuRXerrcheck", "RX_err_chk"}},
    };
}

}  // namespace trell
