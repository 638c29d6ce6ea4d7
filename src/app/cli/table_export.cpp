/*
 * Turns one data set into text and puts that text in a file or on standard output.
 * RunOutputCommand fixes the order: the data set is read, the output path is checked against the
 * document just read, and only then is the text made and written. Each step prints its own
 * failure, so a caller only has to pass on the status. The steps are also functions of their own,
 * for a command that has to read and check two data sets before it writes.
 */
#include "app/cli/table_export.h"

#include <QByteArray>
#include <QString>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/document/load_failure_message.h"
#include "app/document/output_file.h"
#include "core/data/data_set_files.h"
#include "core/data/game_text.h"
#include "core/data/text_index.h"
#include "core/export/unit_table_format.h"
#include "core/sheet/data_set.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"
#include "platform/console.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

constexpr const char* kStdoutFailed = "標準出力への書き込みに失敗しました。";

void PrintError(const QString& message) {
  Print(ConsoleStream::kError, QStringLiteral("quillbrook: ") + message + u'\n');
}

// Pieces already written stay written when a later one fails, unlike output to a file. An empty
// list of pieces gives 0.
int WriteToStandardOutput(const TableText& text) {
  for (const std::string& piece : text) {
    if (!WriteStandardOutput(piece)) {
      PrintError(QString::fromUtf8(kStdoutFailed));
      return 1;
    }
  }
  return 0;
}

// Any outcome not listed here is put down to the unit file, so a new outcome about the weapon file
// must be added or the message names the wrong path.
bool ConcernsWeaponFile(LoadOutcome outcome) {
  return outcome == LoadOutcome::kWeaponOpenFailed || outcome == LoadOutcome::kWeaponTooLarge ||
         outcome == LoadOutcome::kWeaponReadFailed;
}

}  // namespace

TypedDataFiles TypedFilesOf(const fs::path& file, const fs::path& typedFile,
                            const fs::path& unitFile) {
  const DataSetFilesOnDisk files = FilesOnDisk(unitFile);
  TypedDataFiles typed;
  // Equal paths mean the user named the unit file itself, and the spelling is kept. Otherwise the
  // typed path is a folder: "samples/demo" gives "samples/demo/weapon.dat".
  typed.unitFile = unitFile == file ? typedFile : typedFile / files.unitFile.filename();
  typed.weaponFile = typed.unitFile;
  // Only the last component changes, so the folder stays as typed; a bare "weapon.dat" gives a
  // bare "warm.dat".
  typed.weaponFile.replace_filename(files.weaponFile.filename());
  return typed;
}

TypedDataFiles TypedFilesOf(const CommandLine& commandLine, const fs::path& unitFile) {
  return TypedFilesOf(commandLine.file, commandLine.typedFile, unitFile);
}

namespace {

// As command-line tools do, the message names the file it concerns as the user typed it: for a
// folder, the unit file inside it; for "warm.dat", the one looked for beside the unit file
// ("samples/demo/weapon.dat" gives "samples/demo/warm.dat"), both as their folder lists them.
QString LoadFailureLine(const fs::path& file, const fs::path& typedFile, const fs::path& unitFile,
                        LoadOutcome outcome) {
  const TypedDataFiles typed = TypedFilesOf(file, typedFile, unitFile);
  const fs::path& shown = ConcernsWeaponFile(outcome) ? typed.weaponFile : typed.unitFile;
  return ShownPath(shown) + QStringLiteral(": ") +
         LoadFailureMessage(outcome, FromPath(FilesOnDisk(unitFile).unitFile.filename()));
}

}  // namespace

std::optional<TableText> ExportText(TableFormat format, const DataSet& dataSet,
                                    const TableSources& sources, const TextDecoder& decode) {
  return FormatUnitTableInPieces(format, dataSet, sources, decode);
}

std::shared_ptr<const DataSetDocument> ReadCommandLineDataSet(const fs::path& file,
                                                              const fs::path& typedFile) {
  const fs::path unitFile = UnitFileOf(file);
  LoadOutcome outcome = LoadOutcome::kOk;
  std::shared_ptr<const DataSetDocument> document = DataSetDocument::Read(unitFile, outcome);
  // The typed path serves the message only; the reading goes through the resolved unit file.
  if (!document) PrintError(LoadFailureLine(file, typedFile, unitFile, outcome));
  return document;
}

bool CommandLineOutputRefused(const fs::path& output, const DataSetDocument& document) {
  // An empty path means standard output, which lies in no folder.
  if (output.empty()) return false;
  const QString refusal = OutputRefusal(output, document);
  if (refusal.isEmpty()) return false;
  PrintError(refusal);
  return true;
}

int WriteCommandLineOutput(const fs::path& output, const std::optional<TableText>& text) {
  // Tested before the output is opened, so a file already there is left alone when no text could
  // be made.
  if (!text) {
    PrintError(TableNotMadeMessage());
    return 1;
  }
  if (output.empty()) return WriteToStandardOutput(*text);
  const QString failure = WriteFileAtomically(output, *text);
  if (failure.isEmpty()) return 0;
  PrintError(failure);
  return 1;
}

int RunOutputCommand(const CommandLine& commandLine,
                     const std::function<std::optional<TableText>(const DataSetDocument&)>& text) {
  const std::shared_ptr<const DataSetDocument> document =
      ReadCommandLineDataSet(commandLine.file, commandLine.typedFile);
  if (!document) return 1;
  // Refusing first also spares the making of a text that could not be written.
  if (CommandLineOutputRefused(commandLine.output, *document)) return kUsageErrorStatus;
  return WriteCommandLineOutput(commandLine.output, text(*document));
}

int RunExport(const CommandLine& commandLine) { return RunExport(commandLine, ExportDecoder()); }

int RunExport(const CommandLine& commandLine, const TextDecoder& decode) {
  // Capturing by reference is sound because RunOutputCommand calls the function before it returns
  // and does not keep it.
  return RunOutputCommand(commandLine, [&](const DataSetDocument& document) {
    return ExportText(commandLine.format, document.Data(), document.Sources(), decode);
  });
}

}  // namespace qb
