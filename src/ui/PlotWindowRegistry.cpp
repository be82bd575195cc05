#include "ui/PlotWindowRegistry.h"

#include "model/Run.h"
#include "ui/FileDialog.h"
#include "ui/IdentifierText.h"
#include "ui/PlotWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace velmarine::ui {

namespace {

// "[*]" in a run's identifier is text, not Qt's placeholder for the modified mark.
QString caption(const std::string& id)
{
    return identifierText(id).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}

}  // namespace

void PlotFormServices::placeBeside(const std::function<const QWidget*()>& mainWindow)
{
    mainLeft = [mainWindow] {
        const QWidget* main = mainWindow();
        return main != nullptr ? screenTwips(main).toTwipsX(main->frameGeometry().left()) : 0;
    };
    mainBottom = [mainWindow] {
        const QWidget* main = mainWindow();
        if (main == nullptr) {
            return 0;
        }
        const QRect frame = main->frameGeometry();
        return screenTwips(main).toTwipsY(frame.top() + frame.height());
    };
    workArea = [mainWindow] {
        const QWidget* main = mainWindow();
        const QScreen* screen = main != nullptr ? main->screen() : nullptr;
        if (screen == nullptr) {
            screen = QGuiApplication::primaryScreen();
        }
        if (screen == nullptr) {
            return TwipsRect{0, 0, 19200, 14400};  // no screen at all: a 1280 x 960 desktop
        }
        return ui::toTwips(screenTwips(main), screen->availableGeometry());
    };
}

PlotWindowRegistry::PlotWindowRegistry(PlotFormServices services)
    : services_(std::move(services)), printJob_(services_.printDialog, services_.protectedFiles)
{
}

PlotWindowRegistry::~PlotWindowRegistry() = default;

PlotWindow* PlotWindowRegistry::windowOf(const Run& run) const
{
    const auto found = entries_.find(&run);
    return found != entries_.end() ? found->second.window.get() : nullptr;
}

std::vector<PlotWindow*> PlotWindowRegistry::windows() const
{
    std::vector<PlotWindow*> all;
    all.reserve(entries_.size());
    for (const auto& [run, entry] : entries_) {
        all.push_back(entry.window.get());
    }
    return all;
}

int PlotWindowRegistry::mainLeft() const
{
    if (services_.mainLeft) {
        return services_.mainLeft();
    }
    const TwipsRect area = workArea();
    return area.left + area.width;  // no main window: the work area's right edge
}

int PlotWindowRegistry::mainBottom() const
{
    if (services_.mainBottom) {
        return services_.mainBottom();
    }
    return workArea().top;  // no main window: nothing to keep clear of
}

TwipsRect PlotWindowRegistry::workArea() const
{
    if (services_.workArea) {
        return services_.workArea();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? toTwips(screenTwips(), screen->availableGeometry()) : TwipsRect{0, 0, 19200, 14400};
}

FileDialog& PlotWindowRegistry::fileDialog(QWidget* parent)
{
    FileDialog* dialog = services_.fileDialog;
    if (dialog == nullptr) {
        qtFileDialog_ = std::make_unique<QtFileDialog>(parent);
        dialog = qtFileDialog_.get();
    }
    if (!services_.folders) {
        return *dialog;
    }
    rememberingDialog_ = std::make_unique<FolderRememberingDialog>(*dialog, *services_.folders);
    return *rememberingDialog_;
}

PlotSurface& PlotWindowRegistry::open(Run& run)
{
    std::unique_ptr<PlotWindow>& window = entries_[&run].window;
    const bool reused = window != nullptr;
    if (!reused) {
        window = std::make_unique<PlotWindow>(*this);
    }
    PlotWindow& form = *window;
    form.setSD(&run);
    form.setWindowTitle(caption(run.id()));
    form.show();
    form.ensureFirstLayout();
    if (reused) {
        // Drawing again into a window that has drawn before: the box follows the run's data window.
        form.rescaleForRun();
    }
    return form.plotBox().surface();
}

void PlotWindowRegistry::showPlotButtons(Run& run)
{
    if (PlotWindow* form = windowOf(run)) {
        form->showButtons();
    }
}

PlotWindowRegistry::Entry PlotWindowRegistry::take(const Run* run)
{
    const auto found = entries_.find(run);
    if (found == entries_.end()) {
        return {};
    }
    Entry entry = std::move(found->second);
    entries_.erase(found);
    keptOrder_.erase(std::remove(keptOrder_.begin(), keptOrder_.end(), run), keptOrder_.end());
    return entry;
}

void PlotWindowRegistry::destroyLater(Entry entry)
{
    // Out of the registry before it closes, so that its hiding reports to no one.
    if (entry.window) {
        entry.window->closeWindow();
    }
    going_.push_back(std::move(entry));
    QTimer::singleShot(0, &timers_, [this] { going_.clear(); });
}

void PlotWindowRegistry::remove(std::unique_ptr<Run> run)
{
    if (!run) {
        return;
    }
    Entry entry = take(run.get());
    entry.kept = std::move(run);
    destroyLater(std::move(entry));
}

void PlotWindowRegistry::keep(std::unique_ptr<Run> run)
{
    if (!run) {
        return;
    }
    const PlotWindow* window = windowOf(*run);
    if (window == nullptr || !window->isVisible()) {
        // Nothing shows it any more and nothing can bring it back.
        remove(std::move(run));
        return;
    }
    Entry& entry = entries_.at(run.get());
    entry.kept = std::move(run);
    keptOrder_.push_back(entry.kept.get());
    while (keptOrder_.size() > kMaxKeptRuns) {
        destroyLater(take(keptOrder_.front()));
    }
}

void PlotWindowRegistry::removeKept(const Run& run)
{
    const auto found = entries_.find(&run);
    if (found == entries_.end()) {
        return;
    }
    if (!found->second.kept) {
        found->second.window->closeWindow();
        return;
    }
    destroyLater(take(&run));
}

void PlotWindowRegistry::removeAll()
{
    // Out of the registry first, so that the windows closing now report to no one.
    auto entries = std::move(entries_);
    entries_.clear();
    keptOrder_.clear();
    auto going = std::move(going_);
    going_.clear();
}

void PlotWindowRegistry::windowHidden(const PlotWindow& window)
{
    // A minimised window is still visible, and its run stays. The run goes from the event loop: the window may be
    // hiding from inside its own "Close" button or close box.
    if (window.isVisible()) {
        return;
    }
    const auto found = entries_.find(window.SD());
    if (found != entries_.end() && found->second.window.get() == &window && found->second.kept) {
        destroyLater(take(window.SD()));
    }
}

}  // namespace velmarine::ui
