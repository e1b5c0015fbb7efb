#pragma once
#include <array>
#include <string>
#include <vector>

#include "tools/scope/scope_state.h"

namespace trell::scope {

// The display: plot geometry and graticule, time base and volts per division,
// the cursors and their readings, the 0 V line, and the data window with the
// sample cursor that shifts it. Reading the screen (trace, cursor lines,
// readouts, data window) changes nothing.
class ScopeDisplay : public virtual ScopeState {
public:
    // Plot geometry and graticule for a plot of the given size.
    void setPlotSize(double plotWidth, double plotHeight);

    Redraw timeBaseUp();
    Redraw timeBaseDown();
    Redraw voltsDivUp();
    Redraw voltsDivDown();
    Redraw vectorClicked(bool ticked);
    void vert1Clicked();
    void vert2Clicked();
    void horiz1Clicked();
    void horiz2Clicked();
    // The Clear buttons; the lines they erase are returned for drawing in black.
    Redraw voltCursorsOff(std::vector<Line>& erased);
    Redraw timeCursorsOff(std::vector<Line>& erased);
    void verticalClicked();
    // The pointer over the plot, in plot pixels. Lines the cursors left are
    // returned for drawing in black.
    Redraw plotMouseMove(int x, int y, std::vector<Line>& erased);
    Redraw plotClick();
    Redraw plotClick(std::vector<Line>& erased);
    // The sample cursor's line while it follows the pointer.
    bool sampleCursorLine(Line& line) const;
    // The shift step box changed; returns the text the box must show.
    std::string shiftTextChanged(const std::string& text);
    Redraw shiftLeft();
    Redraw shiftRight();
    // The hidden controls "dwn", "<----" and "---->".
    Redraw cursorDownClicked();
    void leftShiftClicked();
    void rightShiftClicked();

    // What the screen draws (plot pixels unless said otherwise).
    std::vector<Point> graticule() const { return grid_pts; }
    // The trace points of a channel; ends at the store's last index.
    std::vector<Point> tracePoints(int channel) const;
    // A drawing of the traces is about to start: px_per_sample becomes the
    // scale of the last channel with samples that can be drawn, as the
    // cursors, the shifts and the data-window bar then read it.
    void scaleTraces();
    // Cursor lines that are shown, in the order voltage 1, 2, time 1, 2.
    std::vector<Line> cursorLines() const;
    // displaying has run: sets data_shown.
    void traceDrawn() { data_shown = true; }
    // Samples across the screen; 0 before anything can be drawn.
    double samplesPerScreen() const;
    // The readouts in table order, the cursor readings cut to the panel's digits.
    std::vector<Readout> readouts(char decimalSign) const;
    // The panel shows the readouts: the cursor readings keep the cut values.
    void cutReadings();
    // The data-window bar: the filled part's start and end as fractions of
    // the bar; false when there is nothing to show.
    bool dataWindowSpan(double& s, double& e) const;

    double plot_left = 0, plot_right = 0, plot_top = 0, plot_bottom = 0;
    double horiz_divs = 6, vert_divs = 6;
    double px_per_hdiv = 0, px_per_vdiv = 0;
    std::vector<Point> grid_pts;
    std::array<int, kChannels> volts_div{};
    int vert_pos = 0;
    bool pos_tracking = false;
    int pos_line_y = 0;
    int data_ptr = 0;
    double px_per_sample = 0;
    bool data_shown = false;
    bool vector = true;  // Check1
    int vcur1_y = 0, vcur2_y = 0;
    bool vcur1_on = false, vcur2_on = false, vcur1_moving = false, vcur2_moving = false;
    double vcur1_volts = 0, vcur2_volts = 0;
    int hcur1_x = 0, hcur2_x = 0;
    bool hcur1_on = false, hcur2_on = false, hcur1_moving = false, hcur2_moving = false;
    double hcur1_time = 0, hcur2_time = 0;
    int mouse_x = 0, mouse_y = 0;
    int mouse_sample = 0;
    std::string horiz_shift_text = "1";
    bool samp_cursor_moving = false;
    int samp_cursor_x = 0;
    bool shift_left_pending = false, shift_right_pending = false;
    std::string Text2, Text10;  // hidden boxes that only receive values

protected:
    ScopeDisplay();
    ~ScopeDisplay() = default;

private:
    bool anyFollowing() const {
        return vcur1_moving || vcur2_moving || hcur1_moving || hcur2_moving || pos_tracking || samp_cursor_moving;
    }
    Line voltLine(int row) const { return {plot_left, double(row), plot_right, double(row)}; }
    Line timeLine(int col) const { return {double(col), plot_top, double(col), plot_bottom}; }
};

// The time bases the buttons step through, seconds per division.
const std::vector<double>& TimeBaseSteps();

}  // namespace trell::scope
