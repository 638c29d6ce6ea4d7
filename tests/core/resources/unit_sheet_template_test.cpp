/*
 * Compares the main window's template with hand-written tables of ids, positions, styles, texts
 * and accessible names. The id tables at the top are shared: one test uses them to prove that the
 * template holds exactly these ids, another takes the left-aligned edits from them. Controls with
 * an id of their own are looked up by Find, while labels and group boxes share kStaticId and are
 * looked up by kind, text and position. Some tests check samples only, and counts of labels and
 * group boxes catch additions that the samples would miss.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/resources/templates.h"

// The main window's controls, checked against the window's own tables written out again here
// by hand (not derived from the template code).
namespace qb {
namespace {

const DialogTemplate& Sheet() { return UnitSheetTemplate(); }

// Returns the first control with this id, or null. It cannot pick out one label or group box,
// because they share kStaticId; FindStatic does that.
const ControlTemplate* Find(int id) {
  for (const ControlTemplate& c : Sheet().controls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

// Text alone is not enough to tell labels apart: 高 stands at 325,150 and again at 325,220. The
// position must match exactly, so a moved label is reported as not found rather than as misplaced.
const ControlTemplate* FindStatic(ControlKind kind, const std::string& text, int x, int y) {
  for (const ControlTemplate& c : Sheet().controls) {
    if (c.kind == kind && c.id == kStaticId && text == c.text && c.x == x && c.y == y) return &c;
  }
  return nullptr;
}

// The unit's name and the labels of weapon rows 1 to 5. These are the edits expected to be
// left-aligned; every other edit must be right-aligned, so moving an id between this table and the
// next also changes the alignment demanded of it.
const std::vector<int> kTextFields = {1011, 1048, 1070, 1072, 1085, 1086};

// 5 general fields, 50 weapon numbers (10 for each of 5 rows), 10 supply boxes, 36 in the P block
// (4 columns of 9), 11 for 索敵 and 回避 and 8 in the untitled box make the 120 that
// EveryIdOnceWithItsKind demands.
const std::vector<int> kIntegerFields = {
    1240, 1012, 1022, 1023, 1027,
    // weapon numbers
    1049, 1050, 1051, 1052, 1053, 1065, 1066, 1067, 1068, 1069, 1088, 1092, 1096, 1100, 1104, 1108,
    1112, 1113, 1114, 1115, 1089, 1093, 1097, 1101, 1105, 1109, 1116, 1117, 1118, 1119, 1090, 1094,
    1098, 1102, 1106, 1110, 1120, 1121, 1122, 1123, 1091, 1095, 1099, 1103, 1107, 1111, 1124, 1125,
    1126, 1127,
    // supply boxes
    1087, 1132, 1133, 1134, 1135, 1047, 1084, 1218, 1219, 1220,
    // P block
    1171, 1178, 1179, 1180, 1181, 1175, 1182, 1185, 1188, 1191, 1176, 1183, 1186, 1189, 1192, 1177,
    1184, 1187, 1190, 1193, 1194, 1198, 1199, 1200, 1195, 1201, 1202, 1203, 1196, 1204, 1205, 1206,
    1197, 1207, 1208, 1209,
    // 索敵, 回避
    1172, 1210, 1211, 1212, 1213, 1031, 1060, 1061, 1062, 1063, 1064,
    // the untitled box
    1173, 1214, 1215, 1081, 1216, 1082, 1174, 1083};

// The first 35 are the weapon flags, 7 for each of 5 rows; the other 19 stand outside the weapon
// rows.
const std::vector<int> kCheckBoxes = {
    1136, 1137, 1138, 1139, 1140, 1141, 1142, 1143, 1147, 1151, 1155, 1159, 1163, 1167,
    1144, 1148, 1152, 1156, 1160, 1164, 1168, 1145, 1149, 1153, 1157, 1161, 1165, 1169,
    1146, 1150, 1154, 1158, 1162, 1166, 1170, 1025, 1034, 1035, 1036, 1037, 1038, 1039,
    1040, 1041, 1042, 1033, 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080};

// The first five are the weapon type lists, from row 5 up to row 1; the other twelve belong to no
// weapon row.
const std::vector<int> kDropDowns = {1131, 1130, 1129, 1128, 1071, 1030, 1059, 1058, 1057,
                                     1056, 1055, 1054, 1029, 1021, 1020, 1019, 1018};

// Id 2 is ｷｬﾝｾﾙ, the one button that must start enabled.
const std::vector<int> kButtons = {1217, 1241, 1242, 2};

// The kinds that hold a value or a selection. Push buttons are left out, so the uniqueness test
// for accessible names does not cover them.
bool IsField(ControlKind kind) {
  return kind == ControlKind::kEdit || kind == ControlKind::kComboBox ||
         kind == ControlKind::kListBox || kind == ControlKind::kCheckBox;
}

TEST(UnitSheetTemplate, WindowFrame) {
  EXPECT_EQ(Sheet().id, 102);
  EXPECT_STREQ(Sheet().caption, "リアルタイム版 大戦略パーフェクト1.0 超暫定ユニットビュワー");
  EXPECT_EQ(Sheet().pointSize, 9);
  EXPECT_EQ(Sheet().cx, 539);
  EXPECT_EQ(Sheet().cy, 315);
  EXPECT_TRUE(Sheet().hasMenu);
}

// Works in both directions: a control in the template must be in the tables with the same kind,
// and an id in the tables must occur in the template exactly once.
TEST(UnitSheetTemplate, EveryIdOnceWithItsKind) {
  // The sizes guard the hand-written tables themselves. Adding a field means changing its table,
  // the count here and the total in the accessible name test.
  ASSERT_EQ(kTextFields.size(), 6u);
  ASSERT_EQ(kIntegerFields.size(), 120u);
  ASSERT_EQ(kCheckBoxes.size(), 54u);
  ASSERT_EQ(kDropDowns.size(), 17u);

  std::map<int, ControlKind> expected;
  // All tables go into one map, so an id is caught whether it is repeated within one table or
  // listed in two of them.
  auto expect = [&](const std::vector<int>& ids, ControlKind kind) {
    for (int id : ids) EXPECT_TRUE(expected.emplace(id, kind).second) << "listed twice: " << id;
  };
  expect(kTextFields, ControlKind::kEdit);
  expect(kIntegerFields, ControlKind::kEdit);
  expect(kCheckBoxes, ControlKind::kCheckBox);
  expect(kDropDowns, ControlKind::kComboBox);
  expect(kButtons, ControlKind::kPushButton);
  expect({1008}, ControlKind::kListBox);
  expect({1236}, ControlKind::kPictureFrame);

  std::map<int, int> seen;
  for (const ControlTemplate& c : Sheet().controls) {
    // Many controls share this id, so they can be neither counted nor looked up by it; only their
    // kind is checked.
    if (c.id == kStaticId) {
      EXPECT_TRUE(c.kind == ControlKind::kLabel || c.kind == ControlKind::kGroupBox) << c.text;
      continue;
    }
    ++seen[c.id];
    auto it = expected.find(c.id);
    // Fatal because the next line reads through the iterator, which would be the end of the map
    // for an unknown id.
    ASSERT_NE(it, expected.end()) << "unexpected control " << c.id;
    EXPECT_EQ(c.kind, it->second) << c.id;
  }
  // For an id the template lacks, seen[id] creates an entry of 0, so a missing control fails with
  // 0 and a doubled one with 2.
  for (const auto& [id, kind] : expected) EXPECT_EQ(seen[id], 1) << id;
}

TEST(UnitSheetTemplate, CreationOrderIsTheTabOrder) {
  const std::vector<int> kOrder = {
      1008, 1240, 1011, 1012, 1022, 1023, 1027, 1018, 1019, 1020, 1021, 1029, 1054, 1055, 1056,
      1057, 1058, 1030, 1059,
      // weapon row 1
      1048, 1049, 1050, 1051, 1052, 1053, 1065, 1066, 1067, 1068, 1069, 1087, 1071, 1136, 1137,
      1138, 1139, 1140, 1141, 1142,
      // row 2
      1070, 1088, 1092, 1096, 1100, 1104, 1108, 1112, 1113, 1114, 1115, 1132, 1128, 1143, 1147,
      1151, 1155, 1159, 1163, 1167,
      // row 3
      1072, 1089, 1093, 1097, 1101, 1105, 1109, 1116, 1117, 1118, 1119, 1133, 1129, 1144, 1148,
      1152, 1156, 1160, 1164, 1168,
      // row 4
      1085, 1090, 1094, 1098, 1102, 1106, 1110, 1120, 1121, 1122, 1123, 1134, 1130, 1145, 1149,
      1153, 1157, 1161, 1165, 1169,
      // row 5
      1086, 1091, 1095, 1099, 1103, 1107, 1111, 1124, 1125, 1126, 1127, 1135, 1131, 1146, 1150,
      1154, 1158, 1162, 1166, 1170,
      // P1 to P4 columns
      1171, 1178, 1179, 1180, 1181, 1194, 1195, 1196, 1197, 1175, 1182, 1185, 1188, 1191, 1198,
      1201, 1204, 1207, 1176, 1183, 1186, 1189, 1192, 1199, 1202, 1205, 1208, 1177, 1184, 1187,
      1190, 1193, 1200, 1203, 1206, 1209,
      // 索敵, 回避, 特殊能力, 補給
      1172, 1210, 1211, 1212, 1213, 1031, 1060, 1061, 1062, 1063, 1064, 1025, 1034, 1035, 1036,
      1037, 1038, 1039, 1040, 1041, 1042, 1033, 1073, 1074, 1075, 1076, 1077, 1078, 1079, 1080,
      // the untitled box and the two second supply boxes of rows 1 and 2
      1047, 1081, 1082, 1083, 1084, 1173, 1174, 1214, 1215, 1216,
      // buttons
      1241, 1242, 1217, 2,
      // (group boxes and labels), then the frame and the last three supply boxes
      1236, 1218, 1219, 1220};

  std::vector<int> ids;
  for (const ControlTemplate& c : Sheet().controls) {
    if (c.id != kStaticId) ids.push_back(c.id);
  }
  // The order is compared as it stands, even where it departs from what the eye sees: 1084 sits in
  // weapon row 2 at y 80, yet comes after the fields of the 補給 group. Sorting the template by
  // position would therefore fail here.
  EXPECT_EQ(ids, kOrder);

  // Group boxes and labels sit between button 2 and frame 1236.
  const auto& controls = Sheet().controls;
  // Gives the control's place in the template, or controls.size() when the id is absent. The
  // difference of two iterators is signed, which is why the loop below casts its index before
  // comparing.
  auto indexOf = [&](int id) {
    return std::find_if(controls.begin(), controls.end(),
                        [id](const ControlTemplate& c) { return c.id == id; }) -
           controls.begin();
  };
  const auto cancel = indexOf(2);
  const auto frame = indexOf(1236);
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].id != kStaticId) continue;
    EXPECT_GT(static_cast<long>(i), cancel) << controls[i].text;
    EXPECT_LT(static_cast<long>(i), frame) << controls[i].text;
  }
}

// A sample of controls from all over the window. For a drop-down, cy is the height with the list
// open: 1130 stands at y 110 with cy 145, the same pair the weapon row test expects for the type
// list of row 4.
TEST(UnitSheetTemplate, Geometry) {
  struct Case {
    int id;
    int x, y, cx, cy;
  } cases[] = {
      {1008, 5, 10, 110, 280},   {1236, 125, 140, 190, 145}, {2, 465, 295, 50, 14},
      {1217, 455, 270, 75, 15},  {1240, 125, 15, 25, 10},    {1011, 125, 25, 110, 12},
      {1027, 295, 25, 25, 12},   {1020, 405, 25, 65, 165},   {1058, 350, 40, 45, 145},
      {1059, 465, 40, 65, 110},  {1116, 275, 95, 10, 12},    {1086, 125, 125, 90, 12},
      {1133, 315, 95, 20, 12},   {1219, 335, 110, 20, 12},   {1084, 335, 80, 20, 12},
      {1130, 355, 110, 45, 145}, {1169, 460, 110, 8, 8},     {1192, 500, 125, 15, 12},
      {1197, 470, 185, 15, 12},  {1203, 515, 155, 15, 12},   {1213, 335, 190, 10, 10},
      {1064, 335, 270, 10, 10},  {1083, 470, 250, 20, 10},   {1173, 505, 210, 20, 10},
      {1241, 460, 240, 10, 10},  {1025, 360, 150, 31, 8},    {1042, 395, 190, 30, 8},
      {1080, 395, 240, 30, 8},
  };
  for (const Case& c : cases) {
    const ControlTemplate* t = Find(c.id);
    ASSERT_NE(t, nullptr) << c.id;
    EXPECT_EQ(t->x, c.x) << c.id;
    EXPECT_EQ(t->y, c.y) << c.id;
    EXPECT_EQ(t->cx, c.cx) << c.id;
    EXPECT_EQ(t->cy, c.cy) << c.id;
  }
}

// The weapon rows as the window's row table has them: one line per column, one id per row.
TEST(UnitSheetTemplate, WeaponRowsStandUnderTheirHeadings) {
  // ids[r] is the control in weapon row r + 1. The ids have to be written out because they follow
  // no single rule: 射 runs 1088, 1089, 1090, 1091 over rows 2 to 5, while 海 runs 1112, 1116, 1120,
  // 1124.
  struct Column {
    int x, cx, cy;
    int ids[5];
  } columns[] = {
      {125, 90, 12, {1048, 1070, 1072, 1085, 1086}},  // label
      {215, 10, 12, {1049, 1088, 1089, 1090, 1091}},  // 射
      {225, 10, 12, {1050, 1092, 1093, 1094, 1095}},  // 火
      {235, 10, 12, {1051, 1096, 1097, 1098, 1099}},  // 高
      {245, 10, 12, {1052, 1100, 1101, 1102, 1103}},  // 低
      {255, 10, 12, {1053, 1104, 1105, 1106, 1107}},  // 硬
      {265, 10, 12, {1065, 1108, 1109, 1110, 1111}},  // 軟
      {275, 10, 12, {1066, 1112, 1116, 1120, 1124}},  // 海
      {285, 10, 12, {1067, 1113, 1117, 1121, 1125}},  // 潜
      {295, 10, 12, {1068, 1114, 1118, 1122, 1126}},  // ミ
      {305, 10, 12, {1069, 1115, 1119, 1123, 1127}},  // 破
      {315, 20, 12, {1087, 1132, 1133, 1134, 1135}},  // 補給・装填 first
      {335, 20, 12, {1047, 1084, 1218, 1219, 1220}},  // 補給・装填 second
      {400, 8, 8, {1136, 1143, 1144, 1145, 1146}},    // 直
      {410, 8, 8, {1137, 1147, 1148, 1149, 1150}},    // 間
      {420, 8, 8, {1138, 1151, 1152, 1153, 1154}},    // メ
      {430, 8, 8, {1139, 1155, 1156, 1157, 1158}},    // 攻
      {440, 8, 8, {1140, 1159, 1160, 1161, 1162}},    // 防
      {450, 8, 8, {1141, 1163, 1164, 1165, 1166}},    // Ｅ
      {460, 8, 8, {1142, 1167, 1168, 1169, 1170}},    // 移
      {470, 15, 12, {1171, 1178, 1179, 1180, 1181}},  // P1
      {485, 15, 12, {1175, 1182, 1185, 1188, 1191}},  // P2
      {500, 15, 12, {1176, 1183, 1186, 1189, 1192}},  // P3
      {515, 15, 12, {1177, 1184, 1187, 1190, 1193}},  // P4
  };
  // Rows are 15 units apart, and the check boxes share the top edge of the edits although they are
  // only 8 high. Row 3 of 海 is thus 1116 at 275,95, as in Geometry.
  const int rowY[5] = {65, 80, 95, 110, 125};
  for (const Column& column : columns) {
    for (int r = 0; r < 5; ++r) {
      const ControlTemplate* t = Find(column.ids[r]);
      ASSERT_NE(t, nullptr) << column.ids[r];
      EXPECT_EQ(t->x, column.x) << column.ids[r];
      EXPECT_EQ(t->y, rowY[r]) << column.ids[r];
      EXPECT_EQ(t->cx, column.cx) << column.ids[r];
      EXPECT_EQ(t->cy, column.cy) << column.ids[r];
    }
  }
  const int typeLists[5] = {1071, 1128, 1129, 1130, 1131};
  // The type lists are kept out of the column table because their height differs by row. Rows 3 to
  // 5 all end at 255 when open: 95 + 160, 110 + 145 and 125 + 130.
  const int openedHeights[5] = {150, 155, 160, 145, 130};
  for (int r = 0; r < 5; ++r) {
    const ControlTemplate* t = Find(typeLists[r]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->x, 355);
    EXPECT_EQ(t->y, rowY[r]);
    EXPECT_EQ(t->cx, 45);
    EXPECT_EQ(t->cy, openedHeights[r]) << typeLists[r];
  }
}

TEST(UnitSheetTemplate, EditAlignmentAndStates) {
  const std::set<int> leftAligned(kTextFields.begin(), kTextFields.end());
  for (const ControlTemplate& c : Sheet().controls) {
    if (c.kind == ControlKind::kEdit) {
      const bool left = leftAligned.count(c.id) > 0;
      // Both flags are tested against the same answer, so an edit with both alignments or with
      // neither fails.
      EXPECT_EQ((c.style & kAlignLeft) != 0, left) << c.id;
      EXPECT_EQ((c.style & kAlignRight) != 0, !left) << c.id;
      // The unit number, 1240, is the one edit the user cannot type into.
      EXPECT_EQ((c.style & kReadOnly) != 0, c.id == 1240) << c.id;
    }
    if (c.kind == ControlKind::kPushButton) {
      // The disabled buttons must still carry the tab stop flag, since the check further down
      // exempts only labels, group boxes and the picture frame.
      EXPECT_EQ((c.style & kDisabled) != 0, c.id != 2) << c.id;
    }
    EXPECT_EQ(c.style & kDefaultButton, 0u) << c.id << " (the window has no default button)";
    if (c.kind == ControlKind::kLabel || c.kind == ControlKind::kGroupBox ||
        c.kind == ControlKind::kPictureFrame) {
      EXPECT_EQ(c.style & kTabStop, 0u) << c.text;
    } else {
      EXPECT_NE(c.style & kTabStop, 0u) << c.id;
    }
  }
}

// A control's own text need not be unique or present: 1075 and 1080 both show ？ and the weapon
// flag 1136 shows nothing. Their accessible names tell them apart.
TEST(UnitSheetTemplate, OwnTextsOfButtonsAndCheckBoxes) {
  struct Case {
    int id;
    const char* text;
  } cases[] = {{1217, "適用"},   {1241, "変"},     {1242, "ミ"},     {2, "ｷｬﾝｾﾙ"},
               {1025, "ｽﾃﾙｽ"},   {1042, "装甲硬"}, {1033, "給油機"}, {1075, "？"},
               {1079, "揚陸艦"}, {1080, "？"},     {1136, ""},       {1236, ""}};
  for (const Case& c : cases) {
    const ControlTemplate* t = Find(c.id);
    ASSERT_NE(t, nullptr) << c.id;
    EXPECT_STREQ(t->text, c.text) << c.id;
  }
}

TEST(UnitSheetTemplate, GroupBoxes) {
  struct Case {
    const char* text;
    int x, y, cx, cy;
  } cases[] = {{"兵器情報", 120, 5, 415, 285}, {"索敵", 320, 140, 30, 65},
               {"回避", 320, 210, 30, 75},     {"特殊能力", 355, 140, 75, 65},
               {"補給", 355, 210, 75, 75},     {"", 455, 200, 75, 65}};
  int groups = 0;
  for (const ControlTemplate& c : Sheet().controls) groups += c.kind == ControlKind::kGroupBox;
  // The six cases have different positions, so together with this count they leave no group box
  // unchecked.
  EXPECT_EQ(groups, 6);
  for (const Case& c : cases) {
    const ControlTemplate* t = FindStatic(ControlKind::kGroupBox, c.text, c.x, c.y);
    ASSERT_NE(t, nullptr) << c.text;
    EXPECT_EQ(t->cx, c.cx) << c.text;
    EXPECT_EQ(t->cy, c.cy) << c.text;
  }
}

TEST(UnitSheetTemplate, LabelsAndTheirAlignment) {
  // Despite its name this is centring in both directions. Headings such as P1 and 補給・装填 expect
  // kAlignCenter alone, so the two must not be merged.
  const unsigned kBoth = kAlignCenter | kVCenter;
  struct Case {
    const char* text;
    int x, y, cx, cy;
    unsigned align;
  } cases[] = {
      {"編成", 235, 15, 15, 10, kAlignLeft | kVCenter},
      {"ｶｳﾝﾄ", 275, 15, 20, 10, kAlignLeft | kVCenter},
      {"思考型", 410, 15, 30, 10, kAlignLeft | kVCenter},
      {"兵器型", 470, 15, 30, 10, kAlignLeft | kVCenter},
      {"射", 215, 55, 10, 10, kBoth},
      {"海", 275, 55, 10, 10, kBoth},
      {"破", 305, 55, 10, 10, kBoth},
      {"補給・装填", 315, 55, 40, 10, kAlignCenter},
      {"武器タイプ", 355, 55, 45, 8, kAlignLeft},
      {"直", 400, 55, 8, 10, kBoth},
      {"移", 460, 55, 8, 10, kBoth},
      {"P1", 470, 55, 15, 10, kAlignCenter},
      {"P4", 515, 55, 15, 10, kAlignCenter},
      {"移動", 450, 140, 20, 10, kAlignRight | kVCenter},
      {"ECCM", 450, 170, 20, 10, kAlignRight | kVCenter},
      {"燃料", 450, 185, 20, 10, kAlignRight | kVCenter},
      {"高", 325, 150, 10, 10, kBoth},
      {"地", 325, 170, 10, 10, kBoth},
      {"潜", 325, 190, 10, 10, kBoth},
      {"高", 325, 220, 10, 10, kBoth},
      {"潜", 325, 270, 10, 10, kBoth},
  };
  // Masks the style down to alignment, so that a label's other flags do not matter while a surplus
  // alignment flag still fails.
  const unsigned kAlignBits = kAlignLeft | kAlignCenter | kAlignRight | kVCenter;
  for (const Case& c : cases) {
    const ControlTemplate* t = FindStatic(ControlKind::kLabel, c.text, c.x, c.y);
    ASSERT_NE(t, nullptr) << c.text << " at " << c.x << "," << c.y;
    EXPECT_EQ(t->cx, c.cx) << c.text;
    EXPECT_EQ(t->cy, c.cy) << c.text;
    EXPECT_EQ(t->style & kAlignBits, c.align) << c.text << " at " << c.x << "," << c.y;
  }
  // 8 top headings, 10 + 1 + 1 + 7 + 4 column headings, 4 P row labels, 5 + 6 group row labels.
  int labels = 0;
  for (const ControlTemplate& c : Sheet().controls) labels += c.kind == ControlKind::kLabel;
  // The table above samples 21 labels; this total of 46 catches one added or lost among the rest.
  EXPECT_EQ(labels, 8 + 23 + 4 + 11);
}

TEST(UnitSheetTemplate, EverythingInsideTheWindowAndTheInformationBox) {
  for (const ControlTemplate& c : Sheet().controls) {
    // A drop-down's cy includes its opened list, so it is counted as 12 high here. List 1020 at y
    // 25 ends at 37 by this measure, not at 190.
    const int bottom = c.y + (c.kind == ControlKind::kComboBox ? 12 : c.cy);
    EXPECT_GE(c.x, 0);
    EXPECT_LE(c.x + c.cx, Sheet().cx) << c.id << " " << c.text;
    EXPECT_LE(bottom, Sheet().cy) << c.id << " " << c.text;
    // The unit list stands to the left of the information box and button 2 below it, so neither
    // can meet the limits that follow.
    const bool outside = c.id == 1008 || c.id == 2 || std::string(c.text) == "兵器情報";
    if (outside) continue;
    EXPECT_GE(c.x, 120) << c.id << " " << c.text;
    EXPECT_GE(c.y, 5) << c.id << " " << c.text;
    // The limits are the edges of the 兵器情報 box: 120 + 415 = 535 on the right and 5 + 285 = 290 at
    // the bottom. Resizing the box means changing them as well.
    EXPECT_LE(c.x + c.cx, 535) << c.id << " " << c.text;
    EXPECT_LE(bottom, 290) << c.id << " " << c.text;
  }
}

TEST(UnitSheetTemplate, AccessibleNamesAreUniqueForFieldsAndLists) {
  std::map<std::string, int> owner;
  for (const ControlTemplate& c : Sheet().controls) {
    // The picture frame holds no value but still needs a name of its own, so it is added to the
    // field kinds here.
    if (!IsField(c.kind) && c.kind != ControlKind::kPictureFrame) continue;
    const std::string name = c.accessibleName;
    EXPECT_FALSE(name.empty()) << c.id;
    // On a clash emplace keeps the first entry and returns it, which lets the message give both
    // ids.
    auto [it, fresh] = owner.emplace(name, c.id);
    EXPECT_TRUE(fresh) << "\"" << name << "\" used by " << it->second << " and " << c.id;
  }
  // The last two are the unit list and the picture frame, 199 names in all. A shared name also
  // makes this total fall short.
  EXPECT_EQ(owner.size(), 6u + 120u + 54u + 17u + 1u + 1u);
}

// Names a listener hears: a wrong row or column here would read out another field's meaning.
TEST(UnitSheetTemplate, AccessibleNamesSayWhatTheFieldShows) {
  // The samples favour ids whose number does not reveal their place: クラス6 is 1058, but クラス7 is
  // 1030 and クラス8 is 1059. In the P block the column comes before the row, so 1185 is P2 武器3.
  struct Case {
    int id;
    const char* name;
  } cases[] = {
      {1008, "ユニット一覧"},
      {1240, "番号"},
      {1011, "名前"},
      {1022, "編成"},
      {1018, "高度"},
      {1029, "クラス1"},
      {1058, "クラス6"},
      {1030, "クラス7"},
      {1059, "クラス8"},
      {1048, "武器1"},
      {1086, "武器5"},
      {1049, "武器1 射"},
      {1116, "武器3 海"},
      {1127, "武器5 破"},
      {1087, "武器1 補給・装填 1"},
      {1047, "武器1 補給・装填 2"},
      {1084, "武器2 補給・装填 2"},
      {1218, "武器3 補給・装填 2"},
      {1129, "武器3 武器タイプ"},
      {1148, "武器3 間"},
      {1163, "武器2 Ｅ"},
      {1171, "P1 武器1"},
      {1185, "P2 武器3"},
      {1198, "P2 移動"},
      {1209, "P4 燃料"},
      {1172, "索敵 高"},
      {1031, "回避 高"},
      {1025, "特殊能力 ｽﾃﾙｽ"},
      {1075, "補給 ？1"},
      {1080, "補給 ？4"},
      {1236, "ユニット画像"},
  };
  for (const Case& c : cases) {
    const ControlTemplate* t = Find(c.id);
    ASSERT_NE(t, nullptr) << c.id;
    EXPECT_STREQ(t->accessibleName, c.name) << c.id;
  }
}

}  // namespace
}  // namespace qb
