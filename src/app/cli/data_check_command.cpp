/*
 * Runs --check: the findings of a data set become text, and errors among them become the exit
 * status. RunCheck hands RunOutputCommand a callback that makes the text from the document, as a
 * table when --export was given and as lines otherwise.
 */
#include "app/cli/data_check_command.h"

#include <QString>
#include <filesystem>

#include "app/document/document_findings.h"
#include "core/data/data_set_files.h"
#include "core/data/utf8_path.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"

namespace qb {
namespace {

// The findings one a line, the files named as the command line typed them.
std::string ShownFindingLines(const std::vector<Finding>& findings,
                              const CommandLine& commandLine) {
  const TypedDataFiles files = TypedFilesOf(commandLine, UnitFileOf(commandLine.file));
  return FindingLines(findings, ShownPath(files.unitFile).toStdString(),
                      ShownPath(files.weaponFile).toStdString());
}

}  // namespace

int RunCheck(const CommandLine& commandLine) {
  bool errors = false;
  const int status = RunOutputCommand(commandLine, [&](const DataSetDocument& document) {
    const std::vector<Finding> findings = CheckDocument(document);
    // Set inside the callback and read after RunOutputCommand returns, since the callback's result
    // carries only the text.
    errors = CountFindings(findings).errors > 0;
    std::optional<std::string> text =
        commandLine.tableGiven ? FormatFindings(commandLine.format, findings, document.Sources())
                               : ShownFindingLines(findings, commandLine);
    if (!text) return std::optional<TableText>();
    return std::optional<TableText>(TableText{std::move(*text)});
  });
  // A failure status from the run is kept; only a 0 turns into 3 when errors were found.
  return status == 0 && errors ? kCheckErrorStatus : status;
}

}  // namespace qb
