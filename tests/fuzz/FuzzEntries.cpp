#include "FuzzEntries.h"

#include "core/Prompt.h"
#include "database/Database.h"
#include "database/HeaderKeywords.h"
#include "database/HeaderValues.h"
#include "model/NumberText.h"
#include "model/RunList.h"
#include "model/SaveFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace velmarine::fuzz {

namespace {

void require(bool holds, const std::string& what)
{
    if (!holds) {
        throw Violation(what);
    }
}

// The bytes under a path the readers can open. On Linux an anonymous memory file (no disk, nothing left
// behind whatever happens to the process); elsewhere a file in the temporary directory.
class BytesFile {
public:
    explicit BytesFile(std::span<const std::uint8_t> bytes)
    {
#if defined(__linux__)
        fd_ = ::memfd_create("velmarine-fuzz", MFD_CLOEXEC);
        require(fd_ >= 0, "memfd_create failed");
        std::size_t done = 0;
        while (done < bytes.size()) {
            const auto n = ::write(fd_, bytes.data() + done, bytes.size() - done);
            require(n > 0, "cannot write the input to its memory file");
            done += static_cast<std::size_t>(n);
        }
        path_ = "/proc/self/fd/" + std::to_string(fd_);
#else
        static unsigned counter = 0;
        path_ = (std::filesystem::temp_directory_path() / ("velmarine-fuzz-" + std::to_string(++counter))).string();
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        require(static_cast<bool>(out), "cannot write the input to a temporary file");
#endif
    }
    ~BytesFile()
    {
#if defined(__linux__)
        ::close(fd_);
#else
        std::error_code ec;
        std::filesystem::remove(path_, ec);
#endif
    }
    BytesFile(const BytesFile&) = delete;
    BytesFile& operator=(const BytesFile&) = delete;

    const std::string& path() const
    {
        return path_;
    }

private:
#if defined(__linux__)
    int fd_ = -1;
#endif
    std::string path_;
};

std::span<const std::uint8_t> asBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Answers every box with its first button except every second question (so both answers to the reader's
// "Continue reading lines?" are taken); a box must always say something.
class AnsweringPrompt final : public Prompt {
public:
    Answer ask(const Message& message) override
    {
        require(!message.text.empty(), "a message box without text");
        ++shown;
        switch (message.buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::YesNo: return (++questions % 2 == 0) ? Answer::No : Answer::Yes;
        case Buttons::RetryCancel: return Answer::Retry;
        }
        return Answer::Ok;
    }
    int shown = 0;
    int questions = 0;
};

bool isIdentifier(const std::string& id)
{
    const std::string_view digits = id.starts_with('-') ? std::string_view(id).substr(1) : std::string_view(id);
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// ---- database ----

void checkRow(DatabaseReader& reader, int row, std::int64_t fileSize)
{
    const auto fetched = reader.readRow();
    require(fetched.has_value(), "row " + std::to_string(row) + " of an open database cannot be fetched");
    const std::string* id = &fetched->id;
    const auto& x = fetched->wavelengths;
    const auto& y = fetched->values;
    const auto& noise = fetched->noise;
    const auto& raws = fetched->rawRow;
    require(isIdentifier(*id), "identifier is not a whole number: " + *id);
    require(reader.position() == row, "fetching moved the position");
    int atLimit = 0;
    for (const float v : raws) {
        require(!std::isnan(v) && std::abs(v) <= kClampLimit, "a handed-out value is NaN or beyond the limit");
        atLimit += std::abs(v) == kClampLimit ? 1 : 0;
    }
    require(fetched->overflows <= atLimit, "more overflows counted than values at the limit");
    require(std::equal(x.begin(), x.end(), reader.wavelengths().begin()), "wavelengths differ from the table");
    require(std::equal(y.begin(), y.end(), raws.begin() + kValueColumn), "channel values are not the raw columns");
    require(std::equal(noise.begin(), noise.end(), raws.begin() + kNoiseColumn), "noise is not the raw columns");
    const std::int64_t rowStart = reader.dataOffset() + (row - 1) * kRowBytes;
    if (rowStart >= fileSize) {
        // Wholly beyond the end of the file: zeros.
        require(std::all_of(raws.begin(), raws.end(), [](float v) { return v == 0.0f; }),
                "row beyond the file is not zero");
        require(*id == "0", "row beyond the file has identifier " + *id);
    }
}

}  // namespace

void openDatabase(std::span<const std::uint8_t> bytes)
{
    const BytesFile file(bytes);
    AnsweringPrompt prompt;
    Database database(prompt);
    DatabaseReader& reader = database.reader();
    const bool opened = database.open(file.path());
    require(opened == reader.isOpen(), "open result and open state disagree");
    require(reader.position() == 0, "a dataset is current right after an open");
    if (!opened) {
        require(prompt.shown > 0 || !reader.openError().empty(), "a refused database gave no reason");
        require(!reader.moveBy(0).has_value() && !database.read(1).has_value(), "a refused database reads");
        return;
    }

    const int count = reader.datasetCount();
    const auto size = static_cast<std::int64_t>(bytes.size());
    require(count >= 1, "an open database without datasets");
    require(reader.dataOffset() > 0 && reader.dataOffset() % 2880 == 0, "data offset is not a whole block");
    require(reader.dataOffset() <= size + 2880, "data offset lies beyond the header that was read");

    // Every row the file holds, in order, and two beyond its end.
    const std::int64_t held = std::max<std::int64_t>(0, (size - reader.dataOffset() + kRowBytes - 1) / kRowBytes);
    const auto last = static_cast<int>(std::min<std::int64_t>(count, held + 2));
    for (int row = 1; row <= last; ++row) {
        const auto pos = reader.moveBy(row == 1 ? 0 : 1);
        require(pos == row, "stepping by one did not reach row " + std::to_string(row));
        checkRow(reader, row, size);
    }

    // Moves past both ends stop on the first and the last dataset; a move that overflows fails and leaves no
    // dataset current, so the next look makes the first one current.
    require(!reader.moveBy(std::numeric_limits<int>::max()).has_value() && reader.position() == 0,
            "a move beyond the integer range succeeded");
    require(reader.moveBy(0) == 1, "no dataset current did not restart at the first");
    require(reader.moveBy(std::numeric_limits<int>::max() - 1) == count, "a long move did not stop on the last");
    checkRow(reader, count, size);
    require(reader.moveBy(std::numeric_limits<int>::min()) == 1, "a move past the start did not stop on the first");
    checkRow(reader, 1, size);

    // The facade: a full read of the last dataset, the same row as the reader hands out.
    const auto lastRow = database.read(count);
    require(lastRow.has_value() && isIdentifier(lastRow->id), "the facade cannot read the last dataset");
    require(reader.position() == count, "the facade's read did not stay on the last dataset");
    const auto again = reader.readRowQuietly();
    require(again.has_value() && again->id == lastRow->id && again->rawRow == lastRow->rawRow,
            "the facade's row differs from the reader's");

    reader.close();
    require(!reader.moveBy(0).has_value() && !reader.isOpen(), "a closed reader still reads");
}

// ---- save file ----

namespace {

bool sameValues(std::span<const float> a, std::span<const float> b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](float p, float q) {
        return (std::isnan(p) && std::isnan(q)) || std::bit_cast<std::uint32_t>(p) == std::bit_cast<std::uint32_t>(q);
    });
}

bool sameRun(const Run& a, const Run& b)
{
    return a.id() == b.id() && a.number == b.number && a.datasetId == b.datasetId &&
           a.sampleCount() == b.sampleCount() && a.rawCount() == b.rawCount() &&
           sameValues(a.wavelengths(), b.wavelengths()) && sameValues(a.values(), b.values()) &&
           sameValues(a.noise(), b.noise()) && sameValues(a.rawRow(), b.rawRow());
}

void checkLoaded(const RunList& runs, const LoadResult& result, const AnsweringPrompt& prompt)
{
    require(result.status.error != BasicError::FileNotFound, "an existing file reported as missing");
    require(result.count == runs.count(), "loaded count differs from the runs in the collection");
    require(result.ok() == (prompt.shown == 0), "the error box and the result disagree");
    for (const Run& run : runs) {
        require(run.seriesCount() == 1 && run.sampleCount() >= 0 && run.rawCount() >= 0, "loaded run counts");
        require(run.values().size() == run.wavelengths().size(), "loaded run arrays of different lengths");
    }
}

// An identity that reads as a raw line ("index value"), whole or cut short, cannot be told from one when its
// block is cut off inside its first two lines, so the cut property holds only for runs whose identities do not
// look like that. Such a prefix has the identity's first word and a prefix of its second. Nor can an identity
// that starts with a blank, as raw lines do: cut short, it reads as a raw line cut while being written.
bool looksLikeRawLine(const std::string& identity)
{
    if (identity.starts_with(' ')) {
        return true;
    }
    const auto words = splitWords(identity);
    if (words.size() < 2 || !parseWhole(words[0])) {
        return false;
    }
    for (std::size_t length = 1; length <= words[1].size(); ++length) {
        if (parseSingle(words[1].substr(0, length))) {
            return true;
        }
    }
    return false;
}

}  // namespace

void loadSaveFile(std::span<const std::uint8_t> bytes)
{
    RunList runs;
    AnsweringPrompt prompt;
    LoadResult result;
    {
        const BytesFile file(bytes);
        result = loadRuns(runs, file.path(), prompt);
    }
    checkLoaded(runs, result, prompt);
    if (runs.count() == 0) {
        return;
    }

    // Whatever was loaded saves and loads back unchanged.
    const std::string text = saveFileText(runs);
    RunList again;
    AnsweringPrompt quiet;
    LoadResult reread;
    {
        const BytesFile file(asBytes(text));
        reread = loadRuns(again, file.path(), quiet);
    }
    checkLoaded(again, reread, quiet);
    require(reread.ok() && again.count() == runs.count(), "a saved file does not load back whole");
    bool rawLike = false;
    for (std::int32_t i = 0; i < runs.count(); ++i) {
        require(sameRun(*runs.at(i), *again.at(i)), "run " + std::to_string(i + 1) + " changed on the way back");
        rawLike = rawLike || looksLikeRawLine(runs.at(i)->id());
    }
    if (rawLike) {
        return;
    }

    // The text cut at a point chosen by the input (a crash during an append) keeps every block before the cut.
    std::vector<std::size_t> blockEnds;
    std::string rebuilt = saveFileHeader();
    for (const Run& run : runs) {
        run.writeBlock(rebuilt);
        blockEnds.push_back(rebuilt.size());
    }
    require(rebuilt == text, "the blocks do not add up to the file");
    std::uint32_t hash = 2166136261u;
    for (const std::uint8_t b : bytes) {
        hash = (hash ^ b) * 16777619u;
    }
    const std::size_t cut = hash % (text.size() + 1);
    const auto whole = static_cast<std::int32_t>(
        std::count_if(blockEnds.begin(), blockEnds.end(), [cut](std::size_t end) { return end <= cut; }));
    RunList partial;
    AnsweringPrompt cutPrompt;
    LoadResult cutResult;
    {
        const BytesFile file(asBytes(std::string_view(text).substr(0, cut)));
        cutResult = loadRuns(partial, file.path(), cutPrompt);
    }
    checkLoaded(partial, cutResult, cutPrompt);
    require(partial.count() >= whole, "a cut at byte " + std::to_string(cut) + " lost a complete block");
    for (std::int32_t i = 0; i < whole; ++i) {
        require(sameRun(*runs.at(i), *partial.at(i)), "a cut changed complete block " + std::to_string(i + 1));
    }
}

// ---- header card ----

void parseHeaderCard(std::span<const std::uint8_t> bytes)
{
    const std::string card(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const int index = matchKeyword(card);
    require(index >= 0 && index <= kNoKeyword, "keyword index out of the table");
    if (index != kNoKeyword) {
        require(card.compare(0, kPrefixLength, kKeywordTable[static_cast<std::size_t>(index)].prefix) == 0,
                "matched a keyword whose prefix differs");
    }

    const std::string_view field = card.size() > kPrefixLength ? std::string_view(card).substr(kPrefixLength) : "";
    for (const std::string_view text : {field, std::string_view(card)}) {
        const ParsedValue parsed = ParseValue(text);
        if (!parsed.ok()) {
            require(parsed.failure == kTickNotFirst || parsed.failure == kNoSecondTick, "unknown parse failure");
            require(text.find('\'') != std::string_view::npos, "a value without a tick failed to parse");
            continue;
        }
        require(parsed.text == trimSpaces(parsed.text), "value text keeps surrounding spaces");
        require(text.find(parsed.text) != std::string_view::npos, "value text is not part of the card");

        const auto asInt = toInt32(parsed.text);
        const auto asReal = toSingle(parsed.text);
        require(!asReal || std::isfinite(*asReal), "a real card reads as infinite or NaN");
        // The exponent letter reads the same in either case ("2.8125e1" is "2.8125E1"); nothing else in a
        // number is a letter, so the whole text in upper case must read the same.
        std::string upper = parsed.text;
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
        require(toInt32(upper) == asInt && toSingle(upper) == asReal,
                "the letter case of a value changes its reading: " + parsed.text);
        if (asInt) {
            // Every integer the integer conversion accepts is a number the real conversion reads too, to within
            // the rounding of the one and the precision of the other.
            require(asReal.has_value(), "an integer value is not a real value: " + parsed.text);
            const double gap = std::abs(static_cast<double>(*asReal) - static_cast<double>(*asInt));
            require(gap <= std::max(1.0, std::abs(static_cast<double>(*asInt)) * 0x1p-23),
                    "integer and real readings disagree: " + parsed.text);
        } else if (asReal) {
            require(std::abs(*asReal) >= 2e9f,
                    "a real value within the integer range is not an integer value: " + parsed.text);
        }
    }
}

}  // namespace velmarine::fuzz
