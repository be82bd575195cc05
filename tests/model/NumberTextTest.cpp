/*
 * Checks how numbers become text and back. formatSingle writes a float as the shortest text that
 * parseSingle reads back to the same bits. It switches to an E exponent for very small or large
 * values and writes Inf, -Inf and NaN by name. parseSingle accepts a dot or comma separator,
 * surrounding spaces, a sign and either case of E, and refuses anything that is not exactly one
 * number within float range. parseWhole takes only signed decimal digits, fixedField right-aligns
 * text in a width and drops leading characters when too long, and formatRounded rounds the exact
 * binary value half away from zero.
 */
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace velmarine {
namespace {

// One value and the exact text formatSingle must give for it, which parseSingle must also read
// back.
struct FormatCase {
    float value;
    const char* text;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.text;
}

class SingleText : public ::testing::TestWithParam<FormatCase> {};

TEST_P(SingleText, WrittenInTheClassicFormAndReadBack)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatSingle(c.value), c.text);
    const auto back = parseSingle(c.text);
    ASSERT_TRUE(back.has_value());
    // Bits are compared, not floats, so -0 reading back as 0 would fail; under float == they
    // compare equal.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(c.value)) << c.text;
}

// The pairs 0.0001 / 1e-5 and 1234567 / 1e7 pin where the plain form gives way to the exponent
// form.
INSTANTIATE_TEST_SUITE_P(Examples, SingleText,
                         ::testing::Values(FormatCase{0.5f, "0.5"}, FormatCase{0.0f, "0"}, FormatCase{-0.0f, "-0"},
                                           FormatCase{-3.25f, "-3.25"}, FormatCase{0.1f, "0.1"},
                                           FormatCase{1834.265f, "1834.265"}, FormatCase{0.0001f, "0.0001"},
                                           FormatCase{1e-5f, "1E-05"}, FormatCase{1234567.0f, "1234567"},
                                           FormatCase{1e7f, "1E+07"}, FormatCase{-2.5e-7f, "-2.5E-07"},
                                           FormatCase{1e10f, "1E+10"}, FormatCase{-1e10f, "-1E+10"},
                                           // Seven digits would not come back: the shortest form that does.
                                           FormatCase{12345678.0f, "12345678"}, FormatCase{1.0f / 3.0f, "0.33333334"},
                                           FormatCase{16777215.0f, "16777215"},
                                           FormatCase{std::numeric_limits<float>::max(), "3.4028235E+38"},
                                           FormatCase{std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
                                           FormatCase{std::numeric_limits<float>::infinity(), "Inf"},
                                           FormatCase{-std::numeric_limits<float>::infinity(), "-Inf"}));

TEST(SingleText, EveryFiniteSingleComesBackBitForBitWithinTwentyCharacters)
{
    int checked = 0;
    // The counter is 64-bit so it can pass 0xFFFFFFFF and end the loop; a 32-bit counter would
    // wrap below the bound. Stepping by 9973 samples about 430 thousand patterns spread over every
    // exponent and both signs.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 9973) {
        const auto value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        // NaN and infinities have their own tests.
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = formatSingle(value);
        // The text must fit in 15 characters and carry no leading padding.
        ASSERT_LE(text.size(), 15u) << text;
        ASSERT_NE(text.front(), ' ');
        const auto back = parseSingle(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), static_cast<std::uint32_t>(bits)) << text;
        ++checked;
    }
    // About 1 in 256 patterns has all exponent bits set and is not finite, so roughly 429 thousand
    // of the 430 thousand sampled get checked.
    EXPECT_GT(checked, 400000);
}

TEST(SingleText, NotANumberIsWrittenAndReadAsSuch)
{
    EXPECT_EQ(formatSingle(std::numeric_limits<float>::quiet_NaN()), "NaN");
    const auto back = parseSingle("NaN");
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(std::isnan(*back));
}

TEST(SingleText, ReadingAcceptsEitherDecimalSeparator)
{
    EXPECT_EQ(parseSingle("1,5"), 1.5f);
    EXPECT_EQ(parseSingle("-0,25"), -0.25f);
    EXPECT_EQ(parseSingle("  2.5  "), 2.5f);
    EXPECT_EQ(parseSingle("1E-05"), 1e-5f);
    EXPECT_EQ(parseSingle("1e-05"), 1e-5f);
    EXPECT_EQ(parseSingle("1,5E+03"), 1500.0f);
    EXPECT_EQ(parseSingle("+3"), 3.0f);
    EXPECT_EQ(parseSingle("inf"), std::numeric_limits<float>::infinity());
}

TEST(SingleText, ReadingRefusesWhatIsNotOneNumber)
{
    // Mixed separators, inner spaces, trailing characters, hexadecimal, doubled signs and 1E+39,
    // which is above the largest float, are all refused rather than read in part or turned into
    // infinity.
    for (const char* text : {"", " ", "abc", "1.2.3", "1,2.3", "12 3", "1E+39", "-", "0x10", "1.5x", "--1"}) {
        EXPECT_EQ(parseSingle(text), std::nullopt) << text;
    }
}

TEST(WholeText, PlainDecimalDigitsOnly)
{
    // Surrounding spaces are skipped, but a decimal point or an exponent makes the text refused.
    EXPECT_EQ(parseWhole("292"), 292);
    EXPECT_EQ(parseWhole("  -7 "), -7);
    EXPECT_EQ(parseWhole("1.5"), std::nullopt);
    EXPECT_EQ(parseWhole(""), std::nullopt);
    EXPECT_EQ(parseWhole("1E3"), std::nullopt);
}

TEST(FixedField, RightAlignedOrCutOnTheLeft)
{
    // Padding goes on the left; text longer than the width loses its leading characters and keeps
    // its end.
    EXPECT_EQ(fixedField("abc", 5), "  abc");
    EXPECT_EQ(fixedField("abcdef", 3), "def");
    EXPECT_EQ(fixedField("", 2), "  ");
    EXPECT_EQ(fixedField("x", 20), std::string(19, ' ') + "x");
    EXPECT_EQ(fixedField("Column", 10), "    Column");
}

// A value, the number of decimals to round to and the exact expected text.
struct RoundCase {
    float value;
    int decimals;
    const char* text;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RoundCase& c, std::ostream* os)
{
    *os << c.value << " to " << c.decimals << " decimals is " << c.text;
}

class Rounded : public ::testing::TestWithParam<RoundCase> {};

TEST_P(Rounded, HalvesAwayFromZeroOnTheExactValue)
{
    const RoundCase& c = GetParam();
    EXPECT_EQ(formatRounded(c.value, c.decimals), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Rounded,
    ::testing::Values(RoundCase{5, 3, "5.000"}, RoundCase{2, 0, "2"}, RoundCase{77.77778f, 0, "78"},
                      RoundCase{2.5f, 0, "3"}, RoundCase{-2.5f, 0, "-3"}, RoundCase{0.5f, 0, "1"},
                      RoundCase{0.4999f, 0, "0"}, RoundCase{0.0625f, 3, "0.063"}, RoundCase{-0.0625f, 3, "-0.063"},
                      // 2.0005f is a little below 2.0005, 0.0005f a little above 0.0005.
                      RoundCase{2.0005f, 3, "2.000"}, RoundCase{0.0005f, 3, "0.001"}, RoundCase{-0.0004f, 3, "0.000"},
                      RoundCase{-0.4f, 0, "0"}, RoundCase{-1.5f, 3, "-1.500"}, RoundCase{0.1f, 3, "0.100"},
                      RoundCase{123456.789f, 3, "123456.789"}, RoundCase{1e10f, 3, "10000000000.000"},
                      RoundCase{-1e10f, 0, "-10000000000"}, RoundCase{3e9f, 0, "3000000000"},
                      RoundCase{std::numeric_limits<float>::quiet_NaN(), 3, "NaN"}));

}  // namespace
}  // namespace velmarine
