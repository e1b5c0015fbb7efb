#pragma once

namespace trell {
struct Workspace;

// Opens a placeholder line before the line selected in the program pane.
void InsertLine(Workspace& ws);
// Deletes the line selected in the program pane with its rows.
void DeleteBasicLine(Workspace& ws);
// Empties the program and the listing.
void ClearProgram(Workspace& ws);
}  // namespace trell
