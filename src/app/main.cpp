// The viewer: `velmarine [DB.fit]`. With a database argument, that database is opened once start-up is done,
// exactly as the Load Database command opens a chosen file.

#include "app/Autosave.h"
#include "app/MainForm.h"
#include "ui/AutosaveDialog.h"
#include "ui/FileDialog.h"
#include "ui/QtPrompt.h"
#include "ui/SpecDataPlotForm.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTimer>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velmarine");
    // Options the viewer remembers (QSettings) live under this name.
    QApplication::setOrganizationName("Velmarine");
    QApplication::setApplicationVersion(QStringLiteral(VELMARINE_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription("Viewer for near-infrared spectral databases.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("database", "Spectral database (*.fit) to open at start.", "[DB.fit]");
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() > 1) {
        parser.showHelp(2);
    }

    using namespace velmarine;
    ui::QtPrompt prompt;
    ui::QtFileDialog fileDialog;
    ui::QtAutosaveNotice autosaveNotice;
    app::mainForm* form = nullptr;
    // Each run's plot window: placed from the work area beside the main window, removed through it.
    ui::PlotFormServices plotServices;
    plotServices.application = [&form]() -> PlotApplication& { return form->plotApplication(); };
    plotServices.removeRun = [&form](SpecData& run) { form->mainformSDDeleteWithSaveCheck(&run); };
    plotServices.placeBeside([&form]() -> const QWidget* { return form; });
    ui::SpecDataPlotForms plotWindows(std::move(plotServices));

    app::MainFormServices services;
    services.prompt = &prompt;
    services.fileDialog = &fileDialog;
    services.autosaveNotice = &autosaveNotice;
    services.plotWindows = &plotWindows;
    services.currentDir = QDir::currentPath();
    services.fallbackDir = app::autosaveFallbackDir();

    app::mainForm window(services);
    form = &window;
    prompt.setParent(&window);
    fileDialog.setParent(&window);
    autosaveNotice.setParent(&window);

    window.startUp();
    window.show();
    if (!arguments.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, database = arguments.first()] { window.openDatabase(database); });
    }
    return QApplication::exec();
}
