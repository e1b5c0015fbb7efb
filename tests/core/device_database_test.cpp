// Device selection: every device' properties, the peripheral
// buttons, and the register and bit-name tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/device_database.h"
#include "core/register_tables.h"
#include "app/make_workspace.h"
#include "core/workspace.h"

using namespace trell;

namespace {

// Checks what SetPicType stores in the workspace for each PIC device: memory sizes, bank limits,
// ports, clock, peripherals, and the register and bit-name tables. The expected values stand in
// kDevices, and the fixture's select() writes a name and applies it. A selection does not wipe
// everything: a two-bank device keeps the limits of banks 2 and 3 and the table entries above its
// count from the device before, so the order of selections matters. The lookups scan the tables
// from entry 1 up to the current count. The closing tests need no workspace and check the device
// table and the clock text.
struct DeviceRow {
    const char* name;
    int words, pages, dataBytes, banks;
    int b0f, b0l, b1f, b1l, b2f, b2l, b3f, b3l;  // banks 2/3 as left by a 16F877 before
    // A port letter followed by its number of pins: "A5B8" means five pins on port A and eight on
    // port B.
    const char* ports;
    float maxMHz;
    // usart and mssp are 0 or 1, compared with the HasUSART and HasMSSP settings; the others are
    // counts, and eeprom is a size.
    int ad, ccp, usart, timers, eeprom, comparators, mssp;
    int registers;
};

// Worked from the device tables; two-bank devices are selected after the
// 16F877, whose bank 2 and 3 values they keep.
const DeviceRow kDevices[] = {
    {"16F627", 1024, 1, 224, 4, 32, 127, 160, 239, 288, 335, 336, 336, "A8B8", 20, 0, 1, 1, 3, 128, 2, 0, 57},
    {"16F628", 2048, 1, 224, 4, 32, 127, 160, 239, 288, 335, 336, 336, "A8B8", 20, 0, 1, 1, 3, 128, 2, 0, 57},
    {"16F73", 4096, 2, 192, 4, 32, 127, 160, 255, 288, 288, 416, 416, "A6B8C8", 20, 5, 2, 1, 3, 0, 0, 1, 74},
    {"16F74", 4096, 2, 192, 4, 32, 127, 160, 255, 288, 288, 416, 416, "A6B8C8D8E3", 20, 8, 2, 1, 3, 0, 0, 1, 74},
    {"16F76", 8192, 4, 368, 4, 32, 127, 160, 239, 288, 367, 416, 495, "A6B8C8", 20, 5, 2, 1, 3, 0, 0, 1, 74},
    {"16F77", 8192, 4, 368, 4, 32, 127, 160, 239, 288, 367, 416, 495, "A6B8C8D8E3", 20, 8, 2, 1, 3, 0, 0, 1, 74},
    {"16F870", 2048, 1, 128, 4, 32, 127, 160, 191, 255, 255, 256, 256, "A6B8C8", 20, 5, 1, 1, 3, 64, 0, 0, 65},
    {"16F871", 2048, 1, 128, 4, 32, 127, 160, 191, 255, 255, 256, 256, "A6B8C8D8E3", 20, 8, 1, 1, 3, 64, 0, 0, 69},
    {"16F872", 2048, 1, 128, 4, 32, 127, 160, 191, 255, 255, 256, 256, "A6B8C8", 20, 5, 1, 0, 3, 64, 0, 1, 65},
    {"16F873", 4096, 2, 192, 4, 32, 126, 160, 254, 256, 256, 257, 257, "A6B8C8", 20, 5, 2, 1, 3, 128, 0, 1, 77},
    {"16F874", 4096, 2, 192, 4, 32, 126, 160, 254, 256, 256, 257, 257, "A6B8C8D8E3", 20, 8, 2, 1, 3, 128, 0, 1, 77},
    {"16F876", 8192, 4, 368, 4, 32, 126, 160, 239, 272, 367, 400, 495, "A6B8C8", 20, 5, 2, 1, 3, 256, 0, 1, 77},
    {"16F877", 8192, 4, 368, 4, 32, 126, 160, 239, 272, 367, 400, 495, "A6B8C8D8E3", 20, 8, 2, 1, 3, 256, 0, 1, 77},
    {"16C84", 1024, 1, 36, 2, 12, 47, 48, 48, 272, 367, 400, 495, "A5B8", 10, 0, 0, 0, 1, 64, 0, 0, 22},
    {"16F83", 512, 1, 36, 2, 12, 47, 48, 48, 272, 367, 400, 495, "A5B8", 10, 0, 0, 0, 1, 64, 0, 0, 22},
    {"16F84", 1024, 1, 68, 2, 12, 79, 80, 80, 272, 367, 400, 495, "A5B8", 10, 0, 0, 0, 1, 64, 0, 0, 22},
    {"16F84A", 1024, 1, 68, 2, 12, 79, 80, 80, 272, 367, 400, 495, "A5B8", 20, 0, 0, 0, 1, 64, 0, 0, 22},
};

struct Devices : ::testing::Test {
    RecordingUi ui;
    // ui has to stay declared above ws: members are initialised in the order of declaration, and
    // ws is built from ui.
    Workspace ws = MakeWorkspace(ui);
    // SetPicType reads the name from the workspace, so it is stored first. An unknown name does
    // not stay there; it is replaced by the default device.
    void select(const std::string& name) {
        ws.PicType = name;
        SetPicType(ws);
    }
    // Gives nullptr when the current device lacks the register. Entries beyond RegisterCount may
    // still hold those of an earlier device, so the search must stop at the count. The result
    // points into the live table, so use it before the next select().
    const RegisterEntry* firstRegister(const std::string& name) const {
        for (int i = 1; i <= ws.RegisterCount; ++i)
            if (ws.RegisterTable[i].Name == name) return &ws.RegisterTable[i];
        return nullptr;
    }
    // The assembler's lookup: first entry whose upper-cased name matches.
    int bitNumber(const std::string& name) const {
        // When several entries share a name, the lowest one wins; -1 means that no entry has it.
        for (int i = 1; i <= ws.BitNameCount; ++i)
            if (ws.BitNameTable[i].BitName == name) return ws.BitNameTable[i].BitNo;
        return -1;
    }
    // Element n is the name of bit n, and "---" marks a bit without one. Unlike bitNumber, a later
    // entry for the same bit would replace an earlier one. BitNo is used as an index without a
    // check, so it has to lie between 0 and 7.
    std::vector<std::string> bitCaptions(const std::string& reg) const {
        std::vector<std::string> caption(8, "---");
        for (int i = 1; i <= ws.BitNameCount; ++i)
            if (ws.BitNameTable[i].Register == reg) caption[static_cast<size_t>(ws.BitNameTable[i].BitNo)] = ws.BitNameTable[i].BitName;
        return caption;
    }
};

TEST_F(Devices, EveryDeviceHasItsProperties) {
    for (const DeviceRow& d : kDevices) {
        SCOPED_TRACE(d.name);
        // Selecting the four-bank 16F877 first fixes what a two-bank device inherits. The 16F84
        // row thus expects 272 to 367 and 400 to 495 for banks 2 and 3, whichever row came before
        // it.
        select("16F877");
        // 4 MHz is the maximum of no device in the table, so finding the maximum afterwards proves
        // that the selection set the clock.
        ws.ClockMHz = 4.0f;
        select(d.name);
        EXPECT_EQ(ws.PicType, d.name);
        EXPECT_EQ(ws.ProgramWords, d.words);
        // Addresses count from 0: 1024 words end at 1023.
        EXPECT_EQ(ws.LastCodeAddress, d.words - 1);
        EXPECT_EQ(ws.CodePages, d.pages);
        EXPECT_EQ(ws.CodeStartDefault, 0);
        EXPECT_EQ(ws.DataBytes, d.dataBytes);
        EXPECT_EQ(ws.RamBanks, d.banks);
        EXPECT_EQ((std::vector<int>{ws.Bank0First, ws.Bank0Last, ws.Bank1First, ws.Bank1Last, ws.Bank2First,
                                    ws.Bank2Last, ws.Bank3First, ws.Bank3Last}),
                  (std::vector<int>{d.b0f, d.b0l, d.b1f, d.b1l, d.b2f, d.b2l, d.b3f, d.b3l}));
        EXPECT_EQ(ws.PortMap, d.ports);
        EXPECT_EQ(ws.MaxClockMHz, d.maxMHz);
        EXPECT_EQ(ws.ClockMHz, d.maxMHz);
        EXPECT_EQ(ws.CoreWidth, 14);
        EXPECT_EQ((std::vector<int>{ws.ADChannelCount, ws.CCPCount, ws.HasUSART, ws.TimerCount, ws.EEPROMSize,
                                    ws.ComparatorCount, ws.HasMSSP}),
                  (std::vector<int>{d.ad, d.ccp, d.usart, d.timers, d.eeprom, d.comparators, d.mssp}));
        EXPECT_EQ(ws.RegisterCount, d.registers);
        // The bit-name table has the same length for every device, although the number of
        // registers ranges from 22 to 77.
        EXPECT_EQ(ws.BitNameCount, 180);
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Devices, UnknownNameSelectsThe16F877WithAMessage) {
    // Starting on a two-bank device with 22 registers makes the fallback visible: four banks and
    // 77 registers can then only come from loading the 16F877.
    select("16F84");
    // The name has to match exactly: lower case, an empty name and a "PIC" prefix are all refused.
    for (const char* name : {"16f877", "", "PIC16F84"}) {
        ui.messages.clear();
        select(name);
        // Ends the test if the message is absent, as the lines below index it.
        ASSERT_EQ(ui.messages.size(), 1u) << name;
        EXPECT_EQ(ui.messages[0].title, "Error detected");
        EXPECT_EQ(ui.messages[0].text, "Wrong PIC type.");
        EXPECT_EQ(ui.messages[0].icon, Ui::Icon::Warning);
        EXPECT_EQ(ws.PicType, "16F877");
        EXPECT_EQ(ws.RamBanks, 4);
        EXPECT_EQ(ws.RegisterCount, 77);
    }
    EXPECT_EQ(ui.beeps, 0);
}

TEST_F(Devices, ReselectingResetsClockAndReloadsTables) {
    select("16F877");
    ws.ClockMHz = 4.0f;
    ws.RegisterCount = 90;  // an assembler run appended symbols
    // Entry 1 is INDF at address 0. Changing it shows that selecting the same device again
    // rewrites the entries as well as the count.
    ws.RegisterTable[1].Address = 99;
    select("16F877");
    EXPECT_EQ(ws.ClockMHz, 20.0f);
    EXPECT_EQ(ws.RegisterCount, 77);
    EXPECT_EQ(ws.RegisterTable[1].Address, 0);
}

TEST_F(Devices, PeripheralButtonsFollowTheDevice) {
    // A name that matches no button is recorded as a failure. Returning false alone would let a
    // misspelt name pass the EXPECT_FALSE checks.
    const auto enabled = [&](const std::string& name) {
        for (const PeripheralButton& b : ws.PeripheralButtons)
            if (b.Name == name) return b.Enabled;
        ADD_FAILURE() << name;
        return false;
    };
    select("16F877");
    ASSERT_EQ(ws.PeripheralButtons.size(), 10u);
    EXPECT_EQ(ws.PeripheralButtons[0].Name, "cmdAD");
    EXPECT_EQ(ws.PeripheralButtons[0].Caption, "A/D");
    EXPECT_EQ(ws.PeripheralButtons[9].Name, "cmdSPI");
    // The 16F872 and the 16F870 are opposites here, one with MSSP and no USART, the other the
    // reverse, so mixing up the two buttons would fail.
    select("16F872");
    EXPECT_FALSE(enabled("cmdUSART"));
    EXPECT_TRUE(enabled("cmdSPI"));
    select("16F870");
    EXPECT_TRUE(enabled("cmdUSART"));
    EXPECT_FALSE(enabled("cmdSPI"));
    // With one timer and 64 bytes of EEPROM, this device keeps only the timer, counter and EEPROM
    // buttons.
    select("16C84");
    for (const char* off : {"cmdAD", "cmdPWM", "cmdCapture", "cmdCompare", "cmdUSART", "cmdComparator", "cmdSPI"})
        EXPECT_FALSE(enabled(off)) << off;
    for (const char* on : {"cmdTimer", "cmdCounter", "cmdEEPROM"}) EXPECT_TRUE(enabled(on)) << on;
    select("16F627");
    EXPECT_TRUE(enabled("cmdComparator"));
    EXPECT_FALSE(enabled("cmdAD"));
    EXPECT_FALSE(enabled("cmdSPI"));
}

TEST_F(Devices, RegistersAscendAndFollowTheBankCodeRule) {
    for (const DeviceRow& d : kDevices) {
        SCOPED_TRACE(d.name);
        select(d.name);
        const bool two = d.banks == 2;
        for (int i = 1; i <= ws.RegisterCount; ++i) {
            const RegisterEntry& r = ws.RegisterTable[i];
            // Strictly ascending, so no address may appear twice in the table of a device.
            if (i > 1) {
                EXPECT_LT(ws.RegisterTable[i - 1].Address, r.Address);
            }
            // A register seen in a single bank has that bank as its code: EECON2 at 397 gives 397
            // / 128 = 3. For registers mirrored in several banks, the decimal digits list the
            // banks: 3210 is all four, 20 is banks 0 and 2, 31 is banks 1 and 3. With two banks
            // these shrink to 10, 0 and 1.
            int code = r.Address / 128;
            if (r.Name == "INDF" || r.Name == "PCL" || r.Name == "STATUS" || r.Name == "FSR" || r.Name == "PCLATH" ||
                r.Name == "INTCON")
                code = two ? 10 : 3210;
            else if (r.Name == "TMR0" || r.Name == "PORTB")
                code = two ? 0 : 20;
            else if (r.Name == "OPTION_REG" || r.Name == "OPTION" || r.Name == "TRISB")
                code = two ? 1 : 31;
            EXPECT_EQ(r.BankCode, code) << r.Name;
        }
        // Addresses 0 to 6 are filled on each device, which puts INDF in entry 1 and PORTB, at
        // address 6, in entry 7.
        EXPECT_EQ(ws.RegisterTable[1].Name, "INDF");
        EXPECT_EQ(ws.RegisterTable[7].Name, "PORTB");
    }
}

TEST_F(Devices, RegisterEdgeCases) {
    select("16F877");
    EXPECT_EQ(firstRegister("TMR0")->Address, 1);
    EXPECT_EQ(firstRegister("TMR0")->BankCode, 20);
    EXPECT_EQ(firstRegister("OPTION_REG")->Address, 129);
    EXPECT_EQ(firstRegister("OPTION_REG")->BankCode, 31);
    EXPECT_EQ(firstRegister("EECON2")->Address, 397);

    select("16F84");
    EXPECT_EQ(firstRegister("INDF")->BankCode, 10);
    EXPECT_EQ(firstRegister("TRISB")->BankCode, 1);
    EXPECT_EQ(firstRegister("EECON1")->Address, 136);

    // On this device the register is called OPTION, and the bit-name table has no entry under that
    // name.
    select("16F83");
    EXPECT_EQ(firstRegister("OPTION_REG"), nullptr);
    EXPECT_EQ(firstRegister("OPTION")->Address, 129);
    for (int i = 1; i <= ws.BitNameCount; ++i) EXPECT_NE(ws.BitNameTable[i].Register, "OPTION");

    // The 16F77 has one result register, ADRES, in place of the ADRESH and ADRESL pair, and PMCON1
    // and PMADRH without EECON2.
    select("16F77");
    EXPECT_EQ(firstRegister("ADRES")->Address, 30);
    EXPECT_EQ(firstRegister("ADRESH"), nullptr);
    EXPECT_EQ(firstRegister("ADRESL"), nullptr);
    EXPECT_EQ(firstRegister("SSPCON2"), nullptr);
    EXPECT_EQ(firstRegister("PMADRH")->Address, 271);
    EXPECT_EQ(firstRegister("PMCON1")->Address, 396);
    EXPECT_EQ(firstRegister("EECON2"), nullptr);
    EXPECT_EQ(firstRegister("TRISE")->Address, 137);
    select("16F73");
    EXPECT_NE(firstRegister("PORTD"), nullptr);

    // The registers follow the peripherals: no USART means no TXSTA on the 16F872, and no MSSP
    // means no SSPBUF on the 16F871.
    select("16F872");
    EXPECT_EQ(firstRegister("TXSTA"), nullptr);
    EXPECT_NE(firstRegister("SSPCON2"), nullptr);
    select("16F871");
    EXPECT_NE(firstRegister("PORTE"), nullptr);
    EXPECT_EQ(firstRegister("SSPBUF"), nullptr);

    select("16F628");
    EXPECT_EQ(firstRegister("OPTION")->BankCode, 31);
    EXPECT_EQ(firstRegister("VRCON")->Address, 159);
    EXPECT_EQ(firstRegister("CMCON")->BankCode, 0);
    // INTCON is listed here at its bank 3 address, 3 * 128 + 11 = 395, so it closes the ascending
    // table instead of standing among the first entries.
    EXPECT_EQ(ws.RegisterTable[ws.RegisterCount].Name, "INTCON");
    EXPECT_EQ(ws.RegisterTable[ws.RegisterCount].Address, 395);
}

TEST_F(Devices, EntriesAboveTheCountAreLeftAlone) {
    // The order matters: the larger table is loaded first, then the smaller one overwrites entries
    // 1 to 22 only. Code that reads the table must therefore stop at RegisterCount.
    select("16F877");
    select("16F84");
    EXPECT_EQ(ws.RegisterCount, 22);
    EXPECT_EQ(ws.RegisterTable[23].Name, "CCPR1H");  // the 16F877's entry 23 stays
}

TEST_F(Devices, BitNames) {
    select("16F628");
    EXPECT_EQ(bitCaptions("OPTION"),
              (std::vector<std::string>{"PS0", "PS1", "PS2", "PSA", "T0SE", "T0CS", "INTEDG", "NOT_RBPU"}));
    EXPECT_EQ(bitCaptions("TMR0"), std::vector<std::string>(8, "---"));
    // TRISA has no name for bit 5 on this device, so the gap has to show as "---" without moving
    // TRISA6 and TRISA7 down.
    EXPECT_EQ(bitCaptions("TRISA"),
              (std::vector<std::string>{"TRISA0", "TRISA1", "TRISA2", "TRISA3", "TRISA4", "---", "TRISA6", "TRISA7"}));
    EXPECT_EQ(bitCaptions("PIR1"),
              (std::vector<std::string>{"TMR1IF", "TMR2IF", "CCP1IF", "---", "TXIF", "RCIF", "CMIF", "EEIF"}));
    EXPECT_EQ(ws.BitNameTable[111].BitName, "OSCF");

    // These names resolve on every device, even where the peripheral is absent: the 16F84 has no
    // A/D channel, yet ADFM still gives bit 7.
    for (const DeviceRow& d : kDevices) {
        select(d.name);
        EXPECT_EQ(bitNumber("VR3"), 3) << d.name;
        EXPECT_EQ(bitNumber("RD"), 0) << d.name;
        EXPECT_EQ(bitNumber("GO"), 2) << d.name;
        EXPECT_EQ(bitNumber("SSPEN"), 5) << d.name;
        EXPECT_EQ(bitNumber("ADFM"), 7) << d.name;
    }

    // Entry 10 depends on the device: EEIE on the 16F84, PEIE on the 16F877. One replaces the
    // other, so the total stays the same and PEIE cannot be found on the 16F84.
    select("16F84");
    EXPECT_EQ(ws.BitNameTable[10].BitName, "EEIE");
    EXPECT_EQ(ws.BitNameTable[10].BitNo, 6);
    EXPECT_EQ(bitNumber("PEIE"), -1);
    select("16F877");
    EXPECT_EQ(ws.BitNameTable[10].BitName, "PEIE");
    EXPECT_EQ(ws.BitNameTable[165].Register, "TMR0");
    EXPECT_EQ(ws.BitNameTable[180].Register, "TRISA");
    EXPECT_EQ(ws.BitNameTable[148].Register, "PMCON1");
}

TEST_F(Devices, OptionRegisterName) {
    for (const DeviceRow& d : kDevices) {
        select(d.name);
        // The expected name comes from the register table just loaded, which ties the lookup by
        // device name to that table.
        const std::string expected = firstRegister("OPTION") ? "OPTION" : "OPTION_REG";
        EXPECT_EQ(OptionRegisterName(d.name), expected) << d.name;
        // Needed because the choice above falls back to OPTION_REG even if the table held neither
        // name.
        EXPECT_NE(firstRegister(expected), nullptr);
    }
}

// The family columns of a row must agree with its other columns, so that a
// new row cannot name a CCP1 pin on a port the device lacks.
TEST(DeviceTable, FamilyColumnsAgreeWithTheRow) {
    ASSERT_NE(FindDevice(kDefaultPicType), nullptr);
    for (const DeviceInfo& d : DeviceTable()) {
        SCOPED_TRACE(d.Name);
        const std::string pin = d.Ccp1Pin;
        // A CCP1 pin is named exactly when the device has a CCP module; a mismatch in either
        // direction fails.
        EXPECT_EQ(pin.empty(), d.CCPCount == 0);
        if (!pin.empty()) {
            // The second character of the pin is its port letter, so a pin such as RC2 needs a C
            // in the port map.
            EXPECT_NE(std::string(d.PortMap).find(pin[1]), std::string::npos);
        }
        // A CCP1 event can only start a conversion on a device that has A/D channels.
        if (d.Ccp1EventStartsAD) {
            EXPECT_GT(d.ADChannelCount, 0);
        }
        const bool optionFamily = d.Registers == RegisterFamily::F62x || d.Registers == RegisterFamily::F83;
        EXPECT_EQ(OptionRegisterName(d.Name), optionFamily ? "OPTION" : "OPTION_REG");
        // Comparing two truth values checks both directions: these two families have two banks,
        // and no other family does.
        EXPECT_EQ(d.RamBanks == 2, d.Registers == RegisterFamily::F84 || d.Registers == RegisterFamily::F83);
    }
    // Compares addresses: an unknown name yields the table's own default entry, not a copy of it.
    EXPECT_EQ(&DeviceOrDefault("16F99"), FindDevice(kDefaultPicType));
}

TEST(FormatMHz, ShortestDecimal) {
    // A float cannot hold 3.579545 exactly, so the text has to be the shortest decimal that stands
    // for the same float, without rounding noise and without a trailing ".0".
    EXPECT_EQ(FormatMHz(20.0f), "20");
    EXPECT_EQ(FormatMHz(4.5f), "4.5");
    EXPECT_EQ(FormatMHz(3.579545f), "3.579545");
    EXPECT_EQ(FormatMHz(0.032768f), "0.032768");
    EXPECT_EQ(FormatMHz(0.0f), "0");
}

}  // namespace
