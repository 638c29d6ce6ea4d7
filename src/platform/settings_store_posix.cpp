/*
 * Joins the user's home folder and a fixed path below it.
 */
#include <QDir>

#include "platform/settings_store.h"

namespace qb {

QString DefaultGameFolder() {
  return QDir::toNativeSeparators(
      QDir::homePath() +
      QStringLiteral(
          "/.wine/drive_c/Program Files/SystemSoft Game/リアルタイム版大戦略パーフェクト1.0/"));
}

}  // namespace qb
