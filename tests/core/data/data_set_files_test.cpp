/*
 * Drives ReadDataFiles, ProbeFile and UnitFileOf with real files in temporary folders and checks
 * both what they report and what is left in memory. The load tests share a fixture whose two
 * images already hold an older data set: a test writes its files, takes snapshots where nothing
 * may change, loads, and compares. Together they pin down an order: both files are opened and
 * their sizes checked first, then the unit file is read, then warm.dat. A failure before the
 * reading starts therefore leaves both images alone, while a read that comes up short does not.
 */
#include "core/data/data_set_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "core/data/unit_catalog.h"
#include "support/core/fixtures.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace qb {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::UnitLine;

// The explicit length keeps NUL bytes in the result and leaves out whatever the buffer holds
// beyond the image's length.
std::string Meaningful(const FileImage& image) { return std::string(image.Buffer(), image.length); }

// What an image held before a load, to tell whether the load changed it.
struct Snapshot {
  // Copies the buffer up to its capacity, not just to the length, so a load that wrote beyond the
  // length and then reported failure would still be noticed.
  explicit Snapshot(const FileImage& image)
      : bytes(image.Buffer(), static_cast<std::size_t>(image.Capacity())),
        length(image.length),
        loaded(image.loaded) {}
  bool operator==(const Snapshot&) const = default;
  std::string bytes;
  std::int32_t length;
  bool loaded;
};

// Two images that already hold an earlier data set, as after a first File > Open.
class ReadDataFilesTest : public ::testing::Test {
 protected:
  // The two texts differ, so an image filled from the wrong file or swapped with the other shows
  // up in a comparison.
  FileImage units_ = test::MakeImage("earlier,units\r\n", kUnitImageCapacity);
  FileImage weapons_ = test::MakeImage("earlier,weapons\r\n", kWeaponImageCapacity);
  TempDir dir_;

  // The second argument is the folder searched for warm.dat. The unit file may lie elsewhere,
  // which the short-read test relies on.
  LoadReport Read(const fs::path& unitFile) {
    return ReadDataFiles(unitFile, dir_.Path(), units_, weapons_);
  }
  // The snapshots must be taken before the load that produced the report; taken afterwards, they
  // would match whatever the load did.
  void ExpectUnchanged(const LoadReport& report, LoadOutcome outcome, const Snapshot& units,
                       const Snapshot& weapons) {
    EXPECT_EQ(report.outcome, outcome);
    EXPECT_FALSE(report.unitImageChanged);
    EXPECT_FALSE(report.weaponImageChanged);
    EXPECT_TRUE(Snapshot(units_) == units);
    EXPECT_TRUE(Snapshot(weapons_) == weapons);
  }
};

TEST_F(ReadDataFilesTest, ReadsBothFilesExactly) {
  // Bytes as stored: CR LF kept, NUL and bytes above 0x7F kept, nothing appended.
  const std::string unitBytes = UnitLine().Set(1, "\x90\xED\x8E\xD4").Build() + "\n\r\0tail";
  // The literal has nine written bytes, so a length of 10 takes in its terminating NUL as the last
  // byte of the file.
  const std::string weaponBytes = std::string("gun,\x81\x9B\r\n\x1A", 10);
  const fs::path unitFile = dir_.Write("any name.txt", unitBytes);
  dir_.Write("warm.dat", weaponBytes);
  FileImage freshUnits(kUnitImageCapacity);
  FileImage freshWeapons(kWeaponImageCapacity);
  const LoadReport report = ReadDataFiles(unitFile, dir_.Path(), freshUnits, freshWeapons);
  EXPECT_EQ(report.outcome, LoadOutcome::kOk);
  EXPECT_TRUE(report.unitImageChanged);
  EXPECT_TRUE(report.weaponImageChanged);
  EXPECT_EQ(Meaningful(freshUnits), unitBytes);
  EXPECT_EQ(Meaningful(freshWeapons), weaponBytes);
  EXPECT_TRUE(freshUnits.loaded);
  EXPECT_TRUE(freshWeapons.loaded);
}

// A good warm.dat is present throughout, so the unit file alone accounts for the outcome. The
// paths tried are a missing one, a folder with a file's name, and the data folder itself.
TEST_F(ReadDataFilesTest, UnitFileThatDoesNotOpenChangesNothing) {
  dir_.Write("warm.dat", "gun\r\n");
  dir_.Write("folder.dat/inside", "x");
  const Snapshot units(units_), weapons(weapons_);
  ExpectUnchanged(Read(dir_.Path() / "missing.dat"), LoadOutcome::kUnitOpenFailed, units, weapons);
  ExpectUnchanged(Read(dir_.Path() / "folder.dat"), LoadOutcome::kUnitOpenFailed, units, weapons);
  ExpectUnchanged(Read(dir_.Path()), LoadOutcome::kUnitOpenFailed, units, weapons);
#ifndef _WIN32
  // A pipe is no file: opening it for reading would wait for a writer.
  const fs::path pipe = dir_.Path() / "pipe.dat";
  // This has to be an ASSERT: without the pipe the path would merely be missing, which gives the
  // same outcome and would prove nothing about pipes.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ExpectUnchanged(Read(pipe), LoadOutcome::kUnitOpenFailed, units, weapons);
#endif
}

// The unit file is good here, yet its image must stay as it was: warm.dat has to be opened before
// any unit bytes are stored. The first read finds no warm.dat, the second finds a folder of that
// name.
TEST_F(ReadDataFilesTest, WarmDatThatDoesNotOpenChangesNothing) {
  const fs::path unitFile = dir_.Write("units.dat", UnitLine().Build());
  const Snapshot units(units_), weapons(weapons_);
  ExpectUnchanged(Read(unitFile), LoadOutcome::kWeaponOpenFailed, units, weapons);
  dir_.Write("warm.dat/inside", "x");
  ExpectUnchanged(Read(unitFile), LoadOutcome::kWeaponOpenFailed, units, weapons);
}

TEST_F(ReadDataFilesTest, WarmDatIsFoundIgnoringCase) {
  const fs::path unitFile = dir_.Write("UNITS.DAT", "u\r\n");
  dir_.Write("WARM.DAT", "upper\r\n");
  EXPECT_EQ(Read(unitFile).outcome, LoadOutcome::kOk);
  EXPECT_EQ(Meaningful(weapons_), "upper\r\n");
  // Where letter case matters there are now two files and the exact name wins. Where it does not,
  // this write replaces the content of the single file, so the same text is expected either way.
  dir_.Write("warm.dat", "exact\r\n");
  EXPECT_EQ(Read(unitFile).outcome, LoadOutcome::kOk);
  EXPECT_EQ(Meaningful(weapons_), "exact\r\n");
}

// An empty file is a successful load: length 0 with the loaded flag set. A failed first read also
// gives length 0 but leaves the flag clear, so the length alone cannot tell the two apart.
TEST_F(ReadDataFilesTest, EmptyUnitFileLoads) {
  const fs::path unitFile = dir_.Write("units.dat", "");
  dir_.Write("warm.dat", "");
  FileImage freshUnits(kUnitImageCapacity);
  FileImage freshWeapons(kWeaponImageCapacity);
  const LoadReport report = ReadDataFiles(unitFile, dir_.Path(), freshUnits, freshWeapons);
  EXPECT_EQ(report.outcome, LoadOutcome::kOk);
  EXPECT_EQ(freshUnits.length, 0);
  EXPECT_TRUE(freshUnits.loaded);
  EXPECT_EQ(freshWeapons.length, 0);
  EXPECT_TRUE(freshWeapons.loaded);
}

// The capacity itself still fits and one byte more is refused. With a 10-byte unit file and an
// oversized warm.dat the unit image must stay untouched too, so both sizes are checked before
// either image is written. When both are too large, the unit file is the one reported.
TEST_F(ReadDataFilesTest, FilesUpToTheCapacityLoadAndLargerOnesAreRefused) {
  struct Case {
    std::int32_t unitLength;
    std::int32_t weaponLength;
    LoadOutcome outcome;
  } cases[] = {
      {kUnitImageCapacity, kWeaponImageCapacity, LoadOutcome::kOk},
      {kUnitImageCapacity + 1, 10, LoadOutcome::kUnitTooLarge},
      {10, kWeaponImageCapacity + 1, LoadOutcome::kWeaponTooLarge},
      {kUnitImageCapacity + 1, kWeaponImageCapacity + 1, LoadOutcome::kUnitTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.unitLength) + " / " + std::to_string(c.weaponLength));
    const TempDir dir;
    const std::string unitBytes(static_cast<std::size_t>(c.unitLength), 'u');
    const std::string weaponBytes(static_cast<std::size_t>(c.weaponLength), 'w');
    const fs::path unitFile = dir.Write("units.dat", unitBytes);
    dir.Write("warm.dat", weaponBytes);
    // The fixture's images carry over from one case to the next: after the first case they are
    // full to capacity. The snapshots are therefore taken anew in each round.
    const Snapshot units(units_), weapons(weapons_);
    const LoadReport report = ReadDataFiles(unitFile, dir.Path(), units_, weapons_);
    if (c.outcome == LoadOutcome::kOk) {
      EXPECT_EQ(report.outcome, LoadOutcome::kOk);
      EXPECT_EQ(Meaningful(units_), unitBytes);
      EXPECT_EQ(Meaningful(weapons_), weaponBytes);
    } else {
      ExpectUnchanged(report, c.outcome, units, weapons);
    }
  }
}

TEST_F(ReadDataFilesTest, ShorterSecondLoadLeavesOnlyItsOwnBytesMeaningful) {
  const std::string longer = "header\r\n" + UnitLine().Set(1, "Old1").Build() +
                             UnitLine().Set(1, "Old2").Build() + UnitLine().Set(1, "Old3").Build();
  const std::string shorter = UnitLine().Set(1, "New").Build();
  dir_.Write("warm.dat", "w\r\n");
  ASSERT_EQ(Read(dir_.Write("first.dat", longer)).outcome, LoadOutcome::kOk);
  ASSERT_EQ(Read(dir_.Write("second.dat", shorter)).outcome, LoadOutcome::kOk);

  EXPECT_EQ(Meaningful(units_), shorter);
  // The earlier file's bytes are still in the buffer beyond the length, and a walk skips them.
  EXPECT_EQ(std::string(units_.Buffer() + shorter.size(), 4), longer.substr(shorter.size(), 4));
  // Without the bound on the view, the walk would run on into the leftover lines and list Old2 and
  // Old3 as well.
  EXPECT_EQ(BuildCatalog(units_.View(), weapons_.View()).units,
            (std::vector<UnitEntry>{{"New", 0}}));
}

#ifndef _WIN32
// A kernel file that reports a size its reads do not deliver: a read that comes up short.
std::optional<fs::path> ShortReadingFile() {
  for (const char* candidate : {"/sys/kernel/mm/transparent_hugepage/enabled",
                                "/sys/kernel/profiling", "/sys/power/state"}) {
    // The error_code overload turns a missing candidate into a skipped one instead of an
    // exception.
    std::error_code error;
    const std::uintmax_t size = fs::file_size(candidate, error);
    // A size of 0 cannot be undershot, and a file above the weapon capacity would be refused for
    // its size before any read took place.
    if (error || size == 0 || size > kWeaponImageCapacity) continue;
    std::FILE* file = std::fopen(candidate, "rb");
    if (!file) continue;
    std::string buffer(size, '\0');
    const std::size_t got = std::fread(buffer.data(), 1, size, file);
    std::fclose(file);
    // Sysfs files commonly report a whole page, such as 4096 bytes, but deliver only a short line;
    // that gap is what the test needs.
    if (got < size) return fs::path(candidate);
  }
  return std::nullopt;
}

TEST_F(ReadDataFilesTest, ShortReadsEmptyTheImageAndSayWhatChanged) {
  const std::optional<fs::path> shortFile = ShortReadingFile();
  // GTEST_SKIP returns from the test, so the optional holds a path wherever it is dereferenced
  // below.
  if (!shortFile) GTEST_SKIP() << "no file here reads shorter than its size";

  {
    SCOPED_TRACE("unit file");
    // warm.dat must open, or the load would end with kWeaponOpenFailed before it reads the unit
    // file.
    dir_.Write("warm.dat", "gun\r\n");
    const Snapshot weapons(weapons_);
    FileImage freshUnits(kUnitImageCapacity);
    LoadReport report = ReadDataFiles(*shortFile, dir_.Path(), freshUnits, weapons_);
    EXPECT_EQ(report.outcome, LoadOutcome::kUnitReadFailed);
    EXPECT_TRUE(report.unitImageChanged);
    EXPECT_FALSE(report.weaponImageChanged);
    EXPECT_EQ(freshUnits.length, 0);
    EXPECT_FALSE(freshUnits.loaded);  // no file was read into it
    EXPECT_TRUE(Snapshot(weapons_) == weapons);

    report = Read(*shortFile);
    EXPECT_EQ(report.outcome, LoadOutcome::kUnitReadFailed);
    EXPECT_EQ(units_.length, 0);
    EXPECT_TRUE(units_.loaded);  // set by the earlier load, and it stays set
    EXPECT_TRUE(Snapshot(weapons_) == weapons);
  }
  {
    SCOPED_TRACE("warm.dat");
    const TempDir dir;
    const fs::path unitFile = dir.Write("units.dat", "u\r\n");
    // The load looks for warm.dat by name in the folder, so a link gives the kernel file that
    // name.
    fs::create_symlink(*shortFile, dir.Path() / "warm.dat");
    const LoadReport report = ReadDataFiles(unitFile, dir.Path(), units_, weapons_);
    EXPECT_EQ(report.outcome, LoadOutcome::kWeaponReadFailed);
    // The unit file was read completely before warm.dat failed, and it is not rolled back: the new
    // units stay, beside an emptied weapon image.
    EXPECT_TRUE(report.unitImageChanged);
    EXPECT_TRUE(report.weaponImageChanged);
    EXPECT_EQ(Meaningful(units_), "u\r\n");
    EXPECT_EQ(weapons_.length, 0);
    EXPECT_TRUE(weapons_.loaded);
  }
}
#endif

TEST(ProbeFile, OpensOnlyFilesThatExistAndGivesTheirNamesOnDisk) {
  const TempDir dir;
  dir.Write("bmp/panel_btn.bmp", "BM");
  dir.Write("UNIT/101.BMP", "BM");
  // Creates a folder named 102.bmp, so the path exists but is not a file that can be opened.
  dir.Write("folder/102.bmp/inside", "x");
  EXPECT_EQ(ProbeFile(dir.Path(), "bmp/panel_btn.bmp"), dir.Path() / "bmp" / "panel_btn.bmp");
  const auto capital = ProbeFile(dir.Path(), "unit/101.bmp");
  // The next check dereferences the result, so the test has to stop here if nothing was found.
  ASSERT_TRUE(capital);
  EXPECT_TRUE(std::filesystem::equivalent(*capital, dir.Path() / "UNIT" / "101.BMP"));
#ifndef _WIN32
  // Where letter case tells names apart, the name on disk is the one that opens.
  EXPECT_EQ(capital, dir.Path() / "UNIT" / "101.BMP");
#endif
  EXPECT_FALSE(ProbeFile(dir.Path(), "unit/102.bmp"));
  EXPECT_FALSE(ProbeFile(dir.Path(), "folder/102.bmp"));
  EXPECT_FALSE(ProbeFile(dir.Path() / "absent", "bmp/panel_btn.bmp"));
}

// The file name is resolved only when the path is a folder that contains the unit file. Other
// paths come back unchanged, so a caller can pass either a folder or a file.
TEST(UnitFileOf, AFolderNamesTheUnitFileInsideIt) {
  const TempDir dir;
  const std::filesystem::path unitFile = dir.Write("game/WEAPON.DAT", "u");
  dir.Write("empty/warm.dat", "w");
  dir.Write("file.dat", "u");
  // Found ignoring letter case, as warm.dat is, and named as on disk.
  EXPECT_EQ(UnitFileOf(dir.Path() / "game"), unitFile);
  // A file, a folder without a unit file and a missing path stay as they are.
  for (const char* relative : {"file.dat", "empty", "absent", "game/WEAPON.DAT"}) {
    EXPECT_EQ(UnitFileOf(dir.Path() / relative), dir.Path() / relative) << relative;
  }
}

}  // namespace
}  // namespace qb
