#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/scope/scope_state.h"

namespace trell::scope {

// The data logger's side of the Scope: its sampling rates, the slots' 56-byte
// configuration block, the regulator step and the random test signal, and
// the panel with its exchanges over the line (ScopeLogger).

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

// The data-logger panel and its exchanges over COM2, on the line the capture
// also uses.
class ScopeLogger : public virtual ScopeState {
public:
    // One slot's three boxes and whether they show light green (entered or
    // decoded) or the unconfigured (0, 192, 192).
    struct Slot {
        std::string rate = kUnconfigured, samples = kUnconfigured, channel;
        bool green = false;
    };
    // P1 to P8 selects a slot (1 to 8).
    void selectSlot(int n);
    // Enter, Clear, Clear All; false (told in comm_status) when Enter
    // refuses a "# samples" that is no number or is negative.
    bool enterSlot();
    void clearSlot();
    void clearAllSlots();
    void recount();
    // A slot's number of samples: the number at the start of its box.
    double slotSamples(int n) const;
    // The first steps of Configure: the block from the slots.
    void buildConfigBlock();
    // display_config and decode_frequency, as a configuration read uses them.
    void displayConfig();
    std::string decodeFrequency(std::string rateText);
    void timeBaseDecode();

    // The buttons. Each gives false when it did not start (port busy or not
    // opened), with the reason in comm_status.
    bool configureClicked();      // Command20 "Configure"
    bool readConfigClicked();     // Command21 "Read config"
    bool sendToPcClicked();       // Command12 "Send to PC "
    bool startSamplingClicked();  // Command13 "Start Sampling"
    bool setRateClicked(std::uint8_t code, const char* rateName);  // Command17, Command19
    // The regulator demonstration: measurements from the logger are answered
    // by the regulator until num_samples have come. No control starts it.
    bool startRegulatorRun();
    void initRegulator() { regulator = {}; }
    // Pauses and silence are timed here: call often while an exchange runs.
    void loggerTick();
    int logger_silence_ms = kLoggerSilenceMs;

    // The hidden test controls of the logger's side.
    std::function<float()> random;  // uniform in [0, 1); seeded from the clock
    Redraw signalClicked();
    void channelClicked(int k);      // ch1 to ch8
    // CountTimeout: the texts of the message boxes it shows.
    std::vector<std::string> countTimeout();

    std::array<Slot, kSlots> slot_boxes;
    int selected_slot = 1;
    int samp_rate_entry = kDefaultRateEntry;  // SampRateList's selection
    std::string SamplesText = "4096", in_chan_text = "1";
    std::array<std::uint8_t, kBlockSize + 1> config_block{};
    int block_pos = 0;
    int bytes_available = kLoggerMemory;
    std::vector<std::uint8_t> dump_buffer;  // indices 0 to kStoreSize + 2
    int logger_count = 0;
    bool slot_colour_green = true;
    double rate_code = 0;
    bool dump_requested = false, awaiting_dump_start = false;
    RegulatorHistory regulator;
    std::string Text1;  // a hidden box that only receives the regulator's reference
    int timeout_count = 0;

protected:
    ScopeLogger();
    ~ScopeLogger() = default;
    void pumpLogger() override;

private:
    bool loggerPortFree(const char* what);
    bool openLoggerLink(const char* what);
    void loggerSend(std::initializer_list<std::uint8_t> bytes);
    void loggerByte(std::uint8_t m);
    void endExchange(const std::string& status);
    void handshakeByte(std::uint8_t m);
    void readingConfigurationByte(std::uint8_t m);
    void feedbackByte(std::uint8_t m);
    void sendProgNoByte(std::uint8_t m);
    void firByte(std::uint8_t m);

    std::int64_t lastHeardMs_ = 0;
    std::int64_t pauseDueMs_ = 0;
    int exchangeBytes_ = 0;   // bytes taken in the current exchange
    int dumpLength_ = 0;      // N, the samples the dump was asked for
    int regulatorRun_ = 0;    // bytes the regulator run takes
};

}  // namespace trell::scope
