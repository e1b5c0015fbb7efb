#include "ide/gui/program_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <QTextOption>
#include <memory>

#include "ide/gui/qt_text.h"

namespace trell::gui {

QtLinePrinter::QtLinePrinter(QString outputFile) : outputFile_(std::move(outputFile)) {}

PrintResult QtLinePrinter::printLines(const std::vector<std::string>& lines) {
    using Outcome = PrintResult::Outcome;
    std::unique_ptr<QPrinter> printer;
    if (outputFile_.isEmpty()) {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) return {Outcome::NoPrinter, {}};
        printer = std::make_unique<QPrinter>(defaultPrinter);
    } else {
        printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(outputFile_);
    }

    QPainter painter;
    if (!painter.begin(printer.get())) {
        if (!outputFile_.isEmpty())
            return {Outcome::Failed, "The file " + ToBytes(outputFile_) + " cannot be written."};
        return {Outcome::Failed, "The printer " + ToBytes(printer->printerName()) + " cannot be opened."};
    }
    const qreal width = printer->width();
    const qreal height = printer->height();
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    qreal y = 0;
    for (const std::string& text : lines) {
        QTextLayout layout(ToQString(text), painter.font(), printer.get());
        layout.setTextOption(option);
        layout.beginLayout();
        qreal top = 0;
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width);
            row.setPosition(QPointF(0, top));
            top += row.height();
        }
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine row = layout.lineAt(i);
            if (y > 0 && y + row.height() > height) {
                if (!printer->newPage()) {
                    painter.end();
                    return {Outcome::Failed, "The printer refused a new page."};
                }
                y = 0;
            }
            row.draw(&painter, QPointF(0, y - row.y()));
            y += row.height();
        }
    }
    if (!painter.end() || printer->printerState() == QPrinter::Error) return {Outcome::Failed, {}};
    return {Outcome::Printed, {}};
}

}  // namespace trell::gui
