#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "target/serial_port.h"
#include "target/tick_clock.h"
#include "tools/scope/scope_logger.h"

namespace trell::scope {

struct Point {
    double x = 0, y = 0;
};
struct Line {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

inline constexpr int kChannels = 5;           // channel slots 0 to 4; 1 to 4 are drawn
inline constexpr int kStoreSize = 20001;      // sample indices 0 to 20000
inline constexpr int kMaxSampleRate = 10000;
inline constexpr const char* kSettingsFileName = "save_params.txt";
inline constexpr const char* kSettingsMark = "$1params";
// The largest settings file and sample file read: far above seven short
// items and above 20001 samples of the longest number text.
inline constexpr std::size_t kMaxSettingsFileBytes = 64u << 10;
inline constexpr std::size_t kMaxSampleFileBytes = 1u << 20;
inline constexpr const char* kSampleFileMark = "$1";
inline constexpr const char* kLineSettings = "19200,N,8,1";
inline constexpr std::uint8_t kHandshakeByte = 65;

// What a display command asks of the screen.
enum class Redraw { None, Full, NoClear };

// One readout of the panel: its label and value as one text, and its unit.
struct Readout {
    std::string text;
    std::string unit;
};

// The Scope's state and every decision it takes: the capture over a serial
// port, the sample store, the capture boxes and the settings file, the
// display state with its cursors and data window, and the sample files. It
// lives for the whole run, so the samples survive closing the window; the
// window only shows it and passes the user's actions on.
class ScopeModel {
public:
    ScopeModel();

    // --- capture -----------------------------------------------------------
    // The port the captures use (not owned); its receive and error
    // notifications come here.
    void attachPort(SerialPort* port);
    SerialPort* port() const { return port_; }
    // The settings file's path ("save_params.txt" in the folder current at load).
    std::string settingsPath = kSettingsFileName;

    // The load steps: display state at rest for a plot of the given size,
    // "Ready.", then the settings file. Store, count, rate and voltages stay.
    void formLoad(double plotWidth, double plotHeight);
    // Plot geometry and graticule for a plot of the given size.
    void setPlotSize(double plotWidth, double plotHeight);

    // Receive: writes the settings, reads and limits the boxes, opens the port
    // and arms the capture. A rate below 1 or a port that cannot be opened is
    // told in comm_status and leaves the capture as it was.
    void receive();
    // The port has bytes: takes them one at a time.
    void onReceived();
    void onLineError(SerialPort::LineError error);
    // Exit: the port closes with the window.
    void closePort();
    bool captureArmed() const;

    bool saveSettings() const;
    bool loadSettings();

    // Called after every change the capture makes; true when the screen
    // needs a full redraw (a capture completed).
    std::function<void(bool fullRedraw)> changed;
    // Called when a logger dump or regulator run has put a trace in the store.
    std::function<void()> drawWithoutClearing;

    // --- sample files --------------------------------------------------------
    // Open: the whole file is read into a new store first; only a good file
    // replaces the channel. A failure is told in comm_status. True when read.
    bool openSampleFile(const std::string& path);
    // Save As: the current channel's count, rate, voltages and samples.
    bool saveSampleFile(const std::string& path);
    std::string sampleFileText() const;
    // The name Save As proposes: the program's name with ".dat".
    static std::string ProposedSampleFileName(const std::string& programFileName);

    // --- display -------------------------------------------------------------
    Redraw timeBaseUp();
    Redraw timeBaseDown();
    Redraw voltsDivUp();
    Redraw voltsDivDown();
    Redraw vectorClicked(bool ticked);
    void vert1Clicked();
    void vert2Clicked();
    void horiz1Clicked();
    void horiz2Clicked();
    // The Clear buttons; the lines they erase are returned for drawing in black.
    Redraw voltCursorsOff(std::vector<Line>& erased);
    Redraw timeCursorsOff(std::vector<Line>& erased);
    void verticalClicked();
    // The pointer over the plot, in plot pixels. Lines the cursors left are
    // returned for drawing in black.
    Redraw plotMouseMove(int x, int y, std::vector<Line>& erased);
    Redraw plotClick();
    Redraw plotClick(std::vector<Line>& erased);
    // The sample cursor's line while it follows the pointer.
    bool sampleCursorLine(Line& line) const;
    // The shift step box changed; returns the text the box must show.
    std::string shiftTextChanged(const std::string& text);
    Redraw shiftLeft();
    Redraw shiftRight();

    // What the screen draws (plot pixels unless said otherwise).
    std::vector<Point> graticule() const { return grid_pts; }
    // The trace points of a channel; ends at the store's last index.
    std::vector<Point> tracePoints(int channel) const;
    // A drawing of the traces is about to start: px_per_sample becomes the
    // scale of the last channel with samples that can be drawn, as the
    // cursors, the shifts and the data-window bar then read it.
    void scaleTraces();
    // Cursor lines that are shown, in the order voltage 1, 2, time 1, 2.
    std::vector<Line> cursorLines() const;
    // displaying has run: sets data_shown.
    void traceDrawn() { data_shown = true; }
    // Samples across the screen; 0 before anything can be drawn.
    double samplesPerScreen() const;
    // The readouts in table order, the cursor readings cut to the panel's digits.
    std::vector<Readout> readouts(char decimalSign) const;
    // The panel shows the readouts: the cursor readings keep the cut values.
    void cutReadings();
    // The data-window bar: the filled part's start and end as fractions of
    // the bar; false when there is nothing to show.
    bool dataWindowSpan(double& s, double& e) const;

    // --- data-logger panel ----------------------------------------------------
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

    // --- logger exchanges over COM2 -------------------------------------------
    enum class Exchange { None, Upload, Read, Dump, Start, Regulator, LinkOpen };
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
    Exchange exchange() const { return exchange_; }
    // An exchange waits for the logger (the link left open by a rate command does not).
    bool loggerBusy() const { return exchange_ != Exchange::None && exchange_ != Exchange::LinkOpen; }
    bool loggerHoldsPort() const { return exchange_ != Exchange::None; }
    void setClock(TickClock* clock) { clock_ = clock; }
    int logger_silence_ms = kLoggerSilenceMs;

    // --- hidden test controls -------------------------------------------------
    std::function<float()> random;  // uniform in [0, 1); seeded from the clock
    Redraw signalClicked();
    void stopClicked();              // Command6 "STOP": closes the port
    Redraw cursorDownClicked();      // "dwn"
    void leftShiftClicked();         // "<----"
    void rightShiftClicked();        // "---->"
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
    std::string Text1, Text2, Text10;  // hidden boxes that only receive values
    int timeout_count = 0;

    bool samp_cursor_moving = false;
    int samp_cursor_x = 0;
    bool shift_left_pending = false, shift_right_pending = false;

    // --- state, by the window's member names --------------------------------
    std::array<std::vector<double>, kChannels> sample_data;
    int cur_channel = 1;
    int num_samples = 0;
    int samp_rate = 0;
    double min_volts = 0, max_volts = 0;
    int rx_count = 0;
    std::array<bool, kChannels> chan_empty{};

    // The capture boxes, as texts.
    std::string hz_sec = "1000", num_samp = "500", min_adc = "0", max_adc = "5", comm_port = "2";
    bool handshake_check = false;
    std::string comm_status;
    int progress = 0;
    bool progressVisible = false;

    double plot_left = 0, plot_right = 0, plot_top = 0, plot_bottom = 0;
    double horiz_divs = 6, vert_divs = 6;
    double px_per_hdiv = 0, px_per_vdiv = 0;
    std::vector<Point> grid_pts;
    std::array<double, kChannels> time_base{};
    std::array<int, kChannels> volts_div{};
    int vert_pos = 0;
    bool pos_tracking = false;
    int pos_line_y = 0;
    int data_ptr = 0;
    double px_per_sample = 0;
    bool data_shown = false;
    bool vector = true;  // Check1
    int vcur1_y = 0, vcur2_y = 0;
    bool vcur1_on = false, vcur2_on = false, vcur1_moving = false, vcur2_moving = false;
    double vcur1_volts = 0, vcur2_volts = 0;
    int hcur1_x = 0, hcur2_x = 0;
    bool hcur1_on = false, hcur2_on = false, hcur1_moving = false, hcur2_moving = false;
    double hcur1_time = 0, hcur2_time = 0;
    int mouse_x = 0, mouse_y = 0;
    int mouse_sample = 0;
    std::string horiz_shift_text = "1";

private:
    void takeByte(std::uint8_t b);
    bool loggerPortFree(const char* what);
    bool openLoggerLink(const char* what);
    void loggerSend(std::initializer_list<std::uint8_t> bytes);
    void pumpLogger();
    void loggerByte(std::uint8_t m);
    void endExchange(const std::string& status);
    void handshakeByte(std::uint8_t m);
    void readingConfigurationByte(std::uint8_t m);
    void feedbackByte(std::uint8_t m);
    void sendProgNoByte(std::uint8_t m);
    void firByte(std::uint8_t m);
    std::int64_t now() const;

    Exchange exchange_ = Exchange::None;
    std::int64_t lastHeardMs_ = 0;
    bool pausePending_ = false;
    std::int64_t pauseDueMs_ = 0;
    int exchangeBytes_ = 0;   // bytes taken in the current exchange
    int dumpLength_ = 0;      // N, the samples the dump was asked for
    int regulatorRun_ = 0;    // bytes the regulator run takes
    TickClock* clock_ = nullptr;
    void notify(bool full) {
        if (changed) changed(full);
    }
    bool anyFollowing() const {
        return vcur1_moving || vcur2_moving || hcur1_moving || hcur2_moving || pos_tracking || samp_cursor_moving;
    }
    Line voltLine(int row) const { return {plot_left, double(row), plot_right, double(row)}; }
    Line timeLine(int col) const { return {double(col), plot_top, double(col), plot_bottom}; }

    SerialPort* port_ = nullptr;
};

// The time bases the buttons step through, seconds per division.
const std::vector<double>& TimeBaseSteps();

}  // namespace trell::scope
