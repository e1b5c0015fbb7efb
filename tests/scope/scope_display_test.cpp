// The Scope's display state: graticule, trace points, the buttons' limits,
// cursors and their readings, the data window, and the layout.
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include "tools/scope/scope_layout.h"
#include "tools/scope/scope_model.h"
#include "tools/scope/scope_text.h"

using namespace trell::scope;
using namespace trell::testing;

namespace {

// A model with a plot of 601 x 301 pixels (plot_right 600, plot_bottom 300)
// and `count` samples at `rate` drawn once.
struct Shown {
    // Declared before the model so that the folder exists when the constructor builds the settings
    // path, and is destroyed after the model.
    TempFolder folder;
    ScopeModel m;
    // The order matters: formLoad sets the plot size that scaleTraces divides by, and the count,
    // rate and samples must be in place before the scaling and the drawing that the buttons,
    // cursors and data window rely on.
    Shown(int count = 500, int rate = 1000) {
        m.settingsPath = folder.file("save_params.txt");
        m.formLoad(601, 301);
        m.num_samples = count;
        m.samp_rate = rate;
        // The samples are written straight into the store here, so the channel has to be marked as
        // holding data by hand.
        m.chan_empty[1] = false;
        // A sawtooth of ten samples from 0 V to 4.5 V: index 1 holds 0.5 V and index 6 holds 3 V,
        // the values the trace tests work from.
        for (int i = 0; i < count; ++i) m.sample_data[1][i] = (i % 10) * 0.5;
        m.scaleTraces();
        m.traceDrawn();
    }
};

// Six divisions each way leave five inner lines per direction, and each line carries 37 dots (36
// gaps plus the end dot): 5 x 37 = 185 for the rows, which come first, and 185 for the columns.
TEST(ScopeDisplay, GraticuleHas370DotsOnTheInnerLines) {
    Shown s;
    const auto dots = s.m.graticule();
    ASSERT_EQ(dots.size(), 370u);
    EXPECT_DOUBLE_EQ(dots[0].x, 0);
    EXPECT_DOUBLE_EQ(dots[0].y, 50);
    EXPECT_DOUBLE_EQ(dots[36].x, 600);  // the row's end dot at plot_right
    EXPECT_DOUBLE_EQ(dots[185].x, 100);  // first inner vertical line
    EXPECT_DOUBLE_EQ(dots[185 + 36].y, 300);
    for (const Point& p : dots) {
        EXPECT_GE(p.x, 0);
        EXPECT_LE(p.x, 600);
    }
}

// Six divisions of 0.01 s at 1000 per second make 60 samples, so each takes 600 / 60 = 10 pixels.
// Point k shows the sample at data_ptr + k + 1, and the last point lies at 590, one step short of
// the right edge.
TEST(ScopeDisplay, TraceAtTenMillisecondsPerDivisionAndAThousandPerSecond) {
    Shown s;
    auto pts = s.m.tracePoints(1);
    ASSERT_EQ(pts.size(), 60u);
    EXPECT_DOUBLE_EQ(s.m.px_per_sample, 600.0 / 60);
    EXPECT_DOUBLE_EQ(pts[0].x, 0);
    EXPECT_DOUBLE_EQ(pts[59].x, 590);
    // Point 1 is index 1 (data_ptr 0): 0.5 V at 2 V/div, 50 rows per division.
    EXPECT_DOUBLE_EQ(pts[0].y, 150 - 25.0 / 2 * 1);
    // A sample of 1 V lies px_per_vdiv / 2 rows above the middle row.
    s.m.sample_data[1][2] = 1;
    EXPECT_DOUBLE_EQ(s.m.tracePoints(1)[1].y, 150 - 25);
    s.m.data_ptr = 5;
    // Moving data_ptr to 5 changes which samples are shown, not where they are placed: the first
    // point keeps x = 0 and takes its height from index 6, 75 rows above the middle.
    EXPECT_DOUBLE_EQ(s.m.tracePoints(1)[0].y, 150 - 25.0 * 3);  // index 6 holds 3 V
}

// The store has 20001 places, and the first point uses the index after data_ptr. From 19990 the
// indices 19991 to 20000 remain, which gives 10 points; from 20000 none remains, and the result is
// empty rather than a read past the end.
TEST(ScopeDisplay, TheTraceStopsAtTheEndOfTheStore) {
    Shown s(20001, 10000);
    s.m.time_base[1] = 100;  // six million points across the screen
    auto pts = s.m.tracePoints(1);
    EXPECT_EQ(pts.size(), 20000u);  // indices 1 to 20000
    s.m.data_ptr = 19990;
    EXPECT_EQ(s.m.tracePoints(1).size(), 10u);
    s.m.data_ptr = 20000;
    EXPECT_TRUE(s.m.tracePoints(1).empty());
}

// A button at the end of its range leaves the value alone, yet timeBaseUp still asks for a full
// redraw. Steps go from one listed value to the next, such as 0.0002 to 0.0005, so a value outside
// the list has no neighbour to move to.
TEST(ScopeDisplay, TimeBaseAndVoltsPerDivisionStopAtTheirEnds) {
    Shown s;
    s.m.time_base[1] = 100;
    EXPECT_EQ(s.m.timeBaseUp(), Redraw::Full);
    EXPECT_EQ(s.m.time_base[1], 100);
    s.m.time_base[1] = 0.0002;
    s.m.timeBaseDown();
    EXPECT_EQ(s.m.time_base[1], 0.0002);
    s.m.timeBaseUp();
    EXPECT_EQ(s.m.time_base[1], 0.0005);
    s.m.time_base[1] = 0.03;  // not a step: stays
    s.m.timeBaseUp();
    EXPECT_EQ(s.m.time_base[1], 0.03);
    s.m.volts_div[1] = 5;
    s.m.voltsDivUp();
    EXPECT_EQ(s.m.volts_div[1], 5);
    s.m.volts_div[1] = 1;
    s.m.voltsDivDown();
    EXPECT_EQ(s.m.volts_div[1], 1);
}

// With no data and nothing drawn, each button must return Redraw::None and leave no cursor or
// tracking flag set, and the scales keep their initial 0.01 s and 2 V per division.
TEST(ScopeDisplay, NothingHappensBeforeData) {
    TempFolder folder;
    ScopeModel m;
    m.settingsPath = folder.file("save_params.txt");
    m.formLoad(601, 301);
    std::vector<Line> erased;
    EXPECT_EQ(m.timeBaseUp(), Redraw::None);
    EXPECT_EQ(m.timeBaseDown(), Redraw::None);
    EXPECT_EQ(m.voltsDivUp(), Redraw::None);
    EXPECT_EQ(m.vectorClicked(false), Redraw::None);
    EXPECT_EQ(m.voltCursorsOff(erased), Redraw::None);
    EXPECT_EQ(m.timeCursorsOff(erased), Redraw::None);
    m.vert1Clicked();
    m.horiz1Clicked();
    m.verticalClicked();
    EXPECT_EQ(m.shiftLeft(), Redraw::None);
    EXPECT_EQ(m.shiftRight(), Redraw::None);
    EXPECT_EQ(m.plotMouseMove(10, 10, erased), Redraw::None);
    EXPECT_FALSE(m.vcur1_on || m.hcur1_on || m.pos_tracking);
    EXPECT_EQ(m.time_base[1], 0.01);
    EXPECT_EQ(m.volts_div[1], 2);
    // Left without values on purpose: the span is refused, so neither is read afterwards.
    double a, b;
    EXPECT_FALSE(m.dataWindowSpan(a, b));
    EXPECT_EQ(m.samplesPerScreen(), 0);
}

// A voltage reading is the distance from the middle row in divisions times the volts per division:
// (150 - 0) / 50 x 2 = 6 V. A time reading is the share of the plot width times six time bases.
// Neither includes the trace's offset or the shift into the data.
TEST(ScopeDisplay, CursorReadingsAtTheMiddleAndTheEdges) {
    Shown s;
    s.m.vert_pos = 40;
    s.m.data_ptr = 7;
    std::vector<Line> erased;
    s.m.vert1Clicked();
    // A cursor move needs no clearing of the plot, because the caller receives the old line in the
    // list and paints it over.
    EXPECT_EQ(s.m.plotMouseMove(0, 150, erased), Redraw::NoClear);
    EXPECT_EQ(s.m.vcur1_volts, 0);  // middle row, whatever vert_pos
    s.m.plotMouseMove(0, 0, erased);
    EXPECT_DOUBLE_EQ(s.m.vcur1_volts, 6);  // top row: 3 x 2 V
    ASSERT_EQ(erased.size(), 2u);
    EXPECT_EQ(erased[1].y1, 150);  // the line left behind is drawn black
    s.m.plotMouseMove(0, 300, erased);
    EXPECT_DOUBLE_EQ(s.m.vcur1_volts, -6);

    s.m.horiz1Clicked();
    // Only one cursor follows the mouse at a time, so choosing a horizontal one releases the
    // vertical one.
    EXPECT_FALSE(s.m.vcur1_moving);
    s.m.plotMouseMove(0, 10, erased);
    EXPECT_EQ(s.m.hcur1_time, 0);  // left edge, whatever data_ptr
    s.m.plotMouseMove(600, 10, erased);
    s.m.cutReadings();
    EXPECT_DOUBLE_EQ(s.m.hcur1_time, 0.06);  // 6 x the time base, not cut to 0.05999
    EXPECT_EQ(s.m.plotClick(), Redraw::None);
    EXPECT_FALSE(s.m.hcur1_moving);
    s.m.plotMouseMove(300, 10, erased);
    EXPECT_DOUBLE_EQ(s.m.hcur1_time, 0.06);  // fixed after the click
}

// Cutting goes towards minus infinity, not towards zero: -0.0004 becomes -0.001 and 1.2349 becomes
// 1.234. Volts keep three decimals and times five, so 0.000019 shows as 0.00001.
TEST(ScopeDisplay, ReadoutsCutDownAndShowTheRegionalSign) {
    Shown s;
    s.m.vcur1_volts = -0.0004;
    s.m.vcur2_volts = 1.2349;
    s.m.hcur1_time = 0.000019;
    auto r = s.m.readouts(',');
    // Called after readouts, which has already cut the numbers in its texts by itself; this call
    // is what changes the stored readings.
    s.m.cutReadings();
    EXPECT_EQ(r[0].text, "Time Base:  0,01");
    EXPECT_EQ(r[0].unit, "s/Div");
    EXPECT_EQ(r[1].text, "Vertical:  2");
    EXPECT_EQ(r[2].text, "Vert 1 :  -0,001");
    EXPECT_EQ(r[3].text, "Vert 2 :  1,234");
    EXPECT_EQ(r[4].text, "Diff :  1,235");
    EXPECT_EQ(r[5].text, "Horiz 1 :  0,00001");
    EXPECT_EQ(r[7].text, "Diff :  0,00001");
    EXPECT_EQ(s.m.vcur1_volts, -0.001);
}

TEST(ScopeDisplay, ClearButtonsResetTheirGroupOnly) {
    Shown s;
    s.m.vcur1_volts = 1;
    s.m.hcur1_time = 0.01;
    s.m.hcur1_on = true;
    std::vector<Line> erased;
    EXPECT_EQ(s.m.timeCursorsOff(erased), Redraw::NoClear);
    EXPECT_EQ(s.m.hcur1_time, 0);
    EXPECT_FALSE(s.m.hcur1_on);
    EXPECT_EQ(s.m.vcur1_volts, 1);
    // Both time cursors are handed back for painting over, although just the first was on.
    EXPECT_EQ(erased.size(), 2u);
}

// Rows count downwards, so a click at row 200 gives 200 - 150 = 50 and moves the trace down.
// Unlike a click that fixes a cursor, this one moves the whole trace and therefore asks for a full
// redraw.
TEST(ScopeDisplay, VerticalPositionFollowsTheClick) {
    Shown s;
    std::vector<Line> erased;
    s.m.verticalClicked();
    EXPECT_TRUE(s.m.pos_tracking);
    s.m.plotMouseMove(10, 200, erased);
    EXPECT_EQ(s.m.pos_line_y, 200);
    EXPECT_EQ(s.m.plotClick(), Redraw::Full);
    EXPECT_EQ(s.m.vert_pos, 50);
    EXPECT_DOUBLE_EQ(s.m.tracePoints(1)[0].y, 200 - 12.5);  // 0 V now at row 200
}

// shiftLeft raises data_ptr and shiftRight lowers it, both held between 0 and the sample count
// less one screen.
TEST(ScopeDisplay, ShiftLimits) {
    Shown s(500);
    EXPECT_EQ(s.m.shiftLeft(), Redraw::Full);
    EXPECT_EQ(s.m.data_ptr, 1);
    s.m.horiz_shift_text = "1000";
    s.m.shiftLeft();
    EXPECT_EQ(s.m.data_ptr, 440);  // 500 samples, 60 on the screen
    s.m.shiftRight();
    EXPECT_EQ(s.m.data_ptr, 0);
    s.m.shiftRight();
    EXPECT_EQ(s.m.data_ptr, 0);
    // The box gets back a usable text: an empty one becomes 1, and 75 is brought down to the 60
    // samples of one screen.
    EXPECT_EQ(s.m.shiftTextChanged(""), "1");
    EXPECT_EQ(s.m.shiftTextChanged("75"), "60");
    EXPECT_EQ(s.m.shiftTextChanged("-2"), "60");
    EXPECT_EQ(s.m.shiftTextChanged("30"), "30");

    // The upper limit would be 40 - 60 = -20 here, so data_ptr has to stay at 0 instead of turning
    // negative.
    Shown few(40);  // all fit on the screen
    few.m.shiftLeft();
    EXPECT_EQ(few.m.data_ptr, 0);
}

// The span is given as fractions of all samples: 300 / 600 = 0.5 at the start, and 60 more samples
// end it at 0.6. The sample under the pointer is data_ptr plus x divided by the pixels per sample.
TEST(ScopeDisplay, DataWindowSpanAndSampleUnderThePointer) {
    Shown s(600);
    s.m.data_ptr = 300;
    double a = 0, b = 0;
    ASSERT_TRUE(s.m.dataWindowSpan(a, b));
    EXPECT_DOUBLE_EQ(a, 0.5);
    EXPECT_DOUBLE_EQ(b, 0.6);
    std::vector<Line> erased;
    s.m.plotMouseMove(25, 0, erased);
    EXPECT_EQ(s.m.mouse_sample, 302);  // 2.5 rounds to even
    // A plot too small to hold a pixel per sample divides by nothing.
    TempFolder folder;
    ScopeModel tiny;
    tiny.settingsPath = folder.file("p.txt");
    // One pixel gives plot_right 0, so the pixels per sample are 0 as well. The readers of that
    // scale must answer 0 or false instead of dividing by it.
    tiny.formLoad(1, 1);
    tiny.num_samples = 5;
    tiny.samp_rate = 1000;
    tiny.chan_empty[1] = false;
    tiny.scaleTraces();
    tiny.traceDrawn();
    EXPECT_EQ(tiny.px_per_sample, 0);
    EXPECT_EQ(tiny.samplesPerScreen(), 0);
    tiny.plotMouseMove(3, 0, erased);
    EXPECT_EQ(tiny.mouse_sample, 0);
    EXPECT_FALSE(tiny.dataWindowSpan(a, b));
    EXPECT_EQ(tiny.shiftLeft(), Redraw::Full);
}

// The panel takes 70 percent of a 1280 wide window but 60 percent of a 1024 wide one, so the
// proportions depend on the size. The plot is placed in shares of the panel: 0.1 x 896 = 89.6 from
// the left and 0.75 x 840 = 630 high.
TEST(ScopeLayout, AreasFollowTheWindowSize) {
    const ScopeLayout l = LayoutScope(1280, 1000);
    EXPECT_DOUBLE_EQ(l.panel.left, 12.8);
    EXPECT_DOUBLE_EQ(l.panel.top, 10);
    EXPECT_DOUBLE_EQ(l.panel.width, 896);
    EXPECT_DOUBLE_EQ(l.panel.height, 840);
    EXPECT_DOUBLE_EQ(l.column.left, 12.8 + 896 + 2);
    EXPECT_DOUBLE_EQ(l.plot.left, 89.6);
    EXPECT_DOUBLE_EQ(l.plot.top, 42);
    EXPECT_DOUBLE_EQ(l.plot.width, 716.8);
    EXPECT_DOUBLE_EQ(l.plot.height, 630);
    EXPECT_DOUBLE_EQ(l.dataBar.top, 850);
    EXPECT_DOUBLE_EQ(l.dataBar.height, 80);
    EXPECT_DOUBLE_EQ(l.shiftLeft.left, 0.85 * 896);
    const ScopeLayout small = LayoutScope(1024, 768);
    EXPECT_DOUBLE_EQ(small.panel.width, 614.4);
    EXPECT_DOUBLE_EQ(small.panel.height, 768 - 160 - 7.68);
    EXPECT_DOUBLE_EQ(small.column.width, 0.132 * 1024);
    EXPECT_DOUBLE_EQ(LayoutScope(800, 600).column.height, 0.8757 * 600);
    EXPECT_DOUBLE_EQ(LayoutScope(640, 480).column.width, 0.21 * 640);
    EXPECT_DOUBLE_EQ(LayoutScope(100, 100).panel.height, 0);  // never negative
}

// PrintNumber and FileNumber put a space where a minus sign would stand and another after the
// number; GeneralNumber adds neither.
TEST(ScopeText, NumbersAsTheScopeWritesThem) {
    EXPECT_EQ(GeneralNumber(0.01), "0.01");
    EXPECT_EQ(GeneralNumber(2), "2");
    EXPECT_EQ(GeneralNumber(-1.235), "-1.235");
    // Default stream formatting would give 1e-05 here; the scope writes small numbers out in full.
    EXPECT_EQ(GeneralNumber(0.00001), "0.00001");
    EXPECT_EQ(GeneralNumber(1.5, ','), "1,5");
    EXPECT_EQ(PrintNumber(500), " 500 ");
    EXPECT_EQ(PrintNumber(-3), "-3 ");
    EXPECT_EQ(FileNumber(500), " 500 ");
    EXPECT_EQ(FileNumber(-1.25), "-1.25 ");
    EXPECT_EQ(FileNumber(4.98046875), " 4.98046875 ");
    EXPECT_EQ(FileNumber(0.1), " 0.1 ");
    // Commas and line ends both separate items, and blanks around an item are dropped. An empty
    // line still counts as an item, so those after it keep their places.
    EXPECT_EQ(ReadItems(" a , b\r\nc\r\n\r\nd"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
    EXPECT_FALSE(ItemNumber("1,5"));
    EXPECT_FALSE(ItemNumber(""));
    EXPECT_EQ(*ItemNumber("-2.5"), -2.5);
}

}  // namespace

namespace {

// Reading the screen changes nothing: the trace and the readouts come from a
// model seen as const, and the cursor readings stay uncut until the panel
// shows them.
TEST(ScopeDisplay, ReadingTheScreenLeavesTheModelAsItWas) {
    Shown s;
    s.m.time_base[1] = 0.02;
    s.m.hcur1_time = 0.000019;
    const ScopeModel& view = s.m;
    // The count follows the new time base at once, 6 x 0.02 x 1000 = 120, while the stored scale
    // stays at 10 pixels instead of 5 until the next drawing.
    EXPECT_EQ(view.tracePoints(1).size(), 120u);
    EXPECT_EQ(view.readouts('.')[5].text, "Horiz 1 :  0.00001");
    EXPECT_DOUBLE_EQ(s.m.px_per_sample, 600.0 / 60);  // the scale of the last drawing
    EXPECT_DOUBLE_EQ(s.m.hcur1_time, 0.000019);
}

}  // namespace
