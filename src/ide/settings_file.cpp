#include "ide/settings_file.h"

#include <unistd.h>

#include <charconv>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "core/text.h"
#include "core/workspace.h"
#include "core/file_access.h"

namespace trell {
namespace fs = std::filesystem;

namespace {

// A settings file is a few hundred bytes; anything past this is not ours.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

std::string FlagText(bool b) { return b ? "#TRUE#" : "#FALSE#"; }

// Font sizes are single-precision values written in their shortest form with
// "." whatever the locale (8.25, 9.75, 10).
std::string SizeText(double size) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(size));
    return std::string(buf, r.ptr);
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string TrimAll(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return std::string(s.substr(a, b - a));
}

// A colour: a signed decimal integer naming a plain RGB value.
std::optional<int> ReadColour(const std::string& line) {
    const std::string t = TrimAll(line);
    long long v = 0;
    const char* first = t.data();
    if (!t.empty() && t[0] == '+') ++first;
    auto r = std::from_chars(first, t.data() + t.size(), v);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || t.empty()) return std::nullopt;
    if (v < 0 || v > 0xFFFFFF) return std::nullopt;
    return static_cast<int>(v);
}

// A name in double quotes; the name runs to the last quote of the line, so a
// file name holding a quote comes back whole.
std::optional<std::string> ReadQuoted(const std::string& line) {
    const std::string t = TrimAll(line);
    if (t.size() < 2 || t.front() != '"') return std::nullopt;
    const std::size_t last = t.rfind('"');
    if (last == 0) return std::nullopt;
    return t.substr(1, last - 1);
}

std::optional<double> ReadSize(const std::string& line) {
    std::string t = TrimAll(line);
    for (char& c : t)
        if (c == ',') c = '.';
    float v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    if (!(v >= 1.0f && v <= 400.0f)) return std::nullopt;
    return static_cast<double>(v);
}

std::optional<bool> ReadFlag(const std::string& line) {
    const std::string t = UpperCase(TrimAll(line));
    if (t == "#TRUE#") return true;
    if (t == "#FALSE#") return false;
    return std::nullopt;
}

std::optional<int> ReadInteger(const std::string& line) {
    const std::string t = TrimAll(line);
    long long v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

void WriteFont(std::string& out, const PaneFont& f) {
    out += Quoted(f.Name) + "\r\n";
    out += SizeText(f.Size) + "\r\n";
    out += FlagText(f.Bold) + "\r\n";
    out += FlagText(f.Italic) + "\r\n";
}

void ReadFont(const std::vector<std::string>& lines, std::size_t first, PaneFont& f) {
    auto at = [&](std::size_t i) -> const std::string* { return i < lines.size() ? &lines[i] : nullptr; };
    if (auto* l = at(first))
        if (auto v = ReadQuoted(*l); v && !v->empty()) f.Name = *v;
    if (auto* l = at(first + 1))
        if (auto v = ReadSize(*l)) f.Size = *v;
    if (auto* l = at(first + 2))
        if (auto v = ReadFlag(*l)) f.Bold = *v;
    if (auto* l = at(first + 3))
        if (auto v = ReadFlag(*l)) f.Italic = *v;
}

// Whether the file could be written without creating or touching it: its
// folder takes new files and an existing file may be replaced.
bool Writable(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    return WhyNotReplaceable(file.string(), kOwnFileWrite).empty();
}

// Only a regular file is read: a pipe or device named like the settings file
// must not hold the start-up. The program folder may be shared: a link put
// there, or a file of another user, is not taken for the settings (the
// defaults hold, and the next write replaces it).
std::optional<std::string> ReadFileText(const fs::path& file) {
    std::string text;
    if (!ReadFileBytes(file.string(), text, kMaxSettingsBytes, kOwnFileRead).empty()) return std::nullopt;
    return text;
}

}  // namespace

std::string FormatSettings(const Workspace& ws) {
    const PaneAppearance& a = ws.Appearance;
    std::string out;
    for (int c : {a.BasicBack, a.BasicFore, a.AsmBack, a.AsmFore, a.StatusBack, a.StatusFore, a.VarBack, a.VarFore})
        out += std::to_string(c) + "\r\n";
    WriteFont(out, a.BasicFont);
    WriteFont(out, a.AsmFont);
    WriteFont(out, a.VarFont);
    out += std::to_string(ws.ButtonColour) + "\r\n";
    int written = 0;
    for (const std::string& name : ws.RecentFiles) {
        if (written == kMaxRecentFiles) break;
        // A name that would break the one-value-a-line form is not kept.
        if (name.empty() || name.find_first_of("\r\n") != std::string::npos) continue;
        out += Quoted(name) + "\r\n";
        ++written;
    }
    return out;
}

void ApplySettingsText(Workspace& ws, std::string_view text) {
    const std::vector<std::string> lines = SplitLines(text);
    PaneAppearance& a = ws.Appearance;
    int* colours[] = {&a.BasicBack, &a.BasicFore, &a.AsmBack, &a.AsmFore,
                      &a.StatusBack, &a.StatusFore, &a.VarBack, &a.VarFore};
    for (std::size_t i = 0; i < 8 && i < lines.size(); ++i)
        if (auto v = ReadColour(lines[i])) *colours[i] = *v;
    // The file keeps one back colour for the program pane and its neighbours.
    if (!lines.empty() && ReadColour(lines[0])) a.VariablesBack = a.BasicBack;
    ReadFont(lines, 8, a.BasicFont);
    ReadFont(lines, 12, a.AsmFont);
    ReadFont(lines, 16, a.VarFont);

    // From the button colour on, the first missing or unreadable value ends
    // the reading; a file without the line keeps the default colour.
    if (lines.size() <= 20) return;
    const auto button = ReadInteger(lines[20]);
    if (!button) return;
    ws.ButtonColour = *button;
    std::vector<std::string> recent;
    for (std::size_t i = 21; i < lines.size() && recent.size() < kMaxRecentFiles; ++i) {
        auto name = ReadQuoted(lines[i]);
        if (!name || name->empty()) break;
        recent.push_back(*name);
        ws.RecentOpenRequest = ws.RecentOpenRequest < 0 ? ws.RecentOpenRequest - 1 : ws.RecentOpenRequest + 1;
    }
    if (!recent.empty()) ws.RecentFiles = std::move(recent);
}

std::string ChooseSettingsFilePath(const std::string& appPath, const std::string& configDir) {
    const fs::path inProgramFolder = fs::path(appPath) / kSettingsFileName;
    if (Writable(inProgramFolder) || configDir.empty()) return inProgramFolder.string();
    return (fs::path(configDir) / kSettingsFileName).string();
}

void LoadSettings(Workspace& ws) {
    std::optional<std::string> text = ReadFileText(ws.SettingsFilePath);
    if (!text) text = ReadFileText(fs::path(ws.AppPath) / kSettingsFileName);
    if (text) ApplySettingsText(ws, *text);
    SaveSettings(ws);
}

bool SaveSettings(const Workspace& ws) {
    if (ws.SettingsFilePath.empty()) return false;
    const fs::path target(ws.SettingsFilePath);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Written through a temporary file made exclusively beside the target,
    // synced and renamed over it: a full disk never leaves half a settings
    // file. Start-up writes it unasked, in a folder others may write, so a
    // link planted under its name or a temporary name is replaced, never
    // written through.
    return WriteFileReplacing(target.string(), FormatSettings(ws), kOwnFileWrite).empty();
}

}  // namespace trell
