// The viewer: `velmarine [FILE...]`. Each file is opened once start-up is done, in order: a save file as the
// Load Spectra command loads a chosen file, anything else as the Load Database command opens it (the desktop
// entry passes the files the file manager opens with the viewer).

#include "app/Autosave.h"
#include "app/FileRules.h"
#include "app/MainWindow.h"
#include "app/Viewer.h"
#include "core/Version.h"
#include "ui/FileDialog.h"
#include "ui/PlotWindow.h"
#include "ui/QtPrompt.h"
#include "ui/StartupDialog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QTimer>

#include <memory>
#include <string_view>

namespace {

// The application icon at every size it is installed in, for every window (the start-up notice keeps its own
// picture inside the box).
QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : {VELMARINE_ICON_SIZES}) {
        icon.addFile(QStringLiteral(":/icons/org.velmarine.Velmarine-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

// True when the command line asks only for text (--help, --version): that needs no display, so it works over
// ssh and in scripts. Words after "--" are files.
bool onlyPrints(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") {
            return false;
        }
        if (word == "-h" || word == "--help" || word == "--help-all" || word == "-v" || word == "--version") {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    if (onlyPrints(argc, argv) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "minimal");
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName("Velmarine");
    // Options the viewer remembers (QSettings) live under this name.
    QApplication::setOrganizationName("Velmarine");
    QApplication::setApplicationVersion(
        QString::fromUtf8(velmarine::kVersion.data(), static_cast<qsizetype>(velmarine::kVersion.size())));
    QApplication::setDesktopFileName(QStringLiteral("org.velmarine.Velmarine"));
    QApplication::setWindowIcon(applicationIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription("Viewer for near-infrared spectral databases.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("files", "Spectral databases (*.fit) to open and save files (*.vlm) to load at start.",
                                 "[FILE...]");
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();

    using namespace velmarine;
    ui::QtPrompt prompt;
    ui::QtFileDialog fileDialog;
    ui::QtAutosaveNotice autosaveNotice;
    app::MainWindow::Services services;
    services.prompt = &prompt;
    services.fileDialog = &fileDialog;
    services.autosaveNotice = &autosaveNotice;
    services.currentDir = QDir::currentPath();
    services.fallbackDir = app::autosaveFallbackDir();

    app::Viewer viewer(services);
    app::MainWindow& window = viewer.window();
    prompt.setParent(&window);
    fileDialog.setParent(&window);
    autosaveNotice.setParent(&window);

    window.startUp();
    window.show();
    if (!arguments.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, arguments] {
            for (const QString& file : arguments) {
                if (app::isSaveFileArgument(file)) {
                    window.loadSaveFile(file);
                } else {
                    window.openDatabase(file);
                }
            }
        });
    }
    return QApplication::exec();
}
