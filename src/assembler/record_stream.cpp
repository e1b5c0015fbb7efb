#include "assembler/record_stream.h"

#include "core/workspace.h"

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

void AppendStreamByte(Workspace& ws, int value) {
    ws.BoardStream.push_back(static_cast<std::uint8_t>(value & 0xFF));
    ++ws.BoardStreamCount;
}

void BuildBoardStream(Workspace& ws) {
    ws.BoardStream.clear();
    ws.BoardStreamCount = 0;
    ws.BoardStream.reserve(static_cast<size_t>(ws.WordCount) * 2 + static_cast<size_t>(ws.WordCount) / 2 + 8);

    int first = 1;  // first word of the open record
    while (first <= ws.WordCount) {
        const int address = ws.WordTable[first].Address;
        int n = 1;
        while (n < kWordsPerRecord && first + n <= ws.WordCount &&
               ws.WordTable[first + n].Address == address + n)
            ++n;
        const int high = (address >> 8) & 0xFF;
        const int low = address & 0xFF;
        int sum = n + high + low;
        AppendStreamByte(ws, kRecordMark);
        AppendStreamByte(ws, n);
        AppendStreamByte(ws, high);
        AppendStreamByte(ws, low);
        for (int k = first; k < first + n; ++k) {
            const std::string& text = ws.WordTable[k].Text;
            const int wordHigh = HexValue(text.substr(0, 2));
            const int wordLow = HexValue(text.substr(2, 2));
            AppendStreamByte(ws, wordHigh);
            AppendStreamByte(ws, wordLow);
            sum += wordHigh + wordLow;
        }
        AppendStreamByte(ws, sum % 256);
        first += n;
    }
    AppendStreamByte(ws, kEndMark);
}

}  // namespace trell
