#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/build_state.h"
#include "core/device_state.h"
#include "core/statement.h"
#include "core/statement_description.h"

namespace trell {
struct Workspace;

// One interrupt source that a program can handle with a block between
// IR_<name>_Begin and IR_<name>_End.
struct InterruptSource {
    std::string_view name;          // as written in the keywords: "ADC", "PortB"
    std::string_view handlerLabel;  // where the interrupt routine jumps in
    bool BuildState::*usedFlag;
    // The begin statement refuses a device whose property is 0; nullptr: no check.
    int DeviceState::*requiredUnit;
    std::string_view missingUnitMessage;
    // The rows of the end statement that clear the source's interrupt flag.
    std::vector<std::string> (*flagClearRows)(const Workspace& ws);
};

// The eleven sources in the order of their procedures
// (AddIRADCBegin/AddIRADCEnd, AddIRTXBegin/AddIRTXEnd, ...).
const std::vector<InterruptSource>& InterruptSources();
const InterruptSource* FindInterruptSource(std::string_view name);

std::string BeginKeyword(const InterruptSource& s);  // "IR_ADC_Begin"
std::string EndKeyword(const InterruptSource& s);    // "IR_ADC_End"
std::string SkipLabel(const InterruptSource& s);     // "Skip_IR_ADC_Block"

// The opening statement of a block: jump over the block, handler label,
// and the source marked as used.
class InterruptBlockBegin : public Statement {
public:
    explicit InterruptBlockBegin(const InterruptSource& source) : source_(source) {}
    std::string kind() const override { return BeginKeyword(source_); }
    bool hasDialog() const override { return false; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    LineRecord record(const Workspace& ws, const StatementForm& form) const override;
    void generate(Workspace& ws, StatementForm& form) const override;

private:
    const InterruptSource& source_;
};

// The closing statement: clears the source's flag, returns through the
// routine's common exit and places the label the begin jumps to.
class InterruptBlockEnd : public Statement {
public:
    explicit InterruptBlockEnd(const InterruptSource& source) : source_(source) {}
    std::string kind() const override { return EndKeyword(source_); }
    bool hasDialog() const override { return false; }
    std::unique_ptr<StatementForm> newForm(const Workspace&) const override;
    std::string editorText(const Workspace&, const StatementForm&) const override { return kind(); }
    LineRecord record(const Workspace& ws, const StatementForm& form) const override;
    void generate(Workspace& ws, StatementForm& form) const override;

private:
    const InterruptSource& source_;
};

// Records and generates one of the interrupt block statements by its keyword (any
// case). Returns false when the keyword names none of them.
bool AddInterruptBlock(Workspace& ws, std::string_view keyword);

// What a program reset does to the interrupt bookkeeping: all twelve used-flags
// cleared. Nothing else clears them.
void ClearInterruptUsedFlags(Workspace& ws);

// The main window's ISR menu: begin and end of each source, with a
// separator line between the pairs.
struct IsrMenuItem {
    std::string caption;
    bool separatorAfter = false;
};
const std::vector<IsrMenuItem>& IsrMenuItems();
// Whether choosing the item runs its statement: the ADC, PWM, TX and RX begin
// items do nothing on a device without the peripheral or when the program
// already has that block.
bool IsrMenuItemRuns(const Workspace& ws, std::string_view caption);
// The item's handler: runs the statement when the item allows it; returns
// whether it ran.
bool RunIsrMenuItem(Workspace& ws, std::string_view caption);

// The interrupt blocks, described for the registry.
StatementDescriptions InterruptBlockDescriptions();

}  // namespace trell
