#pragma once

// Fixed capacities of the program tables; a full table refuses the next entry
// with a message, never writes past its end.
namespace trell {
inline constexpr int kMaxProgramLines = 10000;
inline constexpr int kMaxAsmRows = 10000;
inline constexpr int kMaxBatchErrors = 65535;
inline constexpr int kMaxLabelNumber = 32767;
inline constexpr int kMaxVariables = 500;
inline constexpr int kMaxEquEntries = 1000;
inline constexpr int kMaxRegisters = 500;
inline constexpr int kMaxBitNames = 500;
inline constexpr int kMaxProcs = 100;
inline constexpr int kMaxProcParams = 20;
inline constexpr int kMaxHeaderLines = 10000;
inline constexpr int kMaxBlockFrames = 50;
}  // namespace trell
