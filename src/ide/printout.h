#pragma once
#include <string>
#include <vector>

namespace trell {
struct Workspace;

// The program as it goes to the printer, one printer line per item: device,
// clock, oscillator and start address, the five declaration lists each whole
// on one line (also when empty), then every program line as the program pane
// shows it. A line that carries the statement error mark loses it, in the
// printout and in the program itself.
std::vector<std::string> PrintoutLines(Workspace& ws);

// What became of a print job.
struct PrintResult {
    enum class Outcome { Printed, NoPrinter, Failed };
    Outcome outcome = Outcome::Printed;
    std::string detail;  // what went wrong, when the printer says
};

// Puts lines one under the other on the default printer, starting a new page
// where one is full, and ends the job.
class LinePrinter {
public:
    virtual ~LinePrinter() = default;
    virtual PrintResult printLines(const std::vector<std::string>& lines) = 0;
};

// Print Basic. A job that did not reach the printer is told to the user, so
// a missing printout never looks like a printed one.
void PrintProgram(Workspace& ws, LinePrinter& printer);
// Print Assembler: prints nothing and shows nothing.
void PrintAssembler(Workspace& ws);

inline constexpr const char* kNotPrintedTitle = "Not printed";
inline constexpr const char* kNoPrinterText = "No printer is available: the program was not printed.";
inline constexpr const char* kPrintFailedText = "The printer did not accept the job: the program was not printed.";
}  // namespace trell
