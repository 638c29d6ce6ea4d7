#pragma once

#include <QString>

namespace qb {

// The program's own folder for what it keeps between runs that is no setting (the windows'
// state): on Linux $XDG_STATE_HOME/Quillbrook, or ~/.local/state/Quillbrook without it; on
// Windows %LOCALAPPDATA%\Quillbrook. Made when missing; empty when there is none to be had.
QString UserStateFolder();

}  // namespace qb
