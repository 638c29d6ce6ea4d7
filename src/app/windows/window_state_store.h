#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <map>

namespace qb {

// What the windows of 表示 keep between closes and runs, in a file of its own in the program's
// state folder ("windows.json"), never in the settings: each table window's state (as the window
// gives it, by its caption), the windows open when the program last ended and the unit file then
// on show, and the folder of the last 書き出し. Deleting the file forgets it all. A file that does
// not read is set aside ("windows.json.unreadable") and forgotten, never a failure.
class WindowStateStore {
 public:
  // The store of the file in `folder` (empty: nothing is kept, nothing is read or written).
  explicit WindowStateStore(QString folder);

  // Reads the file; an unreadable one is set aside and the store starts empty.
  void Load();
  // Writes the file whole (through a temporary file beside it); false when it could not be.
  bool Save() const;

  // The state a window kept under `caption`; empty when it kept none.
  QJsonObject WindowState(const QString& caption) const;
  void SetWindowState(const QString& caption, const QJsonObject& state);

  // The unit file on show when the program ended, and the windows open then (by caption).
  const QString& SessionUnitFile() const { return sessionUnitFile_; }
  const QStringList& SessionWindows() const { return sessionWindows_; }
  void SetSession(const QString& unitFile, const QStringList& windows);

  const QString& LastWriteFolder() const { return lastWriteFolder_; }
  void SetLastWriteFolder(const QString& folder) { lastWriteFolder_ = folder; }

  // The file's path; empty without a folder.
  QString FilePath() const;

 private:
  QString folder_;
  std::map<QString, QJsonObject> windows_;
  QString sessionUnitFile_;
  QStringList sessionWindows_;
  QString lastWriteFolder_;
};

}  // namespace qb
