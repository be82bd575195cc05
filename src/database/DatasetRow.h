#pragma once

// One dataset of the database as a value, as a read hands it out: the row's identifier, the 64 channels
// (wavelength, value, noise), the whole row of 292 values as clamped, and how many values clamping replaced.
// Plain data, so that code making runs from rows includes it without linking the reader.

#include <array>
#include <string>

namespace velmarine {

inline constexpr int kValuesPerRow = 292;  // NAXIS1
inline constexpr int kChannels = 64;       // 32 Ge + 32 InGaAs

struct DatasetRow {
    std::string id;
    std::array<float, kChannels> wavelengths{};
    std::array<float, kChannels> values{};  // columns 97 to 160 of the row
    std::array<float, kChannels> noise{};   // columns 161 to 224 of the row
    std::array<float, kValuesPerRow> rawRow{};
    int overflows = 0;  // values of the row that had to be clamped (overflows, infinities, NaNs)
};

}  // namespace velmarine
