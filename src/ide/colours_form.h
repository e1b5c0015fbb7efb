#pragma once
#include "core/shell_state.h"

namespace trell {
struct Workspace;

// The rows of colour buttons of the colours dialog, each acting on the
// colour of one or more controls of the main window.
enum class ColourRow {
    BasicBack,   // lstBasic, lstVariables and lblCommand
    BasicFore,   // the same three
    AsmBack,     // lstAssembler and the definitions view lstVar
    AsmFore,     // the same two
    StatusBack,  // lstStatus
    StatusFore,  // lstStatus
    Buttons,     // ButtonColour, the base colour of the statement buttons
};

// The four outer buttons of a row: "<<", "<", ">", ">>".
enum class ColourStep { DownDown, Down, Up, UpUp };

// Where a stepped colour wraps round: above it a step up gives 0, below 1 a
// step down gives it.
inline constexpr int kColourStepWrap = 16700000;

// One stepper press on a colour value.
int SteppedColour(int colour, ColourStep step);

// The colour a row shows: the program pane's for the BASIC rows, the listing's
// for the ASSEMBLY rows.
int RowColour(const Workspace& ws, ColourRow row);
// Gives every control of the row the colour.
void SetRowColour(Workspace& ws, ColourRow row, int colour);

// frmColours: what Cancel restores, taken as the dialog opens, and the
// steppers' working colour.
struct ColoursForm {
    int BasicBack = 0, BasicFore = 0;
    int AsmBack = 0, AsmFore = 0;
    int StatusBack = 0, StatusFore = 0;
    PaneFont BasicFont, AsmFont;
    int ButtonColour = 0;
    int WorkingColour = 0;
};

// Form_Load: remembers the colours of the program pane, the listing and the
// status pane, the fonts of the program pane and the listing, and ButtonColour.
ColoursForm LoadColoursForm(const Workspace& ws);

// A stepper of a row: steps the row's current colour and gives it to the row.
void StepRowColour(Workspace& ws, ColoursForm& form, ColourRow row, ColourStep step);

// The "Font" buttons: the program pane's font, the listing's font (the
// definitions view keeps its own).
void SetBasicFont(Workspace& ws, const PaneFont& font);
void SetAsmFont(Workspace& ws, const PaneFont& font);

// "Default": the default scheme on every pane, font and the buttons.
void ApplyDefaultColours(Workspace& ws);
// The key J: the second scheme.
void ApplyKeyJColours(Workspace& ws);

// Cancel: back to the colours, the two pane fonts and the button colour of
// the opening; the definitions view takes the listing's remembered colours
// and keeps its font.
void CancelColours(Workspace& ws, const ColoursForm& form);

// Form_KeyDown with the key code: F1 (112) opens the help topic, J (74, any
// shift state) applies the second scheme. True when the key was used; the
// caller then applies the look to the window.
bool ColoursKeyDown(Workspace& ws, int keyCode);

inline constexpr const char* kColoursHelpKey = "Color";
}  // namespace trell
