#pragma once

// The save file (.vlm): a header line, then one block per run (see Run::writeBlock), nothing between and
// no trailer. Written with CR LF line ends and "." as the decimal separator; read with either line end and
// either decimal separator. Writing reports failures by value; loading reports them in the "Error!" box.

#include "model/RunList.h"
#include "model/SaveFileReader.h"
#include "model/WholeFile.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velmarine {

class Prompt;

// The header's first value begins with the signature; what follows it is the version.
inline constexpr std::string_view kSaveFileSignature = "Velmarine";
inline constexpr std::string_view kSaveFileVersion = "V1.0";
// "\"VelmarineV1.0\"" and CR LF: the whole first line of a save file (15 characters and the line end).
std::string saveFileHeader();

// The text of every run block in collection order, after the header when `withHeader`.
std::string saveFileText(const RunList& runs, bool withHeader = true);

// Writes a complete file: the header and the block of every run, through writeWholeFile (a failure leaves an
// existing file as it was; links, modes and devices are written as a user saving onto them expects).
WriteResult saveRuns(const RunList& runs, const std::string& fileName);
// Writes a complete file holding one run (the save command of the viewer and of the command line): header
// and block, written as saveRuns does, so that the file loads back like any other.
WriteResult saveRunFile(const Run& run, const std::string& fileName);
// Appends one run's block (the autosave file), writing the header first when the file is new or empty, and
// flushes before closing. Blocks already in the file are never touched.
WriteResult appendRun(const Run& run, const std::string& fileName);

// What the identity line of a block says: an optional "[DUPE # n]" prefix (repeated if need be), the run
// number before " - " and the dataset identifier after it. Run 0 and no dataset identifier when the text
// has another shape; the run keeps the identity text as its identifier in any case.
struct RunIdentity {
    std::int32_t run = 0;
    std::string datasetId;
};
RunIdentity parseRunIdentity(std::string_view identity);

struct LoadResult {
    std::int32_t count = 0;         // runs loaded (those read before a bad block stay and are counted)
    ReadStatus status;              // where and why reading stopped
    bool signatureMissing = false;  // the file does not begin with the header

    bool ok() const { return status.ok() && !signatureMissing; }
};

// Loads every run block of a save file into the collection: each run is added under the identity of its
// block (add with useThisID, so a taken identifier gets its "[DUPE # n]" prefix) and marked saved, unless they
// come from the autosave file (LoadedRuns::Unsaved): those are not saved anywhere else yet. A missing file returns at
// once with no message (error 53). A file without the signature, or one that cannot be read to its end, shows the
// "Error!" box; the run of a bad block is removed again.
enum class LoadedRuns : std::uint8_t { Saved, Unsaved };
LoadResult loadRuns(RunList& runs, const std::string& fileName, Prompt& prompt, LoadedRuns loaded = LoadedRuns::Saved);

// The text of the "Error!" box of the loader.
std::string loadErrorText(const std::string& fileName, bool signatureMissing, int errorNumber);

}  // namespace velmarine
