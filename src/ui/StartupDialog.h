#pragma once

// The start-up information dialog that tells the user where every new run is saved automatically: an
// interface so that tests need not press "Continue", and the Qt dialog itself (`startupDialog`).

#include <QDialog>
#include <QString>

class QLabel;
class QPixmap;

namespace velmarine::ui {

class AutosaveNotice {
public:
    virtual ~AutosaveNotice() = default;
    // Shows the autosave file's path modally; returns when the user presses "Continue" or closes it.
    virtual void show(const QString& autosaveFile) = 0;
};

class startupDialog final : public QDialog {
    Q_OBJECT
public:
    explicit startupDialog(QWidget* parent = nullptr);

    void setAutosaveName(const QString& path);
    QLabel* autosaveName() const { return autosaveName_; }
    QLabel* autosaveLabel() const { return autosaveLabel_; }

    // The dialog's 32 x 32 picture: a save file with a spectrum on it.
    static QPixmap picture();

private:
    QLabel* autosaveLabel_;
    QLabel* autosaveName_;
};

// Shows a fresh startupDialog owned by `parent` each time.
class QtAutosaveNotice final : public AutosaveNotice {
public:
    explicit QtAutosaveNotice(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    void show(const QString& autosaveFile) override;

private:
    QWidget* parent_;
};

}  // namespace velmarine::ui
