#pragma once

// A 24-bit RGB colour, shared by the run record (its plot colours) and the drawing surfaces.

#include <cstdint>

namespace velmarine {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

}  // namespace velmarine
