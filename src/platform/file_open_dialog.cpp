#include "platform/file_open_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <utility>

namespace qb {
namespace {

// With HideNameFilterDetails Qt shows a filter without its last parenthesised part and filters
// by that part, so "TEXT (*.dat) (*.dat *.DAT)" shows "TEXT (*.dat)" and matches both.
QString NameFilter(const FileFilter& filter) {
  return filter.text + QStringLiteral(" (") + filter.patterns.join(u' ') + u')';
}

bool gAnswerQueued = false;
std::optional<FileOpenChoice> gQueuedAnswer;

}  // namespace

QStringList PrepareFileDialog(QFileDialog& dialog, const std::vector<FileFilter>& filters,
                              const QString& initialFolder, const QString& initialName) {
#ifndef Q_OS_WIN
  // Qt's own dialog on other systems: it accepts a typed name of a missing file, matches
  // patterns regardless of case, and behaves the same everywhere. Windows' own dialogs do all
  // that themselves, and are the ones the game's players know.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  QStringList names;
  for (const FileFilter& filter : filters) names.append(NameFilter(filter));
  dialog.setNameFilters(names);
  if (!names.isEmpty()) dialog.selectNameFilter(names.first());
  if (!initialFolder.isEmpty()) dialog.setDirectory(initialFolder);
  if (!initialName.isEmpty()) dialog.selectFile(initialName);
  return names;
}

void AnswerNextFileOpenDialog(std::optional<FileOpenChoice> answer) {
  gAnswerQueued = true;
  gQueuedAnswer = std::move(answer);
}

std::optional<FileOpenChoice> RunFileOpenDialog(QWidget* parent, const FileOpenRequest& request) {
  if (gAnswerQueued) {
    gAnswerQueued = false;
    return std::exchange(gQueuedAnswer, std::nullopt);
  }
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString());
  PrepareFileDialog(dialog, request.filters, request.initialFolder, request.initialName);

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  FileOpenChoice choice;
  choice.fullPath = QDir::toNativeSeparators(chosen.first());
  choice.fileName = QFileInfo(chosen.first()).fileName();
  return choice;
}

}  // namespace qb
