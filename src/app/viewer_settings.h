#pragma once

#include <QString>

#include "platform/settings_store.h"

namespace qb {

inline constexpr const char* kSettingsSection = "InitData";
inline constexpr const char* kSystemBitmapDirKey = "SystemBitmapDir";
inline constexpr const char* kUnitBitmapDirKey = "UnitBitmapDir";
inline constexpr const char* kLastDirKey = "LastDir";

// The three folder settings. Every folder ends with the platform's separator, so that a file
// name can be appended to it directly.
struct ViewerSettings {
  QString systemBitmapDir;
  QString unitBitmapDir;
  QString lastDir;

  // The game's standard installation: on Windows its own folder; elsewhere the same folder in
  // the default Wine prefix, where the game is installed there.
  static ViewerSettings Defaults();
  // Reads "SystemBitmapDir", "UnitBitmapDir" and "LastDir", in this order, each with its default.
  static ViewerSettings Read(const SettingsStore& store);
};

}  // namespace qb
