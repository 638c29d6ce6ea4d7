#include "app/table_export.h"

#include <QByteArray>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "app/load_failure_message.h"
#include "data/data_set_files.h"
#include "data/file_image.h"
#include "data/game_path.h"
#include "data/unit_catalog.h"
#include "platform/codec.h"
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

void PrintError(const QString& message) {
  const QByteArray bytes = (QStringLiteral("quillbrook: ") + message + u'\n').toUtf8();
  std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
  std::fflush(stderr);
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

std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// Code page 932 to UTF-8 as the window shows the text. Plain ASCII stays as it is; other texts
// (names, list entries, weapon labels) recur from unit to unit and are converted once.
class Cp932ToUtf8 {
 public:
  void operator()(std::string_view bytes, std::string& out) {
    bool ascii = true;
    for (const char c : bytes) {
      if (static_cast<unsigned char>(c) >= 0x80) {
        ascii = false;
        break;
      }
    }
    if (ascii) {
      out.append(bytes);
      return;
    }
    auto found = converted_.find(std::string(bytes));
    if (found == converted_.end()) {
      const QByteArray utf8 = FromCp932(bytes).toUtf8();
      found = converted_.emplace(std::string(bytes), std::string(utf8.constData(), utf8.size())).first;
    }
    out.append(found->second);
  }

 private:
  std::unordered_map<std::string, std::string> converted_;
};

int WriteToStandardOutput(const std::string& text) {
#ifdef _WIN32
  // The CSV's CR LF must reach the file as written, not as CR CR LF.
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) != 0 || !written || std::ferror(stdout)) {
    PrintError(QString::fromUtf8(kStdoutFailed));
    return 1;
  }
  return 0;
}

}  // namespace

std::string ExportText(TableFormat format, ImageView unitImage, ImageView weaponImage,
                       const TableSources& sources) {
  const UnitCatalog catalog = BuildCatalog(unitImage, weaponImage);
  Cp932ToUtf8 decoder;
  return FormatUnitTable(format, catalog, unitImage, weaponImage, sources, std::ref(decoder));
}

TextDecoder ExportDecoder() { return Cp932ToUtf8(); }

QString WriteFileAtomically(const QString& output, const std::string& text) {
  QSaveFile file(output);
  if (!file.open(QIODevice::WriteOnly)) return Message(kCannotCreate, output);
  const qint64 length = static_cast<qint64>(text.size());
  if (file.write(text.data(), length) != length || !file.commit()) {
    file.cancelWriting();
    return Message(kWriteFailed, output);
  }
  return QString();
}

int RunExport(const CommandLine& commandLine) {
  const fs::path unitFile = ToPath(commandLine.file);
  const fs::path folder = unitFile.parent_path();
  // The weapon file as the load finds it: "warm.dat", or the same name in another letter case.
  const fs::path weaponFile = FindGameFile(folder, kWeaponFileName);
  if (!commandLine.output.isEmpty()) {
    const fs::path output = ToPath(commandLine.output);
    // A "WARM.DAT" written beside a "warm.dat" (or the other way round) would be the weapon file
    // the next load reads, on a file system that tells letter case apart.
    const bool weaponFileName = SameFile(output.parent_path(), folder) &&
                                SameNameIgnoringAsciiCase(Utf8(output.filename()), kWeaponFileName);
    if (SameFile(output, unitFile) || SameFile(output, weaponFile) || weaponFileName) {
      PrintError(Message(kSameAsInput, commandLine.output));
      return kUsageErrorStatus;
    }
  }

  FileImage unitImage(kUnitImageCapacity);
  FileImage weaponImage(kWeaponImageCapacity);
  const LoadReport report = ReadDataFiles(unitFile, folder, unitImage, weaponImage);
  if (report.outcome != LoadOutcome::kOk) {
    PrintError(LoadFailureMessage(report.outcome, QFileInfo(commandLine.file).fileName()));
    return 1;
  }

  const std::string text =
      ExportText(commandLine.format, unitImage.View(), weaponImage.View(),
                 {Utf8(unitFile.filename()), Utf8(weaponFile.filename())});

  if (commandLine.output.isEmpty()) return WriteToStandardOutput(text);
  const QString failure = WriteFileAtomically(commandLine.output, text);
  if (failure.isEmpty()) return 0;
  PrintError(failure);
  return 1;
}

}  // namespace qb
