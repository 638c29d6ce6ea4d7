#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLocale>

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

namespace {

// The dialog's files with their dates written as the program's own locale writes them: Qt's
// dialog writes them in the system's, English under a C or English locale.
class DatesInProgramLocale : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    constexpr int kDateColumn = 3;
    if (role == Qt::DisplayRole && index.column() == kDateColumn) {
      if (const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel())) {
        return QLocale().toString(files->lastModified(mapToSource(index)), QLocale::ShortFormat);
      }
    }
    return QIdentityProxyModel::data(index, role);
  }
};

}  // namespace

// Qt's own dialog: it accepts a typed name of a missing file, matches patterns regardless of
// case, and behaves the same on every such system.
void ChooseSystemDialog(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setProxyModel(new DatesInProgramLocale(&dialog));
}

}  // namespace qb
