#pragma once

#include <QString>

#include "core/data/data_set_files.h"

namespace qb {

// What the player is told when opening a data set fails: the window shows it in an error box,
// the export prints it. Empty for kOk.
QString LoadFailureMessage(LoadOutcome outcome, const QString& unitFileName);

}  // namespace qb
