#include "app/table_export.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/load_failure_message.h"
#include "data/data_set_files.h"
#include "data/game_path.h"
#include "data/game_text.h"
#include "data/text_index.h"
#include "data/utf8_path.h"
#include "platform/codec.h"
#include "platform/console.h"
#include "sheet/data_set.h"
#include "sheet/unit_table_format.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSameAsInput =
    "出力先「%1」は読み込むファイルそのものです。別の出力先を指定してください。";
constexpr const char* kCannotCreate =
    "出力先「%1」に書き込めません。フォルダがあり、書き込みが許されているかを確かめてください。";
constexpr const char* kWriteFailed = "出力先「%1」への書き込みに失敗しました。何も書き出していません。";
constexpr const char* kStdoutFailed = "標準出力への書き込みに失敗しました。";
constexpr const char* kOutputIsAFolder = "出力先「%1」はフォルダです";

void PrintError(const QString& message) {
  Print(ConsoleStream::kError, QStringLiteral("quillbrook: ") + message + u'\n');
}

QString Message(const char* text, const QString& path) {
  return QString::fromUtf8(text).arg(path);
}

// Whether two paths name one file: the same file on disk (through links, or letter case on a
// file system that ignores it), or the same path once resolved, whether the file exists or not.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  std::error_code errorA, errorB;
  const fs::path canonicalA = fs::weakly_canonical(a, errorA);
  const fs::path canonicalB = fs::weakly_canonical(b, errorB);
  if (errorA || errorB) return a.lexically_normal() == b.lexically_normal();
  return canonicalA == canonicalB;
}

// Code page 932 to UTF-8 as the window shows the text. Plain ASCII stays as it is; other texts
// (names, list entries, weapon labels) recur from unit to unit and are converted once. Each
// converted text is kept beside its bytes in one buffer; a view of it stays valid until the
// buffer grows, that is until the next call.
class Cp932ToUtf8 {
 public:
  std::string_view operator()(std::string_view bytes) {
    if (IsPlainAscii(bytes)) return bytes;
    const std::uint64_t hash = HashText(bytes);
    std::int32_t found = index_.Find(hash, [&](std::int32_t entry) {
      const Converted& text = texts_[entry];
      return Text(text.bytesAt, text.utf8At - text.bytesAt) == bytes;
    });
    if (found < 0) {
      const QByteArray utf8 = FromCp932(bytes).toUtf8();
      found = static_cast<std::int32_t>(texts_.size());
      texts_.push_back({kept_.size(), kept_.size() + bytes.size(), static_cast<std::size_t>(utf8.size())});
      kept_.append(bytes).append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
      index_.Add(hash, found);
    }
    const Converted& text = texts_[found];
    return Text(text.utf8At, text.utf8Length);
  }

 private:
  struct Converted {
    std::size_t bytesAt;  // the code page 932 bytes in kept_, followed by their UTF-8
    std::size_t utf8At;
    std::size_t utf8Length;
  };
  std::string_view Text(std::size_t at, std::size_t length) const {
    return std::string_view(kept_).substr(at, length);
  }

  std::string kept_;
  std::vector<Converted> texts_;
  TextIndex index_;
};

int WriteToStandardOutput(const TableText& text) {
  for (const std::string& piece : text) {
    if (!WriteStandardOutput(piece)) {
      PrintError(QString::fromUtf8(kStdoutFailed));
      return 1;
    }
  }
  return 0;
}

// `name` beside the file `typed` names, written the same way: "samples/demo/weapon.dat" and
// "warm.dat" give "samples/demo/warm.dat".
QString Beside(const QString& typed, const QString& name) {
  return typed.left(typed.lastIndexOf(QDir::separator()) + 1) + name;
}

// `name` inside the folder `typed` names.
QString Inside(const QString& typed, const QString& name) {
  return typed.endsWith(QDir::separator()) ? typed + name : typed + QDir::separator() + name;
}

bool ConcernsWeaponFile(LoadOutcome outcome) {
  return outcome == LoadOutcome::kWeaponOpenFailed || outcome == LoadOutcome::kWeaponTooLarge ||
         outcome == LoadOutcome::kWeaponReadFailed;
}

}  // namespace

TableText ExportText(TableFormat format, const DataSet& dataSet, const TableSources& sources) {
  return FormatUnitTableInPieces(format, dataSet, sources, ExportDecoder());
}

TextDecoder ExportDecoder() { return Cp932ToUtf8(); }

QString WriteFileAtomically(const QString& output, std::span<const std::string> text) {
  if (QFileInfo(output).isDir()) return Message(kOutputIsAFolder, output);
  QSaveFile file(output);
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

QString WriteFileAtomically(const QString& output, const std::string& text) {
  return WriteFileAtomically(output, std::span<const std::string>(&text, 1));
}

int RunExport(const CommandLine& commandLine) {
  const fs::path given = ToPath(commandLine.file);
  const fs::path unitFile = UnitFileOf(given);
  const fs::path folder = unitFile.parent_path();
  // The weapon file as the load finds it: "warm.dat", or the same name in another letter case.
  const fs::path weaponFile = FindGameFile(folder, kWeaponFileName);
  // The two files as their folder lists them, also where letter case does not count.
  const std::string unitName = NameOnDisk(unitFile);
  const std::string weaponName = NameOnDisk(weaponFile);
  if (!commandLine.output.isEmpty()) {
    const fs::path output = ToPath(commandLine.output);
    // A "WARM.DAT" written beside a "warm.dat" (or the other way round) would be the weapon file
    // the next load reads, on a file system that tells letter case apart.
    const bool weaponFileName =
        SameFile(output.parent_path(), folder) &&
        SameNameIgnoringAsciiCase(Utf8FromPath(output.filename()), kWeaponFileName);
    if (SameFile(output, unitFile) || SameFile(output, weaponFile) || weaponFileName) {
      PrintError(Message(kSameAsInput, commandLine.output));
      return kUsageErrorStatus;
    }
  }

  DataSet dataSet;
  dataSet.AllocateImages();
  const LoadReport report = dataSet.Load(unitFile, folder);
  if (report.outcome != LoadOutcome::kOk) {
    // As command-line tools do, the message names the file it concerns, as the user typed it.
    const QString shownUnit = unitFile == given
                                  ? commandLine.typedFile
                                  : Inside(commandLine.typedFile, QString::fromStdString(unitName));
    const QString shown = ConcernsWeaponFile(report.outcome)
                              ? Beside(shownUnit, QString::fromStdString(weaponName))
                              : shownUnit;
    PrintError(shown + QStringLiteral(": ") +
               LoadFailureMessage(report.outcome, QString::fromStdString(unitName)));
    return 1;
  }
  dataSet.BuildCatalog();

  const TableText text = ExportText(commandLine.format, dataSet, {unitName, weaponName});

  if (commandLine.output.isEmpty()) return WriteToStandardOutput(text);
  const QString failure = WriteFileAtomically(commandLine.output, text);
  if (failure.isEmpty()) return 0;
  PrintError(failure);
  return 1;
}

}  // namespace qb
