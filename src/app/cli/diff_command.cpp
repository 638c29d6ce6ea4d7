/*
 * Compares two data sets from the command line and writes the differences. RunDiff reads the
 * earlier set, then the later one, checks the output path against both, and only then compares and
 * writes. Each failure has its message printed by the helper that met it, so RunDiff only passes
 * on the status.
 */
#include "app/cli/diff_command.h"

#include <memory>
#include <string>

#include "app/cli/table_export.h"
#include "core/data/utf8_path.h"
#include "core/export/data_set_diff.h"

namespace qb {
namespace {

// A file directly under the root has no folder name and is shown by its own name alone:
// "/weapon.dat" gives "weapon.dat".
std::string InItsFolder(const std::filesystem::path& file) {
  const std::string folder = Utf8FromPath(file.parent_path().filename());
  const std::string name = Utf8FromPath(file.filename());
  return folder.empty() ? name : folder + "/" + name;
}

TableSources SourcesOf(const DataSetDocument& document) {
  return {InItsFolder(document.UnitFileOnDisk()), InItsFolder(document.WeaponFileOnDisk())};
}

}  // namespace

DiffSources DiffSourcesOf(const DataSetDocument& before, const DataSetDocument& after) {
  return {SourcesOf(before), SourcesOf(after)};
}

int RunDiff(const CommandLine& commandLine) {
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
  // tableGiven must be asked first: the format is kCsv by default, so a plain --diff would
  // otherwise look like a request for CSV.
  const DiffFormat format = !commandLine.tableGiven                    ? DiffFormat::kMarkdown
                            : commandLine.format == TableFormat::kJson ? DiffFormat::kJson
                                                                       : DiffFormat::kCsv;
  const DataSetDiff diff = DiffDataSets(before->Data(), after->Data());
  const TableText text = {
      FormatDiff(format, diff, DiffSourcesOf(*before, *after), true, ExportDecoder())};
  return WriteCommandLineOutput(commandLine.output, text);
}

}  // namespace qb
