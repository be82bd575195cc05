// The value text of a card and its conversion to integers and reals.

#include "database/HeaderValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velmarine {
namespace {

struct ParseCase {
    std::string field;    // columns 10 to 80
    std::string value;    // expected value text
    std::string failure;  // or the expected reason
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << '"' << c.field << '"';
}

class ParseValueForms : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseValueForms, ExtractsTheValueText)
{
    const ParseCase& c = GetParam();
    const ParsedValue parsed = ParseValue(c.field);
    EXPECT_EQ(std::string(parsed.failure), c.failure);
    if (c.failure.empty()) {
        EXPECT_EQ(parsed.text, c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseValueForms,
    ::testing::Values(ParseCase{"                 -32", "-32", ""},        // bare value
                      ParseCase{"  1.5 2.5  ", "1.5", ""},                 // cut at the first space
                      ParseCase{"      -32 / bits per value", "-32", ""},  // slash: text before it
                      ParseCase{" 2 2 / two words", "2 2", ""},            // ... not cut at a space
                      ParseCase{" 'I/F     ' / unit", "I/F", ""},          // quoted, slash inside quotes
                      ParseCase{"'  I/F  '", "I/F", ""},                   // trimmed inside the ticks
                      ParseCase{" 'it''s' / doubled", "it", ""},           // the string ends at the next tick
                      ParseCase{" 'abc' trailing", "abc", ""},             // text after the string ignored
                      ParseCase{" 'abc", "", "No second tick (')"},
                      ParseCase{" X 'abc'", "", "Tick (') is not first non-space character"},
                      ParseCase{" a b / c 'd'", "a", ""},  // slash first: cut at a space
                      ParseCase{"", "", ""}, ParseCase{"    ", "", ""}, ParseCase{" / only a comment", "", ""}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return "Case" + std::to_string(info.index); });

TEST(Conversions, IntegersTakeSignsDigitsAndRoundedFractions)
{
    EXPECT_EQ(toInt32("292"), 292);
    EXPECT_EQ(toInt32("-32"), -32);
    EXPECT_EQ(toInt32("+7"), 7);
    EXPECT_EQ(toInt32("007"), 7);
    EXPECT_EQ(toInt32("2.5"), 2);  // halves to even
    EXPECT_EQ(toInt32("3.5"), 4);
    EXPECT_EQ(toInt32("-2.5"), -2);
    EXPECT_EQ(toInt32("2.92D+02"), 292);
    EXPECT_EQ(toInt32("1E3"), 1000);
    EXPECT_EQ(toInt32(".6"), 1);
    EXPECT_EQ(toInt32("5."), 5);
    EXPECT_EQ(toInt32("1E-400"), 0);
    // Readers take the exponent letter in either case, as the classic number conversion did.
    EXPECT_EQ(toInt32("1e3"), 1000);
    EXPECT_EQ(toInt32("2.92d+02"), 292);
    EXPECT_EQ(toInt32("2147483647"), 2147483647);
    EXPECT_EQ(toInt32("-2147483648"), -2147483647 - 1);
    // The ends of the range in exponent and fractional forms: -2^31 is in, 2^31 is out, and a half rounds to
    // even on either side.
    EXPECT_EQ(toInt32("-2.147483648E9"), -2147483647 - 1);
    EXPECT_EQ(toInt32("2.147483647E9"), 2147483647);
    EXPECT_EQ(toInt32("2147483647.4"), 2147483647);
    EXPECT_EQ(toInt32("-2147483648.5"), -2147483647 - 1);
    for (const char* bad : {"2.147483648E9", "2.147483648D+09", "-2.147483649E9", "2147483647.5", "-2147483648.6"}) {
        EXPECT_FALSE(toInt32(bad).has_value()) << bad;
    }
    for (const char* bad :
         {"",   "+",   "-",  ".",   "abc",  "12abc", "1 2", "2147483648", "-2147483649", "3E9", "1E400",
          "1E", "1E+", "1e", "1d+", "0x10", "--1",   " 1",  "T",          "nan",         "inf"}) {
        EXPECT_FALSE(toInt32(bad).has_value()) << bad;
    }
}

TEST(Conversions, RealsTakeTheFitsForms)
{
    EXPECT_EQ(toSingle("28.125"), 28.125f);
    EXPECT_EQ(toSingle("-1.5"), -1.5f);
    EXPECT_EQ(toSingle("+3"), 3.0f);
    EXPECT_EQ(toSingle("1.5D+02"), 150.0f);
    EXPECT_EQ(toSingle("1.5D2"), 150.0f);
    EXPECT_EQ(toSingle("2.5E-1"), 0.25f);
    EXPECT_EQ(toSingle("0.1"), 0.1f);
    EXPECT_EQ(toSingle("2.8125e1"), 28.125f);
    EXPECT_EQ(toSingle("1.5d2"), 150.0f);
    EXPECT_EQ(toSingle("2.5e-1"), 0.25f);
    EXPECT_EQ(toSingle("3.4028235E38"), 3.4028235e38f);
    EXPECT_EQ(toSingle("1E-50"), 0.0f);
    EXPECT_TRUE(std::signbit(*toSingle("-1E-50")));
    for (const char* bad : {"", "abc", "1.5E", "1.5e", "1.5d-", "1.5 E2", "1.5e2.0", "1e39", "1E39", "-1E39", "nan",
                            "inf", "1,5", "'1.5'", "1.5F"}) {
        EXPECT_FALSE(toSingle(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace velmarine
