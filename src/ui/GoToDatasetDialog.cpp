#include "ui/GoToDatasetDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace velmarine::ui {

namespace {

// How often the dialog looks at a running search: the bar moves smoothly without waking the window per block.
constexpr int kPollMs = 30;

}  // namespace

GoToDatasetDialog::GoToDatasetDialog(Hooks hooks, QWidget* parent) : QDialog(parent), hooks_(std::move(hooks))
{
    setObjectName("goToDataset");
    setWindowTitle("Go to Dataset");

    auto* choices = new QHBoxLayout;
    positionChoice_ = new QRadioButton("&Position", this);
    identifierChoice_ = new QRadioButton("&Identifier", this);
    positionChoice_->setChecked(true);
    auto* group = new QButtonGroup(this);
    group->addButton(positionChoice_);
    group->addButton(identifierChoice_);
    choices->addWidget(positionChoice_);
    choices->addWidget(identifierChoice_);
    choices->addStretch();
    connect(positionChoice_, &QRadioButton::toggled, this, [this] { updateHint(); });
    // Choosing what the number means (Alt+P, Alt+I) leads straight back to typing it.
    for (QRadioButton* choice : {positionChoice_, identifierChoice_}) {
        connect(choice, &QRadioButton::clicked, this, [this] {
            field_->setFocus();
            field_->selectAll();
        });
    }

    field_ = new QLineEdit(this);
    field_->setObjectName("goToField");
    // Wide enough for the longest hint on two lines at any font size.
    field_->setMinimumWidth(field_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
    hint_ = new QLabel(this);
    hint_->setTextFormat(Qt::PlainText);
    hint_->setWordWrap(true);
    progress_ = new QProgressBar(this);
    progress_->setVisible(false);
    message_ = new QLabel(this);
    message_->setObjectName("goToMessage");
    message_->setTextFormat(Qt::PlainText);
    message_->setWordWrap(true);
    message_->setVisible(false);
    matches_ = new QListWidget(this);
    matches_->setObjectName("goToMatches");
    matches_->setUniformItemSizes(true);
    // A few lines to pick from; more scroll.
    matches_->setFixedHeight(matches_->fontMetrics().height() * 6 + 2 * matches_->frameWidth());
    matches_->setVisible(false);
    connect(matches_, &QListWidget::itemActivated, this,
            [this](const QListWidgetItem* item) { showMatch(item->data(Qt::UserRole).toInt()); });

    auto* buttons = new QDialogButtonBox(this);
    goButton_ = buttons->addButton("&Go", QDialogButtonBox::ActionRole);
    goButton_->setDefault(true);
    closeButton_ = buttons->addButton(QDialogButtonBox::Close);
    connect(goButton_, &QPushButton::clicked, this, &GoToDatasetDialog::go);
    connect(closeButton_, &QPushButton::clicked, this, &GoToDatasetDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(field_);
    layout->addWidget(hint_);
    layout->addWidget(progress_);
    layout->addWidget(message_);
    layout->addWidget(matches_, 1);
    layout->addWidget(buttons);
    // Tab order: the field first (it has the focus), then the choice, the matches and the buttons.
    setTabOrder(field_, positionChoice_);
    setTabOrder(positionChoice_, identifierChoice_);
    setTabOrder(identifierChoice_, matches_);
    setTabOrder(matches_, goButton_);
    setTabOrder(goButton_, closeButton_);

    poll_ = new QTimer(this);
    poll_->setInterval(kPollMs);
    connect(poll_, &QTimer::timeout, this, &GoToDatasetDialog::pollSearch);
}

GoToDatasetDialog::~GoToDatasetDialog() = default;

void GoToDatasetDialog::begin()
{
    file_ = hooks_.database();
    say({});
    matches_->clear();
    matches_->setVisible(false);
    updateHint();
    // Back to its compact size: the last visit's matches are gone.
    layout()->activate();
    resize(sizeHint());
    field_->selectAll();
    field_->setFocus();
}

GoToKind GoToDatasetDialog::kind() const
{
    return identifierChoice_->isChecked() ? GoToKind::Identifier : GoToKind::Position;
}

void GoToDatasetDialog::updateHint()
{
    hint_->setText(QString::fromStdString(goToHint(kind(), file_.datasetCount)));
}

void GoToDatasetDialog::say(const std::string& text)
{
    message_->setText(QString::fromStdString(text));
    message_->setVisible(!text.empty());
    fitContents();
}

void GoToDatasetDialog::fitContents()
{
    // Grown for a message or the matches; never shrunk below what the user made it.
    layout()->activate();
    resize(size().expandedTo(sizeHint()));
}

void GoToDatasetDialog::go()
{
    // Enter on a listed match picks that match (the list has done so); it starts nothing new.
    if (searching() || focusWidget() == matches_) {
        return;
    }
    matches_->clear();
    matches_->setVisible(false);
    const GoToRequest request = readGoTo(kind(), field_->text().toStdString(), file_.datasetCount);
    switch (request.action) {
    case GoToRequest::Action::Refuse:
        say(request.message);
        field_->setFocus();
        return;
    case GoToRequest::Action::Jump:
        say({});
        hooks_.navigate(request.position);
        accept();
        return;
    case GoToRequest::Action::Search: startSearch(request.id); return;
    }
}

void GoToDatasetDialog::startSearch(std::int64_t id)
{
    say("Searching " + std::to_string(file_.datasetCount) + " datasets for the identifier " + std::to_string(id) +
        " …");
    searchedId_ = id;
    state_ = std::make_shared<SearchState>();
    progress_->setRange(0, file_.datasetCount);
    progress_->setValue(0);
    progress_->setVisible(true);
    goButton_->setEnabled(false);
    field_->setEnabled(false);
    positionChoice_->setEnabled(false);
    identifierChoice_->setEnabled(false);
    closeButton_->setText("Cancel");
    // The worker holds its own share of the state, so it never reaches into the dialog.
    search_ = std::make_unique<std::jthread>(
        [state = state_, search = hooks_.search, file = file_, id](const std::stop_token& stop) {
            state->matches = search(
                file, id, [&state](int scanned) { state->scanned.store(scanned, std::memory_order_relaxed); }, stop);
            state->finished.store(true, std::memory_order_release);
        });
    poll_->start();
}

void GoToDatasetDialog::pollSearch()
{
    progress_->setValue(state_->scanned.load(std::memory_order_relaxed));
    if (!state_->finished.load(std::memory_order_acquire)) {
        return;
    }
    poll_->stop();
    search_.reset();  // finished: joins at once
    progress_->setVisible(false);
    goButton_->setEnabled(true);
    field_->setEnabled(true);
    positionChoice_->setEnabled(true);
    identifierChoice_->setEnabled(true);
    closeButton_->setText("Close");
    const GoToOutcome outcome = searchOutcome(searchedId_, state_->matches);
    state_.reset();
    if (outcome.shown) {
        hooks_.navigate(*outcome.shown);
    }
    say(outcome.message);
    if (outcome.message.empty()) {
        accept();
        return;
    }
    for (const int position : outcome.offered) {
        auto* item = new QListWidgetItem(QString::number(position), matches_);
        item->setData(Qt::UserRole, position);
    }
    if (!outcome.offered.empty()) {
        matches_->setVisible(true);
        fitContents();
        matches_->setCurrentRow(0);
        matches_->setFocus();
    } else {
        field_->setFocus();
        field_->selectAll();
    }
}

void GoToDatasetDialog::stopSearch()
{
    if (search_) {
        search_->request_stop();
    }
}

void GoToDatasetDialog::showMatch(int position)
{
    hooks_.navigate(position);
}

void GoToDatasetDialog::reject()
{
    if (searching()) {
        stopSearch();  // the cancelled search reports itself and moves nothing
        return;
    }
    QDialog::reject();
}

}  // namespace velmarine::ui
