#include "ide/gui/program_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextLayout>
#include <QTextOption>
#include <memory>

#include "ide/gui/qt_text.h"

#include <cups/cups.h>

namespace trell::gui {

namespace {

// Qt hands the finished job to the print queue and drops the queue's answer:
// a queue that takes no jobs (stopped by its administrator, say) would look
// as if it had printed. The queue is asked first, and its answer to the job
// read back after.
std::string WhyQueueRefuses(const QString& printerName) {
    const QByteArray name = printerName.toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), nullptr);
    if (!dest) return {};  // not a queue of this print server: nothing more to ask
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && std::string_view(accepting) == "false";
    cupsFreeDests(1, dest);
    return refuses ? "The printer " + ToBytes(printerName) + " is not accepting jobs." : std::string();
}

// The print server's answer to the last request of this thread: the job Qt
// handed over as the painter ended. "" when it took it.
std::string JobRefusal() {
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
    const char* why = cupsLastErrorString();
    return why && *why ? why : "The print server refused the job.";
}

}  // namespace

QtLinePrinter::QtLinePrinter(QString outputFile) : outputFile_(std::move(outputFile)) {}

PrintResult QtLinePrinter::printLines(const std::vector<std::string>& lines) {
    using Outcome = PrintResult::Outcome;
    std::unique_ptr<QPrinter> printer;
    if (outputFile_.isEmpty()) {
        const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
        if (defaultPrinter.isNull()) return {Outcome::NoPrinter, {}};
        printer = std::make_unique<QPrinter>(defaultPrinter);
        if (std::string why = WhyQueueRefuses(defaultPrinter.printerName()); !why.empty())
            return {Outcome::Failed, why};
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
    if (outputFile_.isEmpty())
        if (std::string why = JobRefusal(); !why.empty()) return {Outcome::Failed, why};
    return {Outcome::Printed, {}};
}

}  // namespace trell::gui
