#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <string>

#include "app/cli/command_line.h"
#include "core/sheet/data_set.h"
#include "core/sheet/data_set_document.h"
#include "core/export/unit_table_format.h"

namespace qb {

// `quillbrook --export=FORMAT [--output=OUT] FILE`: the whole unit table of FILE (for a folder,
// the "weapon.dat" inside it) and the "warm.dat" beside it, written to OUT or to standard output.
// Needs no display and touches no setting. Gives the program's exit status: 0 when written; 1
// when a data file cannot be read (on standard error the file as the user typed it, then the
// message File > Open shows); 2 when OUT lies inside the data set's folder (refused once the
// data set has been read, before anything is written); 1 when OUT cannot be written (nothing is
// left behind).
int RunExport(const CommandLine& commandLine);

// The data set FILE names (for a folder, the "weapon.dat" inside it) as the command line reads
// it; null once the failure is printed on standard error, naming the file as typed.
std::shared_ptr<const DataSetDocument> ReadCommandLineDataSet(const std::filesystem::path& file,
                                                              const std::filesystem::path& typedFile);
// True, with the refusal printed, when --output `output` lies inside `document`'s folder.
bool CommandLineOutputRefused(const std::filesystem::path& output, const DataSetDocument& document);
// Writes `text` to `output` (atomically), or to standard output when it is empty: 0 when
// written, else 1 with the failure printed.
int WriteCommandLineOutput(const std::filesystem::path& output, const TableText& text);

// What RunExport writes for an opened data set whose catalog is built, in pieces: every unit's
// presentation, the texts converted from code page 932 to UTF-8.
TableText ExportText(TableFormat format, const DataSet& dataSet, const TableSources& sources);

// The export's conversion of the game's texts to UTF-8, as the window shows them.
TextDecoder ExportDecoder();

}  // namespace qb
