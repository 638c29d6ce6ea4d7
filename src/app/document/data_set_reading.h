#pragma once

#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/file_open_dialog.h"

namespace qb {

class DataSetDocument;

// The file types the file-open dialogs offer for a unit file.
std::vector<FileFilter> DataFileFilters();

// A data set read for a command of the player's or of the command line: the unit file
// `unitFile` and the "warm.dat" beside it in a new document, or null with `message` set to what
// File > Open says of the failure.
std::shared_ptr<const DataSetDocument> ReadDataSet(const std::filesystem::path& unitFile,
                                                   QString& message);

}  // namespace qb
