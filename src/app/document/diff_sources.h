#pragma once

#include "core/export/data_set_diff_format.h"

namespace qb {

class DataSetDocument;

// The names the written differences give the two sets' files: each file as its folder lists it,
// after its folder's name ("demo/weapon.dat"), so that two sets of the same file names differ.
DiffSources DiffSourcesOf(const DataSetDocument& before, const DataSetDocument& after);

}  // namespace qb
