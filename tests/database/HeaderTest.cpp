// Opening a database: the header rules, each with the exact parse-error box it shows.

#include "DatabaseFiles.h"
#include "database/HeaderValues.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

namespace velmarine::test {
namespace {

using Records = std::vector<std::string>;

// Expected texts, compared byte for byte: the reason shown when the header ends without END, and
// the yes/no question asked while END has not yet been found.
constexpr const char* kEndNotFound = "'END    ...' header line not found";
constexpr const char* kQuestion = "'END   ...' header line not found after 1000 lines; \nContinue reading lines?";

// Indexes of the records in validRecords().
enum : std::size_t {
    // Each enumerator is the index of its card in validRecords(), so this order must stay the
    // order of the records it returns; rEnd, the last, is also where inserted() puts cards that
    // must come before END.
    rSimple,
    rBitpix,
    rNaxis,
    rNaxis1,
    rNaxis2,
    rBunit,
    rBscale,
    rBzero,
    rNis101,
    rNis103,
    rNis109,
    rNis110,
    rNis111,
    rNis112,
    rEnd
};

// Takes the records by value, defaulting to a fresh valid header, so calls nest: replaced(rNis110,
// a, replaced(rNis109, b)) changes both cards of one header.
Records replaced(std::size_t index, const std::string& card, Records records = validRecords())
{
    records[index] = card;
    return records;
}

// Keeps the records whose index is not listed; the indexes refer to the input, so removed({rBunit,
// rNis103}) drops both cards without one removal shifting the other.
Records removed(std::initializer_list<std::size_t> indexes, Records records = validRecords())
{
    Records kept;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (std::find(indexes.begin(), indexes.end(), i) == indexes.end()) {
            kept.push_back(records[i]);
        }
    }
    return kept;
}

// Puts all cards before index `at`: inserted(0, ...) makes the new card the first record and
// pushes SIMPLE to second, while inserted(rEnd, ...) puts them just before END.
Records inserted(std::size_t at, const Records& cards, Records records = validRecords())
{
    records.insert(records.begin() + static_cast<std::ptrdiff_t>(at), cards.begin(), cards.end());
    return records;
}

// Identical COMMENT cards whose only role is to push END further down the header.
Records comments(std::size_t count)
{
    return Records(count, rawCard("COMMENT   padding the header"));
}

// A header whose END is record `endRecord`, padded with comments and with NIS-101 telling the right offset.
Records endOnRecord(std::size_t endRecord)
{
    // endRecord must be at least the 15 valid records: endOnRecord(36) inserts 21 comments before
    // END, giving 36 records with END last.
    Records records = inserted(rEnd, comments(endRecord - validRecords().size()));
    // The data offset depends on how many header records there are, so NIS-101 is rewritten after
    // padding; the cases below expect 2880 for 36 records and 5760 for 37, one block more once END
    // leaves the first 2880-byte block.
    records[rNis101] = integerCard("NIS-101", dataOffsetFor(records.size()));
    return records;
}

// One header to open and what the open must show: a single error box with `line` and `reason`, or
// success with the given offset and dataset count.
struct HeaderCase {
    std::string name;
    Records records;
    std::string line;    // the record the box names (before trimming); unused on success
    std::string reason;  // empty: the open succeeds
    // Replies the scripted prompt gives to the yes/no questions, in order; `questions` is how many
    // of those questions the open must ask.
    std::vector<Answer> answers = {};
    int questions = 0;
    // Success defaults: the offset of a one-block header and the five datasets validRecords()
    // declares.
    std::int64_t offset = 2880;
    int datasets = 5;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds the cases once for the parameterised suite; the long headers below exercise the question
// asked while END is still unseen.
std::vector<HeaderCase> headerCases()
{
    const Records valid = validRecords();
    const std::string end = endCard();
    // noEnd is the valid header with END dropped and 2485 comments appended, so no END is ever
    // found and the file ends after the second question.
    Records noEnd = removed({rEnd});
    const Records padding = comments(2485);
    noEnd.insert(noEnd.end(), padding.begin(), padding.end());
    // longHeader reaches END on record 2500, which takes two yes answers to get to; its NIS-101
    // matches, so with both answers the open succeeds.
    const Records longHeader = endOnRecord(2500);

    // Fields in order: name, records, the card the box quotes, the reason (empty for success),
    // answers, question count, offset and dataset count. Cases quoting `end` fail only once the
    // whole header is read, at END; IntegerFractionRounds and IntegerHalfRoundsToEven show integer
    // cards rounding to nearest with ties to even, 3.4 giving 3 datasets and 2.5 giving 2.
    return {
        {"Valid", valid, "", ""},
        {"EndOnRecord36", endOnRecord(36), "", "", {}, 0, 2880},
        {"EndOnRecord37", endOnRecord(37), "", "", {}, 0, 5760},
        {"EndOnRecord37OffsetStill2880", replaced(rNis101, integerCard("NIS-101", 2880), endOnRecord(37)), end,
         "NIS-101 (offset=2880) is not correct"},
        {"OffsetOneBlockTooFar", replaced(rNis101, integerCard("NIS-101", 5760)), end,
         "NIS-101 (offset=5760) is not correct"},

        // SIMPLE first and true.
        {"FirstRecordBitpix", removed({rSimple}), valid[rBitpix], "SIMPLE is not the first header line"},
        {"FirstRecordUnknown", inserted(0, {rawCard("COMMENT first")}), rawCard("COMMENT first"),
         "SIMPLE is not the first header line"},
        {"SecondSimple", inserted(rNaxis2, {valid[rSimple]}), valid[rSimple], "SIMPLE is not the first header line"},
        {"SimpleFalse", replaced(rSimple, logicalCard("SIMPLE", false)), logicalCard("SIMPLE", false),
         "SIMPLE is not T[rue]"},
        {"SimpleTrueWithComment", replaced(rSimple, rawCard("SIMPLE  = T / a comment")), "", ""},
        {"SimpleLowerCaseT", replaced(rSimple, rawCard("SIMPLE  = t")), rawCard("SIMPLE  = t"), "SIMPLE is not T[rue]"},

        // Values the table refuses.
        {"Bitpix16", replaced(rBitpix, integerCard("BITPIX", 16)), integerCard("BITPIX", 16), "BITPIX is not -32"},
        {"BitpixSpacesSlashComment", replaced(rBitpix, rawCard("BITPIX  =      -32 / comment")), "", ""},
        {"Naxis3", replaced(rNaxis, integerCard("NAXIS", 3)), integerCard("NAXIS", 3), "NAXIS is not 2"},
        {"Naxis1Is293", replaced(rNaxis1, integerCard("NAXIS1", 293)), integerCard("NAXIS1", 293), "NAXIS1 is not 292"},
        {"Naxis2Zero", replaced(rNaxis2, integerCard("NAXIS2", 0)), integerCard("NAXIS2", 0), "NAXIS2 is not > 0"},
        {"Naxis2Negative", replaced(rNaxis2, integerCard("NAXIS2", -4)), integerCard("NAXIS2", -4),
         "NAXIS2 is not > 0"},
        {"Nis101Zero", replaced(rNis101, integerCard("NIS-101", 0)), integerCard("NIS-101", 0),
         "NIS-101 (offset) is not > 0"},
        {"GeSlopeZero", replaced(rNis109, realCard("NIS-109", 0.0f)), realCard("NIS-109", 0.0f),
         "NIS-109 (Ge Slope) is not > 0"},
        {"GeSlopeNegative", replaced(rNis109, realCard("NIS-109", -1.5f)), realCard("NIS-109", -1.5f),
         "NIS-109 (Ge Slope) is not > 0"},
        {"InGaAsSlopeZero", replaced(rNis111, realCard("NIS-111", 0.0f)), realCard("NIS-111", 0.0f),
         "NIS-111 (InGaAs Slope) is not > 0"},
        {"InGaAsSlopeNegativeZero", replaced(rNis111, rawCard("NIS-111 = -0.0")), rawCard("NIS-111 = -0.0"),
         "NIS-111 (InGaAs Slope) is not > 0"},

        // Value texts.
        {"NoSecondTick", replaced(rBunit, rawCard("BUNIT   = 'I/F")), rawCard("BUNIT   = 'I/F"), "No second tick (')"},
        {"TickNotFirst", replaced(rNis103, rawCard("NIS-103 = X 'text'")), rawCard("NIS-103 = X 'text'"),
         "Tick (') is not first non-space character"},
        {"TickRuleAppliesToIntegers", replaced(rBitpix, rawCard("BITPIX  = -32 'x'")), rawCard("BITPIX  = -32 'x'"),
         "Tick (') is not first non-space character"},
        {"QuotedIntegerReads", replaced(rNaxis, rawCard("NAXIS   = ' 2 '")), "", ""},

        // Conversions.
        {"IntegerNotANumber", replaced(rBitpix, rawCard("BITPIX  = abc")), rawCard("BITPIX  = abc"),
         "Error converting text (abc) to a value"},
        {"IntegerEmpty", replaced(rBitpix, rawCard("BITPIX  =")), rawCard("BITPIX  ="),
         "Error converting text () to a value"},
        {"IntegerTwoWordsBeforeSlash", replaced(rNaxis, rawCard("NAXIS   = 2 2 / two")), rawCard("NAXIS   = 2 2 / two"),
         "Error converting text (2 2) to a value"},
        {"IntegerBeyondInt32", replaced(rNaxis2, rawCard("NAXIS2  = 2147483648")), rawCard("NAXIS2  = 2147483648"),
         "Error converting text (2147483648) to a value"},
        {"IntegerExponentBeyondInt32", replaced(rNaxis2, rawCard("NAXIS2  = 3E9")), rawCard("NAXIS2  = 3E9"),
         "Error converting text (3E9) to a value"},
        // 2^31 in exponent form is one beyond the range; -2^31 converts, and then fails the card's own rule.
        {"IntegerTwoToTheThirtyOneInExponentForm", replaced(rNaxis2, rawCard("NAXIS2  = 2.147483648E9")),
         rawCard("NAXIS2  = 2.147483648E9"), "Error converting text (2.147483648E9) to a value"},
        {"IntegerMinusTwoToTheThirtyOneInExponentForm", replaced(rNaxis2, rawCard("NAXIS2  = -2.147483648E9")),
         rawCard("NAXIS2  = -2.147483648E9"), "NAXIS2 is not > 0"},
        {"BitpixMinusTwoToTheThirtyOneInExponentForm", replaced(rBitpix, rawCard("BITPIX  = -2.147483648E9")),
         rawCard("BITPIX  = -2.147483648E9"), "BITPIX is not -32"},
        {"IntegerFractionRounds", replaced(rNaxis2, rawCard("NAXIS2  = 3.4")), "", "", {}, 0, 2880, 3},
        {"IntegerHalfRoundsToEven", replaced(rNaxis2, rawCard("NAXIS2  = 2.5")), "", "", {}, 0, 2880, 2},
        {"IntegerWithSign", replaced(rNaxis2, rawCard("NAXIS2  = +7")), "", "", {}, 0, 2880, 7},
        {"IntegerDExponent", replaced(rNaxis1, rawCard("NAXIS1  = 2.92D+02")), "", ""},
        {"RealNotANumber", replaced(rNis110, rawCard("NIS-110 = 12abc")), rawCard("NIS-110 = 12abc"),
         "Error converting text (12abc) to a value"},
        {"RealBeyondSingle", replaced(rNis110, rawCard("NIS-110 = 1E39")), rawCard("NIS-110 = 1E39"),
         "Error converting text (1E39) to a value"},
        {"RealDExponent", replaced(rNis109, rawCard("NIS-109 = 2.8125D+01")), "", ""},
        {"RealLowerCaseExponent", replaced(rNis109, rawCard("NIS-109 = 2.8125e1")), "", ""},
        {"RealLowerCaseDExponent", replaced(rNis111, rawCard("NIS-111 = 1.5d1")), "", ""},
        {"IntegerLowerCaseExponent", replaced(rNaxis1, rawCard("NAXIS1  = 2.92e2")), "", ""},

        // Calibrations whose running sum leaves the single range: the wavelengths would be infinite.
        {"GeSlopeOverflowsTheWavelengths", replaced(rNis109, rawCard("NIS-109 = 3.0E38")), end,
         "NIS-109 (Ge Slope) makes the wavelengths overflow"},
        {"GeBaseOverflowsTheWavelengths",
         replaced(rNis110, rawCard("NIS-110 = 3.4E38"), replaced(rNis109, rawCard("NIS-109 = 1.0E37"))), end,
         "NIS-110 (Ge Base) makes the wavelengths overflow"},
        {"InGaAsSlopeOverflowsTheFirstWavelength", replaced(rNis111, rawCard("NIS-111 = 2.0E37")), end,
         "NIS-111 (InGaAs Slope) makes the wavelengths overflow"},
        {"InGaAsBaseOverflowsTheWavelengths",
         replaced(rNis112, rawCard("NIS-112 = 3.4028E38"), replaced(rNis111, rawCard("NIS-111 = 1.0E34"))), end,
         "NIS-112 (InGaAs Base) makes the wavelengths overflow"},
        {"HugeSlopeThatStaysFinite", replaced(rNis109, rawCard("NIS-109 = 5.0E36")), "", ""},
        {"ConversionBeforeSimpleCheck", replaced(rSimple, rawCard("BITPIX  = x")), rawCard("BITPIX  = x"),
         "Error converting text (x) to a value"},

        // Missing and repeated keywords.
        {"MissingBunitAndNis103", removed({rBunit, rNis103}), end,
         "Missing the following FITS/Vemdb keywords:\nBUNIT; NIS-103."},
        {"MissingEverySlopeAndBase", removed({rNis109, rNis110, rNis111, rNis112}), end,
         "Missing the following FITS/Vemdb keywords:\nNIS-109; NIS-110; NIS-111; NIS-112."},
        {"LowerCaseKeywordIsUnknown", replaced(rBzero, rawCard("bzero   = 0.0")), end,
         "Missing the following FITS/Vemdb keywords:\nBZERO."},
        {"RepeatedCardsIgnored",
         inserted(rEnd, {integerCard("BITPIX", 16), integerCard("NAXIS2", 0), rawCard("NIS-109 = nonsense"),
                         rawCard("BUNIT   = 'open")}),
         "", ""},

        // END.
        {"LongHeaderAnsweredYes", longHeader, "", "", {Answer::Yes, Answer::Yes}, 2, dataOffsetFor(2500)},
        {"LongHeaderAnsweredNo", longHeader, comments(1)[0], kEndNotFound, {Answer::No}, 1},
        {"LongHeaderYesThenNo", longHeader, comments(1)[0], kEndNotFound, {Answer::Yes, Answer::No}, 2},
        {"NoEndEndsAtEndOfFile", noEnd, "", kEndNotFound, {}, 2},
        {"EndWithoutSpacesIsUnknown", replaced(rEnd, rawCard("END=")), "", kEndNotFound},
    };
}

class HeaderRules : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderRules, OpenShowsTheExpectedBox)
{
    const HeaderCase& c = GetParam();
    TempDir dir;
    // Five marked rows follow every header; datasetCount reports NAXIS2, as IntegerWithSign's 7
    // shows, not the number of rows written.
    std::vector<Row> rows;
    for (int r = 1; r <= 5; ++r) {
        rows.push_back(markedRow(r));
    }
    const std::string path = writeDatabase(dir, "vemdb.fit", c.records, rows);
    ScriptedPrompt prompt({c.answers.begin(), c.answers.end()});
    DatabaseReader reader(prompt);

    const bool opened = reader.open(path);

    // Yes/no messages are the END questions; every other message counts as an error box.
    std::vector<Message> questions, boxes;
    for (const Message& m : prompt.shown()) {
        (m.buttons == Buttons::YesNo ? questions : boxes).push_back(m);
    }
    // The question count must match exactly, and each question is the fixed text with no icon and
    // the title Velmarine.
    ASSERT_EQ(static_cast<int>(questions.size()), c.questions);
    for (const Message& q : questions) {
        EXPECT_EQ(q.text, kQuestion);
        EXPECT_EQ(q.icon, Icon::None);
        EXPECT_EQ(q.title, "Velmarine");
    }
    // Success: no box, and an open reader with no dataset current yet (position 0).
    if (c.reason.empty()) {
        EXPECT_TRUE(opened);
        // boxes.front() is only streamed when the expectation fails, so boxes is then non-empty.
        EXPECT_TRUE(boxes.empty()) << boxes.front().text;
        EXPECT_TRUE(reader.isOpen());
        EXPECT_EQ(reader.dataOffset(), c.offset);
        EXPECT_EQ(reader.datasetCount(), c.datasets);
        EXPECT_EQ(reader.position(), 0);
        return;
    }
    // Failure: the reader is left closed and exactly one OK box explains why.
    EXPECT_FALSE(opened);
    EXPECT_FALSE(reader.isOpen());
    ASSERT_EQ(boxes.size(), 1u);
    // The box names the file, then the quoted card with its padding trimmed, then the reason; an
    // empty `line` gives an empty middle line.
    EXPECT_EQ(boxes[0].text,
              "Error Parsing " + path + " header:\n" + std::string(trimSpaces(c.line)) + "\n" + c.reason);
    EXPECT_EQ(boxes[0].buttons, Buttons::Ok);
    EXPECT_EQ(boxes[0].icon, Icon::None);
    EXPECT_EQ(boxes[0].title, "Velmarine");
    // A closed reader can't move, not even by zero.
    EXPECT_FALSE(reader.moveBy(0).has_value());
}

// Names each instance after its case so a failure points at the rule it broke.
INSTANTIATE_TEST_SUITE_P(Cases, HeaderRules, ::testing::ValuesIn(headerCases()),
                         [](const ::testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

TEST(Header, KeepsValueTextsAndComputesTheRunningWavelengthSum)
{
    TempDir dir;
    // keywordText returns the value text without quotes, surrounding spaces or the slash comment:
    // '  I/F  ' / unit gives I/F.
    Records records = replaced(rBunit, rawCard("BUNIT   = '  I/F  ' / unit"));
    records[rNis109] = rawCard("NIS-109 = 10.1");
    records[rNis110] = rawCard("NIS-110 = 790.3");
    records[rNis111] = rawCard("NIS-111 = 30.7");
    records[rNis112] = rawCard("NIS-112 = 560.9");
    const std::string path = writeDatabase(dir, "vemdb.fit", records, {markedRow(1)});
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    ASSERT_TRUE(reader.open(path));

    EXPECT_EQ(reader.keywordText(kBunit), "I/F");
    EXPECT_EQ(reader.keywordText(kNis109), "10.1");
    EXPECT_EQ(reader.keywordText(kSimple), "T");
    // NAXIS2's text is 5, the dataset count validRecords() writes by default.
    EXPECT_EQ(reader.keywordText(kNaxis2), "5");

    // Single precision after every addition; the InGaAs channels continue counting from 33.
    float w = 790.3f;
    // Each Ge wavelength adds the slope to the previous one in single precision, starting from the
    // base: channel 0 is 790.3f + 10.1f, near 800.4.
    for (int i = 0; i < 32; ++i) {
        w = w + 10.1f;
        EXPECT_EQ(reader.wavelengths()[static_cast<std::size_t>(i)], w) << i;
    }
    // The InGaAs start is base + 32 × slope worked in double and rounded once to single, so
    // channel 32 is that plus one more slope, near 560.9 + 33 × 30.7 = 1574.0.
    w = static_cast<float>(static_cast<double>(560.9f) + 32.0 * static_cast<double>(30.7f));
    for (int i = 32; i < 64; ++i) {
        w = w + 30.7f;
        EXPECT_EQ(reader.wavelengths()[static_cast<std::size_t>(i)], w) << i;
    }
    EXPECT_NEAR(reader.wavelengths()[0], 800.4, 1e-3);
    EXPECT_NEAR(reader.wavelengths()[32], 560.9 + 33 * 30.7, 1e-3);
    EXPECT_TRUE(prompt.shown().empty());
}

TEST(Header, MissingOffsetIsReportedAgainstTheStoredValue)
{
    TempDir dir;
    // The header without NIS-101 is still read to END, where the offset check uses the value the
    // reader holds.
    const Records noOffset = removed({rNis101});
    const std::string bad = writeDatabase(dir, "bad.fit", noOffset, {markedRow(1)});
    const std::string good = writeMarkedDatabase(dir, "good.fit", 1);
    ScriptedPrompt prompt;

    // A reader that never opened a file compares against 0: the offset check comes before the missing list.
    DatabaseReader fresh(prompt);
    // A never-opened reader holds 0, which differs from the file's 2880 data offset, so the offset
    // error wins and quotes END.
    EXPECT_FALSE(fresh.open(bad));
    ASSERT_EQ(prompt.texts().size(), 1u);
    EXPECT_EQ(prompt.texts()[0], "Error Parsing " + bad + " header:\nEND\nNIS-101 (offset=0) is not correct");

    // After a good open the stored 2880 matches, so the keyword is reported missing instead.
    prompt.clear();
    DatabaseReader used(prompt);
    ASSERT_TRUE(used.open(good));
    // Once 2880 is held from good.fit, the offset check passes and only the missing-keyword list
    // remains.
    EXPECT_FALSE(used.open(bad));
    ASSERT_EQ(prompt.texts().size(), 1u);
    EXPECT_EQ(prompt.texts()[0],
              "Error Parsing " + bad + " header:\nEND\nMissing the following FITS/Vemdb keywords:\nNIS-101.");
}

TEST(Header, FailedOpenClosesTheReaderButKeepsTheDatasetCount)
{
    TempDir dir;
    const std::string good = writeMarkedDatabase(dir, "good.fit", 3);
    Records records = replaced(rNaxis2, integerCard("NAXIS2", 7));
    records[rNis111] = realCard("NIS-111", -1.0f);
    const std::string bad = writeDatabase(dir, "bad.fit", records, {markedRow(1)});
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    ASSERT_TRUE(reader.open(good));
    ASSERT_EQ(reader.moveBy(2), 3);

    // The failed open closes the reader and resets its position, yet datasetCount reports this
    // header's 7.
    EXPECT_FALSE(reader.open(bad));
    EXPECT_FALSE(reader.isOpen());
    EXPECT_EQ(reader.position(), 0);
    EXPECT_EQ(reader.datasetCount(), 7);
    EXPECT_FALSE(reader.moveBy(0).has_value());
}

TEST(Header, FilesThatCannotBeOpenedShowNoBox)
{
    TempDir dir;
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    // Neither a missing file nor a folder opens; each leaves openError non-empty and shows nothing
    // in the prompt.
    EXPECT_FALSE(reader.open(dir.file("absent.fit").string()));
    EXPECT_FALSE(reader.openError().empty());
    EXPECT_FALSE(reader.open(dir.path().string()));  // a folder
    EXPECT_FALSE(reader.openError().empty());
#ifndef _WIN32
    // A pipe, refused at once: opening it for reading used to wait for a writer forever.
    const auto fifo = dir.file("pipe.fit");
    // A named pipe and a character device are both refused by their type with the same message,
    // before any read.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(reader.open(fifo.string()));
    EXPECT_EQ(reader.openError(), "not a regular file");
    EXPECT_FALSE(reader.open("/dev/zero"));
    EXPECT_EQ(reader.openError(), "not a regular file");
#endif
    EXPECT_FALSE(reader.isOpen());
    EXPECT_TRUE(prompt.shown().empty());

    // Closing a closed reader, twice, is harmless.
    reader.close();
    reader.close();
    EXPECT_EQ(reader.position(), 0);
}

TEST(Header, RecordCutShortByTheEndOfTheFileEndsTheHeader)
{
    TempDir dir;
    // Writes the header records straight to the file without END, then a 17-character card, so the
    // file ends mid-record.
    const std::string path = dir.file("cut.fit").string();
    {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& record : removed({rEnd})) {
            out << record;
        }
        out << "COMMENT cut short";
    }
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    EXPECT_FALSE(reader.open(path));
    ASSERT_EQ(prompt.texts().size(), 1u);
    // The cut record is quoted as it stands and the open fails as if END were never found.
    EXPECT_EQ(prompt.texts()[0], "Error Parsing " + path + " header:\nCOMMENT cut short\n" + kEndNotFound);
}

TEST(Header, EmptyFileEndsAtOnce)
{
    TempDir dir;
    const std::string path = dir.file("empty.fit").string();
    // A zero-byte file: no record is read, so the quoted card is empty and the box text has an
    // empty line between the header line and the reason.
    std::ofstream(path, std::ios::binary).close();
    ScriptedPrompt prompt;
    DatabaseReader reader(prompt);
    EXPECT_FALSE(reader.open(path));
    EXPECT_EQ(prompt.texts(), std::vector<std::string>{"Error Parsing " + path + " header:\n\n" + kEndNotFound});
}

}  // namespace
}  // namespace velmarine::test
