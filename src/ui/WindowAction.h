#pragma once

// A window's keyboard command: an action with its shortcut, working while the window is active.

#include <QKeySequence>
#include <QString>

#include <functional>

class QAction;
class QWidget;

namespace velmarine::ui {

// Adds to `window` an action named `name` (its Qt object name) that calls `slot` on `keys`.
QAction* addWindowAction(QWidget& window, const char* name, const QString& text, const QKeySequence& keys,
                         const std::function<void()>& slot);

}  // namespace velmarine::ui
