// A run's samples as CSV: the exact text, numbers that read back bit for bit, and the same lines for a run
// made from a dataset as for the dataset itself.

#include "model/RunCsv.h"
#include "database/DatasetRow.h"
#include "model/Run.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace velmarine {
namespace {

// Non-finite samples check how the writer spells infinities and NaN; the expected text below shows
// them as inf, -inf and nan.
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

TEST(RunCsv, WritesTheIdentifierTheHeaderAndOneLinePerSample)
{
    velmarine::Run run;
    run.setId("3 - 6553605");
    ASSERT_TRUE(run.setData({800.0f, 828.125f, 2568.75f, 2600.0f}, {0.1f, 1e10f, -kInf, kNan},
                            {0.002f, 0.0f, kInf, -1.5e-7f}, {}, 4, 0));
    // Numbers have up to nine significant digits and no trailing zeros, so 0.1f becomes
    // 0.100000001 while 800 and 828.125 stay short; channels count from 0.
    EXPECT_EQ(runCsv(run), "# id: 3 - 6553605\n"
                           "channel,wavelength_nm,value,noise\n"
                           "0,800,0.100000001,0.00200000009\n"
                           "1,828.125,1e+10,0\n"
                           "2,2568.75,-inf,inf\n"
                           "3,2600,nan,-1.50000005e-07\n");
}

// Six values for two samples are accepted while the run holds one series, and setSeriesCount(3)
// then fits because 3 × 2 = 6. Values are grouped by sample, so sample 1 writes 4 as value and 5
// and 6 as value_2 and value_3.
TEST(RunCsv, FurtherSeriesFollowTheNoiseColumn)
{
    velmarine::Run run;
    run.setId("[DUPE # 1]5 - A");
    ASSERT_TRUE(run.setData({1000.0f, 1100.0f}, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f}, {0.5f, 0.25f}, {}, 2, 0));
    ASSERT_TRUE(run.setSeriesCount(3));
    EXPECT_EQ(runCsv(run), "# id: [DUPE # 1]5 - A\n"
                           "channel,wavelength_nm,value,noise,value_2,value_3\n"
                           "0,1000,1,0.5,2,3\n"
                           "1,1100,4,0.25,5,6\n");
}

// A run that never received data writes only the identifier line and the column header.
TEST(RunCsv, ARunWithoutSamplesHasItsHeaderOnly)
{
    velmarine::Run run;
    run.setId("1 - 7");
    EXPECT_EQ(runCsv(run), "# id: 1 - 7\nchannel,wavelength_nm,value,noise\n");
}

TEST(RunCsv, EveryValueReadsBackExactly)
{
    // Values whose nearest nine-digit text is needed to tell them from their neighbours.
    std::vector<float> values = {0.1f,
                                 1.0f / 3.0f,
                                 16777217.0f,
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(),
                                 -std::numeric_limits<float>::max(),
                                 std::nextafter(1.0f, 2.0f),
                                 std::nextafter(1e10f, 0.0f)};
    // Steps of ×7.77 sweep magnitudes from 1e-30 to 1e30. Next to each value goes the negated
    // float one step closer to zero, so both signs and adjacent bit patterns are read back.
    for (float v = 1e-30f; v < 1e30f; v *= 7.77f) {
        values.push_back(v);
        values.push_back(-std::nextafter(v, 0.0f));
    }
    const std::vector<float> wavelengths(values.size(), 1000.0f);
    const std::vector<float> noise(values.size(), 0.0f);
    std::string text;
    // Only sample lines are written here, with no identifier or header line, so line k of the text
    // belongs to values[k].
    appendCsvSamples(text, {}, {wavelengths, values, noise, 1});

    std::size_t line = 0;
    for (std::size_t start = 0; start < text.size(); ++line) {
        const std::size_t end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos);
        const std::string_view fields(text.data() + start, end - start);
        const std::size_t first = fields.find(',');
        const std::size_t second = fields.find(',', first + 1);
        const std::size_t third = fields.find(',', second + 1);
        EXPECT_EQ(fields.substr(0, first), std::to_string(line));
        float read = 0;
        const char* valueEnd = fields.data() + third;
        const auto [ptr, ec] = std::from_chars(fields.data() + second + 1, valueEnd, read);
        ASSERT_EQ(ec, std::errc()) << fields;
        // The parse has to use up the whole field, so any characters after the number also fail.
        ASSERT_EQ(ptr, valueEnd) << fields;
        EXPECT_EQ(read, values[line]) << fields;
        start = end + 1;
    }
    // The line count has to match the value count, so no sample is dropped or repeated.
    EXPECT_EQ(line, values.size());
}

TEST(RunCsv, ARunMadeFromADatasetHasTheDatasetsChannelsInOrder)
{
    DatasetRow row;
    row.id = "6553605";
    for (std::size_t k = 0; k < kChannels; ++k) {
        // Channel k gets wavelength 800 + 28.125k, value 0.01k and noise 0.001k, so channel 63
        // lies at 2571.875 and its value is written as 0.629999995.
        row.wavelengths[k] = 800.0f + 28.125f * static_cast<float>(k);
        row.values[k] = 0.01f * static_cast<float>(k);
        row.noise[k] = 0.001f * static_cast<float>(k);
    }
    velmarine::Run run;
    run.setId("1 - 6553605");
    ASSERT_TRUE(run.takeRow(row));

    std::string lines;
    appendCsvSamples(lines, {}, samplesOf(row));
    // A run taken from the row writes exactly the dataset's sample lines after its own two header
    // lines.
    EXPECT_EQ(runCsv(run), "# id: 1 - 6553605\nchannel,wavelength_nm,value,noise\n" + lines);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), kChannels);
    EXPECT_TRUE(lines.starts_with("0,800,0,0\n1,828.125,0.00999999978,0.00100000005\n")) << lines;
    EXPECT_TRUE(lines.ends_with("\n63,2571.875,0.629999995,0.063000001\n")) << lines;

    std::string prefixed;
    // The prefix goes at the start of every sample line, before the channel number.
    appendCsvSamples(prefixed, "12,6553605,", samplesOf(row));
    EXPECT_TRUE(prefixed.starts_with("12,6553605,0,800,0,0\n12,6553605,1,828.125,")) << prefixed;
}

}  // namespace
}  // namespace velmarine
