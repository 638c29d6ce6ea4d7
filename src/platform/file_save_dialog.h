#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/file_open_dialog.h"

class QWidget;

namespace qb {

struct FileSaveRequest {
  QString title;
  // One entry per kind of file; its first pattern's extension is added to a name typed without
  // one. The first is preselected.
  std::vector<FileFilter> filters;
  QString initialName;
  QString initialFolder;
};

struct FileSaveChoice {
  std::filesystem::path path;  // with the system's separators
  int filter = 0;              // the entry of `filters` chosen
};

// Runs the save dialog modally; it asks before a file that is there is replaced. nullopt when
// the dialog is cancelled or closed.
std::optional<FileSaveChoice> RunFileSaveDialog(QWidget* parent, const FileSaveRequest& request);

// For tests and benchmarks of what follows the dialog: the next RunFileSaveDialog returns this
// answer at once, without showing anything.
void AnswerNextFileSaveDialog(std::optional<FileSaveChoice> answer);
// What the last dialog so answered was asked.
const FileSaveRequest& LastAnsweredFileSaveRequest();

}  // namespace qb
