#include "database/IdentifierSearch.h"

#include "database/DatabaseReader.h"
#include "database/RandomAccessFile.h"
#include "database/RowConversion.h"

#include <algorithm>
#include <charconv>
#include <vector>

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
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

IdentifierMatches findIdentifier(const std::string& path, std::int64_t dataOffset, int datasetCount, std::int64_t id,
                                 const ScanProgress& progress, const std::stop_token& stop)
{
    IdentifierMatches matches;
    RandomAccessFile file;
    if (!file.open(path, matches.error)) {
        matches.end = ScanEnd::Failed;
        return matches;
    }
    std::vector<std::byte> bytes(static_cast<std::size_t>(kSearchBlockRows * kRowBytes));
    for (int first = 1; first <= datasetCount; first += kSearchBlockRows) {
        if (stop.stop_requested()) {
            matches.end = ScanEnd::Stopped;
            return matches;
        }
        const int rows = std::min(kSearchBlockRows, datasetCount - first + 1);
        const auto size = static_cast<std::size_t>(rows * kRowBytes);
        const auto got =
            file.readAt(dataOffset + (first - 1) * kRowBytes, std::span(bytes.data(), size), matches.error);
        if (!got) {
            matches.end = ScanEnd::Failed;
            return matches;
        }
        std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(*got), bytes.begin() + static_cast<std::ptrdiff_t>(size),
                  std::byte{0});
        for (int r = 0; r < rows; ++r) {
            float parts[2];
            convertBigEndianSingles(bytes.data() + static_cast<std::ptrdiff_t>(r) * kRowBytes, parts, 2);
            if (datasetIdentifier(parts[0], parts[1]) == id) {
                matches.positions.push_back(first + r);
            }
        }
        if (progress) {
            progress(first - 1 + rows);
        }
    }
    return matches;
}

}  // namespace velmarine
