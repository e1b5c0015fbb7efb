#include "tools/scope/scope_files.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/file_access.h"
#include "core/numbers.h"
#include "tools/scope/scope_text.h"

namespace trell::scope {

namespace {

constexpr const char* kCrLf = "\r\n";

// A 16-bit integer item of a sample file; nothing when it is no number or does not fit.
std::optional<int> IntegerItem(const std::string& item) {
    auto v = ItemNumber(item);
    if (!v || *v < -32768.5 || *v > 32767.5) return std::nullopt;
    return static_cast<int>(RoundHalfEven(*v));
}

}  // namespace

std::string ScopeFiles::sampleFileText() const {
    // The count the file announces is the count it holds: a logger setting
    // beyond the store is not promised in a file that Open would refuse.
    const int count = std::clamp(num_samples, 0, kStoreSize);
    std::string text = std::string(kSampleFileMark) + kCrLf;
    text += FileNumber(count) + kCrLf;
    text += FileNumber(samp_rate) + kCrLf;
    text += FileNumber(min_volts) + kCrLf;
    text += FileNumber(max_volts) + kCrLf;
    for (int i = 0; i < count; ++i) text += FileNumber(sample_data[cur_channel][i]) + kCrLf;
    return text;
}

bool ScopeFiles::saveSampleFile(const std::string& path) {
    if (std::string why = WriteFileReplacing(path, sampleFileText(), kOwnFileWrite); !why.empty()) {
        comm_status = "Not saved: " + path + " cannot be written (" + why + ").";
        notify(false);
        return false;
    }
    // An earlier failure must not stand beside a file that was written.
    comm_status = "Saved " + path + ".";
    return true;
}

bool ScopeFiles::openSampleFile(const std::string& path) {
    auto fail = [&](const std::string& why) {
        comm_status = "Not opened: " + why;
        notify(false);
        return false;
    };
    std::string text;
    if (std::string why = ReadFileBytes(path, text, kMaxSampleFileBytes); !why.empty())
        return fail(path + " cannot be read: " + why + ".");
    const std::vector<std::string> items = ReadItems(text);
    if (items.empty() || items[0] != kSampleFileMark) return fail(path + " is not a sample file.");
    if (items.size() < 5) return fail("the file ends before its samples.");
    const auto count = IntegerItem(items[1]);
    const auto rate = IntegerItem(items[2]);
    const auto minV = ItemNumber(items[3]);
    const auto maxV = ItemNumber(items[4]);
    if (!count || *count < 1 || *count > kStoreSize)
        return fail("the sample count must be 1 to " + std::to_string(kStoreSize) + ".");
    if (!rate || *rate < 1) return fail("Samp/s must be 1 to 32767.");
    if (!minV || !maxV) return fail("the voltage range is not a number.");
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(*count));
    for (int i = 0; i < *count; ++i) {
        const std::size_t at = 5 + static_cast<std::size_t>(i);
        if (at >= items.size())
            return fail("the file ends after " + std::to_string(i) + " of " + std::to_string(*count) + " samples.");
        const auto v = ItemNumber(items[at]);
        if (!v) return fail("sample " + std::to_string(i + 1) + " is not a number.");
        values.push_back(*v);
    }
    num_samples = *count;
    samp_rate = *rate;
    min_volts = *minV;
    max_volts = *maxV;
    std::copy(values.begin(), values.end(), sample_data[cur_channel].begin());
    chan_empty[cur_channel] = false;
    comm_status = "Opened " + path + ".";
    return true;
}

std::string ScopeFiles::ProposedSampleFileName(const std::string& programFileName) {
    const std::size_t slash = programFileName.find_last_of("/\\");
    const std::size_t dot = programFileName.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return programFileName + ".dat";
    return programFileName.substr(0, dot) + ".dat";
}

}  // namespace trell::scope
