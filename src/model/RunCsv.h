#pragma once

// A run's samples as CSV text, for a spreadsheet or a script:
//
//   # id: 1 - 6553601
//   channel,wavelength_nm,value,noise
//   0,800,0.100000001,0.00200000009
//   ...
//
// One line per sample; "." as the decimal point whatever the locale, nine significant digits (every single
// reads back exactly), an infinity as "inf" or "-inf", a NaN as "nan". "channel" is the sample's index from 0:
// for a run made from a dataset (64 samples) the detector channel the sample came from, 0-31 Ge and 32-63
// InGaAs, numbered as `velmarine-cli dataset` lists them; a run loaded from a save file may have any number of
// samples, and then it is just their order. A run with several value series (only a save file can hold one)
// has series 2, 3, ... as further columns value_2, value_3, ... after noise, so the first four columns mean
// the same in every file.

#include <span>
#include <string>
#include <string_view>

namespace velmarine {

class Run;
struct DatasetRow;

// The samples to write: all spans of the same sample count, values with seriesCount values per sample.
struct SampleColumns {
    std::span<const float> wavelengths;
    std::span<const float> values;
    std::span<const float> noise;
    int seriesCount = 1;
};

SampleColumns samplesOf(const Run& run);
SampleColumns samplesOf(const DatasetRow& row);

// The header line's columns (no line end): "channel,wavelength_nm,value,noise", then value_2, ... .
std::string csvColumns(int seriesCount);

// Appends one line per sample, each starting with `linePrefix` (columns of the caller's own, with their comma).
void appendCsvSamples(std::string& out, std::string_view linePrefix, const SampleColumns& samples);

// The whole text for one run: the identifier line, the header line and the samples.
std::string runCsv(const Run& run);

}  // namespace velmarine
