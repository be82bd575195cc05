/*
 * Finds every dataset whose identifier equals a given number by streaming the rows through
 * readRowBlocks and converting only the first two values of each row. The scan's outcome, the
 * matches and the error text are gathered in one IdentifierMatches.
 */
#include "database/IdentifierSearch.h"

#include "database/DatabaseReader.h"
#include "database/RowConversion.h"

#include <charconv>

namespace velmarine {

namespace {

// About 1 MiB per read: few system calls, and the block stays in the processor's cache while its identifiers
// are taken out.
constexpr int kSearchBlockRows = 900;

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

std::optional<std::int64_t> parseIdentifier(std::string_view text)
{
    text = trimmed(text);
    // from_chars takes no leading '+', so it is removed here; a '-' right after it is refused so
    // that "+-5" does not read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Empty text, any trailing character or a number beyond the int64 range gives nullopt.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

IdentifierMatches findIdentifier(const std::string& path, std::int64_t dataOffset, int datasetCount, std::int64_t id,
                                 const ScanProgress& progress, const std::stop_token& stop)
{
    IdentifierMatches matches;
    const auto matchesOfBlock = [&](int first, int rows, const std::byte* bytes) {
        for (int r = 0; r < rows; ++r) {
            float parts[2];
            convertBigEndianSingles(bytes + static_cast<std::ptrdiff_t>(r) * kRowBytes, parts, 2);
            if (datasetIdentifier(parts[0], parts[1]) == id) {
                matches.positions.push_back(first + r);
            }
        }
        if (progress) {
            // The count scanned so far: the block starting at 901 with 900 rows reports 1800.
            progress(first - 1 + rows);
        }
    };
    matches.end = readRowBlocks(path, dataOffset, datasetCount, kSearchBlockRows, matchesOfBlock, stop, matches.error);
    return matches;
}

}  // namespace velmarine
