/*
 * Pins down the table of sheet fields and the storage built on it. SheetFields gives the fields in
 * exchange order, each with an id, a kind and, for some integers, a range; UnitSheet looks ids up
 * in it and keeps one value per field. Drop-down lists are no fields: BoundLists names them
 * separately, and the tests check that the two sets of ids do not overlap. Ranges are data for the
 * reader of the table, since UnitSheet stores numbers outside them unchanged.
 */
#include "core/sheet/unit_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "core/sheet/class_mask.h"
#include "core/sheet/weapon_slot.h"
#include "support/core/sheet_rows.h"

namespace qb {
namespace {

using test::kClassLists;
using test::WeaponRowControls;
using test::WeaponRows;

// Searches by id because the table is in exchange order, not sorted by id. An id that is not in
// the table gives -1.
int PositionOf(int id) {
  const auto& fields = SheetFields();
  const auto it =
      std::find_if(fields.begin(), fields.end(), [id](const SheetField& f) { return f.id == id; });
  return it == fields.end() ? -1 : static_cast<int>(it - fields.begin());
}

TEST(SheetFields, KindsAndCounts) {
  int texts = 0, integers = 0, ranged = 0, checks = 0;
  std::set<int> ids, textIds;
  for (const SheetField& f : SheetFields()) {
    // The insert reports false when the id is already in the set, which would make a lookup by id
    // ambiguous.
    EXPECT_TRUE(ids.insert(f.id).second) << "duplicate field " << f.id;
    switch (f.kind) {
      case FieldKind::kText:
        ++texts;
        textIds.insert(f.id);
        EXPECT_FALSE(f.hasRange) << f.id;
        break;
      case FieldKind::kInteger:
        ++integers;
        // Not each integer has a range: 108 of the 120 do, and the other 12 accept any number.
        if (f.hasRange) ++ranged;
        break;
      case FieldKind::kCheck:
        ++checks;
        EXPECT_FALSE(f.hasRange) << f.id;
        break;
    }
  }
  // The three kinds add up to the whole table, 6 + 120 + 54 = 180. A field added to the table has
  // to change its kind's count here and the total.
  EXPECT_EQ(texts, 6);
  EXPECT_EQ(integers, 120);
  EXPECT_EQ(ranged, 108);
  EXPECT_EQ(checks, 54);
  EXPECT_EQ(SheetFields().size(), 180u);
  EXPECT_EQ(textIds, (std::set<int>{1011, 1048, 1070, 1072, 1085, 1086}));
}

// Positions at the edges of the exchange steps, where a slip in transcribing the irregular runs
// would show.
TEST(SheetFields, ExchangeOrder) {
  struct Case {
    int position;
    int id;
  } cases[] = {
      {0, 1011},   {1, 1022},   {2, 1023},   {3, 1034},   {4, 1025},   {12, 1042},  {13, 1027},
      {19, 1064},  {20, 1033},  {28, 1080},  {29, 1081},  {30, 1083},  {31, 1082},  {32, 1048},
      {33, 1050},  {34, 1049},  {38, 1066},  {39, 1065},  {42, 1069},  {43, 1070},  {46, 1086},
      {47, 1092},  {48, 1088},  {62, 1115},  {67, 1117},  {70, 1109},  {86, 1127},  {87, 1087},
      {91, 1135},  {92, 1139},  {94, 1136},  {98, 1138},  {111, 1152}, {125, 1154}, {126, 1148},
      {127, 1171}, {146, 1193}, {147, 1196}, {148, 1197}, {149, 1194}, {151, 1204}, {162, 1203},
      {163, 1172}, {167, 1213}, {168, 1173}, {172, 1240}, {173, 1012}, {179, 1220},
  };
  for (const Case& c : cases) {
    // Stops the test before the index below could run past the end of the table.
    ASSERT_LT(c.position, static_cast<int>(SheetFields().size()));
    EXPECT_EQ(SheetFields()[c.position].id, c.id) << "position " << c.position;
  }
  // These two neighbours run against their numeric order: 1083 is at position 30 and 1082 at 31.
  // Sorting the table by id would break this.
  EXPECT_LT(PositionOf(1083), PositionOf(1082));
}

TEST(SheetFields, Ranges) {
  // Where `hasRange` is false, the two zeros are mere fillers and are not compared.
  struct Case {
    int id;
    bool hasRange;
    std::int32_t min, max;
  } cases[] = {
      {1022, true, 1, 10},  {1023, true, 1, 255},   {1027, true, 0, 1000000}, {1031, true, 0, 99},
      {1081, true, 0, 4},   {1082, true, 0, 999},   {1083, true, 0, 999},     {1069, true, 0, 99},
      {1127, true, 0, 99},  {1087, true, 0, 99999}, {1135, true, 0, 99999},   {1171, true, 0, 999},
      {1193, true, 0, 999}, {1194, true, 0, 99},    {1201, true, 0, 99},      {1196, true, 0, 999},
      {1206, true, 0, 999}, {1197, true, 0, 99999}, {1209, true, 0, 99999},   {1213, true, 0, 99},
      {1012, false, 0, 0},  {1240, false, 0, 0},    {1173, false, 0, 0},      {1047, false, 0, 0},
      {1220, false, 0, 0},
  };
  for (const Case& c : cases) {
    const SheetField* f = UnitSheet::Field(c.id);
    // Field returns null for an id that is no field, so this must stop the test before the pointer
    // is used.
    ASSERT_NE(f, nullptr) << c.id;
    EXPECT_EQ(f->kind, FieldKind::kInteger) << c.id;
    EXPECT_EQ(f->hasRange, c.hasRange) << c.id;
    if (c.hasRange) {
      EXPECT_EQ(f->min, c.min) << c.id;
      EXPECT_EQ(f->max, c.max) << c.id;
    }
  }
}

// The weapon rows are written down twice, once for the exchange and once for the presentation;
// the two must name the same controls with the same kinds.
TEST(SheetFields, AgreeWithWeaponRows) {
  for (const WeaponRowControls& row : WeaponRows()) {
    ASSERT_NE(UnitSheet::Field(row.label), nullptr) << row.label;
    EXPECT_EQ(UnitSheet::Field(row.label)->kind, FieldKind::kText) << row.label;
    for (int id : row.numbers) {
      const SheetField* f = UnitSheet::Field(id);
      ASSERT_NE(f, nullptr) << id;
      // The numbers of a weapon row all share the range 0 to 99, while the first supply box below
      // goes up to 99999.
      EXPECT_TRUE(f->kind == FieldKind::kInteger && f->hasRange && f->min == 0 && f->max == 99)
          << id;
    }
    const SheetField* first = UnitSheet::Field(row.firstSupply);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->hasRange && first->max == 99999) << row.firstSupply;
    const SheetField* second = UnitSheet::Field(row.secondSupply);
    ASSERT_NE(second, nullptr);
    // Unlike the first supply box, the second one has no range, so the two cannot be treated
    // alike.
    EXPECT_TRUE(second->kind == FieldKind::kInteger && !second->hasRange) << row.secondSupply;
    for (int id : row.flags) {
      ASSERT_NE(UnitSheet::Field(id), nullptr) << id;
      EXPECT_EQ(UnitSheet::Field(id)->kind, FieldKind::kCheck) << id;
    }
    // The type list holds a selection rather than a field value. It must be missing from the field
    // table and present among the bound lists, or it would be handled twice or not at all.
    EXPECT_FALSE(UnitSheet::HasField(row.typeList));
    EXPECT_NE(std::find(BoundLists().begin(), BoundLists().end(), row.typeList),
              BoundLists().end());
  }
}

TEST(BoundLists, SeventeenDropDownsThenTheUnitList) {
  const auto& lists = BoundLists();
  ASSERT_EQ(lists.size(), 18u);
  EXPECT_EQ(lists.front(), 1131);
  EXPECT_EQ(lists.back(), 1008);
  // A set drops duplicates, so 18 entries left over mean that no list is named twice.
  EXPECT_EQ(std::set<int>(lists.begin(), lists.end()).size(), 18u);
  for (int id : lists) EXPECT_FALSE(UnitSheet::HasField(id)) << id;
  for (int id : kClassLists) {
    EXPECT_NE(std::find(lists.begin(), lists.end(), id), lists.end()) << id;
  }
}

TEST(UnitSheet, StartsEmptyAndKeepsEveryFieldApart) {
  UnitSheet sheet;
  for (const SheetField& f : SheetFields()) {
    // Each getter is called on fields of every kind. One that does not fit the field gives its
    // empty value instead of failing.
    EXPECT_EQ(sheet.Text(f.id), "") << f.id;
    EXPECT_EQ(sheet.Int(f.id), 0) << f.id;
    EXPECT_FALSE(sheet.Check(f.id)) << f.id;
  }
  // Every field gets its own value; two fields sharing storage would overwrite each other.
  for (const SheetField& f : SheetFields()) {
    if (f.kind == FieldKind::kText) sheet.SetText(f.id, "t" + std::to_string(f.id));
    // The negative id is unique to the field and also lies outside the ranges: 1022 allows 1 to
    // 10, yet must read back as -1022. SetInt therefore must not clamp.
    if (f.kind == FieldKind::kInteger) sheet.SetInt(f.id, -f.id);
    if (f.kind == FieldKind::kCheck) sheet.SetCheck(f.id, f.id % 2 == 0);
  }
  for (const SheetField& f : SheetFields()) {
    switch (f.kind) {
      case FieldKind::kText:
        EXPECT_EQ(sheet.Text(f.id), "t" + std::to_string(f.id));
        break;
      case FieldKind::kInteger:
        EXPECT_EQ(sheet.Int(f.id), -f.id);
        break;
      case FieldKind::kCheck:
        EXPECT_EQ(sheet.Check(f.id), f.id % 2 == 0) << f.id;
        break;
    }
  }
  EXPECT_NE(sheet, UnitSheet());
}

TEST(UnitSheet, IdsThatAreNoFieldOfThatKindAreIgnored) {
  UnitSheet sheet;
  // The ids here are a field of another kind, a list, or unknown. The comparison with a new sheet
  // below proves that none of these calls left a trace, not even one the getters would hide.
  sheet.SetText(1022, "text into an integer");
  sheet.SetInt(1011, 5);
  sheet.SetCheck(1022, true);
  sheet.SetInt(1008, 7);  // the unit list, no field
  sheet.SetInt(99999, 7);
  sheet.SetInt(-1, 7);
  EXPECT_EQ(sheet, UnitSheet());
  EXPECT_EQ(sheet.Text(1022), "");
  EXPECT_EQ(sheet.Int(1011), 0);
  EXPECT_EQ(sheet.Int(99999), 0);
  EXPECT_FALSE(UnitSheet::HasField(1236));
  EXPECT_EQ(UnitSheet::Field(1008), nullptr);
  // SetInt does reach a check box, unlike SetCheck on an integer field. The 5 is reduced to 1, and
  // Int and Check read the same stored state.
  sheet.SetInt(1025, 5);  // a check box holds 0 or 1
  EXPECT_EQ(sheet.Int(1025), 1);
  EXPECT_TRUE(sheet.Check(1025));
}

}  // namespace
}  // namespace qb
