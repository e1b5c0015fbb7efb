#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trell::scope {

// The data logger's side of the Scope: its sampling rates, the slots' 56-byte
// configuration block, the regulator step and the random test signal. The
// exchanges over the line live in ScopeModel, which owns the port.

inline constexpr int kSlots = 8;
inline constexpr int kBlockSize = 56;              // 8 records of 7 bytes
inline constexpr int kLoggerMemory = 32667;        // free bytes with no slot entered
inline constexpr int kLoggerTopAddress = 32767;    // where slot 1's samples begin
inline constexpr const char* kUnconfigured = "n/c";
inline constexpr const char* kLoggerLineSettings = "9600,N,8,1";
inline constexpr int kLoggerPort = 2;
inline constexpr int kDefaultRateEntry = 10;       // "5 Hz"
inline constexpr int kRegulatorMaxRun = 20000;     // bytes a regulator run may store

// The logger's link bytes.
inline constexpr std::uint8_t kLoggerAck = 37;        // "%"
inline constexpr std::uint8_t kUploadCommand = 170;
inline constexpr std::uint8_t kReadCommand = 55;      // "7"
inline constexpr std::uint8_t kDumpCommand = 49;      // "1"
inline constexpr std::uint8_t kDumpStartByte = 29;
inline constexpr std::uint8_t kStartCommand = 48;     // "0"

struct RateRow {
    const char* text;  // the list entry, blanks included
    int code, count, count2;
    long ratio;        // 100 times the rate, as a decode computes it back
    int samplesPerSecond;
    int rateCode;
    double timeBase;   // seconds per division
};

// The 19 rates in list order.
const std::array<RateRow, 19>& RateTable();
// The row whose list text is `text`; nullptr for any other text.
const RateRow* RateByText(const std::string& text);
const RateRow* RateByRatio(long ratio);
const RateRow* RateByCode(double rateCode);

// config_tmr0: the timer code, count and count2 of a rate text; "n/c" gives
// 0, 0, 0; any other text leaves the three as they were.
void ConfigTmr0(const std::string& rateText, int& code, int& count, int& count2);

// The ratio a record's three timer bytes stand for (b1 and b2 not 0).
long DecodeRatio(int b0, int b1, int b2);

// The regulator's history (all 0 after Init_regulator).
struct RegulatorHistory {
    int y1 = 0, y2 = 0, e1 = 0, e2 = 0;
};

// One regulator step: n is the count of bytes before this one, m the
// measurement. Returns the control value sent after the byte 0; `reference`
// gets the reference used (0 before byte 22).
std::uint8_t RegulatorStep(RegulatorHistory& h, int n, std::uint8_t m, double* reference = nullptr);

// The random test signal: 500 values in volts, for sample indices 1 to 500.
// `random` gives uniform numbers in [0, 1).
std::vector<double> TestSignal(const std::function<float()>& random);

// The pause before a logger answer, so the PIC has turned its line round.
inline constexpr int kLoggerPauseMs = 5;
// How long the logger may stay silent in the middle of an exchange. Its
// answers come within milliseconds; a full dump of 32669 bytes takes about
// 70 s in all, so the bound is per byte, not per exchange.
inline constexpr int kLoggerSilenceMs = 5000;

}  // namespace trell::scope
