#pragma once
#include "core/workspace_services.h"

namespace trell {
// The recogniser as the include statement reads a file's lines through it.
const LineReaderService& RecogniserLineReaders();
}  // namespace trell
