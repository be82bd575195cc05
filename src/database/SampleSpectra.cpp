#include "database/SampleSpectra.h"

#include "database/DatabaseReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>

namespace velmarine {

namespace {

// A surface's reflectance: a continuum with a slope and up to two absorption bands (centre, width, depth).
struct Surface {
    double level;  // I/F at 1500 nm
    double slope;  // relative change per 1000 nm
    double band1, width1, depth1;
    double band2, width2, depth2;
};

constexpr std::array<Surface, 4> kSurfaces = {{
    {0.10, 0.10, 1000, 180, 0.18, 2000, 320, 0.12},  // basalt: dark, pyroxene bands
    {0.42, 0.05, 1250, 220, 0.06, 2000, 300, 0.00},  // anorthosite: bright, weak plagioclase band
    {0.24, 0.25, 1050, 260, 0.30, 2000, 300, 0.00},  // olivine-rich: broad 1 µm band, red
    {0.16, 0.45, 950, 150, 0.05, 1900, 250, 0.03},   // weathered regolith: featureless, strongly red
}};

double reflectance(const Surface& s, double nm)
{
    const auto band = [nm](double centre, double width, double depth) {
        const double x = (nm - centre) / width;
        return 1.0 - depth * std::exp(-0.5 * x * x);
    };
    return s.level * (1.0 + s.slope * (nm - 1500.0) / 1000.0) * band(s.band1, s.width1, s.depth1) *
           band(s.band2, s.width2, s.depth2);
}

std::uint64_t splitmix(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

constexpr std::size_t kDarkColumn = 225;  // dark counts per channel, carried as raw values

float bitsToFloat(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

SampleSpectra::SampleSpectra(std::uint64_t seed, Calibration calibration)
    : calibration_(calibration), state_(seed), met_(400'000'000)
{
    for (int i = 0; i < 64; ++i) {
        wavelengths_[static_cast<std::size_t>(i)] =
            i < 32 ? calibration_.geBase + (i + 1) * static_cast<double>(calibration_.geSlope)
                   : calibration_.ingaasBase + (i + 1) * static_cast<double>(calibration_.ingaasSlope);
    }
}

double SampleSpectra::uniform()
{
    return static_cast<double>(splitmix(state_) >> 11) * 0x1.0p-53;
}

double SampleSpectra::normal()
{
    // Box-Muller; one of the pair is enough here.
    const double u = 1.0 - uniform();
    return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * std::numbers::pi * uniform());
}

void SampleSpectra::row(int row, std::span<float> values)
{
    std::fill(values.begin(), values.end(), 0.0f);
    met_ += 16 + static_cast<std::int64_t>(uniform() * 8);  // one dataset every 16 to 23 seconds
    values[0] = static_cast<float>(met_ >> 16);
    values[1] = static_cast<float>(met_ & 0xffff);

    // Housekeeping carried as raw values: integration time, detector temperatures, a frame counter.
    values[2] = 250.0f;
    values[3] = static_cast<float>(-40.0 + 0.5 * normal());
    values[4] = static_cast<float>(-35.0 + 0.5 * normal());
    values[5] = static_cast<float>(row);

    // A mix of two surfaces under a varying illumination.
    const auto first = static_cast<std::size_t>(uniform() * kSurfaces.size());
    const auto second = static_cast<std::size_t>(uniform() * kSurfaces.size());
    const double mix = uniform();
    const double light = 0.85 + 0.3 * uniform();
    const double detectorNoise = 0.0015 + 0.001 * uniform();  // varies with the detector temperature
    for (std::size_t i = 0; i < 64; ++i) {
        const double nm = wavelengths_[i];
        const double clean =
            light * (mix * reflectance(kSurfaces[first], nm) + (1 - mix) * reflectance(kSurfaces[second], nm));
        // The InGaAs detector is noisier at its long-wavelength end.
        const double sigma = detectorNoise * (i >= 32 ? 1.0 + (nm - 1600.0) / 500.0 : 1.0);
        const double value = std::clamp(clean + sigma * normal(), 0.05, 0.6);
        values[kValueColumn + i] = static_cast<float>(value);
        values[kNoiseColumn + i] = static_cast<float>(sigma);
        // Raw detector counts and dark counts before calibration.
        values[10 + i] = static_cast<float>(std::round(value * 30000.0 + 800.0));
        values[kDarkColumn + i] = static_cast<float>(std::round(800.0 + 20.0 * normal()));
    }

    // About one row in 60 carries a value out of range somewhere.
    if (uniform() < 1.0 / 60.0) {
        const std::array<float, 5> specials = {bitsToFloat(0x7fc00000u), bitsToFloat(0xffc00000u),
                                               std::numeric_limits<float>::infinity(),
                                               -std::numeric_limits<float>::infinity(), 3.0e12f};
        const float special = specials[static_cast<std::size_t>(uniform() * specials.size())];
        const auto column = 2 + static_cast<std::size_t>(uniform() * (kValuesPerRow - 2));
        values[column] = special;
    }
}

bool writeSampleDatabase(const std::string& path, int rows, std::uint64_t seed, std::string& error)
{
    SampleSpectra spectra(seed);
    DatabaseHeader header;
    header.rows = rows;
    header.calibration = spectra.calibration();
    DatabaseWriter writer;
    bool ok = writer.open(path, databaseHeader(header));
    std::array<float, kValuesPerRow> values{};
    for (int r = 1; ok && r <= rows; ++r) {
        spectra.row(r, values);
        ok = writer.writeRow(values);
    }
    ok = ok && writer.finish();
    if (!ok) {
        error = writer.error();
    }
    return ok;
}

}  // namespace velmarine
