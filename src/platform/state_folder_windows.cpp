/*
 * Derives the state folder from the user's environment and creates it.
 */
#include <QDir>

#include "platform/state_folder.h"

namespace qb {

QString UserStateFolder() {
  const QString base = qEnvironmentVariable("LOCALAPPDATA");
  // An empty base would give "/Quillbrook", at the current drive's root.
  if (base.isEmpty()) return QString();
  const QString folder = QDir::fromNativeSeparators(base) + QStringLiteral("/Quillbrook");
  return QDir().mkpath(folder) ? folder : QString();
}

}  // namespace qb
