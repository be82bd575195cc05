#pragma once

// Calls back whenever an object it filters receives an event of one type; the event goes on to the object.

#include <QEvent>
#include <QObject>

#include <functional>
#include <utility>

namespace velmarine::ui {

class EventWatch final : public QObject {
public:
    EventWatch(QEvent::Type type, std::function<void()> seen, QObject* parent)
        : QObject(parent), type_(type), seen_(std::move(seen))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == type_) {
            seen_();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

}  // namespace velmarine::ui
