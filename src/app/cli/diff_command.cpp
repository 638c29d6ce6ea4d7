#include "app/cli/diff_command.h"

#include <memory>
#include <string>

#include "app/cli/table_export.h"
#include "app/document/diff_sources.h"
#include "app/document/export_decoder.h"
#include "core/export/data_set_diff.h"

namespace qb {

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
  const DiffFormat format = !commandLine.tableGiven                    ? DiffFormat::kMarkdown
                            : commandLine.format == TableFormat::kJson ? DiffFormat::kJson
                                                                       : DiffFormat::kCsv;
  const DataSetDiff diff = DiffDataSets(before->Data(), after->Data());
  const TableText text = {
      FormatDiff(format, diff, DiffSourcesOf(*before, *after), true, ExportDecoder())};
  return WriteCommandLineOutput(commandLine.output, text);
}

}  // namespace qb
