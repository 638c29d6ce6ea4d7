#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>
#include <vector>

class QFileDialog;
class QWidget;

namespace qb {

// One entry of the file-type list: the text shown, and the patterns it stands for as the game's
// platform writes them ("*.dat", "*.*" for every file). On a file system that tells letter case
// apart a pattern also matches its upper-case spelling ("*.DAT"), and "*.*" every name, not only
// those that hold a dot.
struct FileFilter {
  QString text;
  QStringList patterns;
};

struct FileOpenRequest {
  QString title;
  std::vector<FileFilter> filters;  // the first is preselected
  QString initialName;
  QString initialFolder;
};

struct FileOpenChoice {
  std::filesystem::path path;  // with the system's separators
};

// Runs the file-open dialog modally. A typed name of a file that does not exist is accepted as
// typed (no extension is added); nullopt when the dialog is cancelled or closed.
std::optional<FileOpenChoice> RunFileOpenDialog(QWidget* parent, const FileOpenRequest& request);

// What differs between the systems (file_open_dialog_windows.cpp, file_open_dialog_posix.cpp):
// the patterns the dialog is given for a filter's patterns, and which dialog is shown.
QStringList SystemPatterns(const QStringList& patterns);
void ChooseSystemDialog(QFileDialog& dialog);

// What the open and the save dialog share: Qt's own dialog except on Windows, the file types
// (each shown by its text, the first chosen), and the folder and name it opens with. Gives the
// file types as the dialog names them.
QStringList PrepareFileDialog(QFileDialog& dialog, const std::vector<FileFilter>& filters,
                              const QString& initialFolder, const QString& initialName);

// For benchmarks that measure what follows the dialog: the next RunFileOpenDialog returns this
// answer at once, without showing anything. The tests go through the real dialog.
void AnswerNextFileOpenDialog(std::optional<FileOpenChoice> answer);

}  // namespace qb
