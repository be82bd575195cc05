#pragma once

// The choices and refusals of the three file commands (open a database, load runs, save the selected run),
// as plain functions: dialog titles and filters, the save targets that are refused, the window caption after
// a database is chosen, and which loaded files count as "LastRun.vlm".

#include <QString>

#include <optional>

namespace velmarine::app {

enum class FileCommand { LoadDatabase = 0, LoadSpectra = 1, SaveSpectra = 2 };

inline constexpr const char* kLastRunName = "LastRun.vlm";

// The dialog a file command shows.
struct FileCommandDialog {
    QString title;
    QString filter;  // "|"-separated description and pattern fields
    bool save = false;
};

FileCommandDialog dialogForCommand(FileCommand command);

// Turns a "description|pattern|description|pattern" filter into Qt's "description (patterns);;..." form.
// A description that already ends with its pattern in brackets keeps its text; "*.*" means every file; a
// trailing description without a pattern filters by its own text.
QString toQtFilter(const QString& filter);

// The refusal box a save target gets, if any: "LastRun.vlm" (any letter case) and the autosave file are
// never overwritten. `samePlace` tells whether the target is the autosave file by another spelling of its
// path (a link, "..", a different case on a case-blind disk).
std::optional<QString> saveRefusal(const QString& fullPath, const QString& nameOnly, const QString& autosaveFile,
                                   bool samePlace = false);

// The window caption after a database file is chosen; nullopt leaves the caption as it was.
std::optional<QString> captionForDatabase(const QString& nameOnly);

// Runs loaded from "LastRun.vlm" (exactly that spelling) are marked not saved.
bool isLastRunFile(const QString& nameOnly);

// Whether a file named on the command line (or passed by the file manager) is loaded as a save file rather than
// opened as a database: it starts with the save file's header line, or its name ends in ".vlm" (any letter
// case; loading then tells the user when it is not a save file).
bool isSaveFileArgument(const QString& path);

}  // namespace velmarine::app
