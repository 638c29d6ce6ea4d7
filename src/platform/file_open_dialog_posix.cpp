#include <QFileDialog>

#include "platform/file_open_dialog.h"

namespace qb {

QStringList SystemPatterns(const QStringList& patterns) {
  QStringList result;
  const auto add = [&result](const QString& spelling) {
    if (!result.contains(spelling)) result.append(spelling);
  };
  for (const QString& pattern : patterns) {
    if (pattern == QLatin1String("*.*")) {
      add(QStringLiteral("*"));  // "*.*" here would pass only names that contain a dot
    } else {
      add(pattern);
      add(pattern.toUpper());
    }
  }
  return result;
}

// Qt's own dialog: it accepts a typed name of a missing file, matches patterns regardless of
// case, and behaves the same on every such system.
void ChooseSystemDialog(QFileDialog& dialog) { dialog.setOption(QFileDialog::DontUseNativeDialog); }

}  // namespace qb
