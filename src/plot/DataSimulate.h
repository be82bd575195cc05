#pragma once

// The simulated data source a new run's first drawing pass asks how many points have arrived. It answers the
// value count acquisition recorded after its last run (0 before the first), whatever the handle; the points
// the first pass leaves out are drawn by the finishing step.

#include <cstdint>

namespace velmarine {

class DataSimulate {
public:
    // Acquisition records every new run's point count here.
    void recordCount(std::int32_t count) { lastCount_ = count; }

    // Points available for the run drawing under `handle`; -1 would mean the source failed.
    std::int32_t count(std::int32_t /*handle*/, std::int32_t /*unused*/) const { return lastCount_; }
    // Releases the source of `handle`: nothing is held, so nothing to do.
    void release(std::int32_t /*handle*/) {}

private:
    std::int32_t lastCount_ = 0;
};

}  // namespace velmarine
