/*
 * Creates an action owned by the window whose shortcut fires only while that window is active, and
 * connects it with the window as context, so the slot stops being called once the window is
 * destroyed.
 */
#include "ui/WindowAction.h"

#include <QAction>
#include <QWidget>

namespace velmarine::ui {

QAction* addWindowAction(QWidget& window, const char* name, const QString& text, const QKeySequence& keys,
                         const std::function<void()>& slot)
{
    auto* action = new QAction(text, &window);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, slot);
    window.addAction(action);
    return action;
}

}  // namespace velmarine::ui
