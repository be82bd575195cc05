#pragma once

// The file dialog the main window's file commands ask: an interface so that tests can script the user's
// choices, and its Qt implementation.

#include <QString>

#include <optional>

class QWidget;

namespace velmarine::ui {

// The kinds of file whose dialogs start in the folder last used for that kind.
enum class FileKind {
    Other,     // starts where the dialog would anyway
    Database,  // the databases opened
    SaveFile,  // save files, loaded and saved
    Export,    // plots and data written from the plot and compare windows
};

struct FileDialogRequest {
    QString title;
    QString filter;       // Qt form: "Description (*.ext);;..."
    QString initialPath;  // proposed file, empty for none; a folder to start in when it ends in "/"
    bool save = false;    // a save dialog rather than an open dialog
    // A save dialog adds the extension of the filter chosen in it to a name typed without one, so that it asks
    // before replacing the file that will really be written.
    bool suffixFromFilter = false;
    FileKind kind = FileKind::Other;
};

struct FileChoice {
    QString fullPath;
    QString nameOnly;             // the file name without its folder
    QString selectedFilter = {};  // the filter entry chosen in the dialog, empty when not known
};

class FileDialog {
public:
    virtual ~FileDialog() = default;
    // Shows the dialog modally; nullopt when the user cancels.
    virtual std::optional<FileChoice> choose(const FileDialogRequest& request) = 0;
};

class QtFileDialog final : public FileDialog {
public:
    explicit QtFileDialog(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    std::optional<FileChoice> choose(const FileDialogRequest& request) override;

private:
    QWidget* parent_;
};

}  // namespace velmarine::ui
