#pragma once

#include <QString>

namespace qb {

// The per-user settings store: strings by section and key below the root and the application's
// key (on Windows the registry, elsewhere ~/.config/<root>/Quillbrook.conf).
class SettingsStore {
 public:
  // The root below which all settings lie; the application key is always "Quillbrook".
  static void SetRegistryKey(const QString& root);
  static QString RegistryKey();

  QString GetProfileString(const QString& section, const QString& key,
                           const QString& defaultValue) const;
  bool WriteProfileString(const QString& section, const QString& key, const QString& value);
};

// The game's standard installation folder, with its trailing separator: on Windows the game's
// own; elsewhere the same folder in the default Wine prefix, where the game is installed there.
// (settings_store_windows.cpp, settings_store_posix.cpp)
QString DefaultGameFolder();

}  // namespace qb
