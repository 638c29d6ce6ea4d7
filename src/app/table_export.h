#pragma once

#include <QString>
#include <string>

#include "app/command_line.h"
#include "data/file_image.h"
#include "sheet/unit_table_format.h"

namespace qb {

// `quillbrook --export=FORMAT [--output=OUT] FILE`: the whole unit table of FILE and the
// "warm.dat" beside it, written to OUT or to standard output. Needs no display and touches no
// setting. Gives the program's exit status: 0 when written; 1 when a data file cannot be read
// (the message File > Open shows, on standard error) or OUT cannot be written (nothing is left
// behind); 2 when OUT is one of the files the export reads (refused before anything is read).
int RunExport(const CommandLine& commandLine);

// What RunExport writes for two images read whole: the catalog, every unit's presentation and
// the texts converted from code page 932 to UTF-8.
std::string ExportText(TableFormat format, ImageView unitImage, ImageView weaponImage,
                       const TableSources& sources);

// The export's conversion of the game's texts to UTF-8, as the window shows them.
TextDecoder ExportDecoder();

// Writes `text` to `output` through a temporary file beside it, renamed into place once
// complete: a failed write never leaves half a file, and a file that was there stays untouched.
// Empty when written, else the Japanese message naming `output`.
QString WriteFileAtomically(const QString& output, const std::string& text);

}  // namespace qb
