/*
 * Turns the LCD statements into assembler rows and registers them, together with Print, for the
 * rest of the program. A statement's newForm sets the starting choices, load overwrites them from
 * the operand text, record writes them back as text in the same field order, and generate emits
 * the rows. Port and pin choices go through the form's click methods, so an option number and the
 * letter or digit derived from it change together. Most rows load one controller instruction byte
 * into W and then call lcd_setup or lcd_write, and the form computes that byte by adding bit
 * weights.
 */
#include "statements/comm_display_memory/lcd_statements.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/listing.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "core/workspace.h"
#include "statements/comm_display_memory/lcd_print.h"
#include "statements/comm_display_memory/loader_items.h"

namespace trell {

namespace {

// Indexed by option number minus one, so option 1 is port A and option 5 is port E; the click
// methods check that range before indexing.
const char kPortLetters[] = "ABCDE";

// The pin count of the i-th port of the map (1-based); 0 past its end.
int PinsOfPort(const std::string& portMap, int i) {
    // The map holds two characters per port, the second being the pin count. With "A6B8", i = 2
    // gives index 3 and so 8 pins. For i = 0 the index wraps to a huge value, but the test on i
    // rejects it before any read.
    const size_t at = static_cast<size_t>(2 * i - 1);
    if (i < 1 || at >= portMap.size()) return 0;
    const char c = portMap[at];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

// A first choice is written as "1", which is the answer at index 0 when load reads the flags back.
std::string Flag(bool first) { return first ? "1" : "0"; }



}  // namespace

// ---- LCD_Config ----

void LcdConfigForm::clickPort(LcdLine line, int i) {
    // An option outside 1..5 leaves the form untouched; anything else would index past the
    // letters. The pin choice is kept when the port changes, even if the new port has fewer pins,
    // and LcdDeviceFault is what catches that combination.
    if (i < 1 || i > 5) return;
    const size_t g = static_cast<size_t>(line);
    portOption[g] = i;
    visiblePins[g] = PinsOfPort(portMap, i);
    const std::string letter(1, kPortLetters[i - 1]);
    switch (line) {
    case LcdLine::RS: RSPort = letter; break;
    case LcdLine::RW: RWPort = letter; break;
    case LcdLine::E: EPort = letter; break;
    }
}

// Options count from 1 and pins from 0, so option 3 stores "2". The pin is not compared with
// visiblePins here; that is left to LcdDeviceFault.
void LcdConfigForm::clickPin(LcdLine line, int k) {
    if (k < 1 || k > 8) return;
    pinOption[static_cast<size_t>(line)] = k;
    const std::string digit = std::to_string(k - 1);
    switch (line) {
    case LcdLine::RS: RSPin = digit; break;
    case LcdLine::RW: RWPin = digit; break;
    case LcdLine::E: EPin = digit; break;
    }
}

// Takes a port even when dataPortShown is false for it; the eight-pin rule is enforced in
// LcdDeviceFault.
void LcdConfigForm::clickDataPort(int i) {
    if (i < 1 || i > 5) return;
    dataPortOption = i;
    DataPort = std::string(1, kPortLetters[i - 1]);
}

// The field order is a contract with LcdConfigStatement::load, which reads the items in this
// sequence, so change both together. The starting choices give "1, 1, 1, 1, 1, 1, 0, A, 0, A, 1,
// A, 2, B".
std::string LcdConfigForm::BuildLCDConfigText() const {
    const std::vector<std::string> fields = {Flag(displayOn), Flag(cursorOn), Flag(blinkOn), Flag(oneLine),
                                             Flag(font5x8),   Flag(leftToRight), Flag(moveDisplay),
                                             RSPort,          RSPin,          RWPort,        RWPin,
                                             EPort,           EPin,           DataPort};
    std::string t;
    for (const std::string& f : fields) t += (t.empty() ? "" : ", ") + f;
    return t;
}

// Here the first choices leave their bits clear, the reverse of the two methods below. One line
// with the 5x8 font gives 48; two lines with the same font give 48 + 8 = 56.
int LcdConfigForm::functionSet() const { return 48 + (oneLine ? 0 : 8) + (font5x8 ? 0 : 4); }
// Display and cursor on without blink gives 8 + 4 + 2 = 14.
int LcdConfigForm::displayControl() const {
    return 8 + (displayOn ? 4 : 0) + (cursorOn ? 2 : 0) + (blinkOn ? 1 : 0);
}
// The starting choices, left to right without moving the display, give 4 + 2 = 6.
int LcdConfigForm::entryMode() const { return 4 + (leftToRight ? 2 : 0) + (moveDisplay ? 1 : 0); }

std::vector<std::string> LcdConfigRows(const LcdConfigForm& f) {
    const std::string& D = f.DataPort;
    const std::string rs = f.RSPort + ", " + f.RSPin, rw = f.RWPort + ", " + f.RWPin, e = f.EPort + ", " + f.EPin;
    // Order matters: the defines name the pins, clearing the TRIS bits makes the lines outputs,
    // the port bits are then driven low, and only after that is lcd_setup called with the function
    // set byte in W.
    std::vector<std::string> rows = {
        "#define lcd_data_port PORT" + D,
        "#define lcd_data_tris TRIS" + D,
        "#define lcd_instruction_data PORT" + rs,
        "#define lcd_RW_pin PORT" + rw,
        "#define lcd_signal_enable PORT" + e,
        "clrf   TRIS" + D,
        "bcf    TRIS" + rs,
        "bcf    TRIS" + rw,
        "bcf    TRIS" + e,
        "clrf   PORT" + D,
        "bcf    PORT" + rs,
        "bcf    PORT" + rw,
        "bcf    PORT" + e,
        "MOVLW  " + std::to_string(f.functionSet()),
        "PAGESEL (lcd_setup)",
        "CALL   lcd_setup",
    };
    // After setup come three plain writes: display control, 1 (the byte LCD_Clear also sends),
    // then entry mode. They add nine rows to the sixteen above.
    for (int byte : {f.displayControl(), 1, f.entryMode()}) {
        rows.push_back("MOVLW  " + std::to_string(byte));
        rows.push_back("PAGESEL (lcd_write)");
        rows.push_back("CALL   lcd_write");
    }
    return rows;
}

std::unique_ptr<StatementForm> LcdConfigStatement::newForm(const Workspace& ws) const {
    auto f = std::make_unique<LcdConfigForm>();
    f->portMap = ws.PortMap;
    // Two characters describe one port, so half the length is the port count; the dialog has
    // options for at most five.
    const int n = static_cast<int>(ws.PortMap.size() / 2);
    f->visiblePorts = std::min(5, n);
    // A data port is offered only if the device has it with all eight pins.
    for (int i = 1; i <= 5; ++i) f->dataPortShown[static_cast<size_t>(i - 1)] = i <= n && PinsOfPort(ws.PortMap, i) == 8;
    // Clicking the first port replaces the default of 8 visible pins with the count from the
    // device's map. The pins keep their defaults 0, 1 and 2.
    for (LcdLine g : {LcdLine::RS, LcdLine::RW, LcdLine::E}) f->clickPort(g, 1);
    return f;
}

// Reads the items in the order BuildLCDConfigText writes them.
void LcdConfigStatement::load(const Workspace& ws, LcdConfigForm& form, std::string_view operands) const {
    LcdConfigForm& f = form;
    ItemReader items(form, operands);
    const std::array<std::pair<const char*, bool*>, 7> flags = {
        std::pair{"Display", &f.displayOn}, {"Cursor", &f.cursorOn},           {"Cursor blink", &f.blinkOn},
        {"Text lines", &f.oneLine},         {"Font", &f.font5x8},              {"Cursor direction", &f.leftToRight},
        {"Move display", &f.moveDisplay}};
    for (const auto& [name, flag] : flags) {
        // The result is an index into the listed answers, negative when the item could not be
        // read. "1" is at index 0, hence c == 0 means true.
        const int c = items.choose(name, {"1", "0"}, "1 or 0");
        if (c >= 0) *flag = c == 0;
    }
    // Each selection has the effect of a click; an unreadable item keeps the
    // dialog's current choice.
    const std::array<std::tuple<LcdLine, const char*, const char*>, 3> lines = {
        std::tuple{LcdLine::RS, "RS port", "RS pin"}, {LcdLine::RW, "R/W port", "R/W pin"},
        {LcdLine::E, "E port", "E pin"}};
    for (const auto& [line, port, pin] : lines) {
        const int p = items.choose(port, {"A", "B", "C", "D", "E"}, "A, B, C, D or E");
        // Answer indexes start at 0 and option numbers at 1, so "C" arrives as 2 and clicks option
        // 3.
        if (p >= 0) f.clickPort(line, p + 1);
        const int k = items.choose(pin, {"0", "1", "2", "3", "4", "5", "6", "7"}, "0..7");
        if (k >= 0) f.clickPin(line, k + 1);
    }
    const int d = items.choose("Data port", {"A", "B", "C", "D", "E"}, "A, B, C, D or E");
    if (d >= 0) f.clickDataPort(d + 1);
    items.end("data port");
    // The device check waits until every item has been read, because after a failure the form
    // mixes read values with earlier choices.
    if (!items.failed())
        if (const std::string fault = LcdDeviceFault(ws, f); !fault.empty()) items.fault(fault);
}

// Checks RS, R/W, E and then the data port, returning the first fault only. It reads the first
// character of each port and pin string, so none may be empty; the form's defaults and click
// methods keep them one character long.
std::string LcdDeviceFault(const Workspace& ws, const LcdConfigForm& f) {
    // The rows name the ports' registers: a port or pin the device lacks would
    // be a register or bit that does nothing, or one the assembler refuses.
    const std::array<std::tuple<const char*, const char*, const std::string*, const std::string*>, 3> lines = {
        std::tuple{"RS port", "RS pin", &f.RSPort, &f.RSPin}, {"R/W port", "R/W pin", &f.RWPort, &f.RWPin},
        {"E port", "E pin", &f.EPort, &f.EPin}};
    for (const auto& [portName, pinName, port, pin] : lines) {
        const int pins = PortPinCount(ws.PortMap, (*port)[0]);
        if (pins == 0)
            return ItemNotAllowed(portName, "a port of the " + ws.PicType + " (" + PortList(ws.PortMap) + ")", *port);
        // Pins count from 0: a port with 6 pins accepts 0..5, and pin 6 is refused.
        if ((*pin)[0] - '0' >= pins)
            return ItemNotAllowed(pinName,
                                  "0.." + std::to_string(pins - 1) + " on port " + *port + " of the " + ws.PicType, *pin);
    }
    if (PortPinCount(ws.PortMap, f.DataPort[0]) != 8)
        return ItemNotAllowed("Data port", "an 8-pin port of the " + ws.PicType + " (" + PortList(ws.PortMap, 8) + ")",
                              f.DataPort);
    return "";
}

// Does not check the device, so a line with a port fault can still be recorded; generate refuses
// it.
LineRecord LcdConfigStatement::record(const Workspace&, const LcdConfigForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.BuildLCDConfigText();
    r.text = "LCD_Config " + r.op1;
    return r;
}

void LcdConfigStatement::generate(Workspace& ws, LcdConfigForm& form) const {
    if (ws.LineErrorFlag) return;
    // The check runs before the first row is emitted, so a refused line adds no partial setup to
    // the output.
    if (const std::string fault = LcdDeviceFault(ws, form); !fault.empty()) return ReportError(ws, fault);
    for (const std::string& row : LcdConfigRows(form)) EmitAsmLine(ws, row);
}

// ---- LCD_Mode, LCD_Control, LCD_Shift ----

std::string LcdFlagsForm::buildText() const {
    // Writes the flags in index order, the order load reads them; a Control form with the cursor
    // off gives "1, 0, 1".
    std::string t;
    for (bool b : fields) t += (t.empty() ? "" : ", ") + Flag(b);
    return t;
}

int LcdFlagsForm::instruction() const {
    // A flag missing from the vector counts as false, so a short or empty form still yields a
    // valid base value.
    auto at = [&](size_t i) { return i < fields.size() && fields[i]; };
    // Each type has its own base bit, with the flags added below it. Mode {1, 0} gives 4 + 2 = 6,
    // Control {1, 1, 1} gives 15, and Shift {1, 0} gives 16 + 8 = 24.
    switch (type) {
    case LcdFlagsType::Mode: return 4 + (at(0) ? 2 : 0) + (at(1) ? 1 : 0);
    case LcdFlagsType::Control: return 8 + (at(0) ? 4 : 0) + (at(1) ? 2 : 0) + (at(2) ? 1 : 0);
    case LcdFlagsType::Shift: return 16 + (at(0) ? 8 : 0) + (at(1) ? 4 : 0);
    }
    return 0;
}

// The name also serves as the leading word of the recorded text.
std::string LcdFlagsStatement::kind() const {
    switch (type_) {
    case LcdFlagsType::Mode: return "LCD_Mode";
    case LcdFlagsType::Control: return "LCD_Control";
    case LcdFlagsType::Shift: return "LCD_Shift";
    }
    return "";
}

std::unique_ptr<StatementForm> LcdFlagsStatement::newForm(const Workspace&) const {
    auto f = std::make_unique<LcdFlagsForm>();
    f->type = type_;
    // The number of flags set here decides how many operands load reads, so it must match the name
    // list for the type there.
    switch (type_) {
    case LcdFlagsType::Mode: f->fields = {true, false}; break;
    case LcdFlagsType::Control: f->fields = {true, true, true}; break;
    case LcdFlagsType::Shift: f->fields = {false, false}; break;
    }
    return f;
}

void LcdFlagsStatement::load(const Workspace&, LcdFlagsForm& form, std::string_view operands) const {
    LcdFlagsForm& f = form;
    static const std::vector<const char*> mode = {"Cursor direction", "Move display"},
                                          control = {"Display", "Cursor", "Cursor blink"},
                                          shift = {"Shift", "Direction"};
    const std::vector<const char*>& names = type_ == LcdFlagsType::Mode      ? mode
                                            : type_ == LcdFlagsType::Control ? control
                                                                             : shift;
    ItemReader items(form, operands);
    for (size_t i = 0; i < f.fields.size() && i < names.size(); ++i) {
        const int c = items.choose(names[i], {"1", "0"}, "1 or 0");
        if (c >= 0) f.fields[i] = c == 0;
    }
    // The last field's name, in lower case, goes to the end-of-operands check, for example "cursor
    // blink" for Control. The fields must not be empty, or the index would wrap; newForm supplies
    // two or three.
    items.end(LowerCase(names[f.fields.size() - 1]));
}

LineRecord LcdFlagsStatement::record(const Workspace&, const LcdFlagsForm& form) const {
    LineRecord r;
    r.kind = kind();
    r.op1 = form.buildText();
    r.text = kind() + " " + r.op1;
    return r;
}

// Needs no device check, since these operands name no port or pin. The whole statement comes down
// to one byte in W and one call.
void LcdFlagsStatement::generate(Workspace& ws, LcdFlagsForm& form) const {
    if (ws.LineErrorFlag) return;
    EmitAsmLine(ws, "MOVLW  " + std::to_string(form.instruction()));
    EmitAsmLine(ws, "PAGESEL (lcd_write)");
    EmitAsmLine(ws, "CALL   lcd_write");
}

// Mode, Control and Shift share one class and differ only in the type passed to the constructor.
// Clear and Home take no operands, so their rows are fixed lists. The designated initialisers must
// stay in the order in which the struct declares its members.
StatementDescriptions LcdDescriptions() {
    return {
        {.statement = std::make_shared<LcdConfigStatement>(), .keywords = {"LCD_CONFIG"}, .helpKey = "LCD_Config",
         .rule = KeywordRule::Squeezed, .editDialog = "frmLCD_Config",
         .menu = MenuEntry{"mnuLCD", 1, "mnuLCDconfig", "LCD_Config"}},
        {.statement = std::make_shared<FixedStatement>("LCD_Clear", "LCD_Clear", std::vector<std::string>{"MOVLW  1", "PAGESEL (LCD_WRITE)", "CALL   LCD_WRITE"}),
         .keywords = {"LCD_CLEAR"}, .helpKey = "LCD_Clear", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuLCD", 2, "mnuLCDCLR", "LCD_Clear", PanelShape::Procedure}},
        {.statement = std::make_shared<FixedStatement>("LCD_Home", "LCD_Home", std::vector<std::string>{"MOVLW  2", "PAGESEL (LCD_WRITE)", "CALL   LCD_WRITE"}),
         .keywords = {"LCD_HOME"}, .helpKey = "LCD_Home", .rule = KeywordRule::Fixed,
         .menu = MenuEntry{"mnuLCD", 3, "mnuLCDHome", "LCD_Home", PanelShape::Procedure}},
        {.statement = std::make_shared<LcdFlagsStatement>(LcdFlagsType::Mode), .keywords = {"LCD_MODE"},
         .helpKey = "LCD_Mode", .rule = KeywordRule::Squeezed, .editDialog = "frmLCD_Mode",
         .menu = MenuEntry{"mnuLCD", 4, "mnuLCDMode", "LCD_Mode"}},
        {.statement = std::make_shared<LcdFlagsStatement>(LcdFlagsType::Control), .keywords = {"LCD_CONTROL"},
         .helpKey = "LCD_Control", .rule = KeywordRule::Squeezed, .editDialog = "frmLCD_Control",
         .menu = MenuEntry{"mnuLCD", 5, "mnuLCDControl", "LCD_Control"}},
        {.statement = std::make_shared<LcdFlagsStatement>(LcdFlagsType::Shift), .keywords = {"LCD_SHIFT"},
         .helpKey = "LCD_Shift", .rule = KeywordRule::Squeezed, .editDialog = "frmLCD_Shift",
         .menu = MenuEntry{"mnuLCD", 6, "mnuLCDShift", "LCD_Shift"}},
        {.statement = std::make_shared<PrintStatement>(), .keywords = {"PRINT"}, .helpKey = "Print",
         .rule = KeywordRule::Spaced, .editDialog = "frmLCD_Print",
         .menu = MenuEntry{"mnuLCD", 7, "mnuPrint", "Print"},
         .quickKeys = {"PRINT"}},
    };
}

}  // namespace trell
