// Our reader and writer against an independent FITS implementation (CFITSIO): databases it writes read
// identically through our reader, and databases we write read identically through it.

#include "database/DatabaseReader.h"
#include "database/HeaderValues.h"
#include "database/SampleSpectra.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"

#include <fitsio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace velmarine::test {
namespace {

// What a stored value must come out as: a NaN is an infinity of its sign, then clamped to ±1e10.
float handedOut(float stored)
{
    // A quiet NaN with its sign bit clear comes out as 1e10, one with its sign bit set as -1e10.
    if (std::isnan(stored)) {
        return std::signbit(stored) ? -1e10f : 1e10f;
    }
    // Infinities, 3e12 and -1e38 all clamp to the ±1e10 limit; 1e10 itself passes unchanged.
    return std::clamp(stored, -1e10f, 1e10f);
}

std::uint32_t bitsOf(float value)
{
    // Copying the bits lets callers compare exact patterns, so NaNs and signed zeros can be
    // checked for equality.
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

float fromBits(std::uint32_t bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string fitsError(int status)
{
    // FLEN_STATUS is CFITSIO's size for a status text; the message gives the code and its text.
    char text[FLEN_STATUS] = {};
    fits_get_errstatus(status, text);
    return std::to_string(status) + " " + text;
}

// Every row of an open database through our reader, compared with what the stored values must become.
void expectRowsHandedOut(DatabaseReader& reader, const std::vector<float>& stored)
{
    const auto rows = static_cast<int>(stored.size() / kValuesPerRow);
    ASSERT_EQ(reader.datasetCount(), rows);
    for (int r = 1; r <= rows; ++r) {
        // moveBy(0) makes the first dataset current, then each step of 1 must return the next row
        // number.
        ASSERT_EQ(reader.moveBy(r == 1 ? 0 : 1), r);
        const auto fetched = reader.readRowQuietly();
        ASSERT_TRUE(fetched.has_value());
        const auto& raws = fetched->rawRow;
        const auto& y = fetched->values;
        const auto& noise = fetched->noise;
        const float* row = stored.data() + static_cast<std::ptrdiff_t>(r - 1) * kValuesPerRow;
        for (std::size_t i = 0; i < kValuesPerRow; ++i) {
            // Every raw column must equal, bit for bit, the stored value after the NaN mapping and
            // clamping.
            ASSERT_EQ(bitsOf(raws[i]), bitsOf(handedOut(row[i]))) << "row " << r << " column " << i;
        }
        // The channel values and noise are the raw row's slices starting at kValueColumn and
        // kNoiseColumn.
        for (std::size_t i = 0; i < kChannels; ++i) {
            ASSERT_EQ(y[i], raws[kValueColumn + i]);
            ASSERT_EQ(noise[i], raws[kNoiseColumn + i]);
        }
    }
}

class WrittenByCfitsio : public ::testing::TestWithParam<int> {};

TEST_P(WrittenByCfitsio, ReadsIdenticallyThroughOurReader)
{
    // The parameter is the number of extra COMMENT cards, 0 or 30.
    const int extraComments = GetParam();
    TempDir dir;
    const std::string path = dir.file("cfitsio.fit").string();
    constexpr long kRows = 40;
    std::vector<float> stored(static_cast<std::size_t>(kRows) * kValuesPerRow);
    for (std::size_t i = 0; i < stored.size(); ++i) {
        // sin(i) × 0.3 + 0.3 gives finite values between 0 and 0.6 that vary with each column.
        stored[i] = static_cast<float>(std::sin(static_cast<double>(i)) * 0.3 + 0.3);
    }
    // The first two columns form the identifier, read back as 6103 × 65536 + 4242 = 399,970,450.
    stored[0] = 6103.0f;  // identifier parts
    stored[1] = 4242.0f;
    // Row 2 gets quiet NaNs of both signs; row 3 gets an infinity, a value beyond the limit, one
    // exactly at it and a large negative one.
    stored[kValuesPerRow + 100] = fromBits(0x7fc00000u);
    stored[kValuesPerRow + 101] = fromBits(0xffc00000u);
    stored[2 * kValuesPerRow + 5] = std::numeric_limits<float>::infinity();
    stored[2 * kValuesPerRow + 6] = 3e12f;
    stored[2 * kValuesPerRow + 7] = 1e10f;
    stored[2 * kValuesPerRow + 8] = -1e38f;

    // CFITSIO calls do nothing once status is nonzero, so the single check after closing reports
    // the first failure.
    int status = 0;
    fitsfile* file = nullptr;
    long naxes[2] = {kValuesPerRow, kRows};
    fits_create_file(&file, path.c_str(), &status);
    fits_create_img(file, FLOAT_IMG, 2, naxes, &status);
    for (int i = 0; i < extraComments; ++i) {
        fits_write_comment(file, "a comment that pushes the data further", &status);
    }
    // Writable arrays, since fits_write_key takes its value through a non-const pointer.
    char unit[] = "I/F";
    char instrument[] = "NIR GE+INGAAS 2X32";
    float one = 1.0f, zero = 0.0f, geSlope = 28.125f;
    // 30 extra comments push the header past the 36 cards of one block, so the data moves to the
    // second block; the check on dataStart confirms CFITSIO placed it there.
    const int offset = extraComments > 10 ? 5760 : 2880;
    int offsetValue = offset;
    fits_write_key(file, TSTRING, "BUNIT", unit, "channel values", &status);
    fits_write_key(file, TFLOAT, "BSCALE", &one, nullptr, &status);
    fits_write_key(file, TFLOAT, "BZERO", &zero, nullptr, &status);
    fits_write_key(file, TINT, "NIS-101", &offsetValue, "byte offset of the first dataset", &status);
    fits_write_key(file, TSTRING, "NIS-103", instrument, nullptr, &status);
    // The four calibration reals are written in different notations, so the reader must parse each
    // form.
    fits_write_key(file, TFLOAT, "NIS-109", &geSlope, "Ge slope", &status);
    fits_write_key_dbl(file, "NIS-110", 771.875, -15, "Ge base", &status);       // E form
    fits_write_key_fixflt(file, "NIS-111", 31.25f, 4, "InGaAs slope", &status);  // fixed form
    fits_write_key_dbl(file, "NIS-112", 568.75, 10, "InGaAs base", &status);
    // CFITSIO counts elements from 1, so the write starts at the first pixel.
    fits_write_img(file, TFLOAT, 1, static_cast<LONGLONG>(stored.size()), stored.data(), &status);
    LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
    fits_get_hduaddrll(file, &headStart, &dataStart, &dataEnd, &status);
    fits_close_file(file, &status);
    ASSERT_EQ(status, 0) << fitsError(status);
    ASSERT_EQ(dataStart, offset);

    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    ASSERT_TRUE(reader.open(path)) << (prompt.texts().empty() ? "" : prompt.texts().front());
    EXPECT_EQ(reader.dataOffset(), offset);
    EXPECT_EQ(reader.keywordText(kBunit), "I/F");
    EXPECT_EQ(reader.keywordText(kNis103), "NIR GE+INGAAS 2X32");
    EXPECT_EQ(reader.wavelengths()[0], 800.0f);
    EXPECT_EQ(reader.wavelengths()[32], 1600.0f);
    // currentId combines the first two columns of the first row.
    EXPECT_EQ(reader.currentId(), std::to_string(6103 * 65536 + 4242));
    expectRowsHandedOut(reader, stored);
    // Neither the NaNs nor the out-of-range values may raise a message box.
    EXPECT_TRUE(prompt.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(HeaderSizes, WrittenByCfitsio, ::testing::Values(0, 30));

// Reads a whole database through CFITSIO: the pixels as stored (no null checks), after checking the header.
std::vector<float> readWithCfitsio(const std::string& path, long expectedRows)
{
    int status = 0;
    fitsfile* file = nullptr;
    fits_open_file(&file, path.c_str(), READONLY, &status);
    EXPECT_EQ(status, 0) << fitsError(status);
    // Every later call needs an open file, so a failed open returns an empty result at once.
    if (status != 0) {
        return {};
    }
    int bitpix = 0, naxis = 0;
    long naxes[2] = {0, 0};
    fits_get_img_param(file, 2, &bitpix, &naxis, naxes, &status);
    EXPECT_EQ(bitpix, FLOAT_IMG);
    EXPECT_EQ(naxis, 2);
    EXPECT_EQ(naxes[0], kValuesPerRow);
    EXPECT_EQ(naxes[1], expectedRows);

    int offset = 0;
    float geSlope = 0, ingaasBase = 0;
    char unit[FLEN_VALUE] = {};
    fits_read_key(file, TINT, "NIS-101", &offset, nullptr, &status);
    fits_read_key(file, TFLOAT, "NIS-109", &geSlope, nullptr, &status);
    fits_read_key(file, TFLOAT, "NIS-112", &ingaasBase, nullptr, &status);
    fits_read_key(file, TSTRING, "BUNIT", unit, nullptr, &status);
    LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
    fits_get_hduaddrll(file, &headStart, &dataStart, &dataEnd, &status);
    EXPECT_EQ(dataStart, offset);
    // The data unit is padded to whole blocks: 700 rows × 1168 = 817,600 bytes round up to 284 ×
    // 2880 = 817,920.
    EXPECT_EQ(dataEnd, dataStart + (expectedRows * kRowBytes + 2879) / 2880 * 2880);  // the padded data unit
    // The written calibration must match the defaults of a default-constructed Calibration.
    EXPECT_EQ(geSlope, Calibration{}.geSlope);
    EXPECT_EQ(ingaasBase, Calibration{}.ingaasBase);
    EXPECT_STREQ(unit, "I/F");

    std::vector<float> pixels(static_cast<std::size_t>(naxes[0] * naxes[1]));
    int anyNull = 0;
    // A null nullval pointer turns off null substitution, so NaNs come back exactly as stored.
    fits_read_img(file, TFLOAT, 1, static_cast<LONGLONG>(pixels.size()), nullptr, pixels.data(), &anyNull, &status);
    fits_close_file(file, &status);
    EXPECT_EQ(status, 0) << fitsError(status);
    return pixels;
}

TEST(WrittenByUs, ReadsIdenticallyThroughCfitsio)
{
    TempDir dir;
    const std::string path = dir.file("ours.fit").string();
    constexpr int kRows = 700;
    std::string error;
    ASSERT_TRUE(writeSampleDatabase(path, kRows, 5, error)) << error;

    // The same rows again, straight from the generator.
    SampleSpectra spectra(5);
    std::vector<float> expected(static_cast<std::size_t>(kRows) * kValuesPerRow);
    for (int r = 1; r <= kRows; ++r) {
        spectra.row(r, std::span(expected).subspan(static_cast<std::size_t>(r - 1) * kValuesPerRow, kValuesPerRow));
    }
    const std::vector<float> pixels = readWithCfitsio(path, kRows);
    ASSERT_EQ(pixels.size(), expected.size());
    int nans = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        ASSERT_EQ(bitsOf(pixels[i]), bitsOf(expected[i])) << i;  // bit for bit, NaN payloads included
        nans += std::isnan(pixels[i]) ? 1 : 0;
    }
    // At least one NaN must appear so the bit-for-bit comparison covers NaN payloads.
    EXPECT_GT(nans, 0);
}

TEST(Example, ReadsTheSameThroughBothLibraries)
{
    const std::string path = VELMARINE_SOURCE_DIR "/examples/vemdb_sample.fit";
    // CFITSIO yields the stored pixels, and our reader must hand out their mapped and clamped
    // form.
    const std::vector<float> pixels = readWithCfitsio(path, 500);
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    ASSERT_TRUE(reader.open(path));
    expectRowsHandedOut(reader, pixels);
}

}  // namespace
}  // namespace velmarine::test
