// The viewer: `velmarine [DB.fit]`. With a database argument, that database is opened once start-up is done,
// exactly as the Load Database command opens a chosen file.

#include "app/MainForm.h"
#include "ui/AutosaveDialog.h"
#include "ui/FileDialog.h"
#include "ui/PlaceholderPlotWindow.h"
#include "ui/QtPrompt.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velmarine");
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
    // A plot window takes the free part of the screen: left of the main window's column, or below its strip.
    auto freeArea = [&form]() -> QRect {
        const QScreen* screen = form->screen();
        if (screen == nullptr) {
            return {};
        }
        const QRect work = screen->availableGeometry();
        const QRect main = form->frameGeometry();
        const QSize frame = main.size() - form->size();
        const QRect free = main.left() - work.left() >= work.width() / 3
                               ? QRect(work.left(), work.top(), main.left() - work.left(), work.height())
                               : QRect(work.left(), main.bottom() + 1, work.width(), work.bottom() - main.bottom());
        return {free.topLeft(), free.size() - frame};
    };
    ui::PlaceholderPlotWindows plotWindows(
        [&form](SpecData& run) { form->mainformSDDeleteWithSaveCheck(&run); }, freeArea);

    app::MainFormServices services;
    services.prompt = &prompt;
    services.fileDialog = &fileDialog;
    services.autosaveNotice = &autosaveNotice;
    services.plotWindows = &plotWindows;
    services.currentDir = QDir::currentPath();
    services.fallbackDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);

    app::mainForm window(services);
    form = &window;
    prompt.setParent(&window);
    fileDialog.setParent(&window);
    autosaveNotice.setParent(&window);

    window.startUp();
    window.show();
    if (!arguments.isEmpty()) {
        const QString database = arguments.first();
        QTimer::singleShot(0, &window, [&window, database] { window.openDatabase(database); });
    }
    return QApplication::exec();
}
