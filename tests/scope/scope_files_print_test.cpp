// The Scope's sample files and its printed page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/temp_folder.h"
#include "tools/scope/scope_model.h"
#include "tools/scope/scope_print.h"

using namespace trell::scope;
using namespace trell::testing;

namespace {

// A model after formLoad with no samples and channel 1 still marked empty. Each one owns a
// separate folder, so a second Fresh can open a file by the first one's path without sharing any
// state with it.
struct Fresh {
    TempFolder folder;
    ScopeModel m;
    Fresh() {
        m.settingsPath = folder.file("save_params.txt");
        m.formLoad(601, 301);
    }
};

// The layout is the mark $1, then count, rate, lowest and highest volts, then one sample per line,
// each line ending in CR LF. A model without data still saves a header of zeros.
TEST(ScopeFiles, SaveWritesTheExactBytes) {
    Fresh s;
    EXPECT_TRUE(s.m.saveSampleFile(s.folder.file("empty.dat")));
    EXPECT_EQ(ReadBytes(s.folder.file("empty.dat")), "$1\r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n");

    s.m.num_samples = 3;
    s.m.samp_rate = 1000;
    s.m.min_volts = -2.5;
    s.m.max_volts = 0.4;
    s.m.sample_data[1][0] = -1.25;
    s.m.sample_data[1][1] = 0;
    s.m.sample_data[1][2] = 4.98046875;
    s.m.sample_data[1][3] = 9;  // past the count: not written
    EXPECT_TRUE(s.m.saveSampleFile(s.folder.file("three.dat")));
    EXPECT_EQ(ReadBytes(s.folder.file("three.dat")),
              "$1\r\n 3 \r\n 1000 \r\n-2.5 \r\n 0.4 \r\n-1.25 \r\n 0 \r\n 4.98046875 \r\n");
}

// The values have no short decimal form, so exact equality holds only if the file carries enough
// digits to restore each double. Filling all 20001 places lets the whole store be compared, not
// just a part.
TEST(ScopeFiles, RoundTripIsLossless) {
    Fresh s;
    s.m.num_samples = 20001;
    s.m.samp_rate = 7;
    s.m.min_volts = 0.1;
    s.m.max_volts = 1.0 / 3;
    for (int i = 0; i < 20001; ++i) s.m.sample_data[1][i] = std::sin(i) * 3.7 + 1e-7 * i;
    const auto saved = s.m.sample_data[1];
    ASSERT_TRUE(s.m.saveSampleFile(s.folder.file("all.dat")));
    Fresh t;
    ASSERT_TRUE(t.m.openSampleFile(s.folder.file("all.dat")));
    EXPECT_EQ(t.m.num_samples, 20001);
    EXPECT_EQ(t.m.samp_rate, 7);
    EXPECT_EQ(t.m.min_volts, 0.1);
    EXPECT_EQ(t.m.max_volts, 1.0 / 3);
    EXPECT_TRUE(t.m.sample_data[1] == saved);
    EXPECT_FALSE(t.m.chan_empty[1]);
}

// Numbers at the ends of the double range are written out in full, up to
// 327 characters: a full store of them still opens, value for value.
TEST(ScopeFiles, WhateverSaveAsWritesOpensToTheSameValues) {
    // These include the largest double in size, the smallest normal one and the smallest above
    // zero; 0.1 stands among them as an ordinary value.
    const double extremes[] = {1e300, -1.7976931348623157e308, 2.2250738585072014e-308, -2.0898134829900442e-309,
                               4.9406564584124654e-324, -1.2345678901234567e-300, 0.1};
    Fresh s;
    s.m.num_samples = kStoreSize;
    s.m.samp_rate = 10000;
    s.m.min_volts = -1e300;
    s.m.max_volts = -2.0898134829900442e-309;
    for (int i = 0; i < kStoreSize; ++i) s.m.sample_data[1][i] = extremes[i % std::size(extremes)];
    const std::string path = s.folder.file("extremes.dat");
    ASSERT_TRUE(s.m.saveSampleFile(path));
    EXPECT_EQ(s.m.comm_status, "Saved " + path + ".");
    // More than 5 MB for 20001 samples means over 260 bytes each on average, which shows that no
    // exponent is used. At about 330 bytes for the longest line, a full store stays near 6.6
    // million bytes, within the 8 MB that opening accepts.
    EXPECT_GT(ReadBytes(path).size(), 5u << 20);
    Fresh t;
    ASSERT_TRUE(t.m.openSampleFile(path)) << t.m.comm_status;
    EXPECT_EQ(t.m.num_samples, kStoreSize);
    EXPECT_EQ(t.m.min_volts, -1e300);
    EXPECT_EQ(t.m.max_volts, -2.0898134829900442e-309);
    EXPECT_TRUE(t.m.sample_data[1] == s.m.sample_data[1]);

    // A count beyond the store (a logger's setting) is saved as the samples the file holds.
    s.m.num_samples = 30000;
    // The written count must be lowered to the store's size along with the samples: a file
    // announcing 30000 would be refused when opened.
    ASSERT_TRUE(s.m.saveSampleFile(path));
    Fresh u;
    ASSERT_TRUE(u.m.openSampleFile(path)) << u.m.comm_status;
    EXPECT_EQ(u.m.num_samples, kStoreSize);
    EXPECT_TRUE(u.m.sample_data[1] == s.m.sample_data[1]);
}

// The count in the header decides how much is read: the 4 and the 5 are ignored. Places past the
// count are not cleared either, so index 3 keeps its 42.
TEST(ScopeFiles, OpenReadsTheAnnouncedCountAndIgnoresTheRest) {
    Fresh s;
    WriteBytes(s.folder.file("five.dat"), "$1\r\n 3 \r\n 500 \r\n 0 \r\n 5 \r\n 1 \r\n 2 \r\n 3 \r\n 4 \r\n 5 \r\n");
    s.m.sample_data[1][3] = 42;
    ASSERT_TRUE(s.m.openSampleFile(s.folder.file("five.dat")));
    EXPECT_EQ(s.m.num_samples, 3);
    EXPECT_EQ(s.m.sample_data[1][2], 3);
    EXPECT_EQ(s.m.sample_data[1][3], 42);
}

// A file has to be checked to its end before the model is touched. In word.dat the first sample is
// good and the second is not; storing values while reading would already have replaced the 0.75.
TEST(ScopeFiles, AFailedOpenChangesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        const char* bytes;  // nullptr: no such file
        const char* status;
    };
    // The settings file begins with $1params, so the first item must equal $1 as a whole, not
    // merely start with it. The rate and count cases step outside both ends of their ranges.
    const Case cases[] = {
        {"params.txt", "$1params\r\n1000\r\n500\r\n0\r\n5\r\n2\r\n 0 \r\n", "is not a sample file."},
        {"short.dat", "$1\r\n 5 \r\n 500 \r\n 0 \r\n 5 \r\n 1 \r\n 2 \r\n 3 \r\n",
         "Not opened: the file ends after 3 of 5 samples."},
        {"rate0.dat", "$1\r\n 2 \r\n 0 \r\n 0 \r\n 5 \r\n 1 \r\n 2 \r\n", "Not opened: Samp/s must be 1 to 32767."},
        {"fast.dat", "$1\r\n 2 \r\n 40000 \r\n 0 \r\n 5 \r\n 1 \r\n 2 \r\n", "Not opened: Samp/s must be 1 to 32767."},
        {"count0.dat", "$1\r\n 0 \r\n 100 \r\n 0 \r\n 5 \r\n", "Not opened: the sample count must be 1 to 20001."},
        {"big.dat", "$1\r\n 30000 \r\n 100 \r\n 0 \r\n 5 \r\n 1 \r\n", "Not opened: the sample count must be 1 to 20001."},
        {"word.dat", "$1\r\n 2 \r\n 100 \r\n 0 \r\n 5 \r\n 1 \r\n x \r\n", "Not opened: sample 2 is not a number."},
        {"missing.dat", nullptr, "cannot be read: it does not exist."},
    };
    for (const Case& c : cases) {
        Fresh s;
        s.m.num_samples = 4;
        s.m.samp_rate = 100;
        s.m.min_volts = -1;
        s.m.max_volts = 1;
        // None of the files holds 0.75, so a sample stored before the failure would show up in the
        // comparison.
        s.m.sample_data[1][0] = 0.75;
        const auto before = s.m.sample_data[1];
        const std::string path = s.folder.file(c.name);
        if (c.bytes) WriteBytes(path, c.bytes);
        EXPECT_FALSE(s.m.openSampleFile(path)) << c.name;
        // Searched for inside the status, because some messages carry the full path before the
        // reason.
        EXPECT_NE(s.m.comm_status.find(c.status), std::string::npos) << s.m.comm_status;
        EXPECT_EQ(s.m.comm_status.rfind("Not opened: ", 0), 0u);
        EXPECT_EQ(s.m.num_samples, 4) << c.name;
        EXPECT_EQ(s.m.samp_rate, 100);
        EXPECT_EQ(s.m.min_volts, -1);
        EXPECT_EQ(s.m.max_volts, 1);
        EXPECT_TRUE(s.m.sample_data[1] == before);
        // The channel must stay empty after a refusal, or the buttons would act on data that was
        // not loaded.
        EXPECT_TRUE(s.m.chan_empty[1]);
    }
}

// Each attempt replaces the status, so an earlier failure does not linger beside a later success.
// The last save also shows that an existing sample file can be saved over.
TEST(ScopeFiles, ASuccessAfterAFailureSaysSoInTheStatus) {
    Fresh s;
    const std::string good = s.folder.file("good.dat");
    WriteBytes(good, "$1\r\n 1 \r\n 10 \r\n 0 \r\n 5 \r\n 1 \r\n");
    EXPECT_FALSE(s.m.openSampleFile(s.folder.file("missing.dat")));
    EXPECT_TRUE(s.m.openSampleFile(good));
    EXPECT_EQ(s.m.comm_status, "Opened " + good + ".");
    EXPECT_FALSE(s.m.saveSampleFile(s.folder.file("no-such-folder/x.dat")));
    EXPECT_TRUE(s.m.saveSampleFile(good));
    EXPECT_EQ(s.m.comm_status, "Saved " + good + ".");
}

TEST(ScopeFiles, AFailedSaveSaysWhyAndKeepsTheOldFile) {
    Fresh s;
    EXPECT_FALSE(s.m.saveSampleFile(s.folder.file("no-such-folder/x.dat")));
    EXPECT_EQ(s.m.comm_status.rfind("Not saved: ", 0), 0u);
    // A failed save must leave nothing half written behind: the folder is empty or holds the
    // settings file alone.
    EXPECT_TRUE(s.folder.names().empty() || s.folder.names() == std::vector<std::string>{"save_params.txt"});
}

// Only what follows the last dot of the file name is replaced, so my.prog.bsc keeps its inner dot.
// A dot in a folder name, as in u.x, is no extension, and .dat is then appended.
TEST(ScopeFiles, SaveAsProposesTheProgramNameWithDat) {
    EXPECT_EQ(ScopeModel::ProposedSampleFileName("Noname.bsc"), "Noname.dat");
    EXPECT_EQ(ScopeModel::ProposedSampleFileName("/home/u/my.prog.bsc"), "/home/u/my.prog.dat");
    EXPECT_EQ(ScopeModel::ProposedSampleFileName("/home/u.x/prog"), "/home/u.x/prog.dat");
}

// --- print ------------------------------------------------------------------------------

using Kind = PrintOp::Kind;
// Keeps the order of the page, which the tests need when they pick lines by index: frame first,
// then cursors or trace, then the marker.
std::vector<PrintOp> OfKind(const PrintPage& p, Kind k) {
    std::vector<PrintOp> out;
    std::copy_if(p.ops.begin(), p.ops.end(), std::back_inserter(out), [k](const PrintOp& o) { return o.kind == k; });
    return out;
}
// Compares positions exactly, which works because the expected text positions are whole numbers.
// The result points into the page's own list, so it is valid only while that page exists, and it
// is null when no text starts there.
const PrintOp* TextAt(const PrintPage& p, double x, double y) {
    for (const PrintOp& o : p.ops)
        if (o.kind == Kind::Text && o.x1 == x && o.y1 == y) return &o;
    return nullptr;
}

// All positions are in twips, 1440 to the inch. The plot runs from 10 to 90 percent of the width
// (1224 to 11016) and from 10 to 60 percent of the height (1584 to 9504). A division is therefore
// 9792 / 6 = 1632 wide and 7920 / 6 = 1320 high.
TEST(ScopePrint, EmptyLetterPageHasFrameGraticuleTextsAndMarker) {
    Fresh s;
    const PrintPage p = PrintScope(s.m, 12240, 15840);
    ASSERT_GE(p.ops.size(), 5u);
    EXPECT_EQ(p.ops[0].kind, Kind::LineWidth);
    EXPECT_EQ(p.ops[0].width, 2);
    const PrintOp& top = p.ops[1];
    // The frame lies one twip outside the plot on each side, hence 1223 and 11017 rather than 1224
    // and 11016.
    EXPECT_EQ(top.x1, 1223);
    EXPECT_EQ(top.y1, 1583);
    EXPECT_EQ(top.x2, 11017);
    EXPECT_EQ(p.ops[2].y2, 9505);
    EXPECT_EQ(p.ops[5].width, 3);
    const auto dots = OfKind(p, Kind::Dot);
    ASSERT_EQ(dots.size(), 370u);
    EXPECT_DOUBLE_EQ(dots[0].x1, 1224);
    EXPECT_DOUBLE_EQ(dots[0].y1, 1584 + 1320);
    // The same 36 gaps per line as on the screen: 9792 / 36 = 272 across and 7920 / 36 = 220 down.
    EXPECT_DOUBLE_EQ(dots[1].x1 - dots[0].x1, 272);
    EXPECT_DOUBLE_EQ(dots[36].x1, 11016);
    EXPECT_DOUBLE_EQ(dots[185].x1, 1224 + 1632);
    EXPECT_DOUBLE_EQ(dots[186].y1 - dots[185].y1, 220);
    ASSERT_TRUE(TextAt(p, 1224, 1284));
    EXPECT_EQ(TextAt(p, 1224, 1284)->text, "Time Base:  0.01");
    EXPECT_EQ(TextAt(p, 6120, 1284)->text, "Vertical:  2");
    // The cursor texts start 50 below the plot and follow 250 apart, at 9554, 9804 and 10054, with
    // the unit 2200 to the right of its text.
    EXPECT_EQ(TextAt(p, 1224, 9554)->text, "Vert 1 :  0");
    EXPECT_EQ(TextAt(p, 1224, 10054)->text, "Diff :  0");
    EXPECT_EQ(TextAt(p, 6120 + 2200, 10054)->text, "s");
    EXPECT_EQ(TextAt(p, 11016 + 100, 5544 - 100)->text, "1");
    const auto lines = OfKind(p, Kind::Line);
    ASSERT_EQ(lines.size(), 4u + 3u);  // frame and marker, no trace
    // The marker starts at the right edge on the zero row, halfway between 1584 and 9504.
    EXPECT_EQ(lines[4].x1, 11016);
    EXPECT_EQ(lines[4].y1, 5544);
    EXPECT_EQ(lines[4].x2, 11116);
}

// One screen of 60 samples over 9792 twips gives the spacing of 163.2. The 60 points need 59
// joining lines, and the first point is set as a dot before them.
TEST(ScopePrint, TracePointsAre163Point2TwipsApart) {
    Fresh s;
    s.m.num_samples = 100;
    s.m.samp_rate = 1000;
    s.m.chan_empty[1] = false;
    for (int i = 0; i < 100; ++i) s.m.sample_data[1][i] = 1;
    s.m.sample_data[1][1] = 4;  // one division above the top edge at 1 V/div
    s.m.volts_div[1] = 1;
    const PrintPage p = ScopePrintPage(s.m, 12240, 15840);
    auto lines = OfKind(p, Kind::Line);
    // frame 4, trace 59, marker 3
    ASSERT_EQ(lines.size(), 4u + 59u + 3u);
    EXPECT_NEAR(lines[4].x2 - lines[4].x1, 163.2, 1e-9);
    EXPECT_NEAR(lines[4 + 58].x2, 1224 + 59 * 163.2, 1e-6);
    // Four divisions above the middle row is one above the plot's top edge, and the trace is
    // printed there without being cut off at the frame.
    EXPECT_DOUBLE_EQ(lines[4].y1, 5544 - 1320 * 4);  // point 1, index 1: 4 V
    EXPECT_DOUBLE_EQ(lines[4].y1, 1584 - 1320);
    EXPECT_DOUBLE_EQ(OfKind(p, Kind::Dot).back().y1, lines[4].y1);  // the first point is one dot

    s.m.vector = false;
    const PrintPage dots = ScopePrintPage(s.m, 12240, 15840);
    // Without vectors the first point is still one dot, and each of the other 59 takes four dots
    // in place of a line.
    EXPECT_EQ(OfKind(dots, Kind::Dot).size(), 370u + 1 + 59 * 4);

    s.m.samp_rate = 500;
    s.m.time_base[1] = 0.0002;  // 0.6 samples across the screen
    // 6 x 0.0002 x 500 = 0.6 samples still leaves the first point, so one dot joins the 370 of the
    // graticule.
    EXPECT_EQ(OfKind(ScopePrintPage(s.m, 12240, 15840), Kind::Dot).size(), 371u);
}

// Cursor positions are kept in screen pixels and scaled to the page: 7920 / 300 = 26.4 twips per
// row, and column 150 of 600 lies a quarter of the way across, 2448 from the left.
TEST(ScopePrint, CursorsReadingsAndTheEndOfTheStore) {
    Fresh s;
    s.m.vcur1_on = true;
    s.m.vcur1_y = 0;
    s.m.vcur2_on = true;
    s.m.vcur2_y = 300;
    s.m.hcur1_on = true;
    s.m.hcur1_x = 150;
    s.m.vcur1_volts = -1.2345;
    s.m.vcur2_volts = 1.2349;
    PrintPage p = PrintScope(s.m, 12240, 15840);
    auto lines = OfKind(p, Kind::Line);
    EXPECT_EQ(lines[4].y1, 1584);  // top row at T
    EXPECT_EQ(lines[5].y1, 9504);  // bottom row at B
    EXPECT_EQ(lines[6].x1, 1224 + 2448);
    EXPECT_EQ(TextAt(p, 1224, 9554)->text, "Vert 1 :  -1.235");
    EXPECT_EQ(TextAt(p, 1224, 9804)->text, "Vert 2 :  1.234");
    EXPECT_EQ(TextAt(p, 1224, 10054)->text, "Diff :  2.469");
    // PrintScope leaves the cut readings in the model, so the values it holds afterwards match the
    // printed ones.
    EXPECT_EQ(s.m.vcur1_volts, -1.235);  // stored back

    // 100 s/div at 10,000 per second reaches far past the store: the trace ends at its last index.
    Fresh big;
    big.m.num_samples = 20001;
    big.m.samp_rate = 10000;
    big.m.time_base[1] = 100;
    big.m.chan_empty[1] = false;
    big.m.data_ptr = 19000;
    const PrintPage far = ScopePrintPage(big.m, 12240, 15840);
    // From 19000 the indices 19001 to 20000 are left: 1000 points, joined by 999 lines.
    EXPECT_EQ(OfKind(far, Kind::Line).size(), 4u + 999u + 3u);
}

// The A4 sizes do not divide evenly: 0.8 x 11906 / 36 is about 264.58. The end dot of each line
// must still be there despite the rounding, so the count stays at 370.
TEST(ScopePrint, A4ShowsTheSameDottedLines) {
    Fresh s;
    const PrintPage p = ScopePrintPage(s.m, 11906, 16838);
    EXPECT_EQ(OfKind(p, Kind::Dot).size(), 370u);
}

}  // namespace
