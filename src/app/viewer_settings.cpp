#include "app/viewer_settings.h"

#include <QDir>

#include "platform/settings_store.h"

namespace qb {

ViewerSettings ViewerSettings::Defaults() {
  // The names below are joined straight onto this folder, so it has to end with a separator
  // already.
  const QString game = DefaultGameFolder();
  const QChar separator = QDir::separator();
  return ViewerSettings{game + QStringLiteral("bmp") + separator,
                        game + QStringLiteral("unit") + separator, game};
}

ViewerSettings ViewerSettings::Read(const SettingsStore& store) {
  const ViewerSettings defaults = Defaults();
  const QString section = QString::fromLatin1(kSettingsSection);
  ViewerSettings settings;
  settings.systemBitmapDir = store.GetProfileString(
      section, QString::fromLatin1(kSystemBitmapDirKey), defaults.systemBitmapDir);
  settings.unitBitmapDir = store.GetProfileString(section, QString::fromLatin1(kUnitBitmapDirKey),
                                                  defaults.unitBitmapDir);
  settings.lastDir =
      store.GetProfileString(section, QString::fromLatin1(kLastDirKey), defaults.lastDir);
  return settings;
}

}  // namespace qb
