#include "ide/printout.h"

#include <charconv>

#include "core/listing.h"
#include "core/text.h"
#include "core/workspace.h"

namespace trell {

namespace {

// The clock as the project file writes it: the single-precision value in at
// most seven significant digits, no decimal part for a whole number, "."
// whatever the locale.
std::string ClockText(float mhz) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, mhz, std::chars_format::general, 7);
    return UpperCase(std::string(buf, r.ptr));
}

}  // namespace

std::vector<std::string> PrintoutLines(Workspace& ws) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(ws.LineCount) + 9);
    lines.push_back("PIC " + ws.PicType);
    lines.push_back("FREQ " + ClockText(ws.ClockMHz));
    lines.push_back(ws.RCOscillator ? "OSCILLATOR RC" : "OSCILLATOR CRYSTAL");
    lines.push_back("StartAddress 0x" + Hex(ws.StartAddress));
    lines.push_back("BYTE " + ws.ByteVarList);
    lines.push_back("WORD " + ws.WordVarList);
    lines.push_back("SBYTE " + ws.SByteVarList);
    lines.push_back("SWORD " + ws.SWordVarList);
    lines.push_back("REAL " + ws.RealVarList);
    for (int i = 1; i <= ws.LineCount; ++i) {
        std::string& text = ws.ProgramLines[static_cast<std::size_t>(i)].Text;
        text.resize(WithoutErrorMarks(text).size());
        lines.push_back(text);
    }
    return lines;
}

void PrintProgram(Workspace& ws, LinePrinter& printer) {
    const PrintResult r = printer.printLines(PrintoutLines(ws));
    switch (r.outcome) {
        case PrintResult::Outcome::Printed:
            return;
        case PrintResult::Outcome::NoPrinter:
            ws.ui().messageBox(kNotPrintedTitle, kNoPrinterText, Ui::Icon::Warning);
            return;
        case PrintResult::Outcome::Failed:
            ws.ui().messageBox(kNotPrintedTitle,
                               std::string(kPrintFailedText) + (r.detail.empty() ? "" : "\r\n" + r.detail),
                               Ui::Icon::Warning);
            return;
    }
}

void PrintAssembler(Workspace&) {}

}  // namespace trell
