#pragma once

// What files dropped on the main window mean: one database is opened as Load Database opens it, one save file is
// loaded as Load Spectra loads it; anything else is explained and changes nothing.

#include <QList>
#include <QString>
#include <QUrl>

namespace velmarine::app {

struct DropDecision {
    enum class Action { OpenDatabase, LoadSaveFile, Explain };
    Action action = Action::Explain;
    QString path;     // the local file to open or load
    QString message;  // what the user is told when nothing is done
};

DropDecision decideDrop(const QList<QUrl>& urls);

}  // namespace velmarine::app
