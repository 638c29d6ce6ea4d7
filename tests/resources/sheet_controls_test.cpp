#include <gtest/gtest.h>

#include <map>

#include "resources/templates.h"
#include "sheet/unit_sheet.h"

// The form model and the window template name the same controls; a field without its control
// (or bound to a control of another kind) would be exchanged with nothing.
namespace qb {
namespace {

std::map<int, const ControlTemplate*> ControlsById() {
  std::map<int, const ControlTemplate*> byId;
  for (const ControlTemplate& c : UnitSheetTemplate().controls) {
    if (c.id != kStaticId) byId[c.id] = &c;
  }
  return byId;
}

TEST(SheetControls, EveryFieldHasAControlOfItsKind) {
  const auto byId = ControlsById();
  for (const SheetField& field : SheetFields()) {
    auto it = byId.find(field.id);
    ASSERT_NE(it, byId.end()) << field.id;
    const ControlTemplate& c = *it->second;
    switch (field.kind) {
      case FieldKind::kText:
        EXPECT_EQ(c.kind, ControlKind::kEdit) << field.id;
        EXPECT_NE(c.style & kAlignLeft, 0u) << field.id;
        break;
      case FieldKind::kInteger:
        EXPECT_EQ(c.kind, ControlKind::kEdit) << field.id;
        EXPECT_NE(c.style & kAlignRight, 0u) << field.id;
        break;
      case FieldKind::kCheck:
        EXPECT_EQ(c.kind, ControlKind::kCheckBox) << field.id;
        break;
    }
  }
}

TEST(SheetControls, EveryBoundListIsAListControl) {
  const auto byId = ControlsById();
  for (int id : BoundLists()) {
    auto it = byId.find(id);
    ASSERT_NE(it, byId.end()) << id;
    const ControlKind expected = id == 1008 ? ControlKind::kListBox : ControlKind::kComboBox;
    EXPECT_EQ(it->second->kind, expected) << id;
  }
}

// Everything the user can type into or tick is a field of the model, and nothing more.
TEST(SheetControls, EveryEditAndCheckBoxIsAField) {
  for (const ControlTemplate& c : UnitSheetTemplate().controls) {
    if (c.kind == ControlKind::kEdit || c.kind == ControlKind::kCheckBox) {
      EXPECT_TRUE(UnitSheet::HasField(c.id)) << c.id;
    }
  }
}

}  // namespace
}  // namespace qb
