#pragma once

#include "app/cli/command_line.h"

namespace qb {

// `quillbrook --diff=BEFORE [--export=csv|json] [--output=OUT] FILE`: what changed from the data
// set BEFORE to the data set FILE (each a unit file or its folder, with the "warm.dat" beside
// it), as change notes in Markdown, or with --export as the rows in CSV or JSON (the units'
// values from "warm.dat" included), written to OUT or to standard output. Needs no display and
// touches no setting. The exit status is the export's: 0 when both sets were read and the output
// written, whatever the differences; 1 when a data file cannot be read (named as typed) or OUT
// cannot be written; 2 when OUT lies inside the folder of either data set.
int RunDiff(const CommandLine& commandLine);

}  // namespace qb
