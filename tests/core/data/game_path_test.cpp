#include "core/data/game_path.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "core/data/utf8_path.h"
#include "support/core/fixtures.h"

namespace qb {
namespace {

namespace fs = std::filesystem;

TEST(FindGameFile, ResolvesEachComponentIgnoringAsciiCase) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // written below the folder
    std::string relative;
    std::string expected;  // below the folder
  } cases[] = {
      {"exact name", {"warm.dat", "WARM.DAT"}, "warm.dat", "warm.dat"},
      {"upper case on disc", {"WARM.DAT"}, "warm.dat", "WARM.DAT"},
      {"mixed case on disc", {"Warm.Dat"}, "warm.dat", "Warm.Dat"},
      {"several matches: the smallest name",
       {"Warm.dat", "WARM.DAT", "wARM.dat"},
       "warm.dat",
       "WARM.DAT"},
      {"missing: the exact path", {"weapon.dat"}, "warm.dat", "warm.dat"},
      {"a longer name does not match", {"warm.dat.bak"}, "warm.dat", "warm.dat"},
      {"both components differ", {"BMP/PANEL_BTN.BMP"}, "bmp/panel_btn.bmp", "BMP/PANEL_BTN.BMP"},
      {"folder differs only", {"Unit/101.bmp"}, "unit/101.bmp", "Unit/101.bmp"},
      {"folder found, file missing", {"UNIT/102.bmp"}, "unit/101.bmp", "unit/101.bmp"},
      {"file where a folder is expected", {"UNIT"}, "unit/101.bmp", "unit/101.bmp"},
      {"exact folder, file differs", {"unit/101.BMP"}, "unit/101.bmp", "unit/101.BMP"},
      // Only ASCII letters fold: é and É are different names.
      {"non-ASCII letters stay apart", {"\xC3\xA9.bmp"}, "\xC3\x89.bmp", "\xC3\x89.bmp"},
      {"non-ASCII name found exactly", {"\xC3\xA9/A.BMP"}, "\xC3\xA9/a.bmp", "\xC3\xA9/A.BMP"},
  };
  for (const Case& c : cases) {
    const test::TempDir dir;
    for (const std::string& file : c.files) dir.Write(file, "x");
    const fs::path found = FindGameFile(dir.Path(), c.relative);
    const fs::path expected = dir.Path() / PathFromUtf8(c.expected);
    // On a file system that ignores case (Windows) the exact name already finds the file, and
    // writing names that differ in case only makes one file.
    if (fs::exists(expected)) {
      EXPECT_TRUE(fs::equivalent(found, expected)) << c.name << ": " << found;
    } else {
      EXPECT_EQ(found, expected) << c.name;
    }
  }
}

TEST(FindGameFile, MissingFolderGivesTheExactPath) {
  const test::TempDir dir;
  const fs::path folder = dir.Path() / "absent";
  EXPECT_EQ(FindGameFile(folder, "bmp/panel_btn.bmp"), folder / "bmp" / "panel_btn.bmp");
}

// The name a folder lists, also where the file system ignores case and the asked name opens.
TEST(NameOnDisk, IsTheNameTheFolderLists) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::string asked;
    std::string expected;
  } cases[] = {
      {"exact name", {"warm.dat"}, "warm.dat", "warm.dat"},
      {"other case on disk", {"Warm.Dat"}, "warm.dat", "Warm.Dat"},
      {"both spellings: the exact one", {"warm.dat", "WARM.DAT"}, "WARM.DAT", "WARM.DAT"},
      {"missing: the name asked", {"weapon.dat"}, "warm.dat", "warm.dat"},
  };
  for (const Case& c : cases) {
    const test::TempDir dir;
    for (const std::string& file : c.files) dir.Write(file, "x");
    const auto entries =
        std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator());
    // A file system that ignores case makes one file of two spellings.
    if (static_cast<std::size_t>(entries) < c.files.size()) continue;
    EXPECT_EQ(NameOnDisk(dir.Path() / PathFromUtf8(c.asked)), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace qb
