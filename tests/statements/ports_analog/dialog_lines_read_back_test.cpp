// Every line the port, pin, A/D and comparator dialogs record reads back
// through its loader as recorded, without a fault.
#include <gtest/gtest.h>

#include <algorithm>

#include "statements/ports_analog/adc_statements.h"
#include "statements/ports_analog/comparator_statements.h"
#include "statements/ports_analog/io_statements.h"
#include "support/typed_entry.h"

using namespace trell;
using namespace trell::testing;

namespace {

const std::vector<std::string> kDeclarations = {"BYTE A,B", "SBYTE S", "WORD Wd"};

std::vector<std::string> Header(const char* pic) {
    std::vector<std::string> h = {std::string("PIC ") + pic, "FREQ 4"};
    h.insert(h.end(), kDeclarations.begin(), kDeclarations.end());
    return h;
}

int IndexOf(const std::vector<std::string>& items, const std::string& item) {
    const auto it = std::find(items.begin(), items.end(), item);
    EXPECT_NE(it, items.end()) << item;
    return static_cast<int>(it - items.begin());
}

TEST(DialogLinesReadBack, PortsAndPins) {
    ExpectDialogLinesReadBack(Header("16F877"), [](Workspace& ws) {
        RecordForm<IOForm>(ws, "SetPort", [](IOForm& f) {
            f.clickPort(2);
            f.setPin(1, true);
            f.setPin(8, true);
        });
        RecordForm<IOForm>(ws, "SetPort", [](IOForm& f) { f.clickPort(1); });
        RecordForm<IOForm>(ws, "PortOut", [](IOForm& f) {
            f.clickPort(5);
            f.setPin(3, true);
        });
        RecordForm<IOForm>(ws, "PortOut", [](IOForm& f) {
            f.clickPort(2);
            f.chooseVariable(IndexOf(f.variables, "Wd_H"));
        });
        RecordForm<IOForm>(ws, "PinHigh", [](IOForm& f) {
            f.clickPort(1);
            f.clickBit(6);
        });
        RecordForm<IOForm>(ws, "PinLow", [](IOForm& f) {
            f.clickPort(5);
            f.clickBit(3);
        });
        RecordForm<IOForm>(ws, "PortRd", [](IOForm& f) {
            f.clickPort(3);
            f.chooseVariable(IndexOf(f.variables, "S"));
        });
        RecordForm<IOForm>(ws, "PinRd", [](IOForm& f) {
            f.clickPort(4);
            f.clickBit(8);
            f.chooseVariable(IndexOf(f.variables, "B"));
        });
    });
}

TEST(DialogLinesReadBack, Converter) {
    for (const char* pic : {"16F877", "16F876", "16F73"}) {
        SCOPED_TRACE(pic);
        ExpectDialogLinesReadBack(Header(pic), [](Workspace& ws) {
            RecordForm<ADCConfigForm>(ws, "ADC_Config", [](ADCConfigForm&) {});
            RecordForm<ADCConfigForm>(ws, "ADC_Config", [](ADCConfigForm& f) {
                f.clickChannel(f.channelCount - 1);
                f.clickPower(false);
                f.clickResultFormat(false);
                f.clickPortConfig(f.offeredConfigs().back());
                f.clickInterrupt(false);
            });
            RecordForm<VariableChoiceForm>(ws, "ADC_Store",
                                           [](VariableChoiceForm& f) { f.choose(IndexOf(f.Combo1, "Wd")); });
        });
    }
}

TEST(DialogLinesReadBack, Comparators) {
    ExpectDialogLinesReadBack(Header("16F628"), [](Workspace& ws) {
        RecordForm<ComparatorConfigForm>(ws, "Comparator_Config", [](ComparatorConfigForm&) {});
        RecordForm<ComparatorConfigForm>(ws, "Comparator_Config", [](ComparatorConfigForm& f) {
            f.clickMode(4);
            f.clickC2(true);
            f.clickSwitch(false);
            f.clickInterrupt(true);
            f.clickLevel(12);
            f.changeVdd("3.3");
            f.clickRange(false);
        });
        RecordForm<ComparatorConfigForm>(ws, "Comparator_Config", [](ComparatorConfigForm& f) {
            f.clickMode(8);
            f.changeVdd("5");  // the top of the range
        });
        RecordForm<VariableChoiceForm>(ws, "Comparator_Read",
                                       [](VariableChoiceForm& f) { f.choose(IndexOf(f.Combo1, "Wd_L")); });
    });
}

}  // namespace
