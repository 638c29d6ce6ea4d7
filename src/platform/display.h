#pragma once

namespace qb {

// True when the window cannot open because there is no display to show it on: on Linux, neither
// DISPLAY nor WAYLAND_DISPLAY is set and no platform is named (QT_QPA_PLATFORM, or -platform
// among `argv`), where Qt itself would abort with a message of its own. Never on Windows.
bool NoDisplayForTheWindow(int argc, char* argv[]);

}  // namespace qb
