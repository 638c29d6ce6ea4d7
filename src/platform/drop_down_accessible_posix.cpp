#include "platform/drop_down_accessible_system.h"

namespace qb::drop_down {

// Over AT-SPI Qt leaves the label to a relation and names the box by its entry.
bool SystemNamesByTheEntry() { return true; }

}  // namespace qb::drop_down
