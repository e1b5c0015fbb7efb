#include "assembler/record_stream.h"

#include <string>

namespace trell {

namespace {

constexpr int kRecordMark = 46;  // '.'
constexpr int kEndMark = 58;     // ':'
constexpr int kWordsPerRecord = 10;

int HexValue(const std::string& digits) {
    int v = 0;
    for (char c : digits) {
        v *= 16;
        if (c >= '0' && c <= '9') v += c - '0';
        else if (c >= 'A' && c <= 'F') v += c - 'A' + 10;
        else if (c >= 'a' && c <= 'f') v += c - 'a' + 10;
    }
    return v;
}

}  // namespace

std::vector<std::uint8_t> BoardStream(const std::vector<WordEntry>& words) {
    std::vector<std::uint8_t> stream;
    stream.reserve(words.size() * 2 + words.size() / 2 + 8);
    const auto append = [&stream](int value) { stream.push_back(static_cast<std::uint8_t>(value & 0xFF)); };
    const size_t count = words.size();

    size_t first = 0;  // first word of the open record
    while (first < count) {
        const int address = words[first].Address;
        int n = 1;
        while (n < kWordsPerRecord && first + static_cast<size_t>(n) < count &&
               words[first + static_cast<size_t>(n)].Address == address + n)
            ++n;
        const int high = (address >> 8) & 0xFF;
        const int low = address & 0xFF;
        int sum = n + high + low;
        append(kRecordMark);
        append(n);
        append(high);
        append(low);
        for (size_t k = first; k < first + static_cast<size_t>(n); ++k) {
            const std::string& text = words[k].Text;
            const int wordHigh = HexValue(text.substr(0, 2));
            const int wordLow = HexValue(text.substr(2, 2));
            append(wordHigh);
            append(wordLow);
            sum += wordHigh + wordLow;
        }
        append(sum % 256);
        first += static_cast<size_t>(n);
    }
    append(kEndMark);
    return stream;
}

}  // namespace trell
