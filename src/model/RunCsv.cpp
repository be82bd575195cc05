/*
 * Turns sample spans into CSV text. samplesOf gathers the columns of a run or of a dataset row
 * into one SampleColumns, and csvColumns gives the matching header. appendCsvSamples writes one
 * line per sample: the first value series comes before noise, and the other series come after it.
 * runCsv joins these pieces for a single run.
 */
#include "model/RunCsv.h"

#include "database/DatasetRow.h"
#include "model/Run.h"

#include <charconv>
#include <cmath>

namespace velmarine {

namespace {

constexpr int kSignificantDigits = 9;

void appendNumber(std::string& out, float value)
{
    if (std::isnan(value)) {
        out += "nan";  // without the sign bit's "-nan": a NaN has no sign worth reading
        return;
    }
    char buffer[32];
    // to_chars ignores the locale. Its general form with nine digits writes 0.1f as 0.100000001,
    // and 32 bytes hold any float written this way.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, kSignificantDigits);
    out.append(buffer, result.ptr);
}

}  // namespace

SampleColumns samplesOf(const Run& run)
{
    return {run.wavelengths(), run.values(), run.noise(), run.seriesCount()};
}

SampleColumns samplesOf(const DatasetRow& row)
{
    // A dataset row always carries a single value series.
    return {row.wavelengths, row.values, row.noise, 1};
}

std::string csvColumns(int seriesCount)
{
    std::string columns = "channel,wavelength_nm,value,noise";
    // The loop starts at 2 because the first series is the plain "value" column: 3 series add
    // value_2 and value_3, and a count of 1 or less adds nothing.
    for (int series = 2; series <= seriesCount; ++series) {
        columns += ",value_" + std::to_string(series);
    }
    return columns;
}

void appendCsvSamples(std::string& out, std::string_view linePrefix, const SampleColumns& samples)
{
    const auto series = static_cast<std::size_t>(samples.seriesCount);
    // The sample count is taken from the length of the wavelengths span; values must hold that
    // many times seriesCount entries.
    for (std::size_t k = 0; k < samples.wavelengths.size(); ++k) {
        out += linePrefix;
        out += std::to_string(k);
        out += ',';
        appendNumber(out, samples.wavelengths[k]);
        out += ',';
        // Series 0 of sample k sits at k x series. With 3 series, sample 2 reads index 6 here and
        // indices 7 and 8 after the noise column.
        appendNumber(out, samples.values[k * series]);
        out += ',';
        appendNumber(out, samples.noise[k]);
        for (std::size_t c = 1; c < series; ++c) {
            out += ',';
            appendNumber(out, samples.values[k * series + c]);
        }
        out += '\n';
    }
}

std::string runCsv(const Run& run)
{
    const SampleColumns samples = samplesOf(run);
    std::string text = "# id: " + run.id() + '\n' + csvColumns(samples.seriesCount) + '\n';
    // No prefix, so each line starts with the channel.
    appendCsvSamples(text, {}, samples);
    return text;
}

}  // namespace velmarine
