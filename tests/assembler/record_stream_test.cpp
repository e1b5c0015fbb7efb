// The board record stream: records of up to ten consecutive words and the end mark.
#include <gtest/gtest.h>

#include "assembler/record_stream.h"

using namespace trell;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct Stream : ::testing::Test {
    std::vector<WordEntry> words;
    Bytes stream;
    void Word(const std::string& text, int address) { words.push_back(WordEntry{text, address, ""}); }
    void Run(int first, int count, const std::string& text = "3FFF") {
        for (int a = first; a < first + count; ++a) Word(text, a);
    }
    Bytes Built() {
        // Kept in stream as well, because Records() walks that copy: a test calls Built() first.
        stream = BoardStream(words);
        return stream;
    }
    // Address of each record and its word count, walking the stream as the board does.
    std::vector<std::pair<int, int>> Records() {
        // A record is the mark '.' (46), the word count, two address bytes, two bytes a word and a
        // checksum, so 5 + 2n bytes. After the last one exactly the end mark ':' (58) may remain.
        std::vector<std::pair<int, int>> r;
        size_t i = 0;
        while (i < stream.size() && stream[i] == 46) {
            const int n = stream[i + 1];
            r.emplace_back(stream[i + 2] * 256 + stream[i + 3], n);
            i += 5 + 2 * static_cast<size_t>(n);
        }
        EXPECT_EQ(i + 1, stream.size());
        EXPECT_EQ(stream.back(), 58);
        return r;
    }
};

// The checksum adds the bytes after the mark: 0x02 + 0x28 + 0x05 + 0x30 = 0x5F.
TEST_F(Stream, TwoWordsMakeOneRecord) {
    Word("2805", 0);
    Word("3000", 1);
    EXPECT_EQ(Built(), (Bytes{0x2E, 0x02, 0x00, 0x00, 0x28, 0x05, 0x30, 0x00, 0x5F, 0x3A}));
}

TEST_F(Stream, NoWordsIsTheEndMarkAlone) { EXPECT_EQ(Built(), Bytes{0x3A}); }

TEST_F(Stream, TwentyFiveWordsFromFourMakeThreeRecords) {
    Run(4, 25);
    Built();
    EXPECT_EQ(Records(), (std::vector<std::pair<int, int>>{{4, 10}, {14, 10}, {24, 5}}));
}

// Addresses are not sorted: the words at 0x0010 stay behind those at 0x0100.
TEST_F(Stream, AnOrgGapOrAJumpBackStartsANewRecord) {
    Run(0, 3);
    Run(0x0100, 4);
    Run(0x0010, 2);
    Built();
    EXPECT_EQ(Records(), (std::vector<std::pair<int, int>>{{0, 3}, {0x0100, 4}, {0x0010, 2}}));
}

TEST_F(Stream, TheChecksumKeepsTheLowByte) {
    // 2 + 0x00 + 0xFF + 0x00 + 0x50 + 0x00 + 0x52 = 0x1A3
    Word("0050", 0x00FF);
    Word("0052", 0x0100);
    EXPECT_EQ(Built(), (Bytes{0x2E, 0x02, 0x00, 0xFF, 0x00, 0x50, 0x00, 0x52, 0xA3, 0x3A}));
}

// 819 records of 10 words take 25 bytes each, the last one with 2 words takes 9, and the end mark
// 1: 20475 + 9 + 1 = 20485.
TEST_F(Stream, TheLargestDeviceFilled) {
    Run(0, 8192, "1234");
    Built();
    EXPECT_EQ(stream.size(), 20485u);
    const auto records = Records();
    ASSERT_EQ(records.size(), 820u);
    EXPECT_EQ(records.back(), (std::pair<int, int>{8190, 2}));
}

// No record of the earlier call may show up in the second stream.
TEST_F(Stream, EveryRunStartsAfresh) {
    Word("0000", 0);
    Built();
    words.clear();
    EXPECT_EQ(Built(), Bytes{0x3A});
}

}  // namespace
