#pragma once

// The settings the program remembers between starts (options, folders, recent files).

#include <QSettings>
#include <QString>

#include <memory>

namespace velmarine::ui {

// The settings in `file` (INI); an empty name means the user's own settings of the program.
inline std::unique_ptr<QSettings> openSettings(const QString& file)
{
    return file.isEmpty() ? std::make_unique<QSettings>() : std::make_unique<QSettings>(file, QSettings::IniFormat);
}

}  // namespace velmarine::ui
