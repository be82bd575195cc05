#pragma once

// The core's prompt as a real modal QMessageBox.

#include "core/Prompt.h"

class QWidget;

namespace velmarine::ui {

class QtPrompt final : public Prompt {
public:
    explicit QtPrompt(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    Answer ask(const Message& message) override;

private:
    QWidget* parent_;
};

}  // namespace velmarine::ui
