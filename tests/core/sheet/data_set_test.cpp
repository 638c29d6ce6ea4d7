#include "core/sheet/data_set.h"

#include <gtest/gtest.h>

#include <string>

#include "core/sheet/show_unit.h"
#include "support/core/fixtures.h"

namespace qb {
namespace {

using test::MakeImage;
using test::UnitLine;

void ExpectSame(const Presentation& a, const Presentation& b, std::int32_t index) {
  EXPECT_EQ(a.sheet, b.sheet) << "unit " << index;
  EXPECT_EQ(a.selections, b.selections) << "unit " << index;
  EXPECT_EQ(a.pictureNumber, b.pictureNumber) << "unit " << index;
}

TEST(DataSet, AnIndexWithoutAnEntryShowsTheEmptySheet) {
  DataSet dataSet(MakeImage(UnitLine().Set(1, "A").Set(7, "3").Build()),
                  MakeImage("", kWeaponImageCapacity));
  ASSERT_TRUE(dataSet.BuildCatalog());
  const WeaponScan scan(dataSet.WeaponView());
  Presentation shown;
  ASSERT_TRUE(dataSet.Show(0, scan, shown));
  EXPECT_EQ(shown.sheet.Int(1022), 3);
  for (const std::int32_t index : {-1, 1, 1000}) {
    Presentation empty;
    empty.sheet.SetInt(1022, 7);  // whatever was shown before goes
    EXPECT_FALSE(dataSet.Show(index, scan, empty)) << index;
    ExpectSame(empty, EmptyPresentation(), index);
  }
}

// Before a unit file is read there is nothing to build a catalog from or to show; a weapon image
// never read shows as empty, so no slot finds a weapon in stale bytes.
TEST(DataSet, ImagesNeverReadGiveNothing) {
  DataSet none;
  EXPECT_FALSE(none.HasImages());
  EXPECT_FALSE(none.UnitsLoaded());
  EXPECT_FALSE(none.BuildCatalog());
  EXPECT_EQ(none.UnitView().length, 0);
  EXPECT_EQ(none.WeaponView().length, 0);

  DataSet allocated;
  allocated.AllocateImages();
  EXPECT_TRUE(allocated.HasImages());
  EXPECT_EQ(allocated.UnitImage()->Capacity(), kUnitImageCapacity);
  EXPECT_EQ(allocated.WeaponImage()->Capacity(), kWeaponImageCapacity);
  EXPECT_FALSE(allocated.BuildCatalog());

  FileImage weapons = MakeImage("gun,a,1\r\n", kWeaponImageCapacity);
  weapons.loaded = false;
  DataSet unitsOnly(MakeImage(UnitLine().Set(1, "A").Set(59, "gun").Set(60, "a").Build()),
                    std::move(weapons));
  EXPECT_EQ(unitsOnly.WeaponView().length, 0);
  ASSERT_TRUE(unitsOnly.BuildCatalog());
  EXPECT_EQ(unitsOnly.Catalog().units.size(), 1u);
  EXPECT_TRUE(unitsOnly.Catalog().weaponTypes.Entries().empty());
}

}  // namespace
}  // namespace qb
