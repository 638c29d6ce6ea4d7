#pragma once

#include <QString>
#include <filesystem>
#include <span>
#include <string>

namespace qb {

class DataSetDocument;

// Where a file the program writes may go (the commands' --output, the 書き出し of every table
// window): never inside the folder of a data set it was made from, nor below it, since the game's
// folders are only ever read; the data set's own files are inside it too. Empty when `output` may
// be written, else the message naming it. (差分 asks it of both sets.)
QString OutputRefusal(const std::filesystem::path& output, const DataSetDocument& document);

// The message of a table that could not be made (its text could not be decoded or held): nothing
// is written.
QString TableNotMadeMessage();

// Writes `text` (its pieces one after another) to `output` through a temporary file beside it,
// renamed into place once complete: a failed write never leaves half a file, and a file that was
// there stays untouched. Empty when written, else the Japanese message naming `output` (also when
// it is a folder).
QString WriteFileAtomically(const std::filesystem::path& output, std::span<const std::string> text);
QString WriteFileAtomically(const std::filesystem::path& output, const std::string& text);

}  // namespace qb
