// Compile && Check in the main window on a board program that fills a
// 16F877: from the button to both panes painted again, the programming
// window opened (and closed at once) on the way. Prints the figures; the
// compile must succeed every time and leave the listing whole.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "gui_support.h"
#include "gui_test_main.h"
#include "support/board_program.h"

using namespace trell;
using namespace trell::testing;

class CompileWindowBenchmark : public QObject {
    Q_OBJECT
private slots:
    void compileABoardProgram();
};

void CompileWindowBenchmark::compileABoardProgram() {
    QTemporaryDir programDir;
    const QString file = programDir.path() + "/board.bsc";
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        for (const std::string& l : BoardProgramLines()) out.write((l + "\r\n").c_str());
    }
    StartedWindow s({file});
    // The run-time routines beside the program, as the build installs them.
    QDir().mkpath(s.dir.path() + "/runtime");
    for (const QString& name : QDir(QStringLiteral(TRELL_BINARY_DIR) + "/runtime").entryList({"*.asm"}))
        QFile::copy(QStringLiteral(TRELL_BINARY_DIR) + "/runtime/" + name, s.dir.path() + "/runtime/" + name);
    gui::MainWindow* w = s.window.get();
    w->resize(1280, 900);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(s.ws.AsmRowCount > 5000);
    w->chooseBoard("Dovrin-1");

    auto* basic = w->findChild<QListView*>("lstBasic");
    auto* listing = w->findChild<QListView*>("lstAssembler");
    PaintCounter basicPaints, listingPaints;
    basic->viewport()->installEventFilter(&basicPaints);
    listing->viewport()->installEventFilter(&listingPaints);

    // The programming window is modal: it is closed as soon as it shows.
    int windowsClosed = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            ++windowsClosed;
        }
    });
    closer.start(0);

    constexpr int kRuns = 9;
    std::vector<qint64> times;
    int words = 0;
    for (int run = 0; run < kRuns; ++run) {
        QCoreApplication::processEvents();
        basicPaints.paints = listingPaints.paints = 0;
        QElapsedTimer clock;
        clock.start();
        w->cmdCompile_Click();
        while ((basicPaints.paints == 0 || listingPaints.paints == 0) && clock.elapsed() < 5000)
            QCoreApplication::processEvents();
        times.push_back(clock.nsecsElapsed());
        QVERIFY(basicPaints.paints > 0 && listingPaints.paints > 0);
        QCOMPARE(QString::fromStdString(s.ws.StatusRows.size() > 4 ? s.ws.StatusRows[4] : ""),
                 QString(">>>> Compiling was successful !"));
        words = static_cast<int>(s.ws.LastAssembly.words.size());
    }
    closer.stop();
    QCOMPARE(windowsClosed, kRuns);
    QVERIFY(words > 7800);

    std::sort(times.begin(), times.end());
    qInfo("Compile && Check of a %d-line board program (%d rows, %d words), panes painted: median %.1f ms, "
          "fastest %.1f ms, slowest %.1f ms",
          s.ws.LineCount, s.ws.AsmRowCount, words, times[times.size() / 2] / 1e6, times.front() / 1e6,
          times.back() / 1e6);
}

TRELL_GUI_TEST_MAIN(CompileWindowBenchmark)
#include "compile_window_benchmark.moc"
