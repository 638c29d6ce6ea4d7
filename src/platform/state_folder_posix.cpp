#include <QDir>
#include <QFileInfo>

#include "platform/state_folder.h"

namespace qb {

QString UserStateFolder() {
  // A relative XDG_STATE_HOME is to be ignored.
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  if (base.isEmpty() || QFileInfo(base).isRelative()) {
    base = QDir::homePath() + QStringLiteral("/.local/state");
  }
  const QString folder = base + QStringLiteral("/Quillbrook");
  return QDir().mkpath(folder) ? folder : QString();
}

}  // namespace qb
