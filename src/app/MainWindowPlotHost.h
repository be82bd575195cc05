#pragma once

// The main window as the drawing pipeline's host (private to the main window's implementation).

#include "app/MainWindow.h"

#include <QAction>

namespace velmarine::app {

// What the drawing pipeline asks of the program, answered by the main window.
class MainWindow::PlotHost final : public PlotApplication {
public:
    explicit PlotHost(MainWindow& form) : form_(form), source_(form.binDataObj_) {}

    DatasetSource& binDataObj() override { return source_; }
    PlotWindows& plotWindows() override { return *form_.services_.plotWindows; }
    Prompt& prompt() override { return *form_.services_.prompt; }
    DataSimulate& dataSimulate() override { return form_.dataSimulate_; }
    TextPrinter& textPrinter() override { return form_.textPrinter_; }
    float unitCnv() const override { return form_.unitCnv(); }
    bool showNoiseBand() const override { return form_.showNoiseBand(); }

    int MousePointer() const override { return pointer_; }
    void setMousePointer(int pointer) override
    {
        pointer_ = pointer;
        if (pointer == kHourglass) {
            form_.setCursor(Qt::WaitCursor);
        } else {
            form_.unsetCursor();
        }
    }
    bool mainEnabled() const override { return form_.isEnabled(); }
    void enableMain() override { form_.setEnabled(true); }

    void removeRun(Run& run) override { form_.removeRun(&run); }
    void refreshRunList() override { form_.refreshRunList(); }
    void appendToAutosave(Run& run) override { form_.appendToAutosave(run); }

    bool continueWithNextSpectrum() const override { return form_.continueWithNextSpectrum_->isChecked(); }
    Run* findRun(const std::string& id) override { return form_.runs_.Item(id); }
    void deleteRun(const std::string& id) override { form_.dropRun(id); }
    // The next acquisition of a continued sequence starts from the event loop once this run has finished
    // drawing and was autosaved, so sequences never nest and the user can untick the option in between.
    void acquire(int /*count*/, const std::string& pID) override { form_.continueLater(pID); }

private:
    MainWindow& form_;
    DatabaseSource source_;
    int pointer_ = 0;
};

}  // namespace velmarine::app
