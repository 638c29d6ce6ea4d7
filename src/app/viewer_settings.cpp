#include "app/viewer_settings.h"

#include <QDir>

#include "platform/settings_store.h"

namespace qb {

QString DefaultGameFolder() {
#ifdef Q_OS_WIN
  return QStringLiteral(
      "C:\\Program Files\\SystemSoft Game\\リアルタイム版大戦略パーフェクト1.0\\");
#else
  return QDir::toNativeSeparators(
      QDir::homePath() +
      QStringLiteral(
          "/.wine/drive_c/Program Files/SystemSoft Game/リアルタイム版大戦略パーフェクト1.0/"));
#endif
}

ViewerSettings ViewerSettings::Defaults() {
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
