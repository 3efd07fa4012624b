// idle_loop.cpp: finding the pass of a spinning loop in its recent service calls.
#include "machine/idle_loop.h"

#include <algorithm>

namespace machine {

unsigned IdleLoop::observe(uint64_t call, uint64_t progress) {
    if (progress != progress_) {
        progress_ = progress;
        count_ = 0;
        period_ = 0;
    }
    calls_[count_ % kept_calls] = call;
    const uint64_t last = count_++;
    if (period_ != 0) {
        if (at(last) == at(last - period_)) return period_;
        period_ = 0;  // the pass changed without progress: look for it again
    }
    const uint64_t seen = std::min<uint64_t>(count_, kept_calls);
    for (unsigned period = 1; 2 * uint64_t(period) <= seen; ++period) {
        bool repeats = true;
        for (unsigned i = 0; i < period && repeats; ++i) repeats = at(last - i) == at(last - i - period);
        if (repeats) return period_ = period;
    }
    return 0;
}

}  // namespace machine
