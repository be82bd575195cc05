/*
 * Builds the Help menu's two dialogs from content the caller passes in. Each has a Close button
 * box wired to reject, and each sets WA_DeleteOnClose, so it deletes itself once closed. The
 * shortcuts dialog fills a two-column tree with bold section headings and their lines. It then
 * sizes the window from the row count and column widths so that every line shows, capped to a
 * share of the screen. The About box takes its fixed size from its layout.
 */
#include "ui/HelpDialogs.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace velmarine::ui {

namespace {

// The part of the screen a Help window may take, so that it fits whatever the scale.
constexpr double kScreenShare = 0.9;

// Close emits rejected, which is routed to the dialog's reject, so the button and Esc end the
// dialog the same way.
QDialogButtonBox* closeButtons(QDialog& dialog)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

// Each side is capped on its own. On a 1920x1080 available area the cap is 1728x972, so a wanted
// 900x1200 becomes 900x972.
void fitScreen(QDialog& dialog, QSize wanted)
{
    // A dialog with no screen keeps the wanted size unchanged.
    if (const QScreen* screen = dialog.screen()) {
        wanted = wanted.boundedTo(screen->availableGeometry().size() * kScreenShare);
    }
    dialog.resize(wanted);
}

}  // namespace

KeyboardShortcutsDialog::KeyboardShortcutsDialog(const std::vector<ShortcutSection>& sections, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("keyboardShortcuts");
    setWindowTitle("Keyboard Shortcuts");
    setAttribute(Qt::WA_DeleteOnClose);

    list_ = new QTreeWidget(this);
    list_->setObjectName("shortcutList");
    list_->setColumnCount(2);
    list_->setHeaderLabels({"Keys", "Does"});
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    for (const ShortcutSection& section : sections) {
        auto* heading = new QTreeWidgetItem(list_, {section.title});
        // A heading's title runs across both columns instead of being cut at the first column's
        // width.
        heading->setFirstColumnSpanned(true);
        QFont bold = heading->font(0);
        bold.setBold(true);
        heading->setFont(0, bold);
        for (const auto& [keys, does] : section.lines) {
            new QTreeWidgetItem(heading, {keys, does});
        }
    }
    list_->expandAll();
    list_->resizeColumnToContents(0);
    list_->resizeColumnToContents(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    QDialogButtonBox* buttons = closeButtons(*this);
    layout->addWidget(buttons);

    // Every line without scrolling where the screen allows it.
    int rows = 0;
    // Each section counts as one heading row plus its lines, so sections of 3 and 5 lines give 10
    // rows.
    for (const ShortcutSection& section : sections) {
        rows += 1 + static_cast<int>(section.lines.size());
    }
    // A list with no row yet reports no height, so the font's height plus 4 is used instead.
    const int rowHeight = list_->sizeHintForRow(0) > 0 ? list_->sizeHintForRow(0) : fontMetrics().height() + 4;
    // Four average characters are added to the two column widths so the text is not flush against
    // the edges.
    const int width = list_->columnWidth(0) + list_->columnWidth(1) + 4 * fontMetrics().averageCharWidth();
    const int height = (rows + 1) * rowHeight + list_->header()->sizeHint().height();
    const QMargins margins = layout->contentsMargins();
    fitScreen(*this,
              QSize(width + margins.left() + margins.right() + 8,
                    height + margins.top() + margins.bottom() + 2 * layout->spacing() + buttons->sizeHint().height()));
}

AboutDialog::AboutDialog(const QString& text, QWidget* parent) : QDialog(parent)
{
    setObjectName("aboutVelmarine");
    setWindowTitle("About Velmarine");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* label = new QLabel(text, this);
    label->setObjectName("aboutText");
    label->setTextFormat(Qt::PlainText);  // the autosave file's path may hold anything
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(closeButtons(*this));
    // SetFixedSize pins the dialog to its layout's size hint, so it cannot be resized and always
    // fits the text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace velmarine::ui
