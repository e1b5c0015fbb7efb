// Appending one statement to a program whose listing holds about 9,000 rows
// redraws both panes, memory-map chain included: prints the time from the
// statement's OK to both panes painted on screen (a frame is about 16 ms)
// and checks that the new line and row are drawn, selected and in view.
#include <QElapsedTimer>
#include <QListView>
#include <QTest>
#include <algorithm>

#include "core/display.h"
#include "gui_support.h"
#include "gui_test_main.h"
#include "support/test_statements.h"

using namespace trell;
using namespace trell::testing;

class PaneRedrawBenchmark : public QObject {
    Q_OBJECT
private slots:
    void appendToALargeProgram();
};

void PaneRedrawBenchmark::appendToALargeProgram() {
    StartedWindow s;
    gui::MainWindow* w = s.window.get();
    w->resize(1280, 900);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    RowsStatement plain{"Test"};

    // 3,000 lines of three rows, entered as a replay does, then drawn once.
    s.ws.BatchMode = true;
    for (int i = 1; i <= 3000; ++i) Enter(s.ws, plain, "movlw  " + std::to_string(i % 256) + "|movwf  x|incf   x, f");
    s.ws.BatchMode = false;
    RefreshBasicList(s.ws);
    RefreshAssemblerList(s.ws);
    QCoreApplication::processEvents();
    QCOMPARE(s.ws.AsmRowCount, 9000);

    auto* basic = w->findChild<QListView*>("lstBasic");
    auto* listing = w->findChild<QListView*>("lstAssembler");
    PaintCounter basicPaints, listingPaints;
    basic->viewport()->installEventFilter(&basicPaints);
    listing->viewport()->installEventFilter(&listingPaints);

    constexpr int kRuns = 30;
    std::vector<qint64> times;
    for (int run = 0; run < kRuns; ++run) {
        basicPaints.paints = listingPaints.paints = 0;
        QElapsedTimer clock;
        clock.start();
        Enter(s.ws, plain, "bsf    x, 1");
        while ((basicPaints.paints == 0 || listingPaints.paints == 0) && clock.elapsed() < 1000)
            QCoreApplication::processEvents();
        times.push_back(clock.nsecsElapsed());
        QVERIFY(basicPaints.paints > 0 && listingPaints.paints > 0);
    }
    QCOMPARE(basic->model()->rowCount(), 3001 + kRuns);
    QCOMPARE(listing->model()->rowCount(), 9001 + kRuns);
    // The new line and its row are selected and in view.
    const QModelIndex lastLine = basic->model()->index(3000 + kRuns, 0);
    const QModelIndex lastRow = listing->model()->index(9000 + kRuns, 0);
    QVERIFY(basic->selectionModel()->isSelected(lastLine));
    QVERIFY(listing->selectionModel()->isSelected(lastRow));
    QVERIFY(basic->viewport()->rect().contains(basic->visualRect(lastLine)));
    QVERIFY(listing->viewport()->rect().contains(listing->visualRect(lastRow)));
    Screenshot(w, "large-program");

    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2] / 1e6;
    qInfo("append to a 9,000-row listing, both panes redrawn and painted: median %.2f ms, fastest %.2f ms, "
          "slowest %.2f ms",
          median, times.front() / 1e6, times.back() / 1e6);
    // The figure is printed, not asserted: a machine's load must not fail a test.
}

TRELL_GUI_TEST_MAIN(PaneRedrawBenchmark)
#include "pane_redraw_benchmark.moc"
