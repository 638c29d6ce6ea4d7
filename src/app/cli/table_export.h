#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/cli/command_line.h"
#include "app/document/export_decoder.h"
#include "core/export/unit_table_format.h"
#include "core/sheet/data_set.h"
#include "core/sheet/data_set_document.h"

namespace qb {

// `quillbrook --export=FORMAT [--output=OUT] FILE`: the whole unit table of FILE (for a folder,
// the "weapon.dat" inside it) and the "warm.dat" beside it, written to OUT or to standard output.
// Needs no display and touches no setting. Gives the program's exit status: 0 when written; 1
// when a data file cannot be read (on standard error the file as the user typed it, then the
// message File > Open shows); 2 when OUT lies inside the data set's folder (refused once the
// data set has been read, before anything is written); 1 when OUT cannot be written (nothing is
// left behind); 1 when the table cannot be made (TableNotMadeMessage(); nothing is written).
int RunExport(const CommandLine& commandLine);
// RunExport with the texts converted by `decode` instead of ExportDecoder().
int RunExport(const CommandLine& commandLine, const TextDecoder& decode);

// What a command that writes a text from one data set does around it, as --export and --check
// do (--diff, which reads two, uses the pieces below): FILE read (status 1 and the message when
// it cannot be), OUT refused inside its folder (status 2), then `text` made and written to OUT or
// to standard output (status 1 when it cannot be written, or made: `text` gives nothing). 0 once
// written.
int RunOutputCommand(const CommandLine& commandLine,
                     const std::function<std::optional<TableText>(const DataSetDocument&)>& text);

// The data set's two files as the user typed them: for a folder, the unit file inside it; for
// "warm.dat", the one beside the unit file, as their folder lists them.
struct TypedDataFiles {
  std::filesystem::path unitFile;
  std::filesystem::path weaponFile;
};
TypedDataFiles TypedFilesOf(const CommandLine& commandLine, const std::filesystem::path& unitFile);
// The same for the data set `file` (as made absolute) typed as `typedFile`.
TypedDataFiles TypedFilesOf(const std::filesystem::path& file,
                            const std::filesystem::path& typedFile,
                            const std::filesystem::path& unitFile);

// The data set FILE names (for a folder, the "weapon.dat" inside it) as the command line reads
// it; null once the failure is printed on standard error, naming the file as typed.
std::shared_ptr<const DataSetDocument> ReadCommandLineDataSet(
    const std::filesystem::path& file, const std::filesystem::path& typedFile);
// True, with the refusal printed, when --output `output` lies inside `document`'s folder.
bool CommandLineOutputRefused(const std::filesystem::path& output, const DataSetDocument& document);
// Writes `text` to `output` (atomically), or to standard output when it is empty: 0 when
// written, else 1 with the failure printed (also when there is no text: it could not be made).
int WriteCommandLineOutput(const std::filesystem::path& output,
                           const std::optional<TableText>& text);

// What RunExport writes for an opened data set whose catalog is built, in pieces: every unit's
// presentation, the texts converted from code page 932 to UTF-8 by `decode`. Nothing when the
// table could not be made whole.
std::optional<TableText> ExportText(TableFormat format, const DataSet& dataSet,
                                    const TableSources& sources,
                                    const TextDecoder& decode = ExportDecoder());

}  // namespace qb
