#include "platform/drop_down_accessible_system.h"

namespace qb::drop_down {

// UI Automation gets the accessible name as the name and the entry as the value from Qt itself.
bool SystemNamesByTheEntry() { return false; }

}  // namespace qb::drop_down
