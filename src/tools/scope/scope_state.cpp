/*
 * Fills the shared store with its starting values and tells from the port, the exchange and the
 * leaving handshake who has the serial line.
 */
#include "tools/scope/scope_state.h"

namespace trell::scope {

ScopeState::ScopeState() {
    for (auto& channel : sample_data) channel.assign(kStoreSize, 0.0);
    chan_empty.fill(true);
    for (int c = 1; c < kChannels; ++c) time_base[c] = 0.01;
}

bool ScopeState::captureArmed() const {
    return port_ && port_->isOpen() && exchange_ == Exchange::None && !lastAckLeaving_;
}

bool ScopeState::lastHandshakeLeaving() const { return lastAckLeaving_ && port_ && port_->isOpen(); }

std::int64_t ScopeState::now() const {
    // Static, so calls without a set clock share one steady clock.
    static SteadyTickClock steady;
    return clock_ ? clock_->nowMs() : steady.nowMs();
}

}  // namespace trell::scope
