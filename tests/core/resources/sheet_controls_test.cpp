#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string_view>

#include "core/resources/templates.h"
#include "core/sheet/sheet_layout.h"
#include "core/sheet/unit_sheet.h"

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

ControlKind TemplateKindOf(SheetControlKind kind) {
  switch (kind) {
    case SheetControlKind::kCheck:
      return ControlKind::kCheckBox;
    case SheetControlKind::kList:
      return ControlKind::kComboBox;
    default:
      return ControlKind::kEdit;
  }
}

// The sheet layout and template 102 name the same controls, each of the same kind, and each
// control's accessible name places it in the layout's group (the untitled box is その他 in both).
TEST(SheetControls, TheLayoutAndTheTemplateNameTheSameControls) {
  const auto byId = ControlsById();
  std::set<int> inLayout;
  for (const SheetControl& control : SheetLayout()) {
    if (control.kind == SheetControlKind::kNone) {
      EXPECT_EQ(control.id, 0) << control.exportName;
      continue;
    }
    EXPECT_TRUE(inLayout.insert(control.id).second) << "twice in the layout: " << control.id;
    const auto it = byId.find(control.id);
    ASSERT_NE(it, byId.end()) << control.id;
    const ControlTemplate& c = *it->second;
    EXPECT_EQ(c.kind, TemplateKindOf(control.kind)) << control.id;
    const std::string_view name = c.accessibleName;
    if (control.group.empty() || control.group == "基本" || control.group == "クラス") {
      EXPECT_EQ(name, control.label) << control.id;
    } else {
      const bool inGroup =
          name == control.group || (name.substr(0, control.group.size()) == control.group &&
                                    name.substr(control.group.size(), 1) == " ");
      EXPECT_TRUE(inGroup) << control.id << " is " << name << ", not in " << control.group;
    }
    EXPECT_EQ(SheetControlOf(control.id), &control) << control.id;
  }
  for (const auto& [id, c] : byId) {
    const bool valueControl = c->kind == ControlKind::kEdit || c->kind == ControlKind::kCheckBox ||
                              c->kind == ControlKind::kComboBox;
    EXPECT_EQ(inLayout.contains(id), valueControl) << id;
  }
  EXPECT_EQ(byId.at(kUnitList)->kind, ControlKind::kListBox);
}

}  // namespace
}  // namespace qb
