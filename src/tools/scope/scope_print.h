#pragma once
#include <string>
#include <vector>

#include "tools/scope/scope_model.h"

namespace trell::scope {

// One drawing step of the printed page, in twips from the top-left corner of
// the printable area; widths in printer dots.
struct PrintOp {
    enum class Kind { LineWidth, Line, Dot, Text };
    Kind kind = Kind::Line;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // Dot and Text use (x1, y1)
    int width = 0;                          // LineWidth
    std::string text;                       // Text: its top-left corner at (x1, y1)
};

struct PrintPage {
    std::vector<PrintOp> ops;
    // The cut cursor readings, which the print stores back as the readouts do.
    double v1 = 0, v2 = 0, h1 = 0, h2 = 0;
};

// The Scope picture on one sheet of W x H twips, everything in black. Pure:
// the caller stores the cut readings back.
PrintPage ScopePrintPage(const ScopeModel& m, double W, double H, char decimalSign = '.');

// Print_Click's engine side: the page, with the readings stored back.
PrintPage PrintScope(ScopeModel& m, double W, double H, char decimalSign = '.');

}  // namespace trell::scope
