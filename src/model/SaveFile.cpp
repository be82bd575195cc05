#include "model/SaveFile.h"

#include "core/Prompt.h"
#include "model/NumberText.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <system_error>

namespace velmarine {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

WriteResult failure(int error)
{
    return {false, std::generic_category().message(error)};
}

// Writes, flushes and closes; the first failure is the result.
WriteResult writeAndClose(FilePtr file, std::string_view bytes)
{
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) {
        return failure(errno != 0 ? errno : EIO);
    }
    if (std::fflush(file.get()) != 0) {
        return failure(errno != 0 ? errno : EIO);
    }
    if (std::fclose(file.release()) != 0) {
        return failure(errno != 0 ? errno : EIO);
    }
    return {};
}

// A name beside the target that nobody else uses.
std::filesystem::path temporaryBeside(const std::filesystem::path& target, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::filesystem::path temp = target;
    temp += ".tmp-" + std::to_string(ticks % 1000000007ULL) + "-" + std::to_string(counter++) + "-" +
            std::to_string(attempt);
    return temp;
}

WriteResult replaceFile(const std::filesystem::path& target, std::string_view bytes)
{
    std::error_code ec;
    const auto status = std::filesystem::status(target, ec);
    if (std::filesystem::is_directory(status)) {
        return failure(EISDIR);
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        // A device or a pipe (/dev/null, /dev/full) is written into: a file renamed over it would destroy it
        // wherever its folder may be written (root in /dev).
        errno = 0;
        FilePtr file(std::fopen(target.string().c_str(), "wb"));
        if (!file) {
            return failure(errno != 0 ? errno : EACCES);
        }
        return writeAndClose(std::move(file), bytes);
    }
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path temp = temporaryBeside(target, attempt);
        errno = 0;
        FilePtr file(std::fopen(temp.string().c_str(), "wbx"));
        if (!file) {
            if (errno == EEXIST) {
                continue;
            }
            return failure(errno != 0 ? errno : EACCES);
        }
        WriteResult result = writeAndClose(std::move(file), bytes);
        if (result.ok) {
            std::filesystem::rename(temp, target, ec);
            if (ec) {
                result = {false, ec.message()};
            }
        }
        if (!result.ok) {
            std::filesystem::remove(temp, ec);
        }
        return result;
    }
    return failure(EEXIST);
}

// The first value of a value line: a quoted text up to its closing quote, or the text up to the first comma.
std::string_view firstValue(std::string_view line)
{
    line = trimBlanks(line);
    if (!line.empty() && line.front() == '"') {
        line.remove_prefix(1);
        return line.substr(0, line.find('"'));
    }
    return trimBlanks(line.substr(0, line.find(',')));
}

ReadStatus openFailure(const std::filesystem::path& path)
{
    std::error_code ec;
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

std::string saveFileText(const SpecDataCol& runs, bool withHeader, bool calOnly, bool isLastRun)
{
    std::string text = withHeader ? saveFileHeader() : std::string();
    for (std::int32_t i = 1; i <= runs.count(); ++i) {
        runs.Item(i)->saveOneSD(text, calOnly, isLastRun);
    }
    return text;
}

WriteResult saveSDC(const SpecDataCol& runs, const std::string& fileName, bool calOnly, bool isLastRun)
{
    return replaceFile(fileName, saveFileText(runs, true, calOnly, isLastRun));
}

WriteResult saveRunFile(const SpecData& run, const std::string& fileName)
{
    std::string text = saveFileHeader();
    run.saveOneSD(text);
    return replaceFile(fileName, text);
}

WriteResult appendRun(const SpecData& run, const std::string& fileName)
{
    errno = 0;
    FilePtr file(std::fopen(std::filesystem::path(fileName).string().c_str(), "ab"));
    if (!file) {
        return failure(errno != 0 ? errno : EACCES);
    }
    // A new (or emptied) file gets the header first, so that it loads back.
    std::string text;
    if (std::fseek(file.get(), 0, SEEK_END) != 0 || std::ftell(file.get()) <= 0) {
        text = saveFileHeader();
    }
    run.saveOneSD(text, false, true);
    return writeAndClose(std::move(file), text);
}

RunIdentity parseRunIdentity(std::string_view identity)
{
    constexpr std::string_view kDupe = "[DUPE # ";
    while (identity.starts_with(kDupe)) {
        const auto close = identity.find(']');
        if (close == std::string_view::npos || !parseWhole(identity.substr(kDupe.size(), close - kDupe.size()))) {
            break;
        }
        identity.remove_prefix(close + 1);
    }
    RunIdentity result;
    const auto dash = identity.find(" - ");
    if (dash == std::string_view::npos) {
        return result;
    }
    const auto run = parseWhole(identity.substr(0, dash));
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
    text += errorNumber < 0 ? std::to_string(errorNumber) : " " + std::to_string(errorNumber);
    return text;
}

LoadResult loadSDC(SpecDataCol& runs, const std::string& fileName, Prompt& prompt, bool calOnly, bool isLastRun)
{
    LoadResult result;
    const std::filesystem::path path(fileName);
    std::error_code ec;
    std::ifstream in;
    if (std::filesystem::is_directory(path, ec)) {
        result.status = ReadStatus::failed(BasicError::PathFileAccess, 0);
    } else {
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
        if (!reader.next(first)) {
            result.status =
                ReadStatus::failed(reader.readError() ? BasicError::PathFileAccess : BasicError::InputPastEnd, 1);
        } else {
            const std::string_view value = firstValue(first);
            if (!value.starts_with(kSaveFileSignature)) {
                result.signatureMissing = true;
            } else {
                const std::string versionString(value.substr(kSaveFileSignature.size()));
                std::string identity;
                while (!reader.onlyBlankLeft() && reader.next(identity)) {
                    const RunIdentity parsed = parseRunIdentity(identity);
                    SpecData& run = runs.Add(parsed.run, parsed.datasetId, {}, identity);
                    const ReadStatus status = run.readOneSD(reader, calOnly, versionString);
                    if (!status.ok()) {
                        runs.Delete(std::string_view(run.ID()));
                        result.status = status;
                        break;
                    }
                    run.Saved = !isLastRun;
                    ++result.count;
                }
                if (result.status.ok() && reader.readError()) {
                    result.status = ReadStatus::failed(BasicError::PathFileAccess, reader.lineNumber() + 1);
                }
            }
        }
    }

    if (!result.ok()) {
        Message box;
        box.text = loadErrorText(fileName, result.signatureMissing, static_cast<int>(result.status.error));
        box.title = "Error!";
        prompt.ask(box);
    }
    return result;
}

}  // namespace velmarine
