#pragma once
#include <QString>
#include <string>
#include <vector>

#include "ide/printout.h"

namespace trell::gui {

// Prints lines on the default printer, without a dialog, in the printer's
// default font: one line under the other, a new page where one is full. A
// line wider than the page goes on in the next row rather than off the paper.
class QtLinePrinter : public LinePrinter {
public:
    // With a file name the lines go into that PDF file instead of a printer.
    explicit QtLinePrinter(QString outputFile = {});
    PrintResult printLines(const std::vector<std::string>& lines) override;

private:
    QString outputFile_;
};

}  // namespace trell::gui
