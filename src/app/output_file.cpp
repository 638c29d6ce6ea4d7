/*
 * Writes pieces of text to a file through QSaveFile, so that the target changes only when commit
 * succeeds, and returns an empty string or the message to show. The single-string overload passes
 * its string as a span of one piece.
 */
#include "app/output_file.h"

#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

#include "platform/codec.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCannotCreate =
    "出力先「%1」に書き込めません。フォルダがあり、書き込みが許されているかを確かめてください。";
constexpr const char* kWriteFailed = "出力先「%1」への書き込みに失敗しました。何も書き出していません。";
constexpr const char* kOutputIsAFolder = "出力先「%1」はフォルダです";

QString Message(const char* text, const fs::path& path) {
  return QString::fromUtf8(text).arg(ShownPath(path));
}

}  // namespace

QString WriteFileAtomically(const fs::path& output, std::span<const std::string> text) {
  const QString name = FromPath(output);
  if (QFileInfo(name).isDir()) return Message(kOutputIsAFolder, output);
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) return Message(kCannotCreate, output);
  const auto written = [&file](const std::string& piece) {
    const qint64 length = static_cast<qint64>(piece.size());
    return file.write(piece.data(), length) == length;
  };
  // A short write counts as a failure and all_of stops at the first one, so commit is not reached
  // and the temporary file is dropped.
  if (!std::all_of(text.begin(), text.end(), written) || !file.commit()) {
    file.cancelWriting();
    return Message(kWriteFailed, output);
  }
  return QString();
}

QString WriteFileAtomically(const fs::path& output, const std::string& text) {
  return WriteFileAtomically(output, std::span<const std::string>(&text, 1));
}

}  // namespace qb
