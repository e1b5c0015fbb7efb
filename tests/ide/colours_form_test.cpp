// The colours dialog's form: stepper arithmetic with its wrap, which controls
// each row colours, the two schemes, and what Cancel brings back.
#include <gtest/gtest.h>

#include <climits>

#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/colours_form.h"
#include "ide/settings_file.h"

using namespace trell;

namespace {

struct ColoursFormTest : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
};

}  // namespace

TEST(ColoursStepper, StepsAndWrapsRound) {
    struct Case {
        int colour;
        ColourStep step;
        int expected;
    };
    const Case cases[] = {
        {0, ColourStep::Up, 1024},
        {0, ColourStep::UpUp, 500000},
        {16699000, ColourStep::Up, 0},          // 16700024 is past the wrap
        {16698976, ColourStep::Up, 16700000},   // exactly the wrap value stays
        {16200000, ColourStep::UpUp, 16700000},
        {16200001, ColourStep::UpUp, 0},
        {16777215, ColourStep::Up, 0},          // a palette colour above the wrap
        {1025, ColourStep::Down, 1},
        {1024, ColourStep::Down, 16700000},     // 0 is below 1
        {400000, ColourStep::DownDown, 16700000},
        {500001, ColourStep::DownDown, 1},
        {12642559, ColourStep::DownDown, 12142559},
        {12642559, ColourStep::Down, 12641535},
        // A button colour from the settings file may be any 32-bit value.
        {INT_MAX, ColourStep::UpUp, 0},
        {INT_MIN, ColourStep::DownDown, 16700000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SteppedColour(c.colour, c.step), c.expected) << c.colour << " step " << static_cast<int>(c.step);
}

TEST_F(ColoursFormTest, EachRowColoursItsOwnControls) {
    ColoursForm form = LoadColoursForm(ws);
    const PaneAppearance before = ws.Appearance;

    StepRowColour(ws, form, ColourRow::AsmBack, ColourStep::Up);
    EXPECT_EQ(ws.Appearance.AsmBack, before.AsmBack + 1024);
    EXPECT_EQ(ws.Appearance.VarBack, before.AsmBack + 1024);  // the definitions view too
    EXPECT_EQ(form.WorkingColour, before.AsmBack + 1024);
    StepRowColour(ws, form, ColourRow::AsmFore, ColourStep::UpUp);
    EXPECT_EQ(ws.Appearance.AsmFore, 500000);
    EXPECT_EQ(ws.Appearance.VarFore, 500000);

    StepRowColour(ws, form, ColourRow::StatusBack, ColourStep::DownDown);
    EXPECT_EQ(ws.Appearance.StatusBack, before.StatusBack - 500000);
    StepRowColour(ws, form, ColourRow::StatusFore, ColourStep::Down);
    EXPECT_EQ(ws.Appearance.StatusFore, 16700000);
    EXPECT_EQ(ws.Appearance.BasicBack, before.BasicBack);  // the status rows touch nothing else

    // The BASIC background reads the program pane and gives the colour to its
    // neighbours as well, also when a scheme had set them apart.
    ApplyKeyJColours(ws);
    StepRowColour(ws, form, ColourRow::BasicBack, ColourStep::Up);
    EXPECT_EQ(ws.Appearance.BasicBack, 12487680 + 1024);
    EXPECT_EQ(ws.Appearance.VariablesBack, 12487680 + 1024);
    StepRowColour(ws, form, ColourRow::BasicFore, ColourStep::Down);
    EXPECT_EQ(ws.Appearance.BasicFore, 986895 - 1024);

    StepRowColour(ws, form, ColourRow::Buttons, ColourStep::UpUp);
    EXPECT_EQ(ws.ButtonColour, 9413472 + 500000);
    SetRowColour(ws, ColourRow::Buttons, 255);
    EXPECT_EQ(RowColour(ws, ColourRow::Buttons), 255);
}

TEST_F(ColoursFormTest, DefaultAndKeyJSchemes) {
    ApplyDefaultColours(ws);
    PaneAppearance d;
    d.BasicBack = d.VariablesBack = d.AsmBack = d.StatusBack = d.VarBack = 12642559;
    d.BasicFore = d.AsmFore = d.StatusFore = d.VarFore = 0;
    d.BasicFont = d.AsmFont = d.VarFont = PaneFont{"Courier New", 8, false, false};
    EXPECT_EQ(ws.Appearance, d);
    EXPECT_EQ(ws.ButtonColour, 9548640);

    EXPECT_TRUE(ColoursKeyDown(ws, 74));
    PaneAppearance j;
    j.BasicBack = 12487680;
    j.VariablesBack = 12614656;
    j.BasicFore = 986895;
    j.AsmBack = j.VarBack = 5010240;
    j.AsmFore = j.VarFore = 0;
    j.StatusBack = 1000000;
    j.StatusFore = 3000000;
    j.BasicFont = PaneFont{"Courier New", 9.75, false, false};
    j.AsmFont = j.VarFont = PaneFont{"Courier New", 8.25, false, false};
    EXPECT_EQ(ws.Appearance, j);
    EXPECT_EQ(ws.ButtonColour, 9413472);

    // F1 opens the help at "Color"; other keys do nothing.
    EXPECT_TRUE(ColoursKeyDown(ws, 112));
    EXPECT_EQ(ui.helpKeys, std::vector<std::string>{"Color"});
    EXPECT_FALSE(ColoursKeyDown(ws, 75));
    EXPECT_EQ(ws.Appearance, j);
}

TEST_F(ColoursFormTest, CancelRestoresWhatWasInForceAtOpening) {
    PaneAppearance& a = ws.Appearance;
    a.BasicBack = 111;
    a.BasicFore = 222;
    a.AsmBack = 333;
    a.AsmFore = 444;
    a.StatusBack = 555;
    a.StatusFore = 666;
    a.VarBack = 777;
    a.VarFore = 888;
    a.BasicFont = {"Verdana", 10, true, false};
    a.AsmFont = {"DejaVu Sans Mono", 9, false, true};
    a.VarFont = {"Verdana", 8.25, false, false};
    ws.ButtonColour = 999;

    struct Case {
        const char* what;
        void (*change)(Workspace&, ColoursForm&);
    };
    const Case cases[] = {
        {"nothing", [](Workspace&, ColoursForm&) {}},
        {"Default", [](Workspace& w, ColoursForm&) { ApplyDefaultColours(w); }},
        {"J", [](Workspace& w, ColoursForm&) { ColoursKeyDown(w, 74); }},
        {"steppers and fonts",
         [](Workspace& w, ColoursForm& f) {
             for (ColourRow r : {ColourRow::BasicBack, ColourRow::BasicFore, ColourRow::AsmBack, ColourRow::AsmFore,
                                 ColourRow::StatusBack, ColourRow::StatusFore, ColourRow::Buttons})
                 StepRowColour(w, f, r, ColourStep::UpUp);
             SetBasicFont(w, {"Arial", 12, false, true});
             SetAsmFont(w, {"Arial", 14, true, false});
         }},
    };
    for (const Case& c : cases) {
        Workspace w = MakeWorkspace();
        w.Appearance = a;
        w.ButtonColour = ws.ButtonColour;
        ColoursForm form = LoadColoursForm(w);
        const PaneFont varFontBeforeCancel = [&] {
            c.change(w, form);
            return w.Appearance.VarFont;
        }();
        CancelColours(w, form);

        PaneAppearance expected = a;
        expected.VariablesBack = 111;
        // The definitions view takes the listing's colours of the opening and
        // keeps the font it had just before Cancel.
        expected.VarBack = 333;
        expected.VarFore = 444;
        expected.VarFont = varFontBeforeCancel;
        EXPECT_EQ(w.Appearance, expected) << c.what;
        EXPECT_EQ(w.ButtonColour, 999) << c.what;
    }
}

TEST_F(ColoursFormTest, DefaultThenCancelLeavesTheDefinitionsViewInCourierNew8) {
    ws.Appearance.AsmFont.Italic = true;
    ColoursForm form = LoadColoursForm(ws);
    ApplyDefaultColours(ws);
    CancelColours(ws, form);
    EXPECT_EQ(ws.Appearance.VarFont, (PaneFont{"Courier New", 8, false, false}));
    EXPECT_TRUE(ws.Appearance.AsmFont.Italic);  // the italic listing font survives
    EXPECT_EQ(ws.Appearance.VarBack, PaneAppearance{}.AsmBack);
}

TEST_F(ColoursFormTest, SettingsFileKeepsOneProgramPaneBackColour) {
    ApplyKeyJColours(ws);
    ApplySettingsText(ws, FormatSettings(ws));
    EXPECT_EQ(ws.Appearance.BasicBack, 12487680);
    EXPECT_EQ(ws.Appearance.VariablesBack, 12487680);
}
