#include "core/sheet/unit_sheet.h"

#include <array>
#include <climits>
#include <cstddef>
#include <iterator>
#include <span>

#include "core/sheet/sheet_layout.h"

namespace qb {
namespace {

// The order the window exchanges its fields in. The irregular runs (the weapon rows 2 to 5,
// their check boxes) are the order the window has always exchanged them in; a pull reports the
// first failing field in exactly this order. What each field is (its kind, its range) is the
// sheet layout's.
// clang-format off
constexpr int kExchangeOrder[] = {
    1011, 1022, 1023,
    1034, 1025, 1035, 1036, 1037, 1038, 1039, 1040, 1041, 1042,
    1027,
    1031, 1060, 1061, 1062, 1063, 1064,
    1033, 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080,
    1081, 1083, 1082,
    1048,
    1050, 1049, 1051, 1052, 1053, 1066, 1065, 1067, 1068, 1069,
    1070, 1072, 1085, 1086,
    1092, 1088, 1093, 1089, 1094, 1090, 1095, 1091,
    1096, 1100, 1104, 1108, 1112, 1113, 1114, 1115,
    1097, 1101, 1105, 1116, 1117, 1118, 1119, 1109,
    1098, 1102, 1106, 1110, 1120, 1121, 1122, 1123,
    1099, 1103, 1107, 1111, 1124, 1125, 1126, 1127,
    1087, 1132, 1133, 1134, 1135,
    1139, 1140, 1136, 1137, 1141, 1142, 1138,
    1155, 1159, 1143, 1147, 1163, 1167, 1151,
    1156, 1160, 1144, 1164, 1168, 1152,
    1157, 1161, 1145, 1149, 1165, 1169, 1153,
    1158, 1162, 1146, 1150, 1166, 1170, 1154,
    1148,
    1171, 1175, 1176, 1177,
    1178, 1182, 1183, 1184,
    1179, 1185, 1186, 1187,
    1180, 1188, 1189, 1190,
    1181, 1191, 1192, 1193,
    // "ECCM", "燃料", "移動", "高速" for P1 to P4 in turn.
    1196, 1197, 1194, 1195,
    1204, 1207, 1198, 1201,
    1205, 1208, 1199, 1202,
    1206, 1209, 1200, 1203,
    1172, 1210, 1211, 1212, 1213,
    1173, 1215, 1216, 1214, 1240, 1012, 1174, 1047, 1084, 1218, 1219, 1220,
};
// clang-format on

// The list controls in the order the exchange binds them.
constexpr int kBindingOrder[] = {1131, 1130, 1129, 1128, 1071, 1030, 1059, 1058, 1057,
                                 1056, 1055, 1054, 1029, 1021, 1020, 1019, 1018, kUnitList};

constexpr FieldKind KindOf(SheetControlKind kind) {
  switch (kind) {
    case SheetControlKind::kText:
      return FieldKind::kText;
    case SheetControlKind::kCheck:
      return FieldKind::kCheck;
    default:
      return FieldKind::kInteger;
  }
}

// The position of control `id` in the layout, or -1 (the layout test names any such id). A
// position, not a pointer: a pointer into the layout compared in a constant expression is
// refused by g++ under the undefined-behaviour sanitizer.
constexpr int LayoutPosition(int id) {
  for (std::size_t i = 0; i < kSheetLayout.size(); ++i) {
    if (kSheetLayout[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

constexpr std::size_t kFieldCount = [] {
  std::size_t count = 0;
  for (const int id : kExchangeOrder) count += LayoutPosition(id) >= 0 ? 1 : 0;
  return count;
}();

// Where a field's value lives in a UnitSheet: texts_ for text fields, numbers_ for integers and
// check boxes.
struct Slot {
  FieldKind kind = FieldKind::kInteger;
  int index = -1;  // -1: the id is no field
};

// Made by the compiler from the exchange order and the layout, so that every access to a field
// is two array reads.
class FieldTable {
 public:
  constexpr FieldTable() {
    fieldAt_.fill(-1);
    for (const int id : kExchangeOrder) {
      const int position = LayoutPosition(id);
      if (position < 0) continue;
      const SheetControl& control = kSheetLayout[static_cast<std::size_t>(position)];
      Add(id, KindOf(control.kind), control.range);
    }
  }

  std::span<const SheetField> Fields() const { return fields_; }
  constexpr int TextCount() const { return textCount_; }
  constexpr int NumberCount() const { return numberCount_; }

  const Slot* SlotOf(int id) const {
    if (id < 0 || id > kMaxControlId || slots_[id].index < 0) return nullptr;
    return &slots_[id];
  }
  const SheetField* FieldOf(int id) const {
    if (id < 0 || id > kMaxControlId || fieldAt_[id] < 0) return nullptr;
    return &fields_[static_cast<std::size_t>(fieldAt_[id])];
  }

 private:
  constexpr void Add(int id, FieldKind kind, ValueRange range) {
    fieldAt_[id] = fieldCount_;
    fields_[static_cast<std::size_t>(fieldCount_++)] = {id, kind, range.Limited(),
                                                        range.Limited() ? range.min : 0,
                                                        range.Limited() ? range.max : 0};
    slots_[id] = {kind, kind == FieldKind::kText ? textCount_++ : numberCount_++};
  }

  std::array<SheetField, kFieldCount> fields_{};
  std::array<Slot, kMaxControlId + 1> slots_{};
  std::array<int, kMaxControlId + 1> fieldAt_{};
  int fieldCount_ = 0;
  int textCount_ = 0;
  int numberCount_ = 0;
};

constinit const FieldTable kTable;

const std::string kNoText;

}  // namespace

const std::vector<SheetField>& SheetFields() {
  static const std::vector<SheetField> fields(kTable.Fields().begin(), kTable.Fields().end());
  return fields;
}

const std::vector<int>& BoundLists() {
  static const std::vector<int> lists(std::begin(kBindingOrder), std::end(kBindingOrder));
  return lists;
}

UnitSheet::UnitSheet()
    : texts_(static_cast<std::size_t>(kTable.TextCount())),
      numbers_(static_cast<std::size_t>(kTable.NumberCount()), 0) {}

void UnitSheet::Clear() {
  // Sized again as well: a sheet moved from holds no fields at all.
  texts_.resize(static_cast<std::size_t>(kTable.TextCount()));
  for (std::string& text : texts_) text.clear();
  numbers_.assign(static_cast<std::size_t>(kTable.NumberCount()), 0);
}

bool UnitSheet::HasField(int id) { return kTable.FieldOf(id) != nullptr; }

const SheetField* UnitSheet::Field(int id) { return kTable.FieldOf(id); }

// An id of the wrong kind, or no field at all, reads as empty or 0 and is not written: the
// accessors never touch memory outside the sheet.
const std::string& UnitSheet::Text(int id) const {
  const Slot* slot = kTable.SlotOf(id);
  if (slot == nullptr || slot->kind != FieldKind::kText) return kNoText;
  return texts_[static_cast<std::size_t>(slot->index)];
}

void UnitSheet::SetText(int id, std::string_view value) {
  const Slot* slot = kTable.SlotOf(id);
  if (slot == nullptr || slot->kind != FieldKind::kText) return;
  texts_[static_cast<std::size_t>(slot->index)].assign(value);
}

std::int32_t UnitSheet::Int(int id) const {
  const Slot* slot = kTable.SlotOf(id);
  if (slot == nullptr || slot->kind == FieldKind::kText) return 0;
  return numbers_[static_cast<std::size_t>(slot->index)];
}

void UnitSheet::SetInt(int id, std::int32_t value) {
  const Slot* slot = kTable.SlotOf(id);
  if (slot == nullptr || slot->kind == FieldKind::kText) return;
  // A check box holds 0 or 1 only.
  if (slot->kind == FieldKind::kCheck) value = value != 0 ? 1 : 0;
  numbers_[static_cast<std::size_t>(slot->index)] = value;
}

bool UnitSheet::Check(int id) const { return Int(id) != 0; }

void UnitSheet::SetCheck(int id, bool value) {
  const Slot* slot = kTable.SlotOf(id);
  if (slot == nullptr || slot->kind != FieldKind::kCheck) return;
  numbers_[static_cast<std::size_t>(slot->index)] = value ? 1 : 0;
}

}  // namespace qb
