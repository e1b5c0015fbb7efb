// The Scope window: a capture drawn on the plot (probed by pixels), the boxes
// and status, files through its dialogs, printing to a PDF page and without a
// printer, and the main window's Tools menu that shows it.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QRadioButton>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "../board/sim_board.h"
#include "gui_support.h"
#include "gui_test_main.h"
#include "ide/gui/help_window.h"
#include "board/gui/qt_serial_port.h"
#include "board/serial_port.h"
#include "tools/scope/gui/scope_window.h"
#include "tools/scope/scope_model.h"

using namespace trell;
using namespace trell::testing;

namespace {

// A port whose bytes the test hands in, several under one notification.
class FakePort : public SerialPort {
public:
    std::deque<std::uint8_t> waiting;
    std::vector<std::uint8_t> written;
    bool open(int, const std::string&) override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    int bytesWaiting() override { return static_cast<int>(waiting.size()); }
    std::vector<std::uint8_t> read(int maxBytes) override {
        std::vector<std::uint8_t> out;
        while (maxBytes-- > 0 && !waiting.empty()) {
            out.push_back(waiting.front());
            waiting.pop_front();
        }
        return out;
    }
    bool write(const std::uint8_t* d, std::size_t n) override {
        written.insert(written.end(), d, d + n);
        return true;
    }
    using SerialPort::write;
    void flushInput() override { waiting.clear(); }
    void setDtr(bool) override {}
    bool waitForData(int) override { return false; }
    void arrive(const std::vector<std::uint8_t>& b) {
        waiting.insert(waiting.end(), b.begin(), b.end());
        notifyReceived();
    }
    void fault() { notifyError(LineError::Overrun); }

private:
    bool open_ = false;
};

struct HandClock : TickClock {
    std::int64_t t = 5000;
    std::int64_t nowMs() override { return t; }
};

template <class T>
T* Child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(name);
    if (!c) qFatal("no control %s", name);
    return c;
}

QString PdfText(const QString& file) {
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) qFatal("pdftotext (poppler-utils) is needed to read the printout back");
    QProcess p;
    p.start(tool, {"-layout", file, "-"});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) qFatal("pdftotext failed");
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Harness {
    QTemporaryDir dir;
    FakePort port;
    scope::ScopeModel model;
    std::optional<QString> openChoice, saveChoice;
    QString proposed;
    int overwriteAsked = 0;
    bool overwriteAnswer = false;
    std::string helpKey;
    std::unique_ptr<gui::ScopeWindow> window;
    Harness() {
        model.settingsPath = (dir.path() + "/save_params.txt").toStdString();
        model.attachPort(&port);
        gui::ScopeServices s;
        s.openHelp = [this](const std::string& k) { helpKey = k; };
        s.programFileName = [] { return std::string("/work/prog.bsc"); };
        s.chooseOpenFile = [this](const QString&) { return openChoice; };
        s.chooseSaveFile = [this](const QString& p) {
            proposed = p;
            return saveChoice;
        };
        s.askOverwrite = [this](const QString&) {
            ++overwriteAsked;
            return overwriteAnswer;
        };
        window = std::make_unique<gui::ScopeWindow>(model, s);
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->showNormal();
        window->resize(1280, 1000);
        QTest::qWait(20);
    }
    QString status() { return Child<QPlainTextEdit>(window.get(), "comm_status")->toPlainText(); }
    void type(const char* box, const QString& text) {
        auto* e = Child<QLineEdit>(window.get(), box);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
};

// The Scope window over QSerialPort on port 3, one end of a pseudo-terminal;
// the test plays the PIC on the other.
struct PtyWindow {
    PtyPair pty;
    gui::QtSerialPort port{{"", "", "", pty.slavePath, ""}};
    QTemporaryDir dir;
    scope::ScopeModel model;
    bool attached = attach();  // before the window's load steps read the settings file
    gui::ScopeWindow window{model, {}};
    PtyWindow() {
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        model.comm_port = "3";
    }
    bool attach() {
        model.settingsPath = (dir.path() + "/save_params.txt").toStdString();
        model.attachPort(&port);
        return true;
    }
    ~PtyWindow() { model.attachPort(nullptr); }
};

}  // namespace

class ScopeWindowTest : public QObject {
    Q_OBJECT
private slots:
    void loadsWithItsCaptionControlsAndMenus() {
        Harness h;
        QCOMPARE(h.window->windowTitle(), QString("Qorvane Scope V1.1"));
        QCOMPARE(h.window->objectName(), QString("frmScope"));
        QCOMPARE(h.status(), QString("Ready."));
        QCOMPARE(Child<QLineEdit>(h.window.get(), "hz_sec")->text(), QString("1000"));
        QCOMPARE(Child<QLineEdit>(h.window.get(), "num_samp")->text(), QString("500"));
        QCOMPARE(Child<QLineEdit>(h.window.get(), "comm_port")->text(), QString("2"));
        QVERIFY(!Child<QCheckBox>(h.window.get(), "handshake_check")->isChecked());
        QVERIFY(Child<QCheckBox>(h.window.get(), "Check1")->isChecked());
        QCOMPARE(Child<QPushButton>(h.window.get(), "Command3")->text(), QString("Receive"));
        QCOMPARE(h.window->findChild<QAction*>("mnuExit")->text(), QString("E&xit Qorvane Scope"));
        QCOMPARE(h.window->findChild<QAction*>("Saveas")->text(), QString("Save &As..."));
        // F1 anywhere opens the Scope's help topic.
        Child<QLineEdit>(h.window.get(), "num_samp")->setFocus();
        QTest::keyClick(Child<QLineEdit>(h.window.get(), "num_samp"), Qt::Key_F1);
        QCOMPARE(h.helpKey, std::string("Scope"));
        // The panel, the column and the plot where the layout puts them.
        // Before any capture the display buttons do nothing, also after the window was resized.
        QVERIFY(!h.model.data_shown);
        QTest::mouseClick(Child<QPushButton>(h.window.get(), "cur1v_up"), Qt::LeftButton);
        QTest::mouseClick(Child<QToolButton>(h.window.get(), "up_but"), Qt::LeftButton);
        QVERIFY(!h.model.vcur1_on);
        QCOMPARE(h.model.time_base[1], 0.01);
        const scope::ScopeLayout l = scope::LayoutScope(h.window->centralWidget()->width(),
                                                        h.window->centralWidget()->height());
        QCOMPARE(Child<QWidget>(h.window.get(), "Picture1")->width(), qRound(l.plot.width));
        QCOMPARE(h.model.plot_right, double(qRound(l.plot.width) - 1));
    }

    void captureIsDrawnAtItsTracePoints() {
        Harness h;
        h.type("num_samp", "100");
        h.type("max_adc", "10");
        QTest::mouseClick(Child<QPushButton>(h.window.get(), "Command3"), Qt::LeftButton);
        QVERIFY(h.port.isOpen());
        QVERIFY(!Child<QProgressBar>(h.window.get(), "ProgressBar1")->isHidden());
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<std::uint8_t>(i < 50 ? 20 : 120));
        h.port.arrive({bytes.begin(), bytes.begin() + 40});
        QCOMPARE(h.status(), QString("Sample 40"));
        QCOMPARE(Child<QProgressBar>(h.window.get(), "ProgressBar1")->value(), 40);
        h.port.arrive({bytes.begin() + 40, bytes.end()});
        QCOMPARE(h.status(), QString("Completed."));
        QVERIFY(Child<QProgressBar>(h.window.get(), "ProgressBar1")->isHidden());
        QVERIFY(!h.port.isOpen());

        QWidget* plot = Child<QWidget>(h.window.get(), "Picture1");
        const QImage shot = plot->grab().toImage();
        const auto pts = h.model.tracePoints(1);
        QCOMPARE(pts.size(), std::size_t(60));
        int onTrace = 0;
        for (std::size_t i = 0; i < pts.size(); i += 7) {
            const QPoint at(qRound(pts[i].x), qRound(pts[i].y));
            if (shot.pixelColor(at) == QColor(0, 255, 255)) ++onTrace;
        }
        QCOMPARE(onTrace, 9);
        // Byte 20 at 10 V over 256 steps, 2 V/div: well above the middle row.
        const double y20 = (h.model.plot_bottom - h.model.plot_top) / 2 - h.model.px_per_vdiv / 2 * (10.0 / 256 * 20);
        QCOMPARE(shot.pixelColor(QPoint(qRound(pts[3].x), qRound(y20))), QColor(0, 255, 255));
        // Away from the trace the plot is black (a row between the levels, off the grid).
        QCOMPARE(shot.pixelColor(QPoint(qRound(pts[3].x) + 3, qRound(y20) + 20)), QColor(0, 0, 0));
        // A graticule dot is green.
        const scope::Point g = h.model.graticule()[3];
        QCOMPARE(shot.pixelColor(QPoint(qRound(g.x), qRound(g.y))), QColor(0, 255, 0));

        // The green frame runs unbroken down the plot's right edge, beside the position marker.
        const QImage panelShot = Child<QWidget>(h.window.get(), "Picture3")->grab().toImage();
        const QRect pr = plot->geometry();
        for (int y = pr.top() - 3; y <= pr.top() + pr.height(); ++y)
            QVERIFY2(panelShot.pixelColor(pr.left() + pr.width(), y) == QColor(0, 255, 0), qPrintable(QString::number(y)));
        QCOMPARE(panelShot.pixelColor(pr.left() + pr.width() + 5, pr.top() + pr.height() / 2), QColor(255, 255, 0));

        // "vert 1" makes a magenta line follow the pointer.
        QTest::mouseClick(Child<QPushButton>(h.window.get(), "cur1v_up"), Qt::LeftButton);
        QMouseEvent move(QEvent::MouseMove, QPointF(30, 80), plot->mapToGlobal(QPointF(30, 80)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
        QCOMPARE(h.model.vcur1_y, 80);
        QCOMPARE(plot->grab().toImage().pixelColor(QPoint(200, 80)), QColor(255, 0, 255));

        // Time base up: 0.02 s/div, 120 points; the trace is drawn again.
        QTest::mouseClick(Child<QToolButton>(h.window.get(), "up_but"), Qt::LeftButton);
        QCOMPARE(h.model.time_base[1], 0.02);
    }

    // What a reading or the position marker leaves when it changes is what a
    // fresh drawing of the same state shows: no pixel of the old one stays.
    void readoutsAndPositionMarkerLeaveNoStalePixels() {
        Harness h;
        h.model.num_samples = 100;
        h.model.samp_rate = 1000;
        h.model.max_volts = 5;
        h.model.chan_empty[1] = false;
        for (int i = 0; i < 100; ++i) h.model.sample_data[1][i] = i % 10 * 0.4;
        h.model.volts_div[1] = 5;  // readings up to -15 V: long enough to push the unit right
        h.window->fullRedraw();
        QWidget* plot = Child<QWidget>(h.window.get(), "Picture1");
        QWidget* panel = Child<QWidget>(h.window.get(), "Picture3");
        auto moveTo = [&](int y) {
            QMouseEvent move(QEvent::MouseMove, QPointF(30, y), plot->mapToGlobal(QPointF(30, y)), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(plot, &move);
            return h.model.readouts('.')[2].text;
        };
        QTest::mouseClick(Child<QPushButton>(h.window.get(), "cur1v_up"), Qt::LeftButton);
        const std::string longer = moveTo(plot->height() - 3);
        // The row nearest the middle whose reading is shortest.
        const int middle = static_cast<int>((h.model.plot_top + h.model.plot_bottom) / 2);
        int best = middle;
        for (int y = middle - 6; y <= middle + 6; ++y)
            if (moveTo(y).size() < moveTo(best).size()) best = y;
        moveTo(best - 20);
        const std::string shorter = moveTo(best);
        QVERIFY2(shorter.size() + 2 <= longer.size(), (longer + " / " + shorter).c_str());
        h.model.vert_pos = -60;
        h.window->fullRedraw();
        h.model.vert_pos = 0;
        h.window->fullRedraw();

        // The cursor readings' rows below the plot and the marker's column beside it.
        const QRect pr = plot->geometry();
        const QRect areas[] = {QRect(0, pr.bottom() + 2, panel->width(), 48),
                               QRect(pr.right() + 2, 0, 30, pr.bottom() + 1)};
        QImage drawn[2], fresh[2];
        for (int i = 0; i < 2; ++i) drawn[i] = panel->grab(areas[i]).toImage();
        const QSize size = h.window->size();
        h.window->resize(size + QSize(40, 40));
        QTest::qWait(20);
        h.window->resize(size);
        QTest::qWait(20);
        QCOMPARE(h.model.readouts('.')[2].text, shorter);
        QCOMPARE(plot->geometry(), pr);
        for (int i = 0; i < 2; ++i) {
            fresh[i] = panel->grab(areas[i]).toImage();
            for (int y = 0; y < drawn[i].height(); ++y)
                for (int x = 0; x < drawn[i].width(); ++x)
                    if (drawn[i].pixel(x, y) != fresh[i].pixel(x, y))
                        QFAIL(qPrintable(QString("stale pixel at %1,%2")
                                             .arg(areas[i].left() + x)
                                             .arg(areas[i].top() + y)));
        }
    }

    void captureOverQSerialPortOnAPseudoTerminal() {
        PtyWindow w;
        QVERIFY(w.pty.ok());
        PtyPair& pty = w.pty;
        gui::QtSerialPort& port = w.port;
        scope::ScopeModel& model = w.model;
        gui::ScopeWindow& window = w.window;
        model.num_samp = "300";
        window.Command3_Click();
        QVERIFY(port.isOpen());
        // The bytes come in chunks, several under one notification.
        Bytes burst;
        for (int i = 0; i < 300; ++i) burst.push_back(static_cast<std::uint8_t>(255 - i % 256));
        pty.send(burst);
        QTRY_COMPARE_WITH_TIMEOUT(Child<QPlainTextEdit>(&window, "comm_status")->toPlainText(), QString("Completed."), 5000);
        QVERIFY(!port.isOpen());
        for (int i = 0; i < 300; ++i) QCOMPARE(model.sample_data[1][i], 5.0 / 256 * burst[i]);

        // With the handshake the PIC waits for each "A" before its next sample.
        model.num_samp = "3";
        model.handshake_check = true;
        std::atomic<bool> stop{false};
        std::atomic<std::size_t> heardSoFar{0};
        Bytes heard;
        std::thread pic([&] {
            int sent = 0;
            while (!stop) {
                Bytes got = pty.receive(1, 20);
                if (got.empty()) continue;
                heard.insert(heard.end(), got.begin(), got.end());
                heardSoFar = heard.size();
                if (got[0] == 65 && sent < 3) pty.send({static_cast<std::uint8_t>(1 + sent++)});
            }
        });
        window.Command3_Click();
        QVERIFY(port.isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(!port.isOpen(), 5000);
        QCOMPARE(Child<QPlainTextEdit>(&window, "comm_status")->toPlainText(), QString("Completed."));
        // The last "A" was written before the port closed; the PIC's side
        // reads it when it is scheduled (the thread is joined either way).
        (void)QTest::qWaitFor([&] { return heardSoFar >= 4; }, 5000);
        stop = true;
        pic.join();
        QCOMPARE(heard, Bytes({65, 65, 65, 65}));
        QCOMPARE(model.sample_data[1][2], 5.0 / 256 * 3);
    }

    // The other end of the line closes during a capture: the capture ends, the
    // port is closed and the status says so; the program does not spin.
    void aHangUpDuringACaptureClosesThePortAndSaysSo() {
        PtyWindow w;
        QVERIFY(w.pty.ok());
        w.model.num_samp = "4096";
        w.window.Command3_Click();
        QVERIFY(w.port.isOpen());
        w.pty.send(Bytes(1200, 7));
        QTRY_COMPARE_WITH_TIMEOUT(w.model.rx_count, 1200, 5000);
        // The test keeps its own end of the device open, so that no other
        // pseudo-terminal takes its name before the last Receive below.
        ::close(w.pty.master);
        w.pty.master = -1;
        auto status = [&] { return Child<QPlainTextEdit>(&w.window, "comm_status")->toPlainText(); };
        QTRY_COMPARE_WITH_TIMEOUT(status(), QString("The port closed during the capture: 1,200 of 4,096 samples."), 5000);
        QVERIFY(!w.port.isOpen());
        QVERIFY(!w.model.captureArmed());

        // Idle afterwards: the thread's processor time over half a second of events.
        timespec before{}, after{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
        QTest::qWait(500);
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
        const double busyMs = (after.tv_sec - before.tv_sec) * 1e3 + (after.tv_nsec - before.tv_nsec) / 1e6;
        QVERIFY2(busyMs < 150, qPrintable(QString::number(busyMs) + " ms busy"));

        // The next Receive tries the port afresh instead of waiting on the dead one.
        w.window.Command3_Click();
        QCOMPARE(status(), QString("Comm port 3 cannot be opened."));
    }

    // The PIC stops reading the handshake: the window keeps answering, and a
    // second later the capture ends and says how far it came.
    void aLineThatStopsTakingTheHandshakeNeverHoldsTheWindow() {
        PtyWindow w;
        QVERIFY(w.pty.ok());
        HandClock clock;  // the second passes when the test says so
        w.model.setClock(&clock);
        w.model.num_samp = "20001";
        w.model.handshake_check = true;
        w.window.Command3_Click();
        w.pty.send(Bytes(5, 7));
        QTRY_COMPARE_WITH_TIMEOUT(w.model.rx_count, 5, 5000);
        QVERIFY(w.pty.stopReading() > 0);
        w.pty.send({9});
        QTRY_COMPARE_WITH_TIMEOUT(w.model.rx_count, 6, 5000);
        // While its "A" waits, a queued call runs and the buttons work.
        bool answered = false;
        QTimer::singleShot(0, &w.window, [&] { answered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(answered, 5000);
        Child<QToolButton>(&w.window, "up_but")->click();
        QCOMPARE(w.model.time_base[1], 0.02);
        QVERIFY2(w.model.captureArmed(), w.model.comm_status.c_str());
        clock.t += 1000;
        QTRY_COMPARE_WITH_TIMEOUT(Child<QPlainTextEdit>(&w.window, "comm_status")->toPlainText(),
                                  QString("The line stopped taking the handshake: 6 of 20001 samples."), 5000);
        QVERIFY(!w.port.isOpen());
        QVERIFY(!Child<QProgressBar>(&w.window, "ProgressBar1")->isVisible());
    }

    void theLastHandshakeLeavesBeforeThePortCloses() {
        PtyWindow w;
        QVERIFY(w.pty.ok());
        HandClock clock;
        w.model.setClock(&clock);
        w.model.num_samp = "3";
        w.model.handshake_check = true;
        w.window.Command3_Click();
        w.pty.send({1, 2});
        QTRY_COMPARE_WITH_TIMEOUT(w.model.rx_count, 2, 5000);
        const std::size_t filled = w.pty.stopReading();
        w.pty.send({3});
        QTRY_COMPARE_WITH_TIMEOUT(Child<QPlainTextEdit>(&w.window, "comm_status")->toPlainText(),
                                  QString("Completed."), 5000);
        QVERIFY(w.port.isOpen());  // the last "A" waits in the port
        // The PIC reads again: the three "A"s before the filling, the filling, the last "A".
        Bytes heard = w.pty.receive(3 + filled, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!w.port.isOpen(), 5000);
        const Bytes last = w.pty.receive(1, 1000);
        heard.insert(heard.end(), last.begin(), last.end());
        QCOMPARE(heard.size(), 3 + filled + 1);
        QCOMPARE(Bytes(heard.begin(), heard.begin() + 3), Bytes(3, 65));
        QCOMPARE(heard.back(), std::uint8_t(65));
        QCOMPARE(Child<QPlainTextEdit>(&w.window, "comm_status")->toPlainText(), QString("Completed."));
    }

    void overrunAndRefusalsShowInTheStatusBox() {
        Harness h;
        QTest::mouseClick(Child<QPushButton>(h.window.get(), "Command3"), Qt::LeftButton);
        h.port.arrive({1, 2});
        h.port.fault();
        QCOMPARE(h.status(), QString("overrun"));
        h.type("hz_sec", "0");
        QTest::mouseClick(Child<QPushButton>(h.window.get(), "Command3"), Qt::LeftButton);
        QCOMPARE(h.status(), QString("Samp/s must be 1 or more."));

        // A long message is shown whole, not cut to its tail.
        for (const std::string& text : {std::string(gui::kNoScopePrinter), std::string(gui::kScopePrintFailed),
                                        "Not opened: " + h.dir.path().toStdString() +
                                            "/samples.dat cannot be read: it is larger than 1 MB."}) {
            h.model.comm_status = text;
            h.model.changed(false);
            auto* box = Child<QPlainTextEdit>(h.window.get(), "comm_status");
            QCOMPARE(h.status(), QString::fromStdString(text));
            QCOMPARE(box->verticalScrollBar()->maximum(), 0);
            QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
        }
        h.type("hz_sec", "1000");
        h.type("num_samp", "0");
        QTest::mouseClick(Child<QPushButton>(h.window.get(), "Command3"), Qt::LeftButton);
        QCOMPARE(Child<QLineEdit>(h.window.get(), "num_samp")->text(), QString("1"));
    }

    void sampleFilesThroughTheDialogs() {
        Harness h;
        h.model.num_samples = 2;
        h.model.samp_rate = 100;
        h.model.max_volts = 5;
        h.model.sample_data[1][0] = 1.5;
        const QString path = h.dir.path() + "/two.dat";
        h.saveChoice = path;
        h.window->findChild<QAction*>("Saveas")->trigger();
        QCOMPARE(h.proposed, QString("/work/prog.dat"));
        QCOMPARE(h.overwriteAsked, 0);
        QVERIFY(QFile::exists(path));
        QVERIFY(QFile::exists(h.dir.path() + "/save_params.txt"));
        // An existing file answered No stays as it was.
        h.model.num_samples = 1;
        h.window->findChild<QAction*>("Saveas")->trigger();
        QCOMPARE(h.overwriteAsked, 1);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().startsWith("$1\r\n 2 \r\n"));

        // A bad file: told in the status box, no message box, nothing changed.
        QFile bad(h.dir.path() + "/bad.dat");
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("$1params\r\n");
        bad.close();
        h.openChoice = bad.fileName();
        h.window->findChild<QAction*>("Open")->trigger();
        QVERIFY(h.status().startsWith("Not opened: "));
        QCOMPARE(h.model.num_samples, 1);
        h.openChoice = path;
        h.window->findChild<QAction*>("Open")->trigger();
        QCOMPARE(h.model.num_samples, 2);
        QVERIFY(!h.model.chan_empty[1]);
        QVERIFY(h.model.data_shown);
    }

    void printsOnePdfPage() {
        Harness h;
        h.model.num_samples = 100;
        h.model.samp_rate = 1000;
        h.model.chan_empty[1] = false;
        const QString pdf = h.dir.path() + "/scope.pdf";
        h.window->setPrintFile(pdf);
        h.window->findChild<QAction*>("Print")->trigger();
        QVERIFY(QFile::exists(pdf));
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains("Time Base:  0.01") || text.contains("Time Base: 0.01"), qPrintable(text));
        QVERIFY(text.contains("Volts/Div"));
        QVERIFY(text.contains("Horiz 2"));
        QCOMPARE(text.count('\f'), 1);  // one page
    }

    void noPrinterIsToldAndChangesNothing() {
        if (!QPrinterInfo::defaultPrinter().isNull()) QSKIP("this machine has a printer");
        Harness h;
        h.model.vcur1_volts = 1.23456;
        h.window->findChild<QAction*>("Print")->trigger();
        QCOMPARE(h.status(), QString("No printer is available: the Scope was not printed."));
        QCOMPARE(h.model.vcur1_volts, 1.23456);
    }

    void toolsMenuShowsTheScopeLoadedAtStartUp() {
        QTemporaryDir cwd;
        const QString before = QDir::currentPath();
        QDir::setCurrent(cwd.path());
        QFile params(cwd.path() + "/save_params.txt");
        QVERIFY(params.open(QIODevice::WriteOnly));
        params.write("$1params\r\n2500\r\n300\r\n0\r\n3.3\r\n1\r\n 1 \r\n");
        params.close();
        {
            StartedWindow w;
            gui::ScopeTool* tool = w.window->scopeTool();
            QVERIFY(tool);
            QPointer<gui::ScopeWindow> scope = tool->window();
            QVERIFY(scope);
            QVERIFY(!scope->isVisible());
            QCOMPARE(tool->model().hz_sec, std::string("2500"));  // read at start-up
            QCOMPARE(Child<QLineEdit>(scope, "max_adc")->text(), QString("3.3"));
            QVERIFY(Child<QCheckBox>(scope, "handshake_check")->isChecked());
            QAction* item = w.window->findChild<QAction*>("mnuScope");
            item->trigger();
            QVERIFY(scope->isVisible());
            QVERIFY(!scope->isModal());
            QVERIFY(!scope->parentWidget());
            tool->model().num_samples = 7;  // the model outlives the window
            scope->findChild<QAction*>("mnuExit")->trigger();
            QTRY_VERIFY(!scope);
            item->trigger();
            QVERIFY(tool->window());
            QVERIFY(tool->window()->isVisible());
            QCOMPARE(tool->model().num_samples, 7);
            tool->window()->findChild<QAction*>("mnuHelp")->trigger();
            QCOMPARE(w.window->helpWindow()->currentKey(), QString("Scope"));
        }
        QDir::setCurrent(before);
    }

    void loggerPanelAndTestControlsStayHidden() {
        Harness h;
        QWidget* w = h.window.get();
        for (const char* name : {"Frame1", "Command16", "Command17", "Command19", "sig_gen_but", "Command6", "Command8",
                                 "cursor_down", "Left_shift_but", "Right_shift_but", "Command1", "Command2", "Frame4",
                                 "Text1", "Text2", "Text10", "Command20", "Command12", "P1rate"})
            QVERIFY2(!Child<QWidget>(w, name)->isVisibleTo(w), name);
        QCOMPARE(Child<QPushButton>(w, "Command12")->text(), QString("Send to PC "));
        QCOMPARE(Child<QLineEdit>(w, "MemText")->text(), QString("32667"));
        auto* list = Child<QListWidget>(w, "SampRateList");
        QCOMPARE(list->count(), 19);
        QCOMPARE(list->currentItem()->text(), QString("5 Hz"));
        QCOMPARE(list->item(18)->text(), QString("0.01 Hz  (100s)"));
        QVERIFY(Child<QRadioButton>(w, "P1Option")->isChecked());
        QCOMPARE(Child<QLineEdit>(w, "in_chan3")->text(), QString("3"));
        QCOMPARE(Child<QLineEdit>(w, "P3rate")->palette().color(QPalette::Text), QColor(0, 192, 192));
    }

    void enterThroughThePanelBoxes() {
        Harness h;
        QWidget* w = h.window.get();
        // A click in P2's samples box selects P2.
        QTest::mouseClick(Child<QLineEdit>(w, "P2samples"), Qt::LeftButton);
        QVERIFY(Child<QRadioButton>(w, "P2Option")->isChecked());
        Child<QListWidget>(w, "SampRateList")->setCurrentRow(0);
        Child<QLineEdit>(w, "SamplesText")->setText("40000");
        Child<QLineEdit>(w, "in_chan_text")->setText("2");
        Child<QPushButton>(w, "Command24")->click();
        QCOMPARE(Child<QLineEdit>(w, "SamplesText")->text(), QString("32667"));
        QCOMPARE(Child<QLineEdit>(w, "P2rate")->text(), QString("10 kHz"));
        QCOMPARE(Child<QLineEdit>(w, "P2samples")->text(), QString("32667"));
        QCOMPARE(Child<QLineEdit>(w, "in_chan2")->text(), QString("2"));
        QCOMPARE(Child<QLineEdit>(w, "P2samples")->palette().color(QPalette::Text), QColor(0, 255, 0));
        QCOMPARE(Child<QLineEdit>(w, "MemText")->text(), QString("0"));
        Child<QLineEdit>(w, "SamplesText")->setText("-3");
        Child<QPushButton>(w, "Command24")->click();
        QCOMPARE(h.status(), QString("\"# samples\" must be a number of 0 or more."));
        Child<QPushButton>(w, "Command22")->click();
        QCOMPARE(Child<QLineEdit>(w, "in_chan2")->text(), QString("X"));
        QCOMPARE(Child<QLineEdit>(w, "MemText")->text(), QString("32667"));
    }

    void loggerExchangesOverQSerialPortKeepTheWindowResponsive() {
        PtyPair pty;
        QVERIFY(pty.ok());
        std::vector<std::string> devices(5);
        devices[2] = pty.slavePath;
        gui::QtSerialPort port(devices);
        QTemporaryDir dir;
        scope::ScopeModel model;
        model.settingsPath = (dir.path() + "/save_params.txt").toStdString();
        model.attachPort(&port);
        model.logger_silence_ms = 300;
        gui::ScopeWindow window(model, {});
        window.setAttribute(Qt::WA_DeleteOnClose, false);
        auto status = [&] { return Child<QPlainTextEdit>(&window, "comm_status")->toPlainText(); };

        // Upload: each 37 is answered by the next block byte after a short pause.
        model.selectSlot(1);
        model.samp_rate_entry = 0;
        model.SamplesText = "4096";
        model.enterSlot();
        std::atomic<bool> stop{false};
        std::mutex lock;
        Bytes heard;
        std::function<void(std::uint8_t)> react;
        std::thread logger([&] {
            while (!stop) {
                Bytes got = pty.receive(1, 5);
                if (got.empty()) continue;
                std::function<void(std::uint8_t)> r;
                {
                    std::lock_guard<std::mutex> g(lock);
                    heard.push_back(got[0]);
                    r = react;
                }
                if (r) r(got[0]);
            }
        });
        auto setReact = [&](std::function<void(std::uint8_t)> r) {
            std::lock_guard<std::mutex> g(lock);
            heard.clear();
            react = std::move(r);
        };
        int asked = 0;
        setReact([&](std::uint8_t) {
            if (asked++ < 56) pty.send({scope::kLoggerAck});
        });
        window.Command20_Click();
        QCOMPARE(status(), QString("Configuring the logger..."));
        QTRY_COMPARE_WITH_TIMEOUT(status(), QString("Logger configured."), 5000);
        QVERIFY(!port.isOpen());
        auto heardCopy = [&] {
            std::lock_guard<std::mutex> g(lock);
            return heard;
        };
        QTRY_COMPARE_WITH_TIMEOUT(heardCopy().size(), std::size_t(57), 2000);
        QCOMPARE(heardCopy()[1], std::uint8_t(0));
        QCOMPARE(heardCopy()[4], std::uint8_t(16));

        // Send to PC: the block (slot 1 holds 3 samples), the start byte, the dump.
        std::array<std::uint8_t, 56> block{};
        block[1] = 1;
        block[2] = 1;
        block[4] = 3;
        int sent = 0;
        setReact([&](std::uint8_t b) {
            if ((b == scope::kReadCommand && sent == 0) || (b == scope::kLoggerAck && sent > 0 && sent < 56))
                pty.send({block[static_cast<std::size_t>(sent++)]});
            else if (b == scope::kDumpCommand)
                pty.send({scope::kDumpStartByte});
            else if (b == 0)
                pty.send({1, 2, 255, 51, 102});
        });
        window.Command12_Click();
        // Receive is refused while the logger holds the port, and says so.
        window.Command3_Click();
        QCOMPARE(status(), QString("Port busy: the logger is still answering; Receive was not started."));
        QTRY_COMPARE_WITH_TIMEOUT(status(), QString("Samples read: 3."), 5000);
        QCOMPARE(Child<QLineEdit>(&window, "P1rate")->text(), QString("10 kHz"));
        QCOMPARE(Child<QLineEdit>(&window, "P1samples")->text(), QString("3"));
        QCOMPARE(model.sample_data[1][2], 2.0);
        QCOMPARE(model.time_base[1], 0.002);

        // A silent logger: the exchange ends with a clear status.
        setReact({});
        window.Command13_Click();
        QTRY_COMPARE_WITH_TIMEOUT(status(),
                                  QString("The logger stopped answering: start of recording ended after 0 bytes."), 3000);
        QVERIFY(!port.isOpen());
        stop = true;
        logger.join();
        model.attachPort(nullptr);
    }

    void sampleCursorIsDrawnAndShiftsTheWindow() {
        Harness h;
        h.model.num_samples = 2000;
        h.model.samp_rate = 1000;
        h.model.chan_empty[1] = false;
        h.window->fullRedraw();
        QVERIFY(h.model.data_shown);
        h.window->Left_shift_but_Click();
        QWidget* plot = Child<QWidget>(h.window.get(), "Picture1");
        QMouseEvent move(QEvent::MouseMove, QPointF(120, 40), plot->mapToGlobal(QPointF(120, 40)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(plot, &move);
        QCOMPARE(Child<QLineEdit>(h.window.get(), "Text10")->text(), QString("120"));
        const int row = qRound(h.model.plot_bottom) - 3;
        QCOMPARE(plot->grab().toImage().pixelColor(QPoint(120, row)), QColor(0, 255, 255));
        const double pps = h.model.px_per_sample;
        QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(120, 40));
        QCOMPARE(h.model.data_ptr, int(std::lround(120 / pps)));
        QVERIFY(!h.model.samp_cursor_moving);

        // Signal fills samples 1 to 500; "dwn" moves the trace down.
        h.window->sig_gen_but_Click();
        QVERIFY(std::fabs(h.model.sample_data[1][250]) <= 100.0 / 14 + 1e-6);
        h.window->cursor_down_Click();
        QCOMPARE(Child<QLineEdit>(h.window.get(), "Text2")->text(), QString("10"));
        QStringList shown;
        h.window->showMessage = [&](const QString& t) { shown << t; };
        for (int i = 0; i < 11; ++i) h.window->CountTimeout();
        QCOMPARE(shown.mid(9), QStringList({"10", "11", "timeout"}));
    }
};

TRELL_GUI_TEST_MAIN(ScopeWindowTest)
#include "scope_window_test.moc"
