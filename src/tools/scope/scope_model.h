#pragma once
#include "tools/scope/scope_capture.h"
#include "tools/scope/scope_display.h"
#include "tools/scope/scope_files.h"
#include "tools/scope/scope_logger.h"
#include "tools/scope/scope_state.h"

namespace trell::scope {

// The Scope: its capture, display, sample files and data logger over one
// sample store and one serial line. It lives for the whole run, so the
// samples survive closing the window; the window only shows it and passes
// the user's actions on.
class ScopeModel final : public ScopeCapture, public ScopeDisplay, public ScopeFiles, public ScopeLogger {
public:
    ScopeModel() = default;

    // The load steps: display state at rest for a plot of the given size,
    // "Ready.", the logger panel as designed, then the settings file. Store,
    // count, rate and voltages stay.
    void formLoad(double plotWidth, double plotHeight);
};

}  // namespace trell::scope
