#include "app/MainWindow.h"

#include "app/Autosave.h"
#include "app/MainWindowDesign.h"
#include "app/MainWindowHost.h"
#include "app/Navigation.h"
#include "app/WrapButton.h"
#include "core/Prompt.h"
#include "model/SaveFile.h"
#include "ui/CompareWindow.h"
#include "ui/PlotWindowRegistry.h"
#include "ui/RememberedFolders.h"
#include "ui/StartupDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace velmarine::app {

namespace {

constexpr ui::TwipsRect kInitialList = design::kList;
constexpr LineEnd kLineEnd{design::kLineRight, design::kLineY};

}  // namespace

MainWindow::MainWindow(Services services, QWidget* parent)
    : QMainWindow(parent), services_(std::move(services)), database_(*services_.prompt),
      twips_(services_.twips ? *services_.twips : ui::screenTwips(this)), frame_(*this),
      layout_({}, kInitialList, kLineEnd)
{
    // Every file dialog of this window and its compare windows starts in the folder last used for its kind.
    if (services_.fileDialog != nullptr) {
        rememberingDialog_ = std::make_unique<ui::FolderRememberingDialog>(*services_.fileDialog,
                                                                           ui::FolderMemory(services_.settingsFile));
        services_.fileDialog = rememberingDialog_.get();
    }
    setObjectName("mainForm");
    setAcceptDrops(true);
    setWindowTitle(design::kCaption);
    QFont small = font();
    small.setPointSizeF(8.25);
    setFont(small);
    buildMenus();
    buildControls();
    buildKeyboard();

    // The window's geometry covers the menu bar but not the title bar and borders that the window system adds:
    // the style's until the window system shows the window with its real frame.
    const int menuPx = menuBar()->sizeHint().height();
    resize(twips_.toPixelsX(design::kClientWidth), twips_.toPixelsY(design::kClientHeight) + menuPx);
    layout_ = MainWindowLayout(ui::toTwips(twips_, frame_.outerPixels()), kInitialList, kLineEnd);
    applyLayout();

    continuationTimer_.setSingleShot(true);
    connect(&continuationTimer_, &QTimer::timeout, this, [this] { runContinuation(); });
}

void MainWindow::adoptFrame(QSize frame)
{
    frame_.markKnown();
    if (frame == frame_.extra()) {
        return;
    }
    frame_.count(frame);
    // The placement was made for an estimated frame: made again for the real one, from the window's present
    // client size, so that the whole frame stays inside the work area.
    layout_ = MainWindowLayout(ui::toTwips(twips_, frame_.outerPixels()), layout_.list(), kLineEnd);
    if (workArea_) {
        applyPlacement(*workArea_);
    }
}

void MainWindow::checkRealFrame()
{
    if (const auto frame = frame_.takeReport()) {
        adoptFrame(*frame);
    }
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!frame_.known()) {
        frame_.watchExposes([this] { checkRealFrame(); });
        checkRealFrame();
    }
}

void MainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    checkRealFrame();
}

MainWindow::~MainWindow()
{
    compareWindows_.reset();
    // The windows show this window's runs, which go with it.
    if (services_.plotWindows != nullptr) {
        services_.plotWindows->removeAll();
    }
}

int MainWindow::outerHeightTwips() const
{
    // A height the rules set keeps its exact twips; a pixel holds 15 of them at 96 DPI.
    const int px = height() + frame_.extra().height();
    if (twips_.toPixelsY(layout_.window().height) == px) {
        return layout_.window().height;
    }
    // Stopped by the window system at the minimum it was told: the height that leaves the list its minimum
    // (the pixel holds it).
    if (height() == minimumHeight()) {
        return layout_.minOuterHeight();
    }
    return frame_.outerHeightTwips(twips_);
}

void MainWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(design::kFileMenu);
    auto addItem = [file](const design::MenuItemDesign& d) {
        QAction* action = file->addAction(d.caption);
        action->setObjectName(d.name);
        return action;
    };
    openDatabaseAction_ = addItem(design::kOpenDatabaseItem);
    connect(openDatabaseAction_, &QAction::triggered, this, &MainWindow::chooseDatabase);
    loadRunsAction_ = addItem(design::kLoadRunsItem);
    connect(loadRunsAction_, &QAction::triggered, this, &MainWindow::chooseRunsToLoad);
    saveRunAction_ = addItem(design::kSaveRunItem);
    connect(saveRunAction_, &QAction::triggered, this, &MainWindow::saveSelectedRunAs);
    exitAction_ = addItem(design::kExitItem);
    connect(exitAction_, &QAction::triggered, this, &MainWindow::close);
    buildGoToItem(file);
    buildRecentMenu(file);
    QMenu* options = menuBar()->addMenu(design::kOptionsMenu);
    printerWorkaroundAction_ = options->addAction(design::kPtrWorkaround);
    printerWorkaroundAction_->setObjectName("optionsPtrWorkaround");
    printerWorkaroundAction_->setCheckable(true);
    connect(printerWorkaroundAction_, &QAction::triggered, this, [this] { optionsPtrWorkaround_Click(); });
    viewAutosaveName_ = options->addAction(design::kViewAutosaveName);
    viewAutosaveName_->setObjectName("viewAutosaveName");
    connect(viewAutosaveName_, &QAction::triggered, this, [this] { viewAutosaveName(); });
    useSimulatedDataOption_ = options->addAction(design::kUseSimulatedData);
    useSimulatedDataOption_->setObjectName("useSimulatedDataOption");
    useSimulatedDataOption_->setCheckable(true);
    continueWithNextSpectrum_ = options->addAction(design::kContinueWithNext);
    continueWithNextSpectrum_->setObjectName("continueWithNextSpectrum");
    continueWithNextSpectrum_->setCheckable(true);
    buildViewMenu();
    buildCompareMenus();
}

void MainWindow::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName("client");
    setCentralWidget(client);

    // A button at its design place, clicked into `slot` (a member of this window).
    auto makeButton = [this, client](const design::ButtonDesign& d, auto slot) {
        auto* button = new WrapButton(d.caption, client);
        button->setObjectName(d.name);
        button->setToolTip(d.toolTip);
        button->setGeometry(ui::toPixels(twips_, d.rect));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        return button;
    };
    openDatabaseButton_ = makeButton(design::kOpenDatabaseButton, &MainWindow::chooseDatabase);
    loadRunsButton_ = makeButton(design::kLoadRunsButton, &MainWindow::chooseRunsToLoad);
    saveRunButton_ = makeButton(design::kSaveRunButton, &MainWindow::saveSelectedRunAs);
    // Creation order is the tab order: Show Plot, Remove Dataset, Exit, Plot Data.
    showPlotButton_ = makeButton(design::kShowPlotButton, &MainWindow::showSelectedPlot);
    removeRunButton_ = makeButton(design::kRemoveRunButton, &MainWindow::removeSelectedRun);
    exitButton_ = makeButton(design::kExitButton, &MainWindow::close);
    plotDatasetButton_ = makeButton(design::kPlotDatasetButton, &MainWindow::plotDataset);
    enableRunButtons(false);

    navigationBox_ = new QGroupBox(design::kNavCaption, client);
    navigationBox_->setObjectName("navDS");
    navigationBox_->setToolTip(design::kNavToolTip);
    navigationBox_->setGeometry(ui::toPixels(twips_, design::kNavFrame));
    navigationBox_->setEnabled(false);

    positionLabel_ = new QLabel(navigationBox_);
    positionLabel_->setObjectName("dsAndID");
    positionLabel_->setToolTip(design::kDsAndIdToolTip);
    positionLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    positionLabel_->setTextFormat(Qt::PlainText);  // the identifier comes from the database file
    positionLabel_->setGeometry(ui::toPixels(twips_, design::kDsAndId));

    for (std::size_t k = 0; k < stepBar_.size(); ++k) {
        auto* bar = new QScrollBar(Qt::Vertical, navigationBox_);
        bar->setObjectName(QString("nextDS%1").arg(k));
        bar->setRange(kNavMin, kNavMax);
        bar->setSingleStep(1);
        bar->setPageStep(1);
        bar->setValue(kNavRest);
        bar->setTracking(false);  // a dragged thumb moves once, where it is let go
        bar->setGeometry(ui::toPixels(
            twips_, {design::kNavBarLeft[k], design::kNavBarTop, design::kNavBarWidth, design::kNavBarHeight}));
        connect(bar, &QScrollBar::valueChanged, this, [this, k] { nextDS_Change(static_cast<int>(k)); });
        stepBar_[k] = bar;
    }

    stepLegend_ = new QLabel(design::kDsDeltaCaption, navigationBox_);
    stepLegend_->setObjectName("dsDelta");
    stepLegend_->setTextFormat(Qt::PlainText);
    QFont tiny(design::kDsDeltaFont);
    tiny.setPointSize(design::kDsDeltaPoints);
    stepLegend_->setFont(tiny);
    stepLegend_->setGeometry(ui::toPixels(twips_, design::kDsDelta));

    saveLabel_ = new QLabel(client);
    saveLabel_->setObjectName("saveLabel");
    saveLabel_->setTextFormat(Qt::PlainText);
    saveLabel_->setGeometry(ui::toPixels(twips_, design::kSaveLabel));

    auto* line = new QFrame(client);
    line->setObjectName("Line1");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    const int y = twips_.toPixelsY(design::kLineY);
    line->setGeometry(twips_.toPixelsX(design::kLineLeft), y - 1,
                      twips_.toPixelsX(design::kLineRight - design::kLineLeft), 2);

    mainList_ = new QListWidget(client);
    mainList_->setObjectName("mainList");
    mainList_->setToolTip(design::kListToolTip);
    mainList_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(mainList_, &QListWidget::itemSelectionChanged, this, [this] { onRunSelected(); });
    connect(mainList_, &QListWidget::itemDoubleClicked, this, [this] { onRunActivated(); });
}

void MainWindow::applyLayout()
{
    QRect list = ui::toPixels(twips_, layout_.list());
    list.setHeight(std::max(list.height(), 0));
    mainList_->setGeometry(list);
    // The window system stops a dragged border where the rule would grow the window back.
    setMinimumHeight(frame_.minimumClient(twips_, 0, layout_.minOuterHeight()).height());
}

void MainWindow::resizeOuterHeight(int outerTwips)
{
    resize(width(), frame_.clientPixels(twips_, 0, outerTwips).height());
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (event->oldSize().width() != event->size().width()) {
        layout_.onWidthChange(twips_.toTwipsX(event->size().width() + frame_.extra().width()));
    }
    if (event->oldSize().height() != event->size().height()) {
        fitList();
    }
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Restoring a minimised window applies the whole change of height since the list was last fitted.
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) {
        fitList();
    }
}

void MainWindow::fitList()
{
    // Showing the window delivers its size again; only a change of height is a resize for the rule.
    if (outerHeightTwips() == layout_.lastHeight()) {
        return;
    }
    // A height the window system has reported is grown from once: a window manager that refuses (a tiling
    // one) reports it again, and the list is then fitted to the height the window has.
    const int reported = height();
    const bool mayGrow = grownFrom_.mayGrow(reported);
    if (const auto grow = layout_.onResize(outerHeightTwips(), isMinimized(), mayGrow)) {
        grownFrom_.grownFrom(reported);
        resizeOuterHeight(*grow);
        if (height() == reported) {
            fitList();  // no change in pixels, so no resize event: fitted now
        }
        return;
    }
    if (mayGrow && !isMinimized()) {
        grownFrom_.clear();
    }
    applyLayout();
}

void MainWindow::startUp()
{
    const QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    startUp(screen != nullptr ? ui::toTwips(twips_, screen->availableGeometry()) : ui::TwipsRect{0, 0, 19200, 14400});
}

void MainWindow::startUp(const ui::TwipsRect& workArea)
{
    workArea_ = workArea;
    applyPlacement(workArea);

    saveLabel_->clear();
    createAutosaveFile();
    refreshRunList();
    printerWorkaroundAction_->setChecked(false);
    textPrinter_.setPrinterWorkaround(false);
}

void MainWindow::applyPlacement(const ui::TwipsRect& workArea)
{
    layout_.place(workArea);
    const QRect outer = ui::toPixels(twips_, layout_.window());
    move(outer.topLeft());
    resize(outer.size() - frame_.extra());
    applyLayout();
}

void MainWindow::createAutosaveFile()
{
    autosaveTime_ = services_.now();
    const auto made =
        app::createAutosaveFile(services_.currentDir, services_.fallbackDir, autosaveTime_, saveFileHeader());
    autosaveFile_ = made.path;
    viewAutosaveName();
    if (!made.created) {
        services_.prompt->show("Error creating Autosave file\n\n" + autosaveFile_.toStdString() + ":\n" +
                                   made.reason.toStdString() + ";\n\nfurther runs will be lost if system crashes",
                               Buttons::Ok, Icon::Exclamation);
    }
}

void MainWindow::viewAutosaveName()
{
    services_.autosaveNotice->show(autosaveFile_);
}

void MainWindow::optionsPtrWorkaround_Click()
{
    textPrinter_.setPrinterWorkaround(printerWorkaroundAction_->isChecked());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    continuationTimer_.stop();
    continuation_.reset();
    removeAllRuns();
    event->accept();
    QApplication::quit();
}

}  // namespace velmarine::app
