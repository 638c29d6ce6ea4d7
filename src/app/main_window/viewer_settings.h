#pragma once

#include <QString>

#include "platform/settings_store.h"

namespace qb {

// Section "InitData" and its three keys: the program stores nothing else.
inline constexpr const char* kSettingsSection = "InitData";
inline constexpr const char* kSystemBitmapDirKey = "SystemBitmapDir";
inline constexpr const char* kUnitBitmapDirKey = "UnitBitmapDir";
inline constexpr const char* kLastDirKey = "LastDir";

// The three folder settings, read and written only through here. Every folder ends with the
// platform's separator, so that a file name can be appended to it directly.
struct ViewerSettings {
  enum class Key { kSystemBitmapDir, kUnitBitmapDir, kLastDir };

  QString systemBitmapDir;
  QString unitBitmapDir;
  QString lastDir;

  // The game's standard installation: on Windows its own folder; elsewhere the same folder in
  // the default Wine prefix, where the game is installed there.
  static ViewerSettings Defaults();
  // Reads "SystemBitmapDir", "UnitBitmapDir" and "LastDir", in this order, each with its default.
  static ViewerSettings Read(const SettingsStore& store);
  // Stores one folder under its key.
  static void Write(SettingsStore& store, Key key, const QString& folder);
};

}  // namespace qb
