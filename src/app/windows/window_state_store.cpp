/*
 * Holds window states, the last session and the last write folder in memory, and moves them to and
 * from one JSON file. Load replaces everything held with what the file gives. The setters change
 * memory alone, so a change outlasts the run only once Save has written it. Save writes the same
 * keys that Load reads, so the two must change together.
 */
#include "app/windows/window_state_store.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <string>
#include <utility>

#include "app/document/output_file.h"
#include "platform/codec.h"

namespace qb {
namespace {

constexpr const char* kFileName = "windows.json";
constexpr const char* kSetAsideSuffix = ".unreadable";
// Load sets aside a file with any other number here, so raising it drops what existing files hold.
constexpr int kFormat = 1;
// The file holds a few windows' columns and places: anything far larger is no file of ours.
constexpr qint64 kLargestFile = 4 * 1024 * 1024;

}  // namespace

WindowStateStore::WindowStateStore(QString folder) : folder_(std::move(folder)) {}

QString WindowStateStore::FilePath() const {
  return folder_.isEmpty() ? QString() : folder_ + u'/' + QString::fromLatin1(kFileName);
}

void WindowStateStore::Load() {
  // Cleared before the early returns, so a missing or rejected file leaves nothing from an earlier
  // load.
  windows_.clear();
  sessionUnitFile_.clear();
  sessionWindows_.clear();
  lastWriteFolder_.clear();
  const QString path = FilePath();
  if (path.isEmpty() || !QFile::exists(path)) return;
  QFile file(path);
  QJsonParseError error{};
  QJsonDocument document;
  // When the open or the size check fails, `error` still says NoError; the null document is then
  // caught by isObject() below.
  if (file.open(QIODevice::ReadOnly) && file.size() <= kLargestFile) {
    document = QJsonDocument::fromJson(file.readAll(), &error);
  }
  // Closed before the rename below, since Windows refuses to rename a file held open this way.
  file.close();
  const QJsonObject root = document.object();
  if (error.error != QJsonParseError::NoError || !document.isObject() ||
      root.value(QStringLiteral("format")).toInt() != kFormat) {
    // Set aside, so that nothing of it is read again, and the next save starts afresh.
    const QString aside = path + QString::fromLatin1(kSetAsideSuffix);
    // QFile::rename does not overwrite, so the older copy goes first and just the latest is kept.
    QFile::remove(aside);
    QFile::rename(path, aside);
    return;
  }
  const QJsonObject windows = root.value(QStringLiteral("windows")).toObject();
  for (auto at = windows.begin(); at != windows.end(); ++at) {
    // A value of another type is skipped alone; the other windows still load.
    if (at.value().isObject()) windows_[at.key()] = at.value().toObject();
  }
  const QJsonObject session = root.value(QStringLiteral("session")).toObject();
  sessionUnitFile_ = session.value(QStringLiteral("unitFile")).toString();
  for (const QJsonValue& window : session.value(QStringLiteral("windows")).toArray()) {
    if (window.isString()) sessionWindows_.append(window.toString());
  }
  lastWriteFolder_ = root.value(QStringLiteral("lastWriteFolder")).toString();
}

bool WindowStateStore::Save() const {
  const QString path = FilePath();
  if (path.isEmpty()) return false;
  QJsonObject windows;
  for (const auto& [caption, state] : windows_) windows.insert(caption, state);
  QJsonObject session;
  session.insert(QStringLiteral("unitFile"), sessionUnitFile_);
  session.insert(QStringLiteral("windows"), QJsonArray::fromStringList(sessionWindows_));
  QJsonObject root;
  root.insert(QStringLiteral("format"), kFormat);
  root.insert(QStringLiteral("windows"), windows);
  root.insert(QStringLiteral("session"), session);
  root.insert(QStringLiteral("lastWriteFolder"), lastWriteFolder_);
  const QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Indented);
  // An empty result from the writer means success.
  return WriteFileAtomically(ToPath(path), std::string(text.constData(), text.size())).isEmpty();
}

QJsonObject WindowStateStore::WindowState(const QString& caption) const {
  const auto found = windows_.find(caption);
  // Looked up with find, so asking for an unknown caption adds no entry for Save to write.
  return found == windows_.end() ? QJsonObject() : found->second;
}

void WindowStateStore::SetWindowState(const QString& caption, const QJsonObject& state) {
  windows_[caption] = state;
}

void WindowStateStore::SetSession(const QString& unitFile, const QStringList& windows) {
  sessionUnitFile_ = unitFile;
  sessionWindows_ = windows;
}

}  // namespace qb
