#pragma once
#include <string>

namespace trell {
struct Workspace;

// A file name as the recent-file list keeps it: the full name, so that it
// names the same file from any current folder (links are not resolved).
std::string FullFileName(const std::string& name);

// Adds a file's full name to the recent-file list: a name already there
// (same letter case) changes nothing; otherwise it goes to the end, and with five names in
// use the oldest drops out. Counts the name in RecentOpenRequest.
void AddRecentFile(Workspace& ws, const std::string& name);

// A recent-file item was chosen (1 = the oldest): the next open takes its
// name without a dialog. False when the item is not in use.
bool RequestRecentOpen(Workspace& ws, int item);
// Whether an open from the recent-file list is pending.
bool RecentOpenPending(const Workspace& ws);
// The pending request is used up.
void EndRecentOpen(Workspace& ws);
}  // namespace trell
