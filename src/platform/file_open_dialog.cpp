/*
 * Runs Qt's file dialog in open mode and returns the chosen path, or nothing on cancel.
 * RunFileOpenDialog hands out a queued answer first if there is one; otherwise it sets the mode,
 * lets PrepareFileDialog fill in filters, folder and name, and converts the first selected file.
 * PrepareFileDialog leaves the accept mode to its caller.
 */
#include "platform/file_open_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <utility>

#include "platform/codec.h"

namespace qb {
namespace {

// With HideNameFilterDetails Qt shows a filter without its last parenthesised part and filters
// by that part, so "TEXT (*.dat) (*.dat *.DAT)" shows "TEXT (*.dat)" and matches both.
QString NameFilter(const FileFilter& filter) {
  return filter.text + QStringLiteral(" (") + SystemPatterns(filter.patterns).join(u' ') + u')';
}

// A separate flag is needed because an empty answer is itself valid and stands for a cancelled
// dialog.
bool gAnswerQueued = false;
std::optional<FileOpenChoice> gQueuedAnswer;

}  // namespace

QStringList PrepareFileDialog(QFileDialog& dialog, const std::vector<FileFilter>& filters,
                              const QString& initialFolder, const QString& initialName) {
  ChooseSystemDialog(dialog);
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
    // The exchange empties the queue, so one answer serves one call.
    return std::exchange(gQueuedAnswer, std::nullopt);
  }
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // AnyFile accepts a name that does not exist, which ExistingFile would refuse.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString());
  PrepareFileDialog(dialog, request.filters, request.initialFolder, request.initialName);

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return FileOpenChoice{GivenPath(chosen.first())};
}

}  // namespace qb
