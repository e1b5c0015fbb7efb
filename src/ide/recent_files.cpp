#include "ide/recent_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "core/workspace.h"

namespace trell {

namespace fs = std::filesystem;

namespace {
int Magnitude(int v) { return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(v); }
}  // namespace

std::string FullFileName(const std::string& name) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(name, ec);
    if (ec || name.empty()) return name;
    // Only the "." steps go: a ".." after a link is not the folder before it.
    fs::path full;
    for (const fs::path& part : absolute)
        if (part != "." && !part.empty()) full /= part;
    return full.string();
}

void AddRecentFile(Workspace& ws, const std::string& given) {
    const std::string name = FullFileName(given);
    auto& items = ws.RecentFiles;
    if (std::find(items.begin(), items.end(), name) != items.end()) return;
    // Only the count's size matters; it never wraps into "pending".
    ws.RecentOpenRequest = std::min(Magnitude(ws.RecentOpenRequest), std::numeric_limits<int>::max() - 1) + 1;
    if (static_cast<int>(items.size()) >= kMaxRecentFiles)
        items.erase(items.begin(), items.begin() + (static_cast<int>(items.size()) - kMaxRecentFiles + 1));
    items.push_back(name);
}

bool RequestRecentOpen(Workspace& ws, int item) {
    if (item < 1 || item > static_cast<int>(ws.RecentFiles.size())) return false;
    const std::string& name = ws.RecentFiles[static_cast<size_t>(item - 1)];
    if (name.empty()) return false;
    ws.RecentFileName = name;
    ws.RecentOpenRequest = -Magnitude(ws.RecentOpenRequest);
    if (ws.RecentOpenRequest == 0) ws.RecentOpenRequest = -1;
    return true;
}

bool RecentOpenPending(const Workspace& ws) { return ws.RecentOpenRequest < 0; }

void EndRecentOpen(Workspace& ws) { ws.RecentOpenRequest = Magnitude(ws.RecentOpenRequest); }

}  // namespace trell
