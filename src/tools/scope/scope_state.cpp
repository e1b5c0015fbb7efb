#include "tools/scope/scope_state.h"

namespace trell::scope {

ScopeState::ScopeState() {
    for (auto& channel : sample_data) channel.assign(kStoreSize, 0.0);
    chan_empty.fill(true);
    for (int c = 1; c < kChannels; ++c) time_base[c] = 0.01;
}

bool ScopeState::captureArmed() const { return port_ && port_->isOpen() && exchange_ == Exchange::None; }

}  // namespace trell::scope
