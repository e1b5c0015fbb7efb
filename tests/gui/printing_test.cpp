// Printing: the lines on real pages (a PDF read back with pdftotext), page
// breaks, long lines, a job that fails, a print queue that refuses it, and
// the File menu's print items.
#include <QAction>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cups/cups.h>
#include <pwd.h>
#include <unistd.h>

#include "gui_support.h"
#include "gui_test_main.h"
#include "ide/gui/program_printer.h"
#include "ide/printout.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;

namespace {

// The text of a PDF file, as pdftotext reads it; pages end with a form feed.
QString PdfText(const QString& file) {
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) qFatal("pdftotext (poppler-utils) is needed to read the printout back");
    QProcess p;
    p.start(tool, {"-enc", "UTF-8", file, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) qFatal("pdftotext failed on %s", qPrintable(file));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The printed lines without the layout's spacing, blank lines left out.
QStringList PrintedLines(const QString& pdfText) {
    QStringList lines;
    for (QString l : pdfText.split('\n')) {
        l.remove('\f');
        l = l.simplified();
        if (!l.isEmpty()) lines << l;
    }
    return lines;
}

QStringList Simplified(const std::vector<std::string>& lines) {
    QStringList r;
    for (const std::string& l : lines) r << QString::fromStdString(l).simplified();
    return r;
}

// A print server of the test's own: cupsd in a temporary folder, with a
// default queue that takes no jobs ("refusing"), one that does ("taking",
// printing into /dev/null) and one that says it does but refuses every job
// of this user ("forbidding"). The process's print requests go to it.
QString UserName() {
    const passwd* user = ::getpwuid(::geteuid());
    return user ? QString::fromLocal8Bit(user->pw_name) : QString("root");
}

class PrivateCups {
public:
    PrivateCups() {
        const QString cupsd = QStandardPaths::findExecutable("cupsd", {"/usr/sbin", "/sbin", "/usr/local/sbin"});
        if (cupsd.isEmpty()) qFatal("cupsd (cups-daemon) is needed to try a queue that takes no jobs");
        QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                               QFileDevice::ReadOther | QFileDevice::ExeOther);
        const QString d = dir_.path();
        for (const char* sub : {"state", "cache", "spool", "tmp"}) QDir(d).mkdir(sub);
        socket_ = d + "/cups.sock";
        write("cupsd.conf", "Listen " + socket_ + "\nBrowsing No\nLogLevel info\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n");
        write("cups-files.conf", "ServerRoot " + d + "\nStateDir " + d + "/state\nCacheDir " + d +
                                     "/cache\nRequestRoot " + d + "/spool\nTempDir " + d + "/tmp\nErrorLog " + d +
                                     "/error_log\nAccessLog " + d + "/access_log\nPageLog " + d +
                                     "/page_log\nPrintcap " + d + "/printcap\nFileDevice Yes\n");
        write("printers.conf", "<DefaultPrinter refusing>\nInfo refusing\nDeviceURI file:///dev/null\n"
                               "State Idle\nAccepting No\nShared No\n</DefaultPrinter>\n"
                               "<Printer taking>\nInfo taking\nDeviceURI file:///dev/null\n"
                               "State Idle\nAccepting Yes\nShared No\n</Printer>\n"
                               "<Printer forbidding>\nInfo forbidding\nDeviceURI file:///dev/null\n"
                               "State Idle\nAccepting Yes\nShared No\nDenyUser " + UserName() + "\n</Printer>\n");
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start(cupsd, {"-f", "-c", d + "/cupsd.conf", "-s", d + "/cups-files.conf"});
        qputenv("CUPS_SERVER", socket_.toLocal8Bit());
        cupsSetServer(socket_.toLocal8Bit().constData());
    }
    ~PrivateCups() {
        cupsSetServer(nullptr);
        qunsetenv("CUPS_SERVER");
        server_.terminate();
        server_.waitForFinished(5000);
    }
    // Whether the server answers with both queues; what it said when not.
    bool ready(QString* log) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 15000) {
            if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, "refusing", nullptr)) {
                cupsFreeDests(1, dest);
                return true;
            }
            if (server_.state() == QProcess::NotRunning) break;
            QTest::qWait(50);
        }
        QFile errors(dir_.path() + "/error_log");
        (void)errors.open(QIODevice::ReadOnly);
        *log = QString::fromLocal8Bit(server_.readAll() + errors.readAll());
        return false;
    }
    // The jobs the queue holds or has finished.
    int jobs(const char* queue) {
        cups_job_t* list = nullptr;
        const int n = cupsGetJobs(&list, queue, 0, CUPS_WHICHJOBS_ALL);
        cupsFreeJobs(n, list);
        return n;
    }

private:
    void write(const char* name, const QString& text) {
        QFile f(dir_.path() + "/" + name);
        if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", name);
        f.write(text.toLocal8Bit());
    }
    QTemporaryDir dir_;
    QString socket_;
    QProcess server_;
};

}  // namespace

class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void headerAndEveryLineInOrderOverSeveralPages();
    void aLineWiderThanThePageIsPrintedWhole();
    void aJobThatFailsIsTold();
    void aQueueThatTakesNoJobsIsTold();
    void printMenuItems();
};

void PrintingTest::headerAndEveryLineInOrderOverSeveralPages() {
    QTemporaryDir dir;
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    ws.PicType = "16F628";
    ws.ClockMHz = 3.579545f;
    ws.RCOscillator = true;
    ws.WordVarList = "Count,Total";
    RowsStatement plain{"Test"};
    RowsStatement opening{"For"};
    Enter(ws, opening, "loop");
    for (int i = 1; i <= 150; ++i) Enter(ws, plain, "row" + std::to_string(i));
    Enter(ws, plain, "!bad");

    const QString pdf = dir.path() + "/program.pdf";
    gui::QtLinePrinter printer(pdf);
    PrintProgram(ws, printer);
    QCOMPARE(ui.messages.size(), size_t(1));  // the faulty line's own error, as it was entered
    const QString text = PdfText(pdf);
    QVERIFY2(text.count('\f') >= 2, "150 lines take more than one page");

    QStringList expected{"PIC 16F628", "FREQ 3.579545", "OSCILLATOR RC", "StartAddress 0x0", "BYTE",
                         "WORD Count,Total", "SBYTE", "SWORD", "REAL", "TEST loop"};
    for (int i = 1; i <= 150; ++i) expected << QString("TEST row%1").arg(i);
    expected << "TEST !bad";  // without the error mark
    QCOMPARE(PrintedLines(text), expected);
    QCOMPARE(Simplified(PrintoutLines(ws)), expected);
}

void PrintingTest::aLineWiderThanThePageIsPrintedWhole() {
    QTemporaryDir dir;
    Workspace ws = MakeWorkspace();
    // Eighty characters fit a line; six hundred go on under themselves.
    QString eighty, long600;
    for (int i = 0; eighty.size() < 80; ++i)
        eighty += QString(i ? "," : "") + QString("VAR%1").arg(i, 2, 10, QChar('0'));
    eighty.truncate(80);
    for (int i = 0; long600.size() < 600; ++i)
        long600 += QString(i ? "," : "") + QString("LONGNAME%1").arg(i, 3, 10, QChar('0'));
    long600.truncate(600);
    ws.ByteVarList = eighty.toStdString();
    ws.RealVarList = long600.toStdString();
    const QString pdf = dir.path() + "/lists.pdf";
    gui::QtLinePrinter printer(pdf);
    QCOMPARE(printer.printLines(PrintoutLines(ws)).outcome, PrintResult::Outcome::Printed);
    const QStringList lines = PrintedLines(PdfText(pdf));
    QVERIFY(lines.contains("BYTE " + eighty));
    int real = 0;
    while (real < lines.size() && !lines[real].startsWith("REAL LONGNAME000,")) ++real;
    QVERIFY2(real < lines.size() - 1, "a 600-character list wraps");
    QCOMPARE(lines.mid(real).join(""), "REAL " + long600);
}

void PrintingTest::aJobThatFailsIsTold() {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    gui::QtLinePrinter unwritable("/nonexistent-folder/for-sure/out.pdf");
    PrintProgram(ws, unwritable);
    QCOMPARE(ui.messages.size(), size_t(1));
    QCOMPARE(QString::fromStdString(ui.messages[0].title), QString("Not printed"));
    QCOMPARE(QString::fromStdString(ui.messages[0].text),
             QString("The printer did not accept the job: the program was not printed.\r\n"
                     "The file /nonexistent-folder/for-sure/out.pdf cannot be written."));

    // Without a default printer the user hears so; with one, the default
    // printer would really print, so that case is left to a machine without.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        gui::QtLinePrinter none;
        QCOMPARE(none.printLines({"PIC 16F877"}).outcome, PrintResult::Outcome::NoPrinter);
    }
}

// A queue that takes no jobs is a printer that refuses the job: the user
// hears that the program was not printed, as when there is no printer at
// all. A queue that takes jobs still prints.
void PrintingTest::aQueueThatTakesNoJobsIsTold() {
    PrivateCups cups;
    QString log;
    QVERIFY2(cups.ready(&log), qPrintable("the test's print server did not start: " + log));
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QString("refusing"));

    StartedWindow s;
    RowsStatement plain{"Test"};
    Enter(s.ws, plain, "clrw");
    SeenBox seen;
    AnswerNextBox(QMessageBox::NoButton, &seen);
    s.window->findChild<QAction*>("mnuPrintBasic")->trigger();
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QString("Not printed"));
    QCOMPARE(seen.text, QString("The printer did not accept the job: the program was not printed.\n"
                                "The printer refusing is not accepting jobs."));
    QCOMPARE(cups.jobs("refusing"), 0);

    // A queue that says it takes jobs and then refuses this one: its answer
    // to the job is told.
    qputenv("PRINTER", "forbidding");
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QString("forbidding"));
    const PrintResult forbidden = gui::QtLinePrinter().printLines({"PIC 16F877"});
    QCOMPARE(forbidden.outcome, PrintResult::Outcome::Failed);
    QVERIFY2(!forbidden.detail.empty(), "the server's answer is told");
    QCOMPARE(cups.jobs("forbidding"), 0);

    // With the queue that takes jobs as the user's default, the job goes to it.
    qputenv("PRINTER", "taking");
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), QString("taking"));
    const PrintResult printed = gui::QtLinePrinter().printLines({"PIC 16F877"});
    qunsetenv("PRINTER");
    QCOMPARE(printed.outcome, PrintResult::Outcome::Printed);
    QCOMPARE(cups.jobs("taking"), 1);
}

void PrintingTest::printMenuItems() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    RowsStatement plain{"Test"};
    Enter(s.ws, plain, "clrw");
    const QString pdf = s.dir.path() + "/menu.pdf";
    w->setLinePrinter(std::make_unique<gui::QtLinePrinter>(pdf));

    // "Print Assembler" prints nothing and shows nothing.
    w->findChild<QAction*>("mnuPrintAssembler")->trigger();
    QVERIFY(!QFile::exists(pdf));

    w->findChild<QAction*>("mnuPrintBasic")->trigger();
    QCOMPARE(PrintedLines(PdfText(pdf)),
             (QStringList{"PIC 16F877", "FREQ 20", "OSCILLATOR CRYSTAL", "StartAddress 0x0", "BYTE", "WORD", "SBYTE",
                          "SWORD", "REAL", "TEST clrw"}));

    // A failed job shows a box in the window.
    w->setLinePrinter(std::make_unique<gui::QtLinePrinter>(s.dir.path() + "/missing/menu.pdf"));
    SeenBox seen;
    AnswerNextBox(QMessageBox::NoButton, &seen);
    w->findChild<QAction*>("mnuPrintBasic")->trigger();
    QVERIFY(seen.shown);
    QCOMPARE(seen.title, QString("Not printed"));
    QVERIFY(seen.text.startsWith("The printer did not accept the job"));
}

TRELL_GUI_TEST_MAIN(PrintingTest)
#include "printing_test.moc"
#include "app/make_workspace.h"
