#pragma once

namespace trell {
struct Workspace;

// Cuts WordTable into records of at most ten consecutive words for the board's
// boot loader: '.', n, address high, address low, 2n data bytes, checksum; then ':'.
void BuildBoardStream(Workspace& ws);
void AppendStreamByte(Workspace& ws, int value);

}  // namespace trell
