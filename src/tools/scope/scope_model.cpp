/*
 * Puts the scope's display, cursors and logger panel into their starting state when the window
 * loads, then lets the stored settings replace what they cover. Samples kept from before are not
 * erased, but each channel is marked empty.
 */
#include "tools/scope/scope_model.h"

namespace trell::scope {

void ScopeModel::formLoad(double plotWidth, double plotHeight) {
    horiz_divs = 6;
    vert_divs = 6;
    setPlotSize(plotWidth, plotHeight);
    for (int c = 1; c < kChannels; ++c) {
        time_base[c] = 0.01;
        volts_div[c] = 2;
        chan_empty[c] = true;
    }
    cur_channel = 1;
    vert_pos = 0;
    pos_tracking = false;
    pos_line_y = 0;
    data_ptr = 0;
    px_per_sample = 0;
    data_shown = false;
    // The cursor lines rest on the plot's top and left edges, so setPlotSize has to come first.
    vcur1_y = vcur2_y = static_cast<int>(plot_top);
    hcur1_x = hcur2_x = static_cast<int>(plot_left);
    vcur1_on = vcur2_on = vcur1_moving = vcur2_moving = false;
    hcur1_on = hcur2_on = hcur1_moving = hcur2_moving = false;
    vcur1_volts = vcur2_volts = hcur1_time = hcur2_time = 0;
    mouse_x = mouse_y = mouse_sample = 0;
    horiz_shift_text = "1";
    comm_status = "Ready.";
    progressVisible = false;
    // The logger panel's boxes as designed.
    for (int n = 1; n <= kSlots; ++n) slot_boxes[n - 1] = Slot{kUnconfigured, kUnconfigured, std::to_string(n), false};
    selected_slot = 1;
    SamplesText = "4096";
    in_chan_text = "1";
    bytes_available = kLoggerMemory;
    samp_rate_entry = kDefaultRateEntry;
    slot_colour_green = true;
    dump_requested = false;
    samp_cursor_moving = shift_left_pending = shift_right_pending = false;
    samp_cursor_x = 0;
    // Kept last, because the assignments above would otherwise overwrite the loaded settings.
    loadSettings();
}

}  // namespace trell::scope
