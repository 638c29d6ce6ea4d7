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
  return filter.text + QStringLiteral(" (") + SystemPatterns(filter.patterns).join(u' ') + u')';
}

bool gAnswerQueued = false;
std::optional<FileOpenChoice> gQueuedAnswer;

}  // namespace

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
  ChooseSystemDialog(dialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString());

  QStringList filters;
  for (const FileFilter& filter : request.filters) filters.append(NameFilter(filter));
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.first());

  if (!request.initialFolder.isEmpty()) dialog.setDirectory(request.initialFolder);
  if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  FileOpenChoice choice;
  choice.fullPath = QDir::toNativeSeparators(chosen.first());
  choice.fileName = QFileInfo(chosen.first()).fileName();
  return choice;
}

}  // namespace qb
