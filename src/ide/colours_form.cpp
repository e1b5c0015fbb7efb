#include "ide/colours_form.h"

#include "core/workspace.h"

namespace trell {

namespace {

constexpr int kStepSmall = 1024;
constexpr int kStepLarge = 500000;
constexpr int kKeyF1 = 112;
constexpr int kKeyJ = 74;

struct Scheme {
    int basicBack, variablesBack, basicFore;
    int asmBack, asmFore, statusBack, statusFore, varBack, varFore;
    PaneFont basicFont, asmFont, varFont;
    int buttonColour;
};

void ApplyScheme(Workspace& ws, const Scheme& s) {
    PaneAppearance& a = ws.Appearance;
    a.BasicBack = s.basicBack;
    a.VariablesBack = s.variablesBack;
    a.BasicFore = s.basicFore;
    a.AsmBack = s.asmBack;
    a.AsmFore = s.asmFore;
    a.StatusBack = s.statusBack;
    a.StatusFore = s.statusFore;
    a.VarBack = s.varBack;
    a.VarFore = s.varFore;
    a.BasicFont = s.basicFont;
    a.AsmFont = s.asmFont;
    a.VarFont = s.varFont;
    ws.ButtonColour = s.buttonColour;
}

}  // namespace

int SteppedColour(int colour, ColourStep step) {
    // Wide arithmetic: a button colour read from the settings file may be any
    // 32-bit value.
    long long c = colour;
    switch (step) {
        case ColourStep::Up: c += kStepSmall; break;
        case ColourStep::UpUp: c += kStepLarge; break;
        case ColourStep::Down: c -= kStepSmall; break;
        case ColourStep::DownDown: c -= kStepLarge; break;
    }
    if (c > kColourStepWrap) return 0;
    if (c < 1) return kColourStepWrap;
    return static_cast<int>(c);
}

int RowColour(const Workspace& ws, ColourRow row) {
    const PaneAppearance& a = ws.Appearance;
    switch (row) {
        case ColourRow::BasicBack: return a.BasicBack;
        case ColourRow::BasicFore: return a.BasicFore;
        case ColourRow::AsmBack: return a.AsmBack;
        case ColourRow::AsmFore: return a.AsmFore;
        case ColourRow::StatusBack: return a.StatusBack;
        case ColourRow::StatusFore: return a.StatusFore;
        case ColourRow::Buttons: return ws.ButtonColour;
    }
    return 0;
}

void SetRowColour(Workspace& ws, ColourRow row, int colour) {
    PaneAppearance& a = ws.Appearance;
    switch (row) {
        case ColourRow::BasicBack: a.BasicBack = a.VariablesBack = colour; break;
        case ColourRow::BasicFore: a.BasicFore = colour; break;
        case ColourRow::AsmBack: a.AsmBack = a.VarBack = colour; break;
        case ColourRow::AsmFore: a.AsmFore = a.VarFore = colour; break;
        case ColourRow::StatusBack: a.StatusBack = colour; break;
        case ColourRow::StatusFore: a.StatusFore = colour; break;
        case ColourRow::Buttons: ws.ButtonColour = colour; break;
    }
}

ColoursForm LoadColoursForm(const Workspace& ws) {
    const PaneAppearance& a = ws.Appearance;
    ColoursForm f;
    f.BasicBack = a.BasicBack;
    f.BasicFore = a.BasicFore;
    f.AsmBack = a.AsmBack;
    f.AsmFore = a.AsmFore;
    f.StatusBack = a.StatusBack;
    f.StatusFore = a.StatusFore;
    f.BasicFont = a.BasicFont;
    f.AsmFont = a.AsmFont;
    f.ButtonColour = ws.ButtonColour;
    return f;
}

void StepRowColour(Workspace& ws, ColoursForm& form, ColourRow row, ColourStep step) {
    form.WorkingColour = SteppedColour(RowColour(ws, row), step);
    SetRowColour(ws, row, form.WorkingColour);
}

void SetBasicFont(Workspace& ws, const PaneFont& font) { ws.Appearance.BasicFont = font; }

void SetAsmFont(Workspace& ws, const PaneFont& font) { ws.Appearance.AsmFont = font; }

void ApplyDefaultColours(Workspace& ws) {
    const PaneFont courier8{"Courier New", 8, false, false};
    ApplyScheme(ws, Scheme{12642559, 12642559, 0, 12642559, 0, 12642559, 0, 12642559, 0, courier8, courier8, courier8,
                           9548640});
}

void ApplyKeyJColours(Workspace& ws) {
    const PaneFont courier975{"Courier New", 9.75, false, false};
    const PaneFont courier825{"Courier New", 8.25, false, false};
    ApplyScheme(ws, Scheme{12487680, 12614656, 986895, 5010240, 0, 1000000, 3000000, 5010240, 0, courier975,
                           courier825, courier825, 9413472});
}

void CancelColours(Workspace& ws, const ColoursForm& form) {
    PaneAppearance& a = ws.Appearance;
    a.BasicBack = a.VariablesBack = form.BasicBack;
    a.BasicFore = form.BasicFore;
    a.AsmBack = form.AsmBack;
    a.AsmFore = form.AsmFore;
    a.StatusBack = form.StatusBack;
    a.StatusFore = form.StatusFore;
    a.VarBack = form.AsmBack;
    a.VarFore = form.AsmFore;
    a.BasicFont = form.BasicFont;
    a.AsmFont = form.AsmFont;
    ws.ButtonColour = form.ButtonColour;
}

bool ColoursKeyDown(Workspace& ws, int keyCode) {
    if (keyCode == kKeyF1) {
        ws.ui().openHelp(kColoursHelpKey);
        return true;
    }
    if (keyCode == kKeyJ) {
        ApplyKeyJColours(ws);
        return true;
    }
    return false;
}

}  // namespace trell
