/*
 * Maps three folder settings to string keys in one section of the settings store and supplies a
 * fallback for each. Read builds the defaults first and hands the matching one to each lookup,
 * while Write stores a single folder, so changing one setting leaves the other two keys alone.
 */
#include "app/main_window/viewer_settings.h"

#include <QDir>

#include "platform/settings_store.h"

namespace qb {
namespace {

QString KeyName(ViewerSettings::Key key) {
  switch (key) {
    case ViewerSettings::Key::kSystemBitmapDir:
      return QString::fromLatin1(kSystemBitmapDirKey);
    case ViewerSettings::Key::kUnitBitmapDir:
      return QString::fromLatin1(kUnitBitmapDirKey);
    case ViewerSettings::Key::kLastDir:
      break;
  }
  return QString::fromLatin1(kLastDirKey);
}

QString Section() { return QString::fromLatin1(kSettingsSection); }

}  // namespace

ViewerSettings ViewerSettings::Defaults() {
  // The subfolder names are appended straight to the game folder, so DefaultGameFolder has to end
  // with a separator for all three defaults to be usable.
  const QString game = DefaultGameFolder();
  const QChar separator = QDir::separator();
  return ViewerSettings{game + QStringLiteral("bmp") + separator,
                        game + QStringLiteral("unit") + separator, game};
}

ViewerSettings ViewerSettings::Read(const SettingsStore& store) {
  const ViewerSettings defaults = Defaults();
  ViewerSettings settings;
  settings.systemBitmapDir =
      store.GetProfileString(Section(), KeyName(Key::kSystemBitmapDir), defaults.systemBitmapDir);
  settings.unitBitmapDir =
      store.GetProfileString(Section(), KeyName(Key::kUnitBitmapDir), defaults.unitBitmapDir);
  settings.lastDir = store.GetProfileString(Section(), KeyName(Key::kLastDir), defaults.lastDir);
  return settings;
}

void ViewerSettings::Write(SettingsStore& store, Key key, const QString& folder) {
  store.WriteProfileString(Section(), KeyName(key), folder);
}

}  // namespace qb
