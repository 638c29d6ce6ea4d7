#include "platform/file_save_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <utility>

#include "platform/codec.h"

namespace qb {
namespace {

bool gAnswerQueued = false;
std::optional<FileSaveChoice> gQueuedAnswer;
FileSaveRequest gAnsweredRequest;

// "*.csv" gives "csv".
QString Suffix(const FileFilter& filter) {
  if (filter.patterns.isEmpty()) return QString();
  const QString& pattern = filter.patterns.first();
  const qsizetype dot = pattern.lastIndexOf(u'.');
  return dot < 0 ? QString() : pattern.mid(dot + 1);
}

// The entry of `names` (the file types as given to the dialog) that the dialog names `chosen`.
// Hiding the filters' details, Qt's own dialog names a file type without its last parenthesised
// part ("JSON ファイル (*.json) (*.json *.JSON)" as "JSON ファイル (*.json)"), and Windows' own
// dialog names it in full.
int FilterIndex(const QStringList& names, const QString& chosen) {
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (names[i] == chosen) return static_cast<int>(i);
  }
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (!chosen.isEmpty() && names[i].startsWith(chosen)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void AnswerNextFileSaveDialog(std::optional<FileSaveChoice> answer) {
  gAnswerQueued = true;
  gQueuedAnswer = std::move(answer);
}

const FileSaveRequest& LastAnsweredFileSaveRequest() { return gAnsweredRequest; }

std::optional<FileSaveChoice> RunFileSaveDialog(QWidget* parent, const FileSaveRequest& request) {
  if (gAnswerQueued) {
    gAnswerQueued = false;
    gAnsweredRequest = request;
    return std::exchange(gQueuedAnswer, std::nullopt);
  }
  QFileDialog dialog(parent, request.title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters =
      PrepareFileDialog(dialog, request.filters, request.initialFolder, request.initialName);
  if (!request.filters.empty()) dialog.setDefaultSuffix(Suffix(request.filters.front()));
  // The added extension follows the kind of file chosen.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& chosen) {
    const int at = FilterIndex(filters, chosen);
    if (at >= 0) dialog.setDefaultSuffix(Suffix(request.filters[static_cast<std::size_t>(at)]));
  });

  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  FileSaveChoice choice;
  choice.path = GivenPath(chosen.first());
  choice.filter = std::max(0, FilterIndex(filters, dialog.selectedNameFilter()));
  return choice;
}

}  // namespace qb
