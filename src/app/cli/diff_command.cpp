#include "app/cli/diff_command.h"

#include <memory>
#include <string>

#include "app/cli/table_export.h"
#include "app/document/diff_sources.h"
#include "app/document/export_decoder.h"
#include "core/data/data_set_files.h"
#include "core/export/data_set_diff.h"
#include "platform/console.h"

namespace qb {

namespace {

constexpr const char* kDiffNotMade = "差分を作れませんでした（メモリが足りません）。";

void PrintLine(const char* utf8) {
  Print(ConsoleStream::kError, QStringLiteral("quillbrook: ") + QString::fromUtf8(utf8) + u'\n');
}

int Diff(const CommandLine& commandLine) {
  const std::shared_ptr<const DataSetDocument> before =
      ReadCommandLineDataSet(commandLine.before, commandLine.typedBefore);
  if (!before) return 1;
  const std::shared_ptr<const DataSetDocument> after =
      ReadCommandLineDataSet(commandLine.file, commandLine.typedFile);
  if (!after) return 1;
  if (CommandLineOutputRefused(commandLine.output, *before) ||
      CommandLineOutputRefused(commandLine.output, *after)) {
    return kUsageErrorStatus;
  }
  // One file given twice holds no difference: said, and the (empty) differences written still.
  if (SameFileOnDisk(before->UnitFileOnDisk(), after->UnitFileOnDisk())) {
    PrintLine("変更前と変更後は同じファイルです。");
  }
  const DiffFormat format = !commandLine.tableGiven                    ? DiffFormat::kMarkdown
                            : commandLine.format == TableFormat::kJson ? DiffFormat::kJson
                                                                       : DiffFormat::kCsv;
  const std::optional<DataSetDiff> diff = TryDiffDataSets(before->Data(), after->Data());
  if (!diff) {
    PrintLine(kDiffNotMade);
    return 1;
  }
  std::optional<std::string> text = FormatDiff(format, *diff, DiffSourcesOf(*before, *after),
                                               commandLine.withWeaponValues, ExportDecoder());
  std::optional<TableText> pieces;
  if (text) pieces = TableText{std::move(*text)};
  return WriteCommandLineOutput(commandLine.output, pieces);
}

}  // namespace

int RunDiff(const CommandLine& commandLine) {
  // Whatever the files hold, a failure ends with a message and status 1 (an allocation the
  // differences' own steps do not catch: reading the sets, the message itself).
  try {
    return Diff(commandLine);
  } catch (...) {
    PrintLine(kDiffNotMade);
    return 1;
  }
}

}  // namespace qb
