/*
 * Computes the per-dataset figures of the database overview and hands them out a block at a time.
 * scanFigures lets readRowBlocks deliver the raw bytes of each block. For each row it converts the
 * big-endian singles, clamps and counts the replaced values, derives the figures with
 * figuresOfRow, and copies the identifier and channel values into block-sized buffers passed to
 * the consumer. figuresOfRow takes a fast path when nothing was clamped and otherwise skips
 * out-of-limit values. The buffers are reused for every block, which is why the consumer's spans
 * last only for its call.
 */
#include "database/FigureScan.h"

#include "database/DatabaseReader.h"
#include "database/RowConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace velmarine {

namespace {

// Each detector has 32 channels.
constexpr std::size_t kDetectorChannels = kChannels / 2;

// The smallest and largest of the 64 channel values, none of them NaN.
std::pair<float, float> valueRange(std::span<const float> values)
{
#if defined(__clang__) || (defined(__GNUC__) && __GNUC__ >= 12)
    // Four lanes at a time with the compiler's 16-byte vector type (SSE2 on any x86-64, NEON on ARM), whatever
    // the optimiser's cost model.
    using F32x4 = float __attribute__((vector_size(16)));
    // Both accumulators start from the first four values, and each later group of four is folded
    // in lane by lane. This needs at least kChannels values, 64 being a multiple of 4.
    F32x4 low;
    std::memcpy(&low, values.data(), sizeof low);
    F32x4 high = low;
    for (std::size_t i = 4; i < kChannels; i += 4) {
        F32x4 v;
        std::memcpy(&v, values.data() + i, sizeof v);
        low = v < low ? v : low;
        high = v > high ? v : high;
    }
    float lowest = low[0];
    float highest = high[0];
    // The four lanes are reduced to one minimum and one maximum.
    for (int lane = 1; lane < 4; ++lane) {
        lowest = std::min(lowest, low[lane]);
        highest = std::max(highest, high[lane]);
    }
    return {lowest, highest};
#else
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {*low, *high};
#endif
}

}  // namespace

bool withinClampLimit(float value)
{
    return value >= -kClampLimit && value <= kClampLimit;
}

DatasetFigures figuresOfRow(std::span<const float> convertedRow, int overflows)
{
    const std::span<const float> channels = convertedRow.subspan(kValueColumn, kChannels);
    // An overflow count of 0 means no channel value is out of limit or NaN, so the range and the
    // means can use every value.
    if (overflows == 0) {
        // Every value is within the limits: the common case, without a test per value.
        const auto [low, high] = valueRange(channels);
        return {static_cast<float>(laneSum(channels.first(kDetectorChannels)) / kDetectorChannels),
                static_cast<float>(laneSum(channels.subspan(kDetectorChannels)) / kDetectorChannels), low, high, 0.0f};
    }
    // Slow path: each figure uses only in-limit values. NaN seeds low and high so that the first
    // qualifying value replaces them. If all 64 channels are infinite, both means and both
    // extremes stay NaN.
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    const auto mean = [](std::span<const float> values) {
        double sum = 0;
        int count = 0;
        for (const float value : values) {
            if (withinClampLimit(value)) {
                sum += static_cast<double>(value);
                ++count;
            }
        }
        // The sum is kept in double and narrowed only after dividing by the count of in-limit
        // values.
        return count > 0 ? static_cast<float>(sum / count) : kNan;
    };
    float low = kNan;
    float high = kNan;
    for (const float value : channels) {
        if (withinClampLimit(value)) {
            low = std::isnan(low) ? value : std::min(low, value);
            high = std::isnan(high) ? value : std::max(high, value);
        }
    }
    return {mean(channels.first(kDetectorChannels)), mean(channels.subspan(kDetectorChannels)), low, high,
            static_cast<float>(overflows)};
}

ScanOutcome scanFigures(const std::string& path, std::int64_t dataOffset, int datasetCount,
                        const std::function<void(const ScannedBlock&)>& consume, const std::stop_token& stop,
                        int blockRows)
{
    ScanOutcome outcome;
    // A count below 1 is raised to 1, so the buffers are never empty.
    blockRows = std::max(1, blockRows);
    std::vector<DatasetFigures> figures(static_cast<std::size_t>(blockRows));
    std::vector<std::int64_t> identifiers(static_cast<std::size_t>(blockRows));
    std::vector<float> channels(static_cast<std::size_t>(blockRows) * kChannels);
    std::array<float, kValuesPerRow> converted{};
    std::array<float, kValuesPerRow> clamped{};
    const auto figuresOfBlock = [&](int first, int rows, const std::byte* bytes) {
        for (int r = 0; r < rows; ++r) {
            const auto row = static_cast<std::size_t>(r);
            convertBigEndianSingles(bytes + row * kRowBytes, converted.data(), converted.size());
            const int overflows = clampValues(converted, clamped, kClampLimit);
            figures[row] = figuresOfRow(converted, overflows);
            // The identifier comes from columns 0 and 1 of the row before clamping.
            identifiers[row] = datasetIdentifier(converted[0], converted[1]);
            float* out = channels.data() + row * kChannels;
            std::copy_n(converted.begin() + kValueColumn, kChannels, out);
            if (overflows > 0) {
                // Out-of-limit copies become NaN, as ScannedBlock promises for clamped channels.
                // When nothing was clamped, this loop is skipped.
                for (std::size_t c = 0; c < kChannels; ++c) {
                    out[c] = withinClampLimit(out[c]) ? out[c] : std::numeric_limits<float>::quiet_NaN();
                }
            }
        }
        const auto count = static_cast<std::size_t>(rows);
        consume({first, std::span(figures).first(count), std::span(identifiers).first(count),
                 std::span(channels).first(count * kChannels)});
        // Rows are counted only after the consumer has returned.
        outcome.scanned += rows;
    };
    // The lambda captures outcome, so scanned grows during this call and end is stored after it.
    outcome.end = readRowBlocks(path, dataOffset, datasetCount, blockRows, figuresOfBlock, stop, outcome.error);
    return outcome;
}

}  // namespace velmarine
