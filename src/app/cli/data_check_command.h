#pragma once

#include <QString>
#include <string>
#include <vector>

#include "app/cli/command_line.h"
#include "app/cli/table_export.h"
#include "core/check/data_check.h"

namespace qb {

// `quillbrook --check [--export=FORMAT] [--output=OUT] FILE`: the findings of FILE's data set as
// lines, or as the table in CSV or JSON, to OUT or to standard output. Needs no display and
// touches no setting. Exit status 0 when no エラー was found, 3 when one was; 1 and 2 as the
// export has them.
int RunCheck(const CommandLine& commandLine);

}  // namespace qb
