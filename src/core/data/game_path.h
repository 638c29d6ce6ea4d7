#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qb {

// Two file names compared as the game's platform compares them: ASCII letters in either case.
// The names are the file system's (UTF-8 on Linux), not code page 932: every byte outside ASCII
// is compared exactly, so no multibyte character is ever folded.
bool SameNameIgnoringAsciiCase(std::string_view a, std::string_view b);

// The game's fixed file names ("warm.dat", "bmp/panel_btn.bmp", "unit/101.bmp", "<n>.bmp") as
// they are found below `folder`: the exact name when it exists, else, component by component,
// the first entry whose name equals it ignoring ASCII letter case (files copied from the game's
// disc often differ in case, and the game's own platform ignores it). When nothing matches, the
// exact path is returned, so that opening it fails as it should.
std::filesystem::path FindGameFile(const std::filesystem::path& folder, std::string_view relative);

// The name of `file` as its folder lists it: on a file system that ignores letter case the path
// asked for ("warm.dat") may differ from the name on disk ("Warm.Dat"). The path's own name when
// the folder lists nothing that matches.
std::string NameOnDisk(const std::filesystem::path& file);

}  // namespace qb
