#pragma once

// What the system's accessibility bridge makes of Qt's own interface of a drop-down list
// (drop_down_accessible_posix.cpp, drop_down_accessible_windows.cpp).
namespace qb::drop_down {

// True where Qt's own interface names a drop-down list by the entry it shows (AT-SPI): the
// lists named by their labels then get the program's interface.
bool SystemNamesByTheEntry();

}  // namespace qb::drop_down
