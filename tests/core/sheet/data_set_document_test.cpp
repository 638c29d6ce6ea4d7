// A document per opened data set: what reading one holds, that a failed read gives none, and that
// documents read from two folders keep to their own files.
#include "core/sheet/data_set_document.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/core/fixtures.h"

namespace qb {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::UnitLine;
using test::WeaponLine;

std::string Bytes(const FileImage* image) {
  return image != nullptr ? std::string(image->Buffer(), static_cast<std::size_t>(image->length))
                          : std::string("<no image>");
}

TEST(DataSetDocument, TheDocumentOfNoDataSetHasImagesAndNothingLoaded) {
  const DataSetDocument none;
  EXPECT_FALSE(none.HasFile());
  ASSERT_TRUE(none.Data().HasImages());
  EXPECT_EQ(none.Data().UnitImage()->Capacity(), kUnitImageCapacity);
  EXPECT_EQ(none.Data().WeaponImage()->Capacity(), kWeaponImageCapacity);
  EXPECT_FALSE(none.Data().UnitsLoaded());
  EXPECT_TRUE(none.Data().Catalog().units.empty());
}

TEST(DataSetDocument, HoldsItsFilesAsNamedAndAsOnDiskItsCatalogAndItsPictureFolders) {
  const TempDir dir;
  const std::string units = "header\r\n" + UnitLine().Set(1, "A").Build();
  const fs::path unitFile = dir.Write("units.dat", units);
  dir.Write("Warm.Dat", WeaponLine({"gun", "a"}));
  dir.Write("UNIT/101.bmp", "x");  // no bmp/panel_btn.bmp

  LoadOutcome outcome = LoadOutcome::kUnitOpenFailed;
  const auto document = DataSetDocument::Read(unitFile, outcome);
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(outcome, LoadOutcome::kOk);
  EXPECT_TRUE(document->HasFile());
  EXPECT_EQ(document->UnitFile(), unitFile);
  EXPECT_EQ(document->Folder(), dir.Path());
  EXPECT_EQ(document->UnitFileOnDisk(), dir.Path() / "units.dat");
  EXPECT_EQ(document->WeaponFileOnDisk(), dir.Path() / "Warm.Dat");
  EXPECT_EQ(document->Sources().unitFile, "units.dat");
  EXPECT_EQ(document->Sources().weaponFile, "Warm.Dat");
  EXPECT_EQ(Bytes(document->Data().UnitImage()), units);
  ASSERT_EQ(document->Data().Catalog().units.size(), 1u);
  EXPECT_EQ(document->Data().Catalog().units[0].name, "A");
  EXPECT_FALSE(document->SystemPictureFolder().has_value());
  // The folder that holds the probe file, found in any letter case.
  ASSERT_TRUE(document->UnitPictureFolder().has_value());
  EXPECT_TRUE(fs::equivalent(*document->UnitPictureFolder(), dir.Path() / "UNIT"));
}

TEST(DataSetDocument, AFileThatDoesNotReadGivesNoDocumentAndSaysWhy) {
  const TempDir dir;
  const fs::path unitFile = dir.Write("units.dat", UnitLine().Build());
  const struct {
    const char* what;
    fs::path unitFile;
    LoadOutcome outcome;
  } cases[] = {
      {"no unit file", dir.Path() / "missing.dat", LoadOutcome::kUnitOpenFailed},
      {"no warm.dat", unitFile, LoadOutcome::kWeaponOpenFailed},
  };
  for (const auto& c : cases) {
    LoadOutcome outcome = LoadOutcome::kOk;
    EXPECT_EQ(DataSetDocument::Read(c.unitFile, outcome), nullptr) << c.what;
    EXPECT_EQ(outcome, c.outcome) << c.what;
  }
  dir.Write("warm.dat", std::string(kWeaponImageCapacity + 1, 'x'));
  LoadOutcome outcome = LoadOutcome::kOk;
  EXPECT_EQ(DataSetDocument::Read(unitFile, outcome), nullptr);
  EXPECT_EQ(outcome, LoadOutcome::kWeaponTooLarge);
}

// Each document reads into images of its own: reading a second data set, even a shorter one from
// the same file, leaves the first as it was.
TEST(DataSetDocument, TwoDocumentsKeepToTheirOwnFiles) {
  const TempDir first;
  const TempDir second;
  const std::string longer = UnitLine().Set(1, "A").Build() + UnitLine().Set(1, "B").Build();
  const std::string shorter = UnitLine().Set(1, "C").Build();
  const fs::path firstFile = first.Write("weapon.dat", longer);
  first.Write("warm.dat", WeaponLine({"gun", "a"}));
  const fs::path secondFile = second.Write("weapon.dat", shorter);
  second.Write("warm.dat", WeaponLine({"gun", "b"}));

  LoadOutcome outcome = LoadOutcome::kOk;
  const auto a = DataSetDocument::Read(firstFile, outcome);
  const auto b = DataSetDocument::Read(secondFile, outcome);
  first.Write("weapon.dat", shorter);
  const auto again = DataSetDocument::Read(firstFile, outcome);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(a->Data().UnitImage(), b->Data().UnitImage());
  EXPECT_EQ(Bytes(a->Data().UnitImage()), longer);
  EXPECT_EQ(Bytes(a->Data().WeaponImage()), WeaponLine({"gun", "a"}));
  EXPECT_EQ(a->Data().Catalog().units.size(), 2u);
  EXPECT_EQ(Bytes(b->Data().UnitImage()), shorter);
  EXPECT_EQ(Bytes(b->Data().WeaponImage()), WeaponLine({"gun", "b"}));
  EXPECT_EQ(Bytes(again->Data().UnitImage()), shorter);
  EXPECT_EQ(again->Data().Catalog().units.size(), 1u);
}

// Loading again reuses the buffers of a document no longer held, as the images of the game's
// own window were reused: a shorter file leaves bytes of the earlier one beyond its length, and
// nothing shows them.
TEST(DataSetDocument, AReleasedDocumentsBuffersAreReadIntoByTheNext) {
  const TempDir dir;
  const std::string longer = UnitLine().Set(1, "A").Build() + UnitLine().Set(1, "B").Build();
  const std::string shorter = UnitLine().Set(1, "C").Build(3);
  const fs::path unitFile = dir.Write("weapon.dat", longer);
  dir.Write("warm.dat", WeaponLine({"gun", "a"}));
  LoadOutcome outcome = LoadOutcome::kOk;
  auto first = DataSetDocument::Read(unitFile, outcome);
  ASSERT_NE(first, nullptr);
  const char* buffer = first->Data().UnitImage()->Buffer();
  first.reset();

  dir.Write("weapon.dat", shorter);
  const auto second = DataSetDocument::Read(unitFile, outcome);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Data().UnitImage()->Buffer(), buffer);
  EXPECT_EQ(Bytes(second->Data().UnitImage()), shorter);
  ASSERT_EQ(second->Data().Catalog().units.size(), 1u);
  EXPECT_EQ(second->Data().Catalog().units[0].name, "C");
  Presentation shown;
  ASSERT_TRUE(second->Data().Show(0, WeaponScan(second->Data().WeaponView()), shown));
  EXPECT_EQ(shown.sheet.Text(1011), "C");
  EXPECT_EQ(shown.sheet.Int(1022), 0);  // column 7 is past the line's three columns
}

}  // namespace
}  // namespace qb
