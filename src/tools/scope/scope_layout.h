#pragma once

namespace trell::scope {

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
};

// Where the Scope window's areas go, in pixels of the window's client area
// (W x H). Positions inside the panel are relative to the panel.
struct ScopeLayout {
    Rect panel;        // Picture3: the scope panel
    Rect column;       // Picture2: the control column
    Rect plot;         // Picture1: the plot area, inside the panel
    Rect dataBar;      // data_ptr_box: the data-window bar under the panel
    Rect shiftText;    // horiz_shift_text, inside the panel
    Rect shiftLeft;    // Command26 "<-", inside the panel
    Rect shiftRight;   // Command27 "->", inside the panel
};

// The control column's size where the window's width is none of the three
// that have their own proportions.
inline constexpr double kDesignedColumnWidth = 210;
inline constexpr double kDesignedColumnHeight = 620;

ScopeLayout LayoutScope(double W, double H);

}  // namespace trell::scope
