#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "core/text_helpers.h"
#include "app/make_workspace.h"
#include "core/workspace.h"

using namespace trell;

TEST(TextHelpers, PopListItem) {
    struct Case { std::string list, item, rest; };
    for (const Case& c : std::vector<Case>{{"A", "A", ""}, {",B", "", "B"}, {"", "", ""}, {"A,B,C", "A", "B,C"}}) {
        std::string l = c.list;
        EXPECT_EQ(PopListItem(l), c.item) << c.list;
        EXPECT_EQ(l, c.rest) << c.list;
    }
}

TEST(TextHelpers, SplitLongList) {
    const std::string fifty(50, 'a');
    EXPECT_FALSE(SplitLongList(fifty).found);
    EXPECT_EQ(SplitLongList(fifty).head, fifty);
    std::string sixty(60, 'a');
    sixty[29] = ',';
    EXPECT_FALSE(SplitLongList(sixty).found);
    std::string s(60, 'b');
    s[39] = ',';
    s[46] = ',';
    const ListSplit r = SplitLongList(s);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.head, s.substr(0, 46));
    EXPECT_EQ(r.rest, s.substr(47));
    std::string at45(51, 'c');
    at45[44] = ',';
    EXPECT_EQ(SplitLongList(at45).head.size(), 44u);
}

TEST(TextHelpers, RemoveDuplicateItems) {
    EXPECT_EQ(RemoveDuplicateItems("A,B,A,a"), "A,B,a");
    EXPECT_EQ(RemoveDuplicateItems("A,B,"), "A,B");
    EXPECT_EQ(RemoveDuplicateItems(""), "");
    EXPECT_EQ(RemoveDuplicateItems(",x,,y"), ",x,y");
}

TEST(TextHelpers, BinaryDigits) {
    EXPECT_EQ(ToBinaryString(5, 8), "00000101");
    EXPECT_EQ(ToBinaryString(0, 0), "0");
    EXPECT_EQ(ToBinaryString(300, 8), "100101100");
    EXPECT_EQ(ToBinaryString(-5, 0), "101");
    EXPECT_EQ(BinaryToValue(""), 0);
    EXPECT_EQ(BinaryToValue("101"), 5);
    EXPECT_EQ(BinaryToValue("1x1"), 5);
}

TEST(TextHelpers, ByteLiterals) {
    struct Case { std::string number, low, high; };
    const std::vector<Case> cases = {
        {"200", "200", "0"},          {"255", "255", "0"},          {"256", "0x00", "0x1"},
        {"300", "0x2C", "0x1"},       {"0x1234", "0x34", "0x12"},   {"65535", "0xFF", "0xFF"},
        {"4095", "0xFF", "0xF"},      {"4096", "0x00", "0x10"},     {"B'100000000'", "0x00", "0x1"},
        {"-1", "0xFF   ; <0!", "0xFF  ; <0!"}, {"-300", "0xD4   ; <0!", "0xFE  ; <0!"},
        {"0x0F", "0x0F", "0"}};
    for (const Case& c : cases) {
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        EXPECT_EQ(LowByteLiteral(ws, c.number), c.low) << c.number;
        EXPECT_EQ(HighByteLiteral(ws, c.number), c.high) << c.number;
        EXPECT_TRUE(ui.messages.empty()) << c.number;
    }
    for (const std::string big : {"65536", "70000", "0x10000", "99999999999"}) {
        RecordingUi ui;
        Workspace ws = MakeWorkspace(ui);
        EXPECT_EQ(LowByteLiteral(ws, big), "");
        EXPECT_EQ(HighByteLiteral(ws, big), "");
        ASSERT_EQ(ui.messages.size(), 2u);
        EXPECT_EQ(ui.messages[0].text, "Number out of range: " + big);
        EXPECT_TRUE(ws.LineErrorFlag);
    }
}

TEST(TextHelpers, DecimalSignsAndCharacters) {
    EXPECT_EQ(CommaToDot("1,5"), "1.5");
    EXPECT_EQ(CommaToDot("1.5"), "1.5");
    EXPECT_EQ(DotToComma("1.5"), "1,5");
    for (const char* yes : {"A", "Z", "_", "0", "9", "%", "$"}) EXPECT_TRUE(IsAlNum(yes)) << yes;
    for (const char* no : {"a", "", "AB", "-", " "}) EXPECT_FALSE(IsAlNum(no)) << no;
    std::string t = "a;b";
    EXPECT_EQ(SplitBefore(t, ';'), "a");
    EXPECT_EQ(t, "b");
}

TEST(Numbers, ValRoundAndInt) {
    struct Case { std::string text; double value; };
    for (const Case& c : std::vector<Case>{{"12abc", 12}, {" 1 2", 12}, {"-3.5", -3.5}, {"abc", 0}, {"", 0},
                                           {"1.5E2", 150}, {"&H1F", 31}, {".5", 0.5}, {"1,5", 1}})
        EXPECT_DOUBLE_EQ(Val(c.text), c.value) << c.text;
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(Int(-1.5), -2);
    EXPECT_EQ(Int(1.9), 1);
}

// The case-blind comparisons that work without a copy answer as the same
// question asked of UpperCase and Trim copies.
TEST(TextViews, AgreeWithUpperCaseCopies) {
    const std::vector<std::string> texts = {"",      " ",         "movwf",   "MOVWF  X", " movlw 3 ", "MovLw",
                                            "#define", "#DEFINE LCD", "lcd_data", "\xC3\xA9t\xC3\xA9", "a_b",
                                            "A_B1",  "zz",        "{",       "`",        "@"};
    for (const std::string& a : texts) {
        EXPECT_EQ(TrimmedView(a), Trim(a)) << a;
        for (const std::string& b : texts) {
            const std::string ub = UpperCase(b);
            EXPECT_EQ(EqualsUpper(a, ub), UpperCase(a) == ub) << a << " / " << b;
            EXPECT_EQ(StartsWithUpper(a, ub), StartsWith(UpperCase(a), ub)) << a << " / " << b;
            EXPECT_EQ(LessUpper(a, b), UpperCase(a) < UpperCase(b)) << a << " / " << b;
            for (size_t from = 0; from <= a.size(); ++from)
                EXPECT_EQ(FindUpper(a, ub, from), UpperCase(a).find(ub, from)) << a << " / " << b << " " << from;
        }
    }
    // Packed words: equal exactly when the words are (case ignored when asked).
    const std::vector<std::string> words = {"", "BCF", "BSF", "bcf", std::string("BCF\0", 4), "BC", "PAGESEL", "PAGESEK", "MOVWF", "MOVWF "};
    for (const std::string& a : words)
        for (const std::string& b : words) {
            EXPECT_EQ(PackedWord(a) == PackedWord(b), a == b) << a << " / " << b;
            EXPECT_EQ(PackedWord(a, true) == PackedWord(b, true), UpperCase(a) == UpperCase(b)) << a << " / " << b;
        }
    EXPECT_EQ(Hex(0), "0");
    EXPECT_EQ(Hex(0x1F00), "1F00");
    EXPECT_EQ(Hex(-1), "FFFFFFFFFFFFFFFF");
}
