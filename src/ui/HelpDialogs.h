#pragma once

// The Help menu's two windows: the list of keys and mouse actions, and the About box. Both are plain,
// non-modal dialogs that close themselves; what they show is handed in.

#include <QDialog>
#include <QString>

#include <utility>
#include <vector>

class QTreeWidget;

namespace velmarine::ui {

// One window's keys (or mouse actions): a heading and its lines of (keys, what they do).
struct ShortcutSection {
    QString title;
    std::vector<std::pair<QString, QString>> lines;
};

class KeyboardShortcutsDialog : public QDialog {
public:
    KeyboardShortcutsDialog(const std::vector<ShortcutSection>& sections, QWidget* parent);
    QTreeWidget* list() const { return list_; }

private:
    QTreeWidget* list_ = nullptr;
};

// "About Velmarine": `text` is plain text, one fact a line.
class AboutDialog : public QDialog {
public:
    AboutDialog(const QString& text, QWidget* parent);
};

}  // namespace velmarine::ui
