#pragma once
#include <chrono>
#include <cstdint>

namespace trell {

// Milliseconds from a fixed start, never going back and never wrapping, so
// time-outs are plain differences of two readings.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::int64_t nowMs() = 0;
};

class SteadyTickClock : public TickClock {
public:
    std::int64_t nowMs() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

}  // namespace trell
