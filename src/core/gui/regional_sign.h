#pragma once

namespace trell::gui {

// The desktop's decimal sign: the locale's when it is one ASCII character,
// else ".". The one place the gui asks the locale; the workspace keeps what
// it gave at start-up for the statements.
char LocaleDecimalSign();

}  // namespace trell::gui
