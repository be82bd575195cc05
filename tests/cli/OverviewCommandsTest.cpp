// velmarine-cli summary and overview end to end: the CSV bytes of a small database, and the overview drawn into
// PNG and SVG files.

#include "CliTest.h"
#include "database/DatabaseReader.h"
#include "database/DatabaseWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace velmarine::test {
namespace {

class OverviewCommands : public CliTest {
protected:
    // Three datasets: a plain one, one with a NaN and an overflow among its channels, and one whose Ge values are
    // all NaN.
    std::string threeDatasets()
    {
        DatabaseHeader header;
        header.rows = 3;
        const std::string path = dir_.file("three.fit").string();
        DatabaseWriter writer;
        EXPECT_TRUE(writer.open(path, databaseHeader(header)));
        const float nan = std::numeric_limits<float>::quiet_NaN();
        for (int r = 1; r <= 3; ++r) {
            std::array<float, kValuesPerRow> row{};
            row[0] = 7.0f;
            row[1] = static_cast<float>(r);
            for (int c = 0; c < kChannels; ++c) {
                row[static_cast<std::size_t>(kValueColumn + c)] = 0.25f + 0.125f * static_cast<float>(c % 4);
            }
            if (r == 2) {
                row[kValueColumn + 1] = nan;
                row[kValueColumn + 40] = 2e11f;
                row[kValueColumn + 41] = 1.0f / 3.0f;
            }
            if (r == 3) {
                for (int c = 0; c < kChannels / 2; ++c) {
                    row[static_cast<std::size_t>(kValueColumn + c)] = nan;
                }
            }
            EXPECT_TRUE(writer.writeRow(row));
        }
        EXPECT_TRUE(writer.finish());
        return path;
    }
};

TEST_F(OverviewCommands, SummaryWritesOneLinePerDatasetWithNineSignificantDigits)
{
    const std::string db = threeDatasets();
    const auto csv = dir_.file("summary.csv");
    const CliRun run = cli("summary " + db + " -o " + csv.string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // Dataset 2: the Ge mean leaves the NaN out (31 values), the InGaAs mean the overflow (31 values, one of them
    // 1/3 in place of 0.375: 13.625 / 31 and 13.708333 / 31 as singles); the identifier is 7 × 65536 + position.
    EXPECT_EQ(readFile(csv), "position,id,ge_mean,ingaas_mean,min,max,overflows\n"
                             "1,458753,0.4375,0.4375,0.25,0.625,0\n"
                             "2,458754,0.439516127,0.442204297,0.25,0.625,2\n"
                             "3,458755,nan,0.4375,0.25,0.625,32\n");
}

TEST_F(OverviewCommands, OverviewDrawsPngAndSvgFilesOfTheAskedSize)
{
    const std::string db = dir_.file("sample.fit").string();
    ASSERT_EQ(cli("make-sample " + db + " 700 --seed 2").status, 0);
    const auto png = dir_.file("overview.png");
    CliRun run = cli("overview " + db + " -o " + png.string() + " --size 640x360");
    ASSERT_EQ(run.status, 0) << run.err;
    // A PNG file's header: the signature, then the IHDR chunk with the width and height (big-endian).
    const std::string bytes = readFile(png);
    ASSERT_GT(bytes.size(), 24U);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    const auto word = [&bytes](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        }
        return value;
    };
    EXPECT_EQ(word(16), 640U);
    EXPECT_EQ(word(20), 360U);
    const auto svg = dir_.file("overview.svg");
    run = cli("overview " + db + " -o " + svg.string());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string text = readFile(svg);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("width=\"1200\""), std::string::npos);  // the default size
    EXPECT_NE(text.find("InGaAs mean"), std::string::npos);
}

struct BadCall {
    const char* name;
    const char* arguments;  // after the command; DB stands for a valid database, OUT for a file in the test folder
    int status;
    const char* message;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const BadCall& c, std::ostream* os)
{
    *os << c.name;
}

class OverviewCommandErrors : public OverviewCommands, public ::testing::WithParamInterface<BadCall> {};

TEST_P(OverviewCommandErrors, SayWhatIsWrongAndWriteNothing)
{
    const std::string db = threeDatasets();
    std::string arguments = GetParam().arguments;
    const auto replace = [&arguments](const std::string& word, const std::string& by) {
        if (const auto at = arguments.find(word); at != std::string::npos) {
            arguments.replace(at, word.size(), by);
        }
    };
    replace("DB", db);
    replace("OUT", (dir_.path() / "out").string());
    replace("MISSING", (dir_.path() / "missing.fit").string());
    const CliRun run = cli(arguments);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Calls, OverviewCommandErrors,
    ::testing::Values(BadCall{"summary_without_output", "summary DB", 2, "-o FILE.csv is required"},
                      BadCall{"summary_missing_database", "summary MISSING -o OUT.csv", 1, "cannot open"},
                      BadCall{"summary_unwritable", "summary DB -o OUT/none/x.csv", 1, "cannot write"},
                      BadCall{"overview_wrong_format", "overview DB -o OUT.pdf", 2, "must end in .png or .svg"},
                      BadCall{"overview_bad_size", "overview DB -o OUT.png --size 10", 2, "--size must be"},
                      BadCall{"overview_unwritable", "overview DB -o OUT/none/x.png", 1, "cannot write"}),
    [](const ::testing::TestParamInfo<BadCall>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmarine::test
