#pragma once
#include "core/gui/statement_dialog.h"

namespace trell::gui {

// Every statement dialog of the program, each from the factories beside it.
const DialogRegistry& StandardDialogs();

}  // namespace trell::gui
