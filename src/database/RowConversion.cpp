#include "database/RowConversion.h"

#include <cstring>

namespace velmarine {

namespace {

constexpr std::uint32_t kExponentBits = 0x7f800000u;
constexpr std::uint32_t kMantissaBits = 0x007fffffu;

constexpr std::uint32_t fromBigEndian(std::uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0x0000ff00u) | ((v << 8) & 0x00ff0000u) | (v << 24);
}

float convertOne(const std::byte* bytes)
{
    std::uint32_t word;
    std::memcpy(&word, bytes, sizeof word);
    word = fromBigEndian(word);
    if ((word & kExponentBits) == kExponentBits) {
        word &= ~kMantissaBits;
    }
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

float clampOne(float v, float limit, int& replaced)
{
    if (v > limit) {
        ++replaced;
        return limit;
    }
    if (v < -limit) {
        ++replaced;
        return -limit;
    }
    return v;
}

#if defined(__GNUC__)
// Four lanes at a time with the compiler's vector types: this is SSE2 on any x86-64 and NEON on ARM, and does
// not depend on the optimiser's cost model (plain SSE2 has no byte shuffle, so the scalar byte swap is never
// auto-vectorised there).
using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using I32x4 = std::int32_t __attribute__((vector_size(16)));
using F32x4 = float __attribute__((vector_size(16)));
#endif

}  // namespace

void convertBigEndianSingles(const std::byte* bytes, float* values, std::size_t count)
{
    std::size_t i = 0;
#if defined(__GNUC__)
    for (; i + 4 <= count; i += 4) {
        U32x4 w;
        std::memcpy(&w, bytes + 4 * i, sizeof w);
        w = (w >> 24) | ((w >> 8) & 0x0000ff00u) | ((w << 8) & 0x00ff0000u) | (w << 24);
        const U32x4 special = (U32x4)((w & kExponentBits) == kExponentBits);
        w &= ~(special & kMantissaBits);
        std::memcpy(values + i, &w, sizeof w);
    }
#endif
    for (; i < count; ++i) {
        values[i] = convertOne(bytes + 4 * i);
    }
}

int clampValues(std::span<const float> from, std::span<float> to, float limit)
{
    const std::size_t count = from.size();
    std::size_t i = 0;
    int replaced = 0;
#if defined(__GNUC__)
    I32x4 outside = {0, 0, 0, 0};  // -1 per lane and value replaced
    const F32x4 upper = {limit, limit, limit, limit};
    const F32x4 lower = -upper;
    for (; i + 4 <= count; i += 4) {
        F32x4 v;
        std::memcpy(&v, from.data() + i, sizeof v);
        const I32x4 above = v > upper;
        const I32x4 below = v < lower;
        outside += above | below;
        const I32x4 kept = (I32x4)v & ~(above | below);
        const I32x4 result = kept | ((I32x4)upper & above) | ((I32x4)lower & below);
        std::memcpy(to.data() + i, &result, sizeof result);
    }
    replaced = -(outside[0] + outside[1] + outside[2] + outside[3]);
#endif
    for (; i < count; ++i) {
        to[i] = clampOne(from[i], limit, replaced);
    }
    return replaced;
}

}  // namespace velmarine
