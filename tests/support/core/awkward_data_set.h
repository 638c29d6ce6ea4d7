#pragma once

#include <string>

namespace qb::test {

// A unit file and its weapon file full of what real files of modders hold: a header line, lines
// that are no units, unit lines cut short (down to the three columns a unit line needs), class
// masks that decode to "error", a duplicate name, values in another ASCII letter case than the
// list entry they select, numbers that wrap, quotes and invalid bytes in texts; weapons that are
// not found, found past stray words, hidden behind a 20-column line, or listed twice.
std::string AwkwardUnitFile();
std::string AwkwardWeaponFile();

}  // namespace qb::test
