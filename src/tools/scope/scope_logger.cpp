/*
 * Translates the slots' settings into the logger's 56-byte block and back, and runs the
 * byte-by-byte exchanges that carry the block, the recorded samples and the regulator's answers. A
 * button method claims the port through openLoggerLink, sets exchange_ and, except for the
 * regulator run, sends a command. From then on loggerTick and pumpLogger drive the work, and
 * loggerByte hands each received byte to the handler for the current exchange_. The handlers share
 * block_pos, logger_count and dump_buffer, so one exchange has to end before another starts.
 * Exchanges end in endExchange, which closes the port; a rate command instead leaves it open for
 * the next button.
 */
#include "tools/scope/scope_logger.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include "core/numbers.h"
#include "tools/scope/scope_text.h"

namespace trell::scope {

const std::array<RateRow, 19>& RateTable() {
    static const std::array<RateRow, 19> table = {{
        {"10 kHz", 0, 1, 1, 1000000, 10000, 20, 0.002},
        {"5 kHz", 0, 2, 1, 500000, 5000, 21, 0.004},
        {"2 kHz", 0, 5, 1, 200000, 2000, 22, 0.01},
        {"1 kHz", 0, 10, 1, 100000, 1000, 23, 0.02},
        {"500 Hz", 0, 20, 1, 50000, 500, 24, 0.04},
        {"200 Hz", 0, 50, 1, 20000, 200, 25, 0.1},
        {"100 Hz", 0, 100, 1, 10000, 100, 26, 0.2},
        {"50 Hz", 0, 200, 1, 5000, 50, 27, 0.4},
        {"20 Hz", 2, 125, 1, 2000, 20, 28, 1},
        {"10 Hz", 2, 250, 1, 1000, 10, 29, 2},
        {"5 Hz", 2, 250, 2, 500, 5, 30, 4},
        {"2 Hz", 2, 250, 5, 200, 2, 31, 10},
        {"1 Hz", 2, 250, 10, 100, 1, 32, 20},
        {"0.5 Hz    (2s)", 2, 250, 20, 50, 0, 33, 40},
        {"0.2 Hz    (5s)", 2, 250, 50, 20, 0, 34, 100},
        {"0.1 Hz    (10s)", 2, 250, 100, 10, 0, 35, 200},
        {"0.05 Hz  (20s)", 2, 250, 200, 5, 0, 36, 400},
        {"0.02 Hz  (50s)", 5, 125, 123, 2, 0, 37, 1000},
        {"0.01 Hz  (100s)", 5, 250, 123, 1, 0, 38, 2000},
    }};
    return table;
}

const RateRow* RateByText(const std::string& text) {
    for (const RateRow& r : RateTable())
        if (text == r.text) return &r;
    return nullptr;
}

const RateRow* RateByRatio(long ratio) {
    for (const RateRow& r : RateTable())
        if (r.ratio == ratio) return &r;
    return nullptr;
}

// The codes are whole numbers, which a double holds exactly, so == is enough here. The initial
// rate_code of 0 matches no row.
const RateRow* RateByCode(double rateCode) {
    for (const RateRow& r : RateTable())
        if (r.rateCode == rateCode) return &r;
    return nullptr;
}

// An unknown text is passed over silently, so the caller must bring in values it can accept:
// buildConfigBlock starts from zeros and then keeps those of the slot before.
void ConfigTmr0(const std::string& rateText, int& code, int& count, int& count2) {
    if (rateText == kUnconfigured) {
        code = count = count2 = 0;
    } else if (const RateRow* r = RateByText(rateText)) {
        code = r->code;
        count = r->count;
        count2 = r->count2;
    }
}

// Codes 0, 2 and 5 select the divisors 2, 8 and 64; another code is used as the divisor itself.
// The 5 Hz record 2, 250, 2 gives 500000000 / (250 * 2 * 250 * 8) = 500. Rounding matters for the
// slowest rates: 5, 125, 123 gives about 2.03, which must become 2 to match its row.
long DecodeRatio(int b0, int b1, int b2) {
    const int p = b0 == 0 ? 2 : b0 == 2 ? 8 : b0 == 5 ? 64 : b0;
    return static_cast<long>(RoundHalfEven(500000000.0 / (250.0 * b2 * b1 * p)));
}

std::uint8_t RegulatorStep(RegulatorHistory& h, int n, std::uint8_t m, double* reference) {
    // The difference equation keeps its second-order form; these make y = e.
    constexpr double a1 = 0, a2 = 0, b0 = 1, b1 = 0, b2 = 0;
    static const double cycle[21] = {0,      0.7294, 2.5399, 0.9304, 1.5267, 1.4587, 1.8792,
                                     1.8363, 2.0766, 2,      2,      2,      2,      2,
                                     2,      2,      2,      2,      2,      2,      2};
    // The 21-step reference cycle starts with byte 22, at cycle[1], and comes round to the 0 in
    // cycle[0] whenever n is a multiple of 21.
    const double r = n >= 22 ? cycle[n % 21] : 0;
    if (reference) *reference = r;
    // Half the reference, in percent, less 0.9 of the measurement. With r = 2 and m = 100 this is
    // 100 - 90 = 10, so the control is 10; with m = 120 it is -8, the control stays 0 and the
    // history is not moved on.
    const double e = 100 * (r * 0.5) - 0.9 * m;
    int control = 0;
    if (e >= 0) {
        double y = -a1 * h.y1 - a2 * h.y2 + b0 * e + b1 * h.e1 + b2 * h.e2;
        if (y > 255) y = 255;
        control = static_cast<int>(std::clamp<long long>(RoundHalfEven(y), 0, 255));
        // The older values must be shifted before the new ones are stored, or both places would
        // hold the same step.
        h.e2 = h.e1;
        h.e1 = static_cast<int>(RoundHalfEven(e));
        h.y2 = h.y1;
        h.y1 = static_cast<int>(RoundHalfEven(y));
    }
    if (n < 20) control = 0;
    return static_cast<std::uint8_t>(control);
}

// A random walk held between -100 and 100. A step is 10 * random + 1 - d, so with d = 6 it lies
// between -5 and 5. Touching the upper bound makes d 7, a drift downwards, and touching the lower
// one makes it 5, a drift upwards; that drift lasts until the other bound is met. x[0] is unused,
// so x has 501 entries for 500 values.
std::vector<double> TestSignal(const std::function<float()>& random) {
    std::vector<float> x(501);
    float d = 6;
    // The first value is held within the same bounds as the rest, so every
    // value lies within 100/14 volts.
    x[1] = std::clamp(random() * 200 + 1 - 100, -100.0f, 100.0f);
    for (int i = 2; i <= 500; ++i) {
        x[i] = random() * 10 + 1 + x[i - 1] - d;
        if (x[i] > 100) {
            x[i] = 100;
            d = 7;
        }
        if (x[i] < -100) {
            x[i] = -100;
            d = 5;
        }
    }
    std::vector<double> out;
    out.reserve(500);
    for (int i = 1; i <= 500; ++i) out.push_back(x[i] / 14.0f);
    return out;
}

ScopeLogger::ScopeLogger() {
    dump_buffer.assign(kStoreSize + 3, 0);  // a dump's two leading bytes and a full store
    for (int n = 1; n <= kSlots; ++n) slot_boxes[n - 1].channel = std::to_string(n);
    // Dropping 8 of the 32 random bits leaves 24, which a float holds exactly. The result
    // therefore stays below 1, where a full 32-bit value could round up to it.
    random = [engine = std::mt19937(static_cast<unsigned>(
                  std::chrono::steady_clock::now().time_since_epoch().count()))]() mutable {
        return static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f);
    };
}

// --- the panel -------------------------------------------------------------------------

void ScopeLogger::selectSlot(int n) {
    if (n >= 1 && n <= kSlots) selected_slot = n;
}

// n must be 1 to 8, as it is not checked here. An "n/c" box has no leading number and counts as 0,
// so unconfigured slots take no memory in the sums.
double ScopeLogger::slotSamples(int n) const { return Val(slot_boxes[n - 1].samples); }

// Stores the panel's entries in the selected slot and recounts the free memory. A refused count
// leaves the slot untouched; one above bytes_available is cut to that figure, and the box then
// shows the cut number.
bool ScopeLogger::enterSlot() {
    // The count goes into two bytes of the block and is subtracted from the
    // logger's memory: text that is no number, or a negative one, is refused.
    std::string trimmed = SamplesText;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    const auto value = ItemNumber(trimmed);
    if (!value || *value < 0) {
        comm_status = "\"# samples\" must be a number of 0 or more.";
        notify(false);
        return false;
    }
    // The clamp keeps a list selection outside 0 to 18, such as -1 for none, from indexing past
    // the table.
    const std::string rate = RateTable()[static_cast<std::size_t>(std::clamp(samp_rate_entry, 0, 18))].text;
    // After a configuration read (which does not recount) the figure can be
    // below 0; a slot never gets a negative count from it.
    if (*value > bytes_available) SamplesText = std::to_string(std::max(bytes_available, 0));
    slot_colour_green = true;
    Slot& s = slot_boxes[selected_slot - 1];
    s.green = slot_colour_green;
    s.rate = rate;
    s.samples = SamplesText;
    s.channel = in_chan_text;
    recount();
    return true;
}

void ScopeLogger::clearSlot() {
    slot_boxes[selected_slot - 1] = Slot{kUnconfigured, kUnconfigured, "X", false};
    recount();
}

void ScopeLogger::clearAllSlots() {
    for (Slot& s : slot_boxes) s = Slot{kUnconfigured, kUnconfigured, "X", false};
    recount();
}

// The sum is rebuilt from all the slots, so the figure cannot drift after repeated entries and
// clears. A block that was read can claim up to 65535 samples per slot; the clamp then holds the
// result at -32768.
void ScopeLogger::recount() {
    double sum = 0;
    for (int n = 1; n <= kSlots; ++n) sum += slotSamples(n);
    bytes_available = static_cast<int>(std::clamp<long long>(RoundHalfEven(kLoggerMemory - sum), -32768, 32767));
}

// Packs each configured slot into 7 bytes: three for the timer, then the sample count and the
// start address, high byte first. With 4096 samples at 5 Hz, slot 1 becomes 2, 250, 2, 16, 0, 127,
// 255. Slot 2 then starts at 32767 - 4096 = 28671, stored as 111, 255. The records of unconfigured
// slots keep the zeros from the fill, which decodeFrequency reads back as "n/c".
void ScopeLogger::buildConfigBlock() {
    block_pos = 0;
    config_block.fill(0);
    int code = 0, count = 0, count2 = 0;  // carried over from slot to slot
    double before = 0;                    // samples of the slots before this one
    for (int n = 1; n <= kSlots; ++n) {
        const Slot& s = slot_boxes[n - 1];
        const double samples = slotSamples(n);
        const bool unconfigured = s.rate == kUnconfigured || s.samples == kUnconfigured;
        if (!unconfigured) {
            ConfigTmr0(s.rate, code, count, count2);
            const long long number = RoundHalfEven(samples);
            const long long address = RoundHalfEven(kLoggerTopAddress - before);
            std::uint8_t* r = &config_block[static_cast<std::size_t>(7 * (n - 1))];
            r[0] = static_cast<std::uint8_t>(code);
            r[1] = static_cast<std::uint8_t>(count);
            r[2] = static_cast<std::uint8_t>(count2);
            r[3] = static_cast<std::uint8_t>((number >> 8) & 0xFF);
            r[4] = static_cast<std::uint8_t>(number & 0xFF);
            r[5] = static_cast<std::uint8_t>((address >> 8) & 0xFF);
            r[6] = static_cast<std::uint8_t>(address & 0xFF);
        }
        // This also runs for unconfigured slots, so a count left beside an "n/c" rate still moves
        // the addresses of the slots after it.
        before += samples;
    }
}

// Reads the three timer bytes at block_pos and leaves block_pos on the third, a position
// displayConfig relies on. The clamp keeps all three reads inside the block.
std::string ScopeLogger::decodeFrequency(std::string rateText) {
    const std::size_t at = static_cast<std::size_t>(std::clamp(block_pos, 0, kBlockSize - 3));
    const int b0 = config_block[at], b1 = config_block[at + 1], b2 = config_block[at + 2];
    block_pos = static_cast<int>(at) + 2;
    // DecodeRatio divides by both bytes, so a zero has to be caught before the call.
    if (b1 == 0 || b2 == 0) {
        slot_colour_green = false;
        return kUnconfigured;
    }
    slot_colour_green = true;
    if (const RateRow* row = RateByRatio(DecodeRatio(b0, b1, b2))) {
        rateText = row->text;
        samp_rate = row->samplesPerSecond;
        rate_code = row->rateCode;
    }
    timeBaseDecode();
    return rateText;
}

// Applies rate_code to the current channel. Each configured record comes through here, so after
// displayConfig the last configured slot with a known rate has set the channel's time base and
// samp_rate.
void ScopeLogger::timeBaseDecode() {
    const RateRow* row = RateByCode(rate_code);
    if (!row || cur_channel < 1 || cur_channel >= kChannels) return;
    time_base[cur_channel] = row->timeBase;
    samp_rate = row->samplesPerSecond;
}

// Walks the 8 records of a complete block. For slot 2, decodeFrequency starts at 7 and leaves 9,
// the increment gives 10 where the count begins, and adding 4 reaches 14, the next record.
// Addresses are skipped.
void ScopeLogger::displayConfig() {
    block_pos = 0;
    std::string text;  // one text for all records: an unknown ratio shows the one before
    for (int n = 1; n <= kSlots; ++n) {
        text = decodeFrequency(text);
        Slot& s = slot_boxes[n - 1];
        s.rate = text;
        s.green = slot_colour_green;
        ++block_pos;
        const int number = config_block[block_pos] * 256 + config_block[block_pos + 1];
        s.samples = std::to_string(number);
        // Slot 1's count becomes num_samples, which a following dump takes as its length.
        if (n == 1) num_samples = number;
        if (number == 0) s.samples = kUnconfigured;
        block_pos += 4;
    }
}

// --- the exchanges ------------------------------------------------------------------------

bool ScopeLogger::loggerPortFree(const char* what) {
    // One port serves both: whoever holds it finishes first.
    if (captureArmed()) {
        comm_status = std::string("Port busy: a capture is armed; ") + what + " was not started.";
        notify(false);
        return false;
    }
    if (loggerBusy()) {
        comm_status = std::string("Port busy: the logger is still answering; ") + what + " was not started.";
        notify(false);
        return false;
    }
    if (lastHandshakeLeaving()) {
        comm_status = std::string("Port busy: the capture's last handshake is still leaving; ") + what +
                      " was not started.";
        notify(false);
        return false;
    }
    return true;
}

// Callers set exchange_ and send only after this has succeeded. It also restarts the byte count
// and the silence time, so nothing from an earlier exchange counts against the new one.
bool ScopeLogger::openLoggerLink(const char* what) {
    if (!loggerPortFree(what)) return false;
    // The link a rate command left open is taken over as it is.
    if (exchange_ != Exchange::LinkOpen || !port_ || !port_->isOpen()) {
        if (!port_ || !port_->open(kLoggerPort, kLoggerLineSettings)) {
            exchange_ = Exchange::None;
            comm_status = "Comm port 2 cannot be opened for the logger.";
            notify(false);
            return false;
        }
    }
    pausePending_ = false;
    exchangeBytes_ = 0;
    lastHeardMs_ = now();
    return true;
}

void ScopeLogger::loggerSend(std::initializer_list<std::uint8_t> bytes) {
    const std::vector<std::uint8_t> out(bytes);
    // Never waits for the line: a logger that stops reading also stops
    // answering, and the silence bound ends the exchange.
    if (port_) port_->send(out.data(), out.size());
}

// Returns the line to idle but does not notify, so callers do that once their own state is
// settled.
void ScopeLogger::endExchange(const std::string& status) {
    if (port_ && port_->isOpen()) port_->close();
    exchange_ = Exchange::None;
    pausePending_ = false;
    comm_status = status;
}

// The whole block is built before the command goes out, so later edits in the panel don't reach a
// running upload. Each acknowledgement from the logger then releases one byte, sent by loggerTick
// after the pause.
bool ScopeLogger::configureClicked() {
    if (!openLoggerLink("Configure")) return false;
    buildConfigBlock();
    exchange_ = Exchange::Upload;
    loggerSend({kUploadCommand});
    comm_status = "Configuring the logger...";
    notify(false);
    return true;
}

bool ScopeLogger::readConfigClicked() {
    if (!openLoggerLink("Read config")) return false;
    block_pos = 0;  // every read fills the block from its first byte
    dump_requested = false;
    exchange_ = Exchange::Read;
    loggerSend({kReadCommand});
    comm_status = "Reading the logger's configuration...";
    notify(false);
    return true;
}

// Starts as a plain configuration read, because the length of the dump is known only from slot 1's
// record. dump_requested makes readingConfigurationByte go on to the dump over the same open link.
bool ScopeLogger::sendToPcClicked() {
    if (!openLoggerLink("Send to PC")) return false;
    block_pos = 0;
    exchange_ = Exchange::Read;
    loggerSend({kReadCommand});
    dump_requested = true;
    comm_status = "Reading the logger's configuration...";
    notify(false);
    return true;
}

bool ScopeLogger::startSamplingClicked() {
    // Checked before the resets as well as in openLoggerLink: logger_count and the regulator's
    // history may belong to an exchange that is still running.
    if (!loggerPortFree("Start Sampling")) return false;
    initRegulator();
    logger_count = 0;
    if (!openLoggerLink("Start Sampling")) return false;
    exchange_ = Exchange::Start;
    loggerSend({kStartCommand});
    comm_status = "Starting the logger's recording...";
    notify(false);
    return true;
}

bool ScopeLogger::setRateClicked(std::uint8_t code, const char* rateName) {
    if (!openLoggerLink(rateName)) return false;
    exchange_ = Exchange::LinkOpen;
    loggerSend({0, code});
    comm_status = std::string("Logger rate set to ") + rateName + "; COM2 stays open.";
    notify(false);
    return true;
}

bool ScopeLogger::startRegulatorRun() {
    // The run ends when num_samples bytes have come and stores each of them.
    if (num_samples < 1 || num_samples > kRegulatorMaxRun) {
        comm_status = "Regulator: the run needs 1 to " + std::to_string(kRegulatorMaxRun) + " samples.";
        notify(false);
        return false;
    }
    if (!openLoggerLink("the regulator run")) return false;
    initRegulator();
    logger_count = 0;
    // The length is copied, so a later change of num_samples does not move the end of the run. No
    // command is sent; the run waits for the logger's first measurement.
    regulatorRun_ = num_samples;
    exchange_ = Exchange::Regulator;
    comm_status = "Regulator running...";
    notify(false);
    return true;
}

void ScopeLogger::pumpLogger() {
    // Bytes are taken singly because each one may start a pause, change the exchange or close the
    // port, and the conditions must be tested again before the next. During a pause, further bytes
    // wait in the port.
    while (loggerBusy() && !pausePending_ && port_ && port_->isOpen() && port_->bytesWaiting() > 0) {
        const auto got = port_->read(1);
        if (got.empty()) break;
        lastHeardMs_ = now();
        // The count runs on from a configuration read into its dump, so the figure reported for a
        // silent dump includes the block's 56 bytes.
        ++exchangeBytes_;
        loggerByte(got[0]);
    }
}

void ScopeLogger::loggerByte(std::uint8_t m) {
    switch (exchange_) {
        case Exchange::Upload: handshakeByte(m); break;
        case Exchange::Read: readingConfigurationByte(m); break;
        case Exchange::Dump: feedbackByte(m); break;
        case Exchange::Start: sendProgNoByte(m); break;
        case Exchange::Regulator: firByte(m); break;
        default: break;
    }
}

// Sends the delayed answer if one is due, then takes in waiting bytes, and only then tests for
// silence. Bytes that arrived between two late calls are thus counted as heard before the logger
// is given up.
void ScopeLogger::loggerTick() {
    if (!loggerBusy()) return;
    if (!port_ || !port_->isOpen()) {
        endExchange("The logger's port was closed.");
        notify(false);
        return;
    }
    const std::int64_t t = now();
    if (pausePending_) {
        if (t < pauseDueMs_) return;
        pausePending_ = false;
        if (exchange_ == Exchange::Upload) {
            // block_pos names the next byte to send. The upload ends as soon as byte 55 has gone
            // out, without waiting for another acknowledgement.
            loggerSend({config_block[static_cast<std::size_t>(block_pos)]});
            ++block_pos;
            if (block_pos == kBlockSize) {
                block_pos = 0;
                endExchange("Logger configured.");
                notify(false);
                return;
            }
        } else if (exchange_ == Exchange::Start) {
            loggerSend({0});  // the program number
            endExchange("Logger recording started.");
            notify(false);
            return;
        }
        // Our own answer restarts the silence time, so the logger gets the full bound to respond
        // to it.
        lastHeardMs_ = t;
    }
    pumpLogger();
    // The regulator waits for measurements at the logger's own rate, which
    // may be one per 100 s; only the exchanges have a silence bound.
    if (loggerBusy() && !pausePending_ && exchange_ != Exchange::Regulator &&
        now() - lastHeardMs_ > logger_silence_ms) {
        // Indexed by the numeric value of exchange_, so these texts must stay in the order of the
        // Exchange enumerators.
        static const char* const names[] = {"", "configuration upload", "configuration read", "sample dump",
                                            "start of recording"};
        const std::string what = names[static_cast<int>(exchange_)];
        // An abandoned dump must not leave its flags or a half-way block position behind for the
        // next exchange.
        dump_requested = false;
        awaiting_dump_start = false;
        block_pos = 0;
        endExchange("The logger stopped answering: " + what + " ended after " + std::to_string(exchangeBytes_) +
                    (exchangeBytes_ == 1 ? " byte." : " bytes."));
        notify(false);
    }
}

// Other bytes are ignored here, though pumpLogger has already counted them and restarted the
// silence time.
void ScopeLogger::handshakeByte(std::uint8_t m) {
    if (m != kLoggerAck) return;
    pausePending_ = true;
    pauseDueMs_ = now() + kLoggerPauseMs;
}

void ScopeLogger::readingConfigurationByte(std::uint8_t m) {
    config_block[static_cast<std::size_t>(block_pos)] = m;
    ++block_pos;
    loggerSend({kLoggerAck});
    if (block_pos < kBlockSize) return;
    // Must come before the dump branch, since it sets the num_samples that dumpLength_ is taken
    // from. It needs the full block, hence the return above for the first 55 bytes.
    displayConfig();
    block_pos = 0;
    if (dump_requested) {
        awaiting_dump_start = true;
        dump_requested = false;
        logger_count = 0;
        dumpLength_ = std::max(num_samples, 0);
        exchange_ = Exchange::Dump;
        loggerSend({kDumpCommand});
        comm_status = "Reading " + std::to_string(dumpLength_) + " samples from the logger...";
        notify(false);
    } else {
        endExchange("Configuration read.");
        notify(false);
    }
}

// Takes a dump of two leading bytes and N samples, acknowledging each byte. The start byte is
// answered with 0 and not counted; once it has been seen, a 29 is an ordinary data byte.
void ScopeLogger::feedbackByte(std::uint8_t m) {
    if (m == kDumpStartByte && awaiting_dump_start) {
        awaiting_dump_start = false;
        loggerSend({0});
        return;
    }
    ++logger_count;
    // A dump longer than the buffer is answered to its end; what fits is kept.
    if (logger_count < static_cast<int>(dump_buffer.size())) dump_buffer[static_cast<std::size_t>(logger_count)] = m;
    loggerSend({kLoggerAck});
    // The first counted byte is at index 1, so the samples begin at index 3. For N = 4096 the dump
    // ends at byte 4098, and entries 3 to 4098 go to store indices 0 to 4095. A byte of 255
    // becomes 5 V and 51 becomes 1 V.
    if (logger_count != dumpLength_ + 2) return;
    const int kept = std::min(dumpLength_, kStoreSize);
    const int c = cur_channel;
    for (int i = 3; i < kept + 3; ++i) sample_data[c][i - 3] = dump_buffer[static_cast<std::size_t>(i)] * 5.0 / 255.0;
    num_samples = kept;
    chan_empty[c] = false;
    endExchange(kept < dumpLength_ ? "Samples read: " + std::to_string(kept) + " of " + std::to_string(dumpLength_) +
                                         " kept, the store is full."
                                   : "Samples read: " + std::to_string(kept) + ".");
    notify(false);
    if (drawWithoutClearing) drawWithoutClearing();
}

// Second step of Start Sampling: the acknowledgement only sets the pause, and loggerTick then
// sends the program number and closes the port.
void ScopeLogger::sendProgNoByte(std::uint8_t m) {
    if (m != kLoggerAck) return;
    pausePending_ = true;
    pauseDueMs_ = now() + kLoggerPauseMs;
}

// Answers each measurement at once with 0 and the control value, then stores it. n is the count
// before this byte, so the first measurement is stored at index 1 and the run ends on byte number
// regulatorRun_.
void ScopeLogger::firByte(std::uint8_t m) {
    const int n = logger_count;
    double r = 0;
    const std::uint8_t control = RegulatorStep(regulator, n, m, &r);
    if (n >= 22) Text1 = GeneralNumber(r);
    loggerSend({0, control});
    logger_count = n + 1;
    if (logger_count < static_cast<int>(dump_buffer.size())) dump_buffer[static_cast<std::size_t>(logger_count)] = m;
    if (logger_count < regulatorRun_) return;
    const int c = cur_channel;
    for (int i = 1; i <= 1000; ++i) sample_data[c][i] = dump_buffer[static_cast<std::size_t>(i)] * 5.0 / 255.0;
    chan_empty[c] = false;
    endExchange("Regulator run completed.");
    notify(false);
    if (drawWithoutClearing) drawWithoutClearing();
}

// --- hidden test controls --------------------------------------------------------------------

Redraw ScopeLogger::signalClicked() {
    const int c = cur_channel;
    const std::vector<double> values = TestSignal(random);
    for (int i = 1; i <= 500; ++i) sample_data[c][i] = values[static_cast<std::size_t>(i - 1)];
    chan_empty[c] = false;
    return Redraw::NoClear;
}

// Values outside 1 to 4 leave the current channel as it is.
void ScopeLogger::channelClicked(int k) {
    if (k >= 1 && k <= 4) cur_channel = k;
}

// The counter is not reset here: the 10th call gives just "10", the 11th gives "11" and "timeout",
// and so does every later call with its own number.
std::vector<std::string> ScopeLogger::countTimeout() {
    ++timeout_count;
    std::vector<std::string> boxes{std::to_string(timeout_count)};
    if (timeout_count > 10) boxes.push_back("timeout");
    return boxes;
}

}  // namespace trell::scope
