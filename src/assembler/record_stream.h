#pragma once
#include <cstdint>
#include <vector>

#include "core/assembly_result.h"

namespace trell {

// Cuts the words into records of at most ten consecutive words for the board's
// boot loader: '.', n, address high, address low, 2n data bytes, checksum; then ':'.
std::vector<std::uint8_t> BoardStream(const std::vector<WordEntry>& words);

}  // namespace trell
