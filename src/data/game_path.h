#pragma once

#include <filesystem>
#include <string_view>

namespace qb {

// The game's fixed file names ("warm.dat", "bmp/panel_btn.bmp", "unit/101.bmp", "<n>.bmp") as
// they are found below `folder`: the exact name when it exists, else, component by component,
// the first entry whose name equals it ignoring ASCII letter case (files copied from the game's
// disc often differ in case, and the game's own platform ignores it). When nothing matches, the
// exact path is returned, so that opening it fails as it should.
std::filesystem::path FindGameFile(const std::filesystem::path& folder, std::string_view relative);

}  // namespace qb
