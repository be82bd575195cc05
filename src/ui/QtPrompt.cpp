#include "ui/QtPrompt.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QString>

#include <algorithm>
#include <vector>

namespace velmarine::ui {

Answer QtPrompt::ask(const Message& message)
{
    QMessageBox box(parent_);
    box.setWindowTitle(QString::fromStdString(message.title));
    box.setText(QString::fromStdString(message.text));
    box.setTextFormat(Qt::PlainText);
    switch (message.icon) {
    case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
    case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    switch (message.buttons) {
    case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case Buttons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    // The hourglass of a long operation is no answer to a question: the box gets the ordinary pointer, and
    // the operation its hourglass back afterwards.
    std::vector<QCursor> lifted;
    while (const QCursor* cursor = QApplication::overrideCursor()) {
        lifted.push_back(*cursor);
        QApplication::restoreOverrideCursor();
    }
    const int pressed = box.exec();
    // Put back innermost last, as they were.
    std::reverse(lifted.begin(), lifted.end());
    for (const QCursor& cursor : lifted) {
        QApplication::setOverrideCursor(cursor);
    }
    switch (pressed) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
    }
    // Closing the box with Escape or the window's close button: the safe answer for its button set.
    switch (message.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::RetryCancel: return Answer::Cancel;
    }
    return Answer::Ok;
}

}  // namespace velmarine::ui
