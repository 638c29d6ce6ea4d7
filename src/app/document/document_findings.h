#pragma once

#include <vector>

#include "core/check/data_check.h"

namespace qb {

class DataSetDocument;

// The data check of an opened document, its texts in UTF-8 as the window shows them, the unit
// pictures looked for in the folder found beside its files.
std::vector<Finding> CheckDocument(const DataSetDocument& document);

}  // namespace qb
