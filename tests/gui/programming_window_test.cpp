// The programming windows as Qt dialogs, and the QSerialPort serial layer on
// a pseudo-terminal.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

#include "../board/sim_board.h"
#include "board/gui/programming_window.h"
#include "board/gui/qt_serial_port.h"
#include "compile/memory_map.h"
#include "core/workspace.h"
#include "gui_test_main.h"
#include "ide/line_readers.h"
#include "ide/standard_statements.h"

using namespace trell;
using namespace trell::gui;
using namespace trell::testing;

class ProgrammingWindowTest : public QObject {
    Q_OBJECT

    RecordingUi ui;
    std::unique_ptr<Workspace> ws;

    template <class T> static T* child(QWidget& w, const char* name) {
        T* c = w.findChild<T*>(name);
        if (!c) qFatal("no child %s", name);
        return c;
    }

private slots:
    void init() {
        ui = RecordingUi{};
        ws = std::make_unique<Workspace>(ui, CompilerMemoryMap(), RecogniserLineReaders(), StandardStatements());
        ws->ProgramWords = 8192;
        ws->LastAssembly.wordCount = 120;
    }

    void errorView() {
        ws->BoardName = "Kestrune";
        ws->LastAssembly.errors = {"X >> Illegal instruction."};
        ProgrammingWindow w(*ws, *FindBoard("Kestrune"));
        w.setSummary("Errors: 1\r\n---\r\nX >> Illegal instruction.\r\n");
        w.show();
        QCOMPARE(w.objectName(), QString("frmKestrune"));
        QCOMPARE(w.windowTitle(), QString("Errors"));
        QVERIFY(child<QPlainTextEdit>(w, "Text1")->isVisible());
        QVERIFY(child<QPushButton>(w, "cmdOK")->isVisible());
        QVERIFY(!child<QFrame>(w, "Frame1")->isVisible());
        QCOMPARE(child<QPlainTextEdit>(w, "Text1")->toPlainText(),
                 QString("Errors: 1\n---\nX >> Illegal instruction.\n"));
        QTest::mouseClick(child<QPushButton>(w, "cmdOK"), Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void programmingView() {
        ws->BoardName = "Dovrin-1";
        ws->CommPort = 3;
        ProgrammingWindow w(*ws, *FindBoard("Dovrin-1"));
        w.setSummary("");
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("Programming Control"));
        QVERIFY(!child<QPlainTextEdit>(w, "Text1")->isVisible());
        QVERIFY(!child<QPushButton>(w, "cmdOK")->isVisible());
        QVERIFY(child<QFrame>(w, "Frame1")->isVisible());
        QVERIFY(!w.findChild<QPushButton*>("Command5"));
        QVERIFY(!w.findChild<QPushButton*>("cmdVessitTest"));
        QCOMPARE(child<QLabel>(w, "lblBoard")->text(), QString("Dovrin-1"));
        QCOMPARE(child<QPushButton>(w, "Command1")->text(), QString("&Connect"));
        QCOMPARE(child<QPushButton>(w, "Command6")->text(), QString("P&rogram"));
        QVERIFY(child<QPlainTextEdit>(w, "StatusBox")->toPlainText().startsWith(
            "Compile successful.\nProgram length : 120 lines (of 8192)   1.5% full.\n\nReady."));
        QVERIFY(child<QProgressBar>(w, "ProgressBarVessit")->isVisible());

        // The port box shows the port; the scroll bar starts at the bottom,
        // and its upper arrow steps towards 4.
        auto* box = child<QLineEdit>(w, "commportbox");
        auto* bar = child<QScrollBar>(w, "VScroll1");
        QCOMPARE(box->text(), QString("3"));
        QCOMPARE(bar->value(), -1);
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 2));
        QCOMPARE(bar->value(), -2);
        QCOMPARE(ws->CommPort, 2);
        QCOMPARE(box->text(), QString("2"));
        // The focus is the window's once the window system has activated it.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(child<QPushButton>(w, "Command9")->hasFocus());

        // F1 opens the board's help wherever the focus is.
        child<QPushButton>(w, "Command6")->setFocus();
        QTest::keyClick(child<QPushButton>(w, "Command6"), Qt::Key_F1);
        QCOMPARE(ui.helpKeys, std::vector<std::string>{"Dovrin-1"});

        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }

    void ombrelViewHex() {
        ws->BoardName = "Ombrel";
        ProgrammingWindow w(*ws, *FindBoard("Ombrel"));
        w.setSummary("");
        w.show();
        QCOMPARE(child<QPushButton>(w, "Command1")->text(), QString("Connect"));
        QVERIFY(!w.findChild<QPushButton*>("Command5"));
        QTest::mouseClick(child<QPushButton>(w, "cmdVessitTest"), Qt::LeftButton);
        QVERIFY(child<QPlainTextEdit>(w, "Text1")->isVisible());
        QVERIFY(!child<QFrame>(w, "Frame1")->isVisible());
        QVERIFY(w.isVisible());
    }

    void kestruneHasStart() {
        ws->BoardName = "Kestrune";
        ProgrammingWindow w(*ws, *FindBoard("Kestrune"));
        w.show();
        QCOMPARE(child<QPushButton>(w, "Command5")->text(), QString("&Start"));
        QVERIFY(child<QPlainTextEdit>(w, "StatusBox")->toPlainText().endsWith("Ready. Click Connect to establish link."));
    }

    void qtPortPassesEveryByteValue() {
        PtyPair pty;
        QVERIFY(pty.ok());
        std::vector<std::string> devices(5);
        devices[2] = pty.slavePath;
        QtSerialPort port(devices);
        QCOMPARE(port.deviceFor(2), QString::fromStdString(pty.slavePath));
        QVERIFY(port.open(2, "19200,N,8,1"));
        Bytes all;
        for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
        QVERIFY(port.write(all));
        QCOMPARE(pty.receive(all.size(), 1000), all);
        pty.send(all);
        Bytes got;
        for (int spins = 0; got.size() < all.size() && spins < 5000; ++spins) {
            port.waitForData(20);
            auto part = port.read(1);
            got.insert(got.end(), part.begin(), part.end());
        }
        QCOMPARE(got, all);
        port.setDtr(true);
        port.setDtr(false);
        QVERIFY(port.isOpen());
        pty.send({7, 8});
        QVERIFY(port.waitForData(500));
        port.flushInput();
        QCOMPARE(port.bytesWaiting(), 0);
        port.close();
        QVERIFY(!port.open(2, "19200,Q,8,1"));
        QVERIFY(!port.isOpen());
    }

    // The whole road through the window's buttons: Connect, then Program, on
    // the QSerialPort layer against the simulated board.
    void connectAndProgramThroughTheWindow() {
        PtyPair pty;
        QVERIFY(pty.ok());
        ws->BoardName = "Dovrin-1";
        ws->CommPort = 1;
        ws->CommPortDevices = {"", "/nonexistent/tty", pty.slavePath, "/nonexistent/tty", "/nonexistent/tty"};
        std::vector<std::pair<int, int>> words;
        for (int i = 0; i < 23; ++i) words.push_back({i, 0x3000 + i});
        Bytes stream = MakeBoardStream(words);
        ws->LastAssembly.boardStream = stream;

        QtSerialPort real(ws->CommPortDevices);
        SteadyTickClock clock;
        WatchedPort port(real, clock);
        SimBoard board(pty, {.identification = {1, 2, 10}});
        bool holding = false;
        port.afterOpeningFlush = [&] {
            if (holding) board.releaseReset();
            holding = false;
        };
        ProgrammingWindow w(*ws, *FindBoard("Dovrin-1"), nullptr, &port, &clock);
        w.show();
        holding = true;
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QCOMPARE(child<QPlainTextEdit>(w, "StatusBox")->toPlainText(),
                 QString("Connected to Dovrin-1\nFirmware Version 2.10\n\nBootload request received.\n"
                         "CLICK THE PROGRAM BUTTON.\n"));
        QCOMPARE(ws->CommPort, 2);
        QTest::mouseClick(child<QPushButton>(w, "Command6"), Qt::LeftButton);
        QCOMPARE(child<QPlainTextEdit>(w, "StatusBox")->toPlainText(),
                 QString("Programming completed.\n\nReset the Dovrin device to run the program."));
        QVERIFY(!child<QProgressBar>(w, "ProgressBarVessit")->isVisible());
        Bytes expected = {'A'};
        expected.insert(expected.end(), stream.begin(), stream.end());
        QCOMPARE(board.receivedAtLeast(expected.size()), expected);
        QVERIFY(child<QPushButton>(w, "Command1")->isEnabled());
    }

    // While Connect waits for a silent board the window keeps handling its
    // events, but it takes no click and does not close.
    void waitKeepsTheWindowAliveButLocked() {
        PtyPair pty;
        ws->BoardName = "Kestrune";
        ws->CommPortDevices = {"", pty.slavePath, "", "", ""};
        ws->CommPort = 1;
        QtSerialPort port(ws->CommPortDevices);
        SteppingClock clock(0, 100);
        SimBoard board(pty, {.ready = std::nullopt});
        ProgrammingWindow w(*ws, *FindBoard("Kestrune"), nullptr, &port, &clock);
        w.show();
        bool timerRan = false, locked = false, stayed = false;
        QTimer::singleShot(30, &w, [&] {
            timerRan = true;
            locked = !child<QPushButton>(w, "Command1")->isEnabled() &&
                     !child<QPushButton>(w, "Cancel")->isEnabled() && !child<QScrollBar>(w, "VScroll1")->isEnabled();
            QTest::keyClick(&w, Qt::Key_Escape);
            w.close();
            stayed = w.isVisible();
        });
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QVERIFY(timerRan);
        QVERIFY(locked);
        QVERIFY(stayed);
        QCOMPARE(child<QPlainTextEdit>(w, "StatusBox")->toPlainText(),
                 QString("Timeout occured.\n\nClick Connect to establish link."));
        QVERIFY(child<QPushButton>(w, "Command1")->isEnabled());
    }
};

TRELL_GUI_TEST_MAIN(ProgrammingWindowTest)
#include "programming_window_test.moc"
