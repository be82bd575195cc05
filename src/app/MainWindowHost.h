#pragma once

// The main window as acquisition's host and as the plot and compare windows' context (private to the main
// window's implementation).

#include "app/MainWindow.h"

#include <QAction>

namespace velmarine::app {

class MainWindow::Host final : public Acquisition::Host, public PlotContext {
public:
    explicit Host(MainWindow& form) : form_(form) {}

    // Acquisition::Host
    void removeRun(Run& run) override { form_.removeRun(&run); }
    void dropRun(const std::string& id) override { form_.dropRun(id); }
    void refreshRunList() override { form_.refreshRunList(); }
    bool appendToAutosave(const Run& run) override { return form_.appendToAutosave(run); }
    bool continueWithNextSpectrum() const override { return form_.continueWithNextSpectrum_->isChecked(); }
    // The next run starts from the event loop, so sequences never nest and the user can untick the option
    // in between.
    void continueLater(const std::string& previousRunId) override { form_.continueLater(previousRunId); }
    void setBusy(bool busy) override
    {
        if (busy) {
            form_.setCursor(Qt::WaitCursor);
        } else {
            form_.unsetCursor();
        }
    }
    void enableMain() override
    {
        if (!form_.isEnabled()) {
            form_.setEnabled(true);
        }
    }
    bool keepZoomForNewPlots() const override { return form_.keepZoomForNewPlots(); }

    // PlotContext (showNoiseBand serves both)
    Prompt& prompt() override { return *form_.services_.prompt; }
    TextPrinter& textPrinter() override { return form_.textPrinter_; }
    bool showNoiseBand() const override { return form_.showNoiseBand(); }

private:
    MainWindow& form_;
};

}  // namespace velmarine::app
