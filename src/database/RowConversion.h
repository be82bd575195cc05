#pragma once

// The value conversions of a dataset row: big-endian IEEE singles to the machine's floats (a NaN becomes an
// infinity of the same sign), and the clamping of values handed out to ±kClampLimit.

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmarine {

// Converts count big-endian singles at `bytes` into `values`: bytes reversed, and where all exponent bits are
// set (infinity or NaN) the mantissa cleared, so a NaN turns into the infinity of its sign. This is the hot loop
// of a scan; it is written so that the compiler vectorises it.
void convertBigEndianSingles(const std::byte* bytes, float* values, std::size_t count);

// Copies `from` into `to` (same size), replacing any value above +limit or below -limit by the limit of its
// sign; a value equal to a limit is inside. Returns how many values were replaced (infinities included; a NaN,
// which conversion never leaves, would come out as +limit).
int clampValues(std::span<const float> from, std::span<float> to, float limit);

// The sum of `values` in double precision, in a fixed order that vectorises: eight interleaved lanes (lane k
// takes values k, k+8, ...), added pairwise at the end as ((0+1)+(2+3))+((4+5)+(6+7)).
double laneSum(std::span<const float> values);

// A dataset's identifier from the first two values of its row: each clamped to ±kClampLimit and rounded to the
// nearest integer (halves to even), then first × 65536 + second. An infinite or huge part still gives a defined
// identifier, and 64-bit arithmetic cannot overflow.
std::int64_t datasetIdentifier(float first, float second);

}  // namespace velmarine
