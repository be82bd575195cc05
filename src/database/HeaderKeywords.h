#pragma once

// The keyword table of the database header: which card prefixes the reader knows, how each value is converted
// and which rule the card must pass. Every keyword of the table (all but the sentinel) is required.
//
//   "NAXIS1  =                  292 / values per row"   -> index 3, integer, must equal 292
//   "NIS-109 =               28.125 / Ge slope"         -> index 10, real, must be > 0
//   "END                         "                       -> index 14, ends the header

#include <array>
#include <cstdint>
#include <string_view>

namespace velmarine {

enum class ValueKind : std::uint8_t {
    TextOnly,  // no conversion; only the value text is kept
    Integer,   // 32-bit signed
    Real,      // single precision
    Text,      // a (quoted) text
};

enum class CardRule : std::uint8_t {
    None,
    SimpleFirstAndTrue,  // must be the first record and read "T"
    IntEquals,           // integer value must equal `expected`
    IntPositive,         // integer value must be > 0
    RealPositive,        // real value must be > 0
};

struct KeywordRule {
    std::string_view prefix;  // the first 9 characters of the record, compared exactly
    ValueKind kind;
    CardRule rule;
    std::int32_t expected;    // for IntEquals
    std::string_view reason;  // why the open fails when the rule does not hold
};

inline constexpr int kKeywordCount = 16;  // 15 keywords and the sentinel
inline constexpr int kRequiredKeywords = 15;
inline constexpr std::size_t kPrefixLength = 9;
inline constexpr std::size_t kRecordLength = 80;

enum KeywordIndex : int {
    kSimple = 0,
    kBitpix = 1,
    kNaxis = 2,
    kNaxis1 = 3,
    kNaxis2 = 4,
    kBunit = 5,
    kBscale = 6,
    kBzero = 7,
    kNis101 = 8,
    kNis103 = 9,
    kNis109 = 10,
    kNis110 = 11,
    kNis111 = 12,
    kNis112 = 13,
    kEnd = 14,
    kNoKeyword = 15,  // the sentinel: a record that matches no keyword
};

inline constexpr std::array<KeywordRule, kKeywordCount> kKeywordTable = {{
    {"SIMPLE  =", ValueKind::TextOnly, CardRule::SimpleFirstAndTrue, 0, "SIMPLE is not T[rue]"},
    {"BITPIX  =", ValueKind::Integer, CardRule::IntEquals, -32, "BITPIX is not -32"},
    {"NAXIS   =", ValueKind::Integer, CardRule::IntEquals, 2, "NAXIS is not 2"},
    {"NAXIS1  =", ValueKind::Integer, CardRule::IntEquals, 292, "NAXIS1 is not 292"},
    {"NAXIS2  =", ValueKind::Integer, CardRule::IntPositive, 0, "NAXIS2 is not > 0"},
    {"BUNIT   =", ValueKind::Text, CardRule::None, 0, ""},
    {"BSCALE  =", ValueKind::Real, CardRule::None, 0, ""},  // kept, never applied to the data
    {"BZERO   =", ValueKind::Real, CardRule::None, 0, ""},  // kept, never applied to the data
    {"NIS-101 =", ValueKind::Integer, CardRule::IntPositive, 0, "NIS-101 (offset) is not > 0"},
    {"NIS-103 =", ValueKind::Text, CardRule::None, 0, ""},
    {"NIS-109 =", ValueKind::Real, CardRule::RealPositive, 0, "NIS-109 (Ge Slope) is not > 0"},
    {"NIS-110 =", ValueKind::Real, CardRule::None, 0, ""},  // Ge base wavelength
    {"NIS-111 =", ValueKind::Real, CardRule::RealPositive, 0, "NIS-111 (InGaAs Slope) is not > 0"},
    {"NIS-112 =", ValueKind::Real, CardRule::None, 0, ""},  // InGaAs base wavelength
    {"END      ", ValueKind::TextOnly, CardRule::None, 0, ""},
    {"         ", ValueKind::TextOnly, CardRule::None, 0, ""},
}};

inline constexpr std::string_view kSimpleNotFirst = "SIMPLE is not the first header line";

// The keyword's name as messages and listings show it: the prefix's first 8 characters, trailing spaces removed.
constexpr std::string_view keywordName(int index)
{
    std::string_view name = kKeywordTable[static_cast<std::size_t>(index)].prefix.substr(0, 8);
    while (!name.empty() && name.back() == ' ') {
        name.remove_suffix(1);
    }
    return name;
}

// The index of the keyword a record starts with, or kNoKeyword. Records shorter than a prefix match nothing.
constexpr int matchKeyword(std::string_view record)
{
    if (record.size() < kPrefixLength) {
        return kNoKeyword;
    }
    const std::string_view prefix = record.substr(0, kPrefixLength);
    for (int i = 0; i < kRequiredKeywords; ++i) {
        if (kKeywordTable[static_cast<std::size_t>(i)].prefix == prefix) {
            return i;
        }
    }
    return kNoKeyword;
}

}  // namespace velmarine
