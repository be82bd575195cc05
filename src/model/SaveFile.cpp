/*
 * Writes runs to the save-file text and reads them back into a RunList. The text is a quoted
 * header line of signature and version, followed by each run's block as Run::writeBlock makes it.
 * saveRuns and saveRunFile replace the whole file, while appendRun adds one block. loadRuns checks
 * the path and accepts either a header or a bare run block. It then adds one run per identity line
 * and lets readBlock fill it, removing that run again if its block fails. Any failure other than a
 * missing file is shown through the Prompt before returning.
 */
#include "model/SaveFile.h"

#include "core/Prompt.h"
#include "model/NumberText.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>

namespace velmarine {

namespace {

// The first value of a value line: a quoted text up to its closing quote, or the text up to the first comma.
std::string_view firstValue(std::string_view line)
{
    // Blanks are trimmed first, so a quote after leading spaces still counts. A quoted value with
    // no closing quote runs to the end of the line.
    line = trimBlanks(line);
    if (!line.empty() && line.front() == '"') {
        line.remove_prefix(1);
        return line.substr(0, line.find('"'));
    }
    // Unquoted: everything up to the first comma, trimmed, or the whole line when there is no
    // comma.
    return trimBlanks(line.substr(0, line.find(',')));
}

ReadStatus openFailure(const std::filesystem::path& path)
{
    std::error_code ec;
    // The error code is swallowed; any type but not_found, including that of a failed status call,
    // is reported as PathFileAccess.
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        return ReadStatus::failed(BasicError::FileNotFound, 0);
    }
    return ReadStatus::failed(BasicError::PathFileAccess, 0);
}

}  // namespace

std::string saveFileHeader()
{
    std::string header = "\"";
    header += kSaveFileSignature;
    header += kSaveFileVersion;
    header += "\"\r\n";
    return header;
}

std::string saveFileText(const RunList& runs, bool withHeader)
{
    // Without the header the text is just the run blocks one after another.
    std::string text = withHeader ? saveFileHeader() : std::string();
    for (const Run& run : runs) {
        run.writeBlock(text);
    }
    return text;
}

WriteResult saveRuns(const RunList& runs, const std::string& fileName)
{
    return writeWholeFile(fileName, saveFileText(runs, true));
}

WriteResult saveRunFile(const Run& run, const std::string& fileName)
{
    std::string text = saveFileHeader();
    run.writeBlock(text);
    return writeWholeFile(fileName, text);
}

WriteResult appendRun(const Run& run, const std::string& fileName)
{
    // errno is cleared first so that a failed fopen reports its own code, or EACCES when it set
    // none.
    errno = 0;
    // "ab" creates a missing file and writes only at its end.
    FilePtr file(std::fopen(std::filesystem::path(fileName).string().c_str(), "ab"));
    if (!file) {
        return writeFailure(errno != 0 ? errno : EACCES);
    }
    // A new (or emptied) file gets the header first, so that it loads back.
    std::string text;
    // The size is read by seeking to the end; a failed seek or tell also gets the header.
    if (std::fseek(file.get(), 0, SEEK_END) != 0 || std::ftell(file.get()) <= 0) {
        text = saveFileHeader();
    }
    run.writeBlock(text);
    return writeAndClose(std::move(file), text);
}

RunIdentity parseRunIdentity(std::string_view identity)
{
    constexpr std::string_view kDupe = "[DUPE # ";
    // Any number of leading upper-case prefixes with a whole number are stripped. For example,
    // "[DUPE # 2][DUPE # 1]7 - abc" becomes "7 - abc", giving run 7 and dataset "abc".
    while (identity.starts_with(kDupe)) {
        const auto close = identity.find(']');
        if (close == std::string_view::npos || !parseWhole(identity.substr(kDupe.size(), close - kDupe.size()))) {
            break;
        }
        identity.remove_prefix(close + 1);
    }
    RunIdentity result;
    const auto dash = identity.find(" - ");
    // Without " - " the result stays as default-constructed.
    if (dash == std::string_view::npos) {
        return result;
    }
    const auto run = parseWhole(identity.substr(0, dash));
    // The run number must fit in an int32; otherwise the default result is returned.
    if (!run || *run < std::numeric_limits<std::int32_t>::min() || *run > std::numeric_limits<std::int32_t>::max()) {
        return result;
    }
    result.run = static_cast<std::int32_t>(*run);
    result.datasetId = std::string(identity.substr(dash + 3));
    return result;
}

std::string loadErrorText(const std::string& fileName, bool signatureMissing, int errorNumber)
{
    std::string text;
    if (signatureMissing) {
        text += "Load file is not a Velmarine save file\n";
    }
    text += "Problem Reading File:  " + fileName + "\n";
    // The number as the classic number-to-text gives it: a blank where a plus sign would be.
    text += "BASIC Error:  ";
    // 53 gives " 53" and -1 gives "-1".
    text += errorNumber < 0 ? std::to_string(errorNumber) : " " + std::to_string(errorNumber);
    return text;
}

LoadResult loadRuns(RunList& runs, const std::string& fileName, Prompt& prompt, LoadedRuns loaded)
{
    LoadResult result;
    const std::filesystem::path path(fileName);
    std::error_code ec;
    std::ifstream in;
    // status is given an error_code, so a failing check returns a type instead of throwing.
    const auto type = std::filesystem::status(path, ec).type();
    if (type == std::filesystem::file_type::not_found) {
        result.status = ReadStatus::failed(BasicError::FileNotFound, 0);
    } else if (type != std::filesystem::file_type::regular) {
        // A folder, and a device or a pipe, which may never end (/dev/zero) or wait for a writer forever.
        result.status = ReadStatus::failed(BasicError::PathFileAccess, 0);
    } else {
        // Only a regular file is opened, in binary mode so that the CR LF line ends reach the
        // reader untouched.
        in.open(path, std::ios::binary);
        if (!in) {
            result.status = openFailure(path);
        }
    }
    if (result.status.error == BasicError::FileNotFound) {
        return result;  // silent, as it always was
    }

    if (result.status.ok()) {
        SaveFileReader reader(in);
        std::string first;
        std::optional<std::string> identity;
        // The first line decides the format: the signature, an old bare run block, or neither.
        if (!reader.next(first)) {
            result.status = reader.stopped();
        } else if (const std::string_view value = firstValue(first); value.starts_with(kSaveFileSignature)) {
            // Every version reads alike: the text after the signature is not looked at.
        } else if (const std::string* second = reader.peek(); second != nullptr && isValueHeading(*second)) {
            // A run saved on its own by an older save command: its block without the header line.
            identity = std::move(first);
        } else {
            // Neither form was found, so no run is read and the message names the missing
            // signature.
            result.signatureMissing = true;
        }
        if (result.status.ok() && !result.signatureMissing) {
            while (true) {
                // After a bare block's first line no identity is read, because the first line
                // already is one.
                if (!identity) {
                    // Reading stops cleanly once only blank lines, or no lines, remain.
                    if (reader.onlyBlankLeft() || !reader.next(identity.emplace())) {
                        break;
                    }
                }
                const RunIdentity parsed = parseRunIdentity(*identity);
                // The identity line is passed as useThisID, so the run keeps its saved identifier,
                // or gets a "[DUPE # n]" prefix when that identifier is taken.
                Run& run = runs.add(parsed.run, parsed.datasetId, {}, *identity);
                identity.reset();
                const ReadStatus status = run.readBlock(reader);
                if (!status.ok()) {
                    // run.id() is the identifier after any prefix, so exactly this run is removed;
                    // runs from earlier blocks stay in the list and in count.
                    runs.remove(std::string_view(run.id()));
                    result.status = status;
                    break;
                }
                // The saved flag is set only after the whole block was read.
                run.saved = loaded == LoadedRuns::Saved;
                ++result.count;
            }
            // A stream error is checked once the loop has stopped without failing.
            if (result.status.ok() && reader.readError()) {
                result.status = reader.stopped();
            }
        }
    }

    if (!result.ok()) {
        Message box;
        // The message carries the numeric value of the BasicError.
        box.text = loadErrorText(fileName, result.signatureMissing, static_cast<int>(result.status.error));
        box.title = "Error!";
        prompt.ask(box);
    }
    return result;
}

}  // namespace velmarine
