#include "ui/PlotWindowRegistry.h"

#include "model/Run.h"
#include "ui/FileDialog.h"
#include "ui/IdentifierText.h"
#include "ui/PlotWindow.h"

#include <QGuiApplication>
#include <QScreen>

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

PlotWindow* PlotWindowRegistry::formOf(const Run& run)
{
    return dynamic_cast<PlotWindow*>(run.window());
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
    if (services_.fileDialog != nullptr) {
        return *services_.fileDialog;
    }
    auto dialog = std::make_unique<QtFileDialog>(parent);
    qtFileDialog_ = std::move(dialog);
    return *qtFileDialog_;
}

PlotSurface& PlotWindowRegistry::open(Run& run)
{
    PlotWindow* form = formOf(run);
    const bool reused = form != nullptr;
    if (form == nullptr) {
        // A window of another kind cannot be ours to draw in; the run gets a plot window proper.
        if (run.window() != nullptr) {
            run.detachWindow();
        }
        auto made = std::make_unique<PlotWindow>(*this);
        form = made.get();
        run.attachWindow(std::move(made));
    }
    form->setSD(&run);
    form->setWindowTitle(caption(run.id()));
    form->show();
    form->ensureFirstLayout();
    if (reused) {
        // Drawing again into a window that has drawn before: the box follows the run's data window.
        form->rescaleForRun();
    }
    return form->plotBox().surface();
}

void PlotWindowRegistry::showPlotButtons(Run& run)
{
    if (PlotWindow* form = formOf(run)) {
        form->showButtons();
    }
}

}  // namespace velmarine::ui
