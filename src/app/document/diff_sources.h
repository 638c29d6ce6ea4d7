#pragma once

#include <filesystem>
#include <string>

#include "core/export/data_set_diff_format.h"

namespace qb {

class DataSetDocument;

// A file as its folder lists it, after its folder's name ("demo/weapon.dat"), in UTF-8: how the
// windows' titles and the written differences name a data set's files.
std::string NameInItsFolder(const std::filesystem::path& file);

// The names the written differences give the two sets' files: each file as its folder lists it,
// after its folder's name ("demo/weapon.dat"), so that two sets of the same file names differ.
DiffSources DiffSourcesOf(const DataSetDocument& before, const DataSetDocument& after);

}  // namespace qb
