#include "app/cli/data_check_command.h"

#include <QString>
#include <filesystem>

#include "app/document/document_findings.h"
#include "core/data/data_set_files.h"
#include "core/data/utf8_path.h"
#include "core/sheet/data_set_document.h"
#include "platform/codec.h"

namespace qb {

std::string FindingLines(const std::vector<Finding>& findings, const TypedDataFiles& files) {
  const std::string unitFile = ShownPath(files.unitFile).toStdString();
  const std::string weaponFile = ShownPath(files.weaponFile).toStdString();
  std::string text;
  for (const Finding& finding : findings) {
    text.append(finding.file == FindingFile::kUnit ? unitFile : weaponFile)
        .append(":")
        .append(std::to_string(finding.line))
        .append(": ")
        .append(LevelName(finding.level))
        .append(": ");
    if (!finding.name.empty()) text.append(finding.name).append(": ");
    text.append(finding.text).append("\n");
  }
  text.append(CountsText(CountFindings(findings))).append("\n");
  return text;
}

int RunCheck(const CommandLine& commandLine) {
  bool errors = false;
  const int status = RunOutputCommand(commandLine, [&](const DataSetDocument& document) {
    const std::vector<Finding> findings = CheckDocument(document);
    errors = CountFindings(findings).errors > 0;
    std::optional<std::string> text =
        commandLine.tableGiven
            ? FormatFindings(commandLine.format, findings, document.Sources())
            : FindingLines(findings, TypedFilesOf(commandLine, UnitFileOf(commandLine.file)));
    if (!text) return std::optional<TableText>();
    return std::optional<TableText>(TableText{std::move(*text)});
  });
  return status == 0 && errors ? kCheckErrorStatus : status;
}

}  // namespace qb
