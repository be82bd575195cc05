#pragma once

// Synthetic but realistic databases: smooth reflectance spectra of a few rocky surfaces (I/F between about
// 0.05 and 0.6) with noise, increasing identifiers and plausible housekeeping values, and now and then a row
// holding a NaN, an infinity or an overflow. Deterministic for a given seed.

#include "database/DatabaseWriter.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace velmarine {

class SampleSpectra {
public:
    explicit SampleSpectra(std::uint64_t seed, Calibration calibration = {});

    // The 292 values of row `row` (1-based), in row order; rows must be asked for in increasing order.
    void row(int row, std::span<float> values);

    const Calibration& calibration() const { return calibration_; }

private:
    double uniform();
    double normal();

    Calibration calibration_;
    std::uint64_t state_;
    std::array<double, 64> wavelengths_{};
    std::int64_t met_;
};

// Writes a sample database of `rows` datasets; false with the system's reason in `error` on failure.
bool writeSampleDatabase(const std::string& path, int rows, std::uint64_t seed, std::string& error);

}  // namespace velmarine
