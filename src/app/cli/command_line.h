#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>

#include "core/export/unit_table_format.h"

namespace qb {

// What the program was asked to do on its command line.
enum class CommandAction {
  kRunWindow,    // the viewer's window, with FILE opened when one was given
  kShowHelp,     // print the usage and end (status 0)
  kShowVersion,  // print "Quillbrook <version>" and end (status 0)
  kExport,       // write the whole unit table of FILE, with no window
  kCheck,        // check the data set of FILE and write the findings, with no window
  kDiff,         // write what changed from the data set BEFORE to FILE, with no window
  kUsageError,   // print one line on standard error and end (status 2)
};

struct CommandLine {
  CommandAction action = CommandAction::kRunWindow;
  std::filesystem::path file;       // FILE made absolute; empty when none was given
  std::filesystem::path typedFile;  // FILE as it was typed: how messages name it
  TableFormat format = TableFormat::kCsv;
  bool tableGiven = false;       // --export given (with --check or --diff: the rows as a table)
  std::filesystem::path before;  // --diff's BEFORE made absolute
  std::filesystem::path typedBefore;  // BEFORE as it was typed
  std::filesystem::path output;       // --output made absolute; empty for standard output
  bool withWeaponValues = true;       // --diff without --no-weapon-values
  QString text;  // what to print: the usage, the version line or the error line
};

inline constexpr int kUsageErrorStatus = 2;
// --check found at least one エラー.
inline constexpr int kCheckErrorStatus = 3;
// The window was asked for where there is no display to show it on.
inline constexpr int kNoDisplayStatus = 4;

// Reads the program's arguments (the first one is the program itself). A relative FILE or OUT is
// taken from `currentFolder`, so that the folder that File > Open remembers names a real one.
CommandLine ParseCommandLine(const QStringList& arguments, const QString& currentFolder);

}  // namespace qb
