#pragma once
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/form_statement.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;


// ---- LCD_Config ----

// The three control lines of frmLCD_Config that each have a port and a pin.
enum class LcdLine { RS = 0, RW = 1, E = 2 };

struct LcdConfigForm : StatementForm {
    std::string portMap;  // the device's ports as the dialog loaded
    // The option pairs, true for the first choice.
    bool displayOn = true, cursorOn = true, blinkOn = true;
    bool oneLine = true, font5x8 = true, leftToRight = true;
    bool moveDisplay = false;  // chkMove

    int visiblePorts = 0;                   // port options 1..visiblePorts shown in every group
    std::array<bool, 5> dataPortShown{};    // OptDataPort(i + 1) shown
    std::array<int, 3> portOption{1, 1, 1}; // OptRSPort, OptRWPort, OptEPort: chosen option 1..5
    std::array<int, 3> pinOption{1, 2, 3};  // OptRSBit, OptRWbit, OptEbit: chosen option 1..8
    std::array<int, 3> visiblePins{8, 8, 8};
    int dataPortOption = 2;                 // OptDataPort, 1..5

    std::string RSPort = "A", RSPin = "0", RWPort = "A", RWPin = "1", EPort = "A", EPin = "2", DataPort = "B";

    // Port option i (1..5) of a control line: shows its pins, sets the port choice.
    void clickPort(LcdLine line, int i);
    // Pin option k (1..8) of a control line: sets the pin choice to k - 1.
    void clickPin(LcdLine line, int k);
    void clickDataPort(int i);

    std::string BuildLCDConfigText() const;
    int functionSet() const;
    int displayControl() const;
    int entryMode() const;
};

// "" when the device has every port and pin the choices name (the data
// port with eight pins), else the refusal, naming the item.
std::string LcdDeviceFault(const Workspace& ws, const LcdConfigForm& f);

// The 25 rows of a line with these choices.
std::vector<std::string> LcdConfigRows(const LcdConfigForm& f);

class LcdConfigStatement : public FormStatement<LcdConfigForm> {
public:
    std::string kind() const override { return "LCD_Config"; }
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, LcdConfigForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace& ws, const LcdConfigForm& form) const override;
    void generate(Workspace& ws, LcdConfigForm& form) const override;
};

// ---- LCD_Mode, LCD_Control, LCD_Shift ----

enum class LcdFlagsType { Mode, Control, Shift };

struct LcdFlagsForm : StatementForm {
    LcdFlagsType type = LcdFlagsType::Mode;
    // One flag per operand field, true for the first choice ("1").
    std::vector<bool> fields;
    std::string buildText() const;
    int instruction() const;
};

class LcdFlagsStatement : public FormStatement<LcdFlagsForm> {
public:
    explicit LcdFlagsStatement(LcdFlagsType type) : type_(type) {}
    std::string kind() const override;
    std::unique_ptr<StatementForm> newForm(const Workspace& ws) const override;
    void load(const Workspace& ws, LcdFlagsForm& form, std::string_view operands) const override;
    LineRecord record(const Workspace& ws, const LcdFlagsForm& form) const override;
    void generate(Workspace& ws, LcdFlagsForm& form) const override;

private:
    LcdFlagsType type_;
};

// The statements of this file, described for the registry.
StatementDescriptions LcdDescriptions();

}  // namespace trell
