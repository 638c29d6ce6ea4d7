#include "app/document/output_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <system_error>

#include "core/sheet/data_set_document.h"
#include "platform/codec.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kInsideDataFolder =
    "書き出し先「%1」はデータのフォルダ「%2」の中です。ゲームのフォルダには書き込みません。"
    "別の場所を選んでください。";
constexpr const char* kCannotCreate =
    "出力先「%1」に書き込めません。フォルダがあり、書き込みが許されているかを確かめてください。";
constexpr const char* kWriteFailed =
    "出力先「%1」への書き込みに失敗しました。何も書き出していません。";
constexpr const char* kOutputIsAFolder = "出力先「%1」はフォルダです";

constexpr const char* kTableNotMade = "書き出す表の作成に失敗しました。";

QString Message(const char* text, const fs::path& path) {
  return QString::fromUtf8(text).arg(ShownPath(path));
}

// Whether `path` lies in `folder` or below it: one of its parents is that folder on disk
// (through links, or letter case on a file system that ignores it), or the same path once
// resolved. A link elsewhere to a file inside resolves into the folder.
bool IsInside(const fs::path& path, fs::path folder) {
  if (!folder.has_filename()) folder = folder.parent_path();  // "…/データ/"
  std::error_code error;
  const fs::path resolvedFolder = fs::weakly_canonical(folder, error);
  fs::path resolved = fs::weakly_canonical(path, error);
  if (error) resolved = path.lexically_normal();
  for (fs::path parent = resolved.parent_path(); !parent.empty(); parent = parent.parent_path()) {
    std::error_code same;
    if (fs::equivalent(parent, folder, same) || parent == resolvedFolder) return true;
    if (parent == parent.root_path()) break;
  }
  return false;
}

}  // namespace

QString OutputRefusal(const fs::path& output, const DataSetDocument& document) {
  if (!document.HasFile() || !IsInside(output, document.Folder())) return QString();
  return QString::fromUtf8(kInsideDataFolder).arg(ShownPath(output), FolderText(document.Folder()));
}

QString WriteFileAtomically(const fs::path& output, std::span<const std::string> text) {
  const QString name = FromPath(output);
  if (QFileInfo(name).isDir()) return Message(kOutputIsAFolder, output);
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) return Message(kCannotCreate, output);
  const auto written = [&file](const std::string& piece) {
    const qint64 length = static_cast<qint64>(piece.size());
    return file.write(piece.data(), length) == length;
  };
  if (!std::all_of(text.begin(), text.end(), written) || !file.commit()) {
    file.cancelWriting();
    return Message(kWriteFailed, output);
  }
  return QString();
}

QString WriteFileAtomically(const fs::path& output, const std::string& text) {
  return WriteFileAtomically(output, std::span<const std::string>(&text, 1));
}

QString TableNotMadeMessage() { return QString::fromUtf8(kTableNotMade); }

}  // namespace qb
