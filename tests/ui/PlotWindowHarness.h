#pragma once

// The program around plot windows, for tests on the offscreen platform: runs acquired from the sample
// database and plotted as the main window plots them, the removal of runs as the main window removes them,
// a fixed work area and main-window edge, and scripted print and save dialogs; and a test fixture of one run in
// its window.

#include "database/Database.h"
#include "model/Run.h"
#include "plot/PlotServices.h"
#include "plot/TextPrinter.h"
#include "support/ScriptedPrompt.h"
#include "support/TempDir.h"
#include "support/qt/EventLoop.h"
#include "support/qt/ScriptedDialogs.h"
#include "ui/FileDialog.h"
#include "ui/PlotWindow.h"
#include "ui/PlotWindowRegistry.h"
#include "ui/PrintDialog.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPageLayout>
#include <QString>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace velmarine::ui::test {

using velmarine::test::settle;
using velmarine::test::settleUntil;

using velmarine::test::ScriptedFileDialog;
using velmarine::test::ScriptedPrintDialog;

class PlotWindowHost final : public PlotContext {
public:
    // A tall work area with the main window's left edge at 15000 twips, unless told otherwise.
    explicit PlotWindowHost(TwipsRect workArea = {0, 0, 19200, 14400}, int mainLeft = 15000);
    ~PlotWindowHost() override;

    // Makes a run of dataset n of the sample database and plots it as acquisition does; the run.
    Run& acquire(int n = 1);
    // Opens the run's window (the one it has, if any) and draws the run as acquisition does.
    void show(Run& run);
    PlotWindow& formOf(const Run& run);
    bool holds(const Run* run) const;

    // PlotContext
    Prompt& prompt() override { return prompter; }
    TextPrinter& textPrinter() override;
    bool showNoiseBand() const override { return false; }

    // As the main window: the run leaves now; its window closes at once, and both are destroyed from the
    // event loop.
    void removeRun(Run& run);

    velmarine::test::ScriptedPrompt prompter;
    ScriptedPrintDialog printDialog;
    ScriptedFileDialog saveDialog;
    TextPrinter text;
    int textPrintCalls = 0;
    TwipsRect workArea;
    int mainLeft;
    int mainBottom = 0;  // the main window's outer bottom edge
    std::vector<ProtectedFile> protectedFiles;
    std::vector<std::unique_ptr<Run>> runs;
    std::unique_ptr<PlotWindowRegistry> windows;

private:
    Database database_;
    int runCounter_ = 0;
};

// A run of the sample database in its plot window, with the mouse and keys a user gives it and a folder for
// the files the window writes.
class PlotWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        run = &host.acquire(1);
        form = &host.formOf(*run);
        settle();
    }

    QPoint boxCentre() { return QPoint(form->plotBox().width() / 2, form->plotBox().height() / 2); }
    void mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(form->plotBox().mapToGlobal(at)), button, held, Qt::NoModifier);
        QApplication::sendEvent(&form->plotBox(), &event);
    }
    // A left-button drag that has begun and moved, not yet released.
    void startDrag()
    {
        mouse(QEvent::MouseButtonPress, boxCentre(), Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseMove, boxCentre() + QPoint(40, 30), Qt::NoButton, Qt::LeftButton);
        ASSERT_TRUE(form->drag().dragging());
        ASSERT_TRUE(form->rescaleBox()->isVisible());
    }
    void activate()
    {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    QString path(const std::string& name) const { return QString::fromStdString(dir.file(name).string()); }

    PlotWindowHost host;
    velmarine::Run* run = nullptr;
    PlotWindow* form = nullptr;
    velmarine::test::TempDir dir;
};

}  // namespace velmarine::ui::test
