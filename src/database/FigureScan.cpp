#include "database/FigureScan.h"

#include "database/BinDataFile.h"
#include "database/RandomAccessFile.h"
#include "database/RowConversion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace velmarine {

namespace {

constexpr std::size_t kDetectorChannels = kChannels / 2;

}  // namespace

bool withinClampLimit(float value)
{
    return value >= -kClampLimit && value <= kClampLimit;
}

DatasetFigures figuresOfRow(std::span<const float> convertedRow, int overflows)
{
    const std::span<const float> channels = convertedRow.subspan(kValueColumn, kChannels);
    if (overflows == 0) {
        // Every value is within the limits: the common case, without a test per value.
        double ge = 0;
        double inGaAs = 0;
        float low = channels[0];
        float high = channels[0];
        for (std::size_t i = 0; i < kDetectorChannels; ++i) {
            ge += static_cast<double>(channels[i]);
            inGaAs += static_cast<double>(channels[kDetectorChannels + i]);
        }
        for (const float value : channels) {
            low = value < low ? value : low;
            high = value > high ? value : high;
        }
        return {static_cast<float>(ge / kDetectorChannels), static_cast<float>(inGaAs / kDetectorChannels), low, high,
                0.0f};
    }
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
                        const std::function<void(const ScannedBlock&)>& consume, std::stop_token stop, int blockRows)
{
    ScanOutcome outcome;
    RandomAccessFile file;
    if (!file.open(path, outcome.error)) {
        outcome.end = ScanEnd::Failed;
        return outcome;
    }
    blockRows = std::max(1, blockRows);
    std::vector<std::byte> bytes(static_cast<std::size_t>(blockRows * kRowBytes));
    std::vector<DatasetFigures> figures(static_cast<std::size_t>(blockRows));
    std::vector<std::int64_t> identifiers(static_cast<std::size_t>(blockRows));
    std::vector<float> channels(static_cast<std::size_t>(blockRows) * kChannels);
    std::array<float, kValuesPerRow> converted{};
    std::array<float, kValuesPerRow> clamped{};
    for (int first = 1; first <= datasetCount; first += blockRows) {
        if (stop.stop_requested()) {
            outcome.end = ScanEnd::Stopped;
            return outcome;
        }
        const int rows = std::min(blockRows, datasetCount - first + 1);
        const auto size = static_cast<std::size_t>(rows * kRowBytes);
        const auto got =
            file.readAt(dataOffset + (first - 1) * kRowBytes, std::span(bytes.data(), size), outcome.error);
        if (!got) {
            outcome.end = ScanEnd::Failed;
            return outcome;
        }
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(*got), bytes.begin() + static_cast<std::ptrdiff_t>(size),
                  std::byte{0});
        for (int r = 0; r < rows; ++r) {
            const auto row = static_cast<std::size_t>(r);
            convertBigEndianSingles(bytes.data() + row * kRowBytes, converted.data(), converted.size());
            const int overflows = clampValues(converted, clamped, kClampLimit);
            figures[row] = figuresOfRow(converted, overflows);
            identifiers[row] = datasetIdentifier(converted[0], converted[1]);
            float* out = channels.data() + row * kChannels;
            std::copy_n(converted.begin() + kValueColumn, kChannels, out);
            if (overflows > 0) {
                for (std::size_t c = 0; c < kChannels; ++c) {
                    out[c] = withinClampLimit(out[c]) ? out[c] : std::numeric_limits<float>::quiet_NaN();
                }
            }
        }
        const auto count = static_cast<std::size_t>(rows);
        consume({first, std::span(figures).first(count), std::span(identifiers).first(count),
                 std::span(channels).first(count * kChannels)});
        outcome.scanned += rows;
    }
    return outcome;
}

}  // namespace velmarine
