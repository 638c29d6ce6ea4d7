#include "platform/display.h"

namespace qb {

// Windows always has its desktop.
bool NoDisplayForTheWindow(int, char*[]) { return false; }

}  // namespace qb
