#pragma once

// One spectrum run: its identity, its samples (wavelength, one value per series and noise per sample), the
// database row it came from, its plot colours and view state.

#include "core/Rgb.h"
#include "database/DatasetRow.h"
// The one plot header model includes: a run holds its view state as plain data, which plot/ sets and reads.
#include "plot/RunView.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmarine {

class SaveFileReader;
struct ReadStatus;

// Value series per sample: a run holds 1 to kMaxSeries; the colour table and the statistics sums are sized
// for this.
inline constexpr int kMaxSeries = 8;

class Run {
public:
    Run();
    // A run is one object for its whole life: its plot window and the collection refer to it, and the plot
    // windows know it by its address.
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    std::int32_t number = 0;    // run number given by the collection
    std::string datasetId;      // identifier of the dataset the run was made from
    bool saved = false;         // set only by loading a save file
    std::string previousRunId;  // the previous run of a continued acquisition, or empty
    RunView view;

    // The run's key in the collection. setId keeps the first value ever set; overrideId replaces it always.
    const std::string& id() const { return id_; }
    void setId(std::string strNew);
    void overrideId(std::string strNew);

    // Series c of every sample is drawn and listed in colour c. Entries 0-7 are set, entry 8 is black.
    const std::array<Rgb, kMaxSeries + 1>& plotColors() const { return plotColors_; }

    std::int32_t sampleCount() const { return sampleCount_; }
    std::int32_t seriesCount() const { return seriesCount_; }
    std::int32_t rawCount() const { return rawCount_; }

    // Sets the number of value series (1 to kMaxSeries, 1 for a new run). False, and nothing changes, outside
    // that range or when the values held could not fill that many series.
    bool setSeriesCount(std::int32_t n);

    // The samples: wavelengths and noise sampleCount long, values sampleCount x seriesCount long (value of series c at
    // sample k at index k x seriesCount + c), Raws rawCount long.
    std::span<const float> wavelengths() const { return {x_.data(), static_cast<std::size_t>(sampleCount_)}; }
    std::span<const float> values() const;
    std::span<const float> noise() const { return {noise_.data(), static_cast<std::size_t>(sampleCount_)}; }
    std::span<const float> rawRow() const { return {raws_.data(), static_cast<std::size_t>(rawCount_)}; }

    // Replaces the samples with arrays at least as long as the counts need (longer ones are kept as they are).
    // False, and nothing changes, when a count is negative
    // or an array is too short.
    bool setData(std::vector<float> xVals, std::vector<float> yVals, std::vector<float> noiseVals,
                 std::vector<float> raws, std::int32_t nSpec, std::int32_t rawCount);

    // Takes the samples of a dataset: its 64 wavelengths, values and noise, and its whole row. False, and the
    // run keeps what it had, when the run holds more value series than one row's values can fill.
    bool takeRow(const DatasetRow& row);

    // The wavelength of sample idx; nullopt outside 0 .. sampleCount - 1.
    std::optional<float> wavelength(int idx) const;

    // Appends the run's block of the save file to `out`.
    void writeBlock(std::string& out) const;
    // Reads the rest of the run's block (everything after its identity line) and fills the run. The run is
    // untouched unless the whole block was read.
    ReadStatus readBlock(SaveFileReader& in);

private:
    std::string id_;
    bool idSet_ = false;
    std::int32_t sampleCount_ = 0;
    std::int32_t seriesCount_ = 1;
    std::int32_t rawCount_ = 0;
    std::vector<float> x_, y_, noise_, raws_;
    std::array<Rgb, kMaxSeries + 1> plotColors_;
};

}  // namespace velmarine
