#include "database/RowConversion.h"

#include "database/DatabaseReader.h"

#include <algorithm>
#include <cmath>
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

// A NaN (which conversion never leaves) comes out as +limit and counts as replaced, as in the vector lanes.
float clampOne(float v, float limit, int& replaced)
{
    float c = v < limit ? v : limit;
    c = c > -limit ? c : -limit;
    replaced += c != v ? 1 : 0;
    return c;
}

#if defined(__clang__) || (defined(__GNUC__) && __GNUC__ >= 12)
#define VELMARINE_VECTOR_LANES 1

// The loops over whole vectors with the compiler's vector types, whatever the optimiser's cost
// model: 16-byte vectors are SSE2 on any x86-64 and NEON on ARM, 32-byte ones AVX2. Plain SSE2 has no byte shuffle,
// so a scalar byte swap is never auto-vectorised there; swapping the bytes of each 16-bit half and then the two
// halves needs only shifts. Both return how far they got; the caller finishes the last values.
template <typename U16, typename U32, typename I32, typename F32> struct Lanes {
    static constexpr std::size_t kCount = sizeof(F32) / sizeof(float);

    [[gnu::always_inline]] static std::size_t convert(const std::byte* bytes, float* values, std::size_t count)
    {
        std::size_t i = 0;
        for (; i + kCount <= count; i += kCount) {
            U16 halves;
            std::memcpy(&halves, bytes + 4 * i, sizeof halves);
            halves = (halves << 8) | (halves >> 8);  // bytes swapped within each half
            U32 w = (U32)halves;
            w = (w << 16) | (w >> 16);  // then the halves swapped
            const U32 special = (U32)((w & kExponentBits) == kExponentBits);
            w &= ~(special & kMantissaBits);
            std::memcpy(values + i, &w, sizeof w);
        }
        return i;
    }

    [[gnu::always_inline]] static std::size_t clamp(const float* from, float* to, std::size_t count, float limit,
                                                    int& replaced)
    {
        I32 outside = {};  // -1 per lane and value replaced
        F32 upper = {};
        upper += limit;
        const F32 lower = -upper;
        std::size_t i = 0;
        for (; i + kCount <= count; i += kCount) {
            F32 v;
            std::memcpy(&v, from + i, sizeof v);
            F32 c = v < upper ? v : upper;  // minps
            c = c > lower ? c : lower;      // maxps
            outside += c != v;
            std::memcpy(to + i, &c, sizeof c);
        }
        for (std::size_t lane = 0; lane < kCount; ++lane) {
            replaced -= outside[lane];
        }
        return i;
    }
};

using Lanes16 = Lanes<std::uint16_t __attribute__((vector_size(16))), std::uint32_t __attribute__((vector_size(16))),
                      std::int32_t __attribute__((vector_size(16))), float __attribute__((vector_size(16)))>;
using Lanes32 = Lanes<std::uint16_t __attribute__((vector_size(32))), std::uint32_t __attribute__((vector_size(32))),
                      std::int32_t __attribute__((vector_size(32))), float __attribute__((vector_size(32)))>;

// On x86-64 the loops are also compiled for AVX2, taken when the processor has it. (Not under the
// sanitizers, which then check the portable loops.)
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define VELMARINE_AVX2 1
[[gnu::target("avx2")]] std::size_t convertAvx2(const std::byte* bytes, float* values, std::size_t count)
{
    return Lanes32::convert(bytes, values, count);
}

[[gnu::target("avx2")]] std::size_t clampAvx2(const float* from, float* to, std::size_t count, float limit,
                                              int& replaced)
{
    return Lanes32::clamp(from, to, count, limit, replaced);
}

bool hasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init();  // may run before the library's own start-up code
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif
#endif

}  // namespace

void convertBigEndianSingles(const std::byte* bytes, float* values, std::size_t count)
{
    std::size_t i = 0;
#if defined(VELMARINE_AVX2)
    i = hasAvx2() ? convertAvx2(bytes, values, count) : 0;
    i += Lanes16::convert(bytes + 4 * i, values + i, count - i);
#elif defined(VELMARINE_VECTOR_LANES)
    i = Lanes16::convert(bytes, values, count);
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
#if defined(VELMARINE_AVX2)
    i = hasAvx2() ? clampAvx2(from.data(), to.data(), count, limit, replaced) : 0;
    i += Lanes16::clamp(from.data() + i, to.data() + i, count - i, limit, replaced);
#elif defined(VELMARINE_VECTOR_LANES)
    i = Lanes16::clamp(from.data(), to.data(), count, limit, replaced);
#endif
    for (; i < count; ++i) {
        to[i] = clampOne(from[i], limit, replaced);
    }
    return replaced;
}

double laneSum(std::span<const float> values)
{
    double lane[8] = {};
    const std::size_t count = values.size();
    std::size_t i = 0;
#if defined(VELMARINE_VECTOR_LANES)
    // The eight lanes as four pairs held in registers.
    using F32x2 = float __attribute__((vector_size(8)));
    using D64x2 = double __attribute__((vector_size(16)));
    D64x2 pair0 = {}, pair1 = {}, pair2 = {}, pair3 = {};
    const auto widened = [](const float* two) {
        F32x2 narrow;
        std::memcpy(&narrow, two, sizeof narrow);
        return __builtin_convertvector(narrow, D64x2);
    };
    for (; i + 8 <= count; i += 8) {
        const float* v = values.data() + i;
        pair0 += widened(v);
        pair1 += widened(v + 2);
        pair2 += widened(v + 4);
        pair3 += widened(v + 6);
    }
    const D64x2 pairs[4] = {pair0, pair1, pair2, pair3};
    for (std::size_t k = 0; k < 8; ++k) {
        lane[k] = pairs[k / 2][k % 2];
    }
#endif
    for (; i + 8 <= count; i += 8) {
        for (std::size_t k = 0; k < 8; ++k) {
            lane[k] += static_cast<double>(values[i + k]);
        }
    }
    for (std::size_t k = 0; i < count; ++i, ++k) {
        lane[k] += static_cast<double>(values[i]);
    }
    return ((lane[0] + lane[1]) + (lane[2] + lane[3])) + ((lane[4] + lane[5]) + (lane[6] + lane[7]));
}

std::int64_t datasetIdentifier(float first, float second)
{
    const auto part = [](float value) {
        const float clamped = std::clamp(value, -kClampLimit, kClampLimit);
        return static_cast<std::int64_t>(std::nearbyint(clamped));
    };
    return part(first) * 65536 + part(second);
}

}  // namespace velmarine
