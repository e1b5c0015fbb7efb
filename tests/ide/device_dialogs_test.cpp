// The PIC type and frequency dialogs' models.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/device_database.h"
#include "core/new_program.h"
#include "app/make_workspace.h"
#include "core/workspace.h"
#include "ide/freq_form.h"
#include "ide/pic_type_form.h"

using namespace trell;
using Strings = std::vector<std::string>;

namespace {

struct Dialogs : ::testing::Test {
    RecordingUi ui;
    Workspace ws = MakeWorkspace(ui);
    void SetUp() override { NewProgram(ws); }
    void selectDevice(const std::string& name) {
        ws.PicType = name;
        SetPicType(ws);
    }
};

TEST_F(Dialogs, FrequencyCases) {
    struct Case {
        const char* device;
        const char* text;
        float clock;         // afterwards
        const char* message; // "" when accepted
    };
    const std::vector<Case> cases = {
        {"16F877", "20", 20.0f, ""},
        {"16F877", "4", 4.0f, ""},
        {"16F877", " 3,6864 ", 3.6864f, ""},
        {"16F877", "3.6864", 3.6864f, ""},
        {"16F877", "32768E-6", 0.032768f, ""},
        {"16F877", "20.5", 7.0f, "Number out of range."},
        {"16F877", "20,5", 7.0f, "Number out of range."},
        {"16F877", "-1", 7.0f, "Number out of range."},
        {"16F877", "0", 7.0f, "Number out of range."},
        {"16F877", "1E-60", 7.0f, "Number out of range."},
        {"16F877", "1E400", 7.0f, "Number out of range."},
        {"16F877", "abc", 7.0f, "Incorrect number format."},
        {"16F877", "", 7.0f, "Incorrect number format."},
        {"16F877", "1.2.3", 7.0f, "Incorrect number format."},
        {"16F877", "0x10", 7.0f, "Incorrect number format."},
        {"16F877", "inf", 7.0f, "Incorrect number format."},
        {"16F84", "12", 7.0f, "Number out of range."},
        {"16F84", "10", 10.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.text);
        selectDevice(c.device);
        ws.ClockMHz = 7.0f;
        ui.messages.clear();
        ui.beeps = 0;
        FreqForm f = FreqFormLoad(ws);
        f.txt1 = c.text;
        FreqOk(ws, f);
        EXPECT_FLOAT_EQ(ws.ClockMHz, c.clock);
        if (*c.message) {
            ASSERT_EQ(ui.messages.size(), 1u);
            EXPECT_EQ(ui.messages[0].title, "Frequency error");
            EXPECT_EQ(ui.messages[0].text, c.message);
            EXPECT_EQ(ui.messages[0].icon, Ui::Icon::Warning);
            EXPECT_EQ(ui.beeps, 3);
        } else {
            EXPECT_TRUE(ui.messages.empty());
        }
    }
}

TEST_F(Dialogs, FrequencyFormAndOscillator) {
    ws.ClockMHz = 3.6864f;
    FreqForm f = FreqFormForMenu(ws);
    EXPECT_EQ(f.Label1, "Maximum frequency for PIC16F877 is: 20 MHz");
    EXPECT_EQ(f.txt1, "3.6864");
    EXPECT_FALSE(f.optRC);

    // RC is kept even when the frequency is refused.
    f.optRC = true;
    f.txt1 = "99";
    FreqOk(ws, f);
    EXPECT_TRUE(ws.RCOscillator);
    EXPECT_FLOAT_EQ(ws.ClockMHz, 3.6864f);
    EXPECT_TRUE(FreqFormLoad(ws).optRC);

    ws.EditLineMode = true;
    FreqCancel(ws);
    EXPECT_FALSE(ws.EditLineMode);
    EXPECT_TRUE(ws.RCOscillator);
    EXPECT_FLOAT_EQ(ws.ClockMHz, 3.6864f);
}

TEST_F(Dialogs, ClockTexts) {
    EXPECT_EQ(ClockText(20.0f), "20");
    EXPECT_EQ(ClockText(3.6864f), "3.6864");
    EXPECT_EQ(ClockText(0.032768f), "0.032768");
    EXPECT_EQ(ClockText(10.0f / 3.0f), "3.333333");  // seven significant digits at most
    EXPECT_EQ(ClockText(19.99999f), "19.99999");
    EXPECT_EQ(ClockText(0.5f), "0.5");
}

TEST_F(Dialogs, PicTypeLinesOf16F877) {
    const PicTypeForm f = PicTypeFormLoad(ws);
    EXPECT_EQ(f.cmbPic, (Strings{"16C84", "16F627", "16F628", "16F73", "16F74", "16F76", "16F77", "16F83", "16F84",
                                 "16F84A", "16F870", "16F871", "16F872", "16F873", "16F874", "16F876", "16F877"}));
    EXPECT_EQ(f.listText(), "16F877");
    EXPECT_EQ(f.openingType, "16F877");
    const std::array<std::string, 11> expected = {
        "Program Memory : 8192 lines, 4 page(s)", "Data Memory    : 368 bytes, 4 bank(s)",
        "EEPROM Memory  : 256 bytes",             "Port [bits]    : A6B8C8D8E3",
        "Max Frequency  : 20 MHz",                "ADC            : 8 channels",
        "CCP            : 2 module(s)",           "USART          : Yes",
        "SSP            : Yes",                   "Comparator     : ---",
        "TIMER          : Timer0, Timer1, Timer2"};
    EXPECT_EQ(f.resourceLines, expected);
}

TEST_F(Dialogs, PicTypeChoicesOkAndCancel) {
    ws.ClockMHz = 4.0f;
    PicTypeForm f = PicTypeFormLoad(ws);
    PicTypeChoose(ws, f, 0);  // 16C84
    EXPECT_EQ(ws.PicType, "16C84");
    EXPECT_EQ(f.resourceLines[4], "Max Frequency  : 10 MHz");
    EXPECT_EQ(f.resourceLines[8], "SSP            : ---");
    EXPECT_EQ(f.resourceLines[10], "TIMER          : Timer0");
    EXPECT_FALSE(ws.PeripheralButtons[0].Enabled);  // the A/D button follows the choice at once

    PicTypeChoose(ws, f, 2);  // 16F628
    EXPECT_EQ(f.resourceLines[3], "Port [bits]    : A8B8");
    EXPECT_EQ(f.resourceLines[9], "Comparator     : 2");
    PicTypeOk(ws, f);
    EXPECT_EQ(ws.PicType, "16F628");
    EXPECT_FLOAT_EQ(ws.ClockMHz, 20.0f);
    EXPECT_FALSE(ws.AsmPaneRows.empty() && ws.StatusRows.empty());

    f = PicTypeFormLoad(ws);
    PicTypeChoose(ws, f, 8);  // 16F84
    ws.EditLineMode = true;
    PicTypeCancel(ws, f);
    EXPECT_EQ(ws.PicType, "16F628");
    EXPECT_FALSE(ws.EditLineMode);
    EXPECT_TRUE(ws.PeripheralButtons[1].Enabled);  // PWM again
}

// Opened on a 16F877 at 4 MHz: the dialog changes the clock only when it
// ends on another device, which then runs at its maximum.
TEST_F(Dialogs, PicTypeKeepsTheClockUnlessTheDeviceChanges) {
    struct Case {
        const char* name;
        Strings choices;  // chosen in the list, in turn
        bool ok;          // OK, else Cancel (Esc)
        const char* device;
        float clock;
    };
    const std::vector<Case> cases = {
        {"ok at once", {}, true, "16F877", 4.0f},
        {"cancel at once", {}, false, "16F877", 4.0f},
        {"the same device chosen, ok", {"16F877"}, true, "16F877", 4.0f},
        {"another device, cancel", {"16C84"}, false, "16F877", 4.0f},
        {"another device and back, ok", {"16C84", "16F877"}, true, "16F877", 4.0f},
        {"another device, ok", {"16C84"}, true, "16C84", 10.0f},
        {"back and forth, ok on another", {"16F877", "16F628"}, true, "16F628", 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectDevice("16F877");
        ws.ClockMHz = 4.0f;
        PicTypeForm f = PicTypeFormLoad(ws);
        EXPECT_FLOAT_EQ(ws.ClockMHz, 4.0f);  // opening changes nothing
        EXPECT_EQ(f.listText(), "16F877");
        for (const std::string& name : c.choices) {
            const auto at = std::find(f.cmbPic.begin(), f.cmbPic.end(), name);
            ASSERT_NE(at, f.cmbPic.end());
            PicTypeChoose(ws, f, static_cast<int>(at - f.cmbPic.begin()));
            EXPECT_FLOAT_EQ(ws.ClockMHz, ws.MaxClockMHz);  // each choice runs at its maximum
        }
        if (c.ok) PicTypeOk(ws, f);
        else PicTypeCancel(ws, f);
        EXPECT_EQ(ws.PicType, c.device);
        EXPECT_FLOAT_EQ(ws.ClockMHz, c.clock);
    }
}

TEST_F(Dialogs, PicTypeMenuMendsOnlyAnUnlistedDevice) {
    ws.ClockMHz = 4.0f;
    MendUnlistedDevice(ws);
    EXPECT_FLOAT_EQ(ws.ClockMHz, 4.0f);
    EXPECT_EQ(ws.PicType, "16F877");
    EXPECT_TRUE(ui.messages.empty());

    ws.PicType = "16F999";
    MendUnlistedDevice(ws);
    EXPECT_EQ(ws.PicType, "16F877");
    EXPECT_FLOAT_EQ(ws.ClockMHz, 20.0f);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Wrong PIC type.");
}

}  // namespace
