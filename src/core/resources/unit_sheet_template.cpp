/*
 * Describes the main window as a list of controls with ids, rectangles, styles and screen reader
 * names. Constant tables hold what repeats by row or column, and the Add functions walk them and
 * append controls through SheetBuilder. BuildUnitSheetTemplate calls those functions in tab order,
 * which often differs from the order on screen, so some boxes of one row are made in separate
 * functions. The finished template is built on first use and then shared. Its texts are bare
 * pointers, so each is either a literal or a string held by Keep.
 */
#include <deque>
#include <string>

#include "core/resources/templates.h"

// Template 102: the main window, one fixed sheet for one unit. Controls are listed in creation
// order, which the dialog also uses as its tab order, so the order of the calls below matters as
// much as the rectangles.
namespace qb {
namespace {

// Both box styles carry kTabStop and the two heading styles do not, so Tab passes over the
// headings.
constexpr unsigned kNumberBox = kTabStop | kAlignRight;
constexpr unsigned kTextBox = kTabStop | kAlignLeft;
constexpr unsigned kHeadingTop = kAlignLeft | kVCenter;
constexpr unsigned kHeadingColumn = kAlignCenter | kVCenter;

// The weapon rows, one per weapon slot. Columns left to right as the row shows them.
struct WeaponRow {
  int y;
  int label;
  int numbers[10];  // 射 火 高 低 硬 軟 海 潜 ミ 破
  int firstSupply;
  // Made apart from the rest of the row. AddOtherFields writes out 1047 and 1084 itself, so a new
  // id for row 1 or 2 has to be changed there too.
  int secondSupply;
  int typeList;
  int typeListHeight;  // opened height
  int flags[7];        // 直 間 メ 攻 防 Ｅ 移
  int p[4];            // P1 to P4
};

// clang-format off
constexpr WeaponRow kWeaponRows[5] = {
    {65, 1048, {1049, 1050, 1051, 1052, 1053, 1065, 1066, 1067, 1068, 1069}, 1087, 1047, 1071,
     150, {1136, 1137, 1138, 1139, 1140, 1141, 1142}, {1171, 1175, 1176, 1177}},
    {80, 1070, {1088, 1092, 1096, 1100, 1104, 1108, 1112, 1113, 1114, 1115}, 1132, 1084, 1128,
     155, {1143, 1147, 1151, 1155, 1159, 1163, 1167}, {1178, 1182, 1183, 1184}},
    {95, 1072, {1089, 1093, 1097, 1101, 1105, 1109, 1116, 1117, 1118, 1119}, 1133, 1218, 1129,
     160, {1144, 1148, 1152, 1156, 1160, 1164, 1168}, {1179, 1185, 1186, 1187}},
    {110, 1085, {1090, 1094, 1098, 1102, 1106, 1110, 1120, 1121, 1122, 1123}, 1134, 1219, 1130,
     145, {1145, 1149, 1153, 1157, 1161, 1165, 1169}, {1180, 1188, 1189, 1190}},
    {125, 1086, {1091, 1095, 1099, 1103, 1107, 1111, 1124, 1125, 1126, 1127}, 1135, 1220, 1131,
     130, {1146, 1150, 1154, 1158, 1162, 1166, 1170}, {1181, 1191, 1192, 1193}},
};
// clang-format on

struct Column {
  // Used twice: as the label above the column and as the last part of the accessible names of its
  // boxes.
  const char* heading;
  int x;
};

// The step of 10 equals the width of the boxes, so they touch; the last one ends at 315, where the
// first supply box begins.
constexpr Column kNumberColumns[10] = {{"射", 215}, {"火", 225}, {"高", 235}, {"低", 245},
                                       {"硬", 255}, {"軟", 265}, {"海", 275}, {"潜", 285},
                                       {"ミ", 295}, {"破", 305}};
constexpr Column kFlagColumns[7] = {{"直", 400}, {"間", 410}, {"メ", 420}, {"攻", 430},
                                    {"防", 440}, {"Ｅ", 450}, {"移", 460}};
constexpr Column kPColumns[4] = {{"P1", 470}, {"P2", 485}, {"P3", 500}, {"P4", 515}};

// Each x is the previous one plus that control's width: 315 + 20 = 335, 335 + 20 = 355, and the
// list's 45 lead to the first flag at 400. A wider control means moving everything to its right.
constexpr int kFirstSupplyX = 315;
constexpr int kSecondSupplyX = 335;
constexpr int kTypeListX = 355;

// The P block continues below the weapon rows with four rows of its own.
struct PRow {
  const char* label;
  // Carries on the weapon rows' spacing of 15: the last of those is at 125, the first of these at
  // 140.
  int y;
  int cells[4];  // P1 to P4
};

constexpr PRow kPLowerRows[4] = {{"移動", 140, {1194, 1198, 1199, 1200}},
                                 {"高速", 155, {1195, 1201, 1202, 1203}},
                                 {"ECCM", 170, {1196, 1204, 1205, 1206}},
                                 {"燃料", 185, {1197, 1207, 1208, 1209}}};

// A row of the 索敵 or 回避 group: a label at x 325 and one number box at x 335, both placed by the
// same y.
struct GroupRow {
  const char* label;
  int y;
  int id;
};

constexpr GroupRow kScoutRows[5] = {
    {"高", 150, 1172}, {"低", 160, 1210}, {"地", 170, 1211}, {"海", 180, 1212}, {"潜", 190, 1213}};
constexpr GroupRow kEvasionRows[6] = {{"高", 220, 1031}, {"低", 230, 1060}, {"硬", 240, 1061},
                                      {"軟", 250, 1062}, {"海", 260, 1063}, {"潜", 270, 1064}};

// The width varies with the text, while the height is 8 for all of them. `name` puts the group's
// title before the text.
struct FlagBox {
  int id;
  const char* text;
  int x, y, cx;
  const char* name;
};

constexpr FlagBox kAbilityBoxes[10] = {
    {1025, "ｽﾃﾙｽ", 360, 150, 31, "特殊能力 ｽﾃﾙｽ"},
    {1034, "隠蔽", 360, 160, 25, "特殊能力 隠蔽"},
    {1035, "可潜", 360, 170, 25, "特殊能力 可潜"},
    {1036, "対潜", 360, 180, 26, "特殊能力 対潜"},
    {1037, "占領", 360, 190, 25, "特殊能力 占領"},
    {1038, "修復", 395, 150, 25, "特殊能力 修復"},
    {1039, "工作", 395, 160, 25, "特殊能力 工作"},
    {1040, "空挺", 395, 170, 25, "特殊能力 空挺"},
    {1041, "生産", 395, 180, 25, "特殊能力 生産"},
    {1042, "装甲硬", 395, 190, 30, "特殊能力 装甲硬"},
};

// Four boxes share the text "？"; their names tell them apart for a screen reader.
constexpr FlagBox kSupplyBoxes[9] = {
    {1033, "給油機", 360, 220, 34, "補給 給油機"}, {1073, "補給車", 360, 230, 34, "補給 補給車"},
    {1074, "補給艦", 360, 240, 30, "補給 補給艦"}, {1075, "？", 360, 250, 30, "補給 ？1"},
    {1076, "？", 360, 260, 30, "補給 ？2"},        {1077, "？", 360, 270, 30, "補給 ？3"},
    {1078, "空母", 395, 220, 30, "補給 空母"},     {1079, "揚陸艦", 395, 230, 30, "補給 揚陸艦"},
    {1080, "？", 395, 240, 30, "補給 ？4"},
};

// Accessible names composed from a row and a column live as long as the template.
const char* Keep(std::string text) {
  // A deque leaves its elements in place when it grows at the end, so pointers handed out earlier
  // stay valid. In a vector, growth could move the strings and leave those pointers dangling.
  // Nothing is removed, which suits a template that is built only once.
  static std::deque<std::string> pool;
  return pool.emplace_back(std::move(text)).c_str();
}

// The helpers supply the kind and the usual style and all end in Add, so the order of calls is the
// order of the controls. Text and name pointers are stored as given, without copying the
// characters.
class SheetBuilder {
 public:
  void Edit(int id, int x, int y, int cx, int cy, unsigned style, const char* name) {
    Add(ControlKind::kEdit, id, "", x, y, cx, cy, style, name);
  }
  // Differs from Edit only in its fixed style, which aligns the text right.
  void Number(int id, int x, int y, int cx, int cy, const char* name) {
    Edit(id, x, y, cx, cy, kNumberBox, name);
  }
  // The height is that of the opened list, as kComboBox expects, not of the closed box.
  void DropDown(int id, int x, int y, int cx, int openedCy, const char* name) {
    Add(ControlKind::kComboBox, id, "", x, y, cx, openedCy, kTabStop, name);
  }
  void Check(int id, const char* text, int x, int y, int cx, int cy, const char* name) {
    Add(ControlKind::kCheckBox, id, text, x, y, cx, cy, kTabStop, name);
  }
  // With no accessible name given, a screen reader uses the button's text.
  void Button(int id, const char* text, int x, int y, int cx, int cy, unsigned style) {
    Add(ControlKind::kPushButton, id, text, x, y, cx, cy, kTabStop | style, "");
  }
  void Group(const char* text, int x, int y, int cx, int cy, const char* name = "") {
    Add(ControlKind::kGroupBox, kStaticId, text, x, y, cx, cy, kStyleNone, name);
  }
  void Label(const char* text, int x, int y, int cx, int cy, unsigned style) {
    Add(ControlKind::kLabel, kStaticId, text, x, y, cx, cy, style, "");
  }
  void Add(ControlKind kind, int id, const char* text, int x, int y, int cx, int cy, unsigned style,
           const char* name) {
    controls_.push_back(ControlTemplate{kind, id, text, x, y, cx, cy, style, name});
  }
  // Moves the list out, so it has to be the last call on the builder.
  std::vector<ControlTemplate> Take() { return std::move(controls_); }

 private:
  std::vector<ControlTemplate> controls_;
};

// `row` counts from 0 and the name from 1: row 0 is 武器1.
std::string WeaponName(int row) { return "武器" + std::to_string(row + 1); }

// Tab does not run left to right here: from 名前 it goes to ｶｳﾝﾄ at x 275, then back to 編成 at 235
// and 耐久 at 255. The read-only 番号 box is a tab stop as well.
void AddTopLine(SheetBuilder& b) {
  b.Edit(1240, 125, 15, 25, 10, kNumberBox | kReadOnly, "番号");
  b.Edit(1011, 125, 25, 110, 12, kTextBox, "名前");
  b.Number(1012, 275, 25, 20, 12, "ｶｳﾝﾄ");
  b.Number(1022, 235, 25, 20, 12, "編成");
  b.Number(1023, 255, 25, 20, 12, "耐久");
  b.Number(1027, 295, 25, 25, 12, "価格");
  b.DropDown(1018, 320, 25, 30, 165, "高度");
  b.DropDown(1019, 350, 25, 55, 165, "移動型");
  b.DropDown(1020, 405, 25, 65, 165, "思考型");
  b.DropDown(1021, 470, 25, 60, 165, "兵器型");
}

// The lists touch from x 125 to 530, and each has an opened height of its own.
void AddClassLine(SheetBuilder& b) {
  b.DropDown(1029, 125, 40, 45, 110, "クラス1");
  b.DropDown(1054, 170, 40, 45, 115, "クラス2");
  b.DropDown(1055, 215, 40, 45, 140, "クラス3");
  b.DropDown(1056, 260, 40, 45, 135, "クラス4");
  b.DropDown(1057, 305, 40, 45, 140, "クラス5");
  b.DropDown(1058, 350, 40, 45, 145, "クラス6");
  b.DropDown(1030, 395, 40, 70, 110, "クラス7");
  b.DropDown(1059, 465, 40, 65, 110, "クラス8");
}

void AddWeaponRows(SheetBuilder& b) {
  // Every row adds 20 controls: the name, ten numbers, the first supply box, the type list and
  // seven flags. The P boxes on the same line follow in AddPBlock, because Tab takes them column
  // by column.
  for (int r = 0; r < 5; ++r) {
    const WeaponRow& row = kWeaponRows[r];
    // This string ends with the loop pass, so the names made from it go through Keep.
    const std::string weapon = WeaponName(r);
    b.Edit(row.label, 125, row.y, 90, 12, kTextBox, Keep(weapon));
    for (int c = 0; c < 10; ++c) {
      // Row 0 with column 0 gives id 1049 at x 215, y 65, named "武器1 射".
      b.Number(row.numbers[c], kNumberColumns[c].x, row.y, 10, 12,
               Keep(weapon + " " + kNumberColumns[c].heading));
    }
    b.Number(row.firstSupply, kFirstSupplyX, row.y, 20, 12, Keep(weapon + " 補給・装填 1"));
    b.DropDown(row.typeList, kTypeListX, row.y, 45, row.typeListHeight,
               Keep(weapon + " 武器タイプ"));
    for (int c = 0; c < 7; ++c) {
      b.Check(row.flags[c], "", kFlagColumns[c].x, row.y, 8, 8,
              Keep(weapon + " " + kFlagColumns[c].heading));
    }
  }
}

// Each P column top to bottom: the five weapon rows, then the four lower rows.
void AddPBlock(SheetBuilder& b) {
  // For P1 the ids run 1171, 1178, 1179, 1180, 1181 and then 1194 to 1197, before P2 starts again
  // at the top with 1175.
  for (int c = 0; c < 4; ++c) {
    const std::string column = kPColumns[c].heading;
    for (int r = 0; r < 5; ++r) {
      b.Number(kWeaponRows[r].p[c], kPColumns[c].x, kWeaponRows[r].y, 15, 12,
               Keep(column + " " + WeaponName(r)));
    }
    for (const PRow& row : kPLowerRows) {
      b.Number(row.cells[c], kPColumns[c].x, row.y, 15, 12, Keep(column + " " + row.label));
    }
  }
}

void AddGroupFields(SheetBuilder& b) {
  // Both tables have rows such as 高 and 低, so the group's title in front keeps the names apart.
  for (const GroupRow& row : kScoutRows) {
    b.Number(row.id, 335, row.y, 10, 10, Keep(std::string("索敵 ") + row.label));
  }
  for (const GroupRow& row : kEvasionRows) {
    b.Number(row.id, 335, row.y, 10, 10, Keep(std::string("回避 ") + row.label));
  }
  for (const FlagBox& box : kAbilityBoxes)
    b.Check(box.id, box.text, box.x, box.y, box.cx, 8, box.name);
  for (const FlagBox& box : kSupplyBoxes)
    b.Check(box.id, box.text, box.x, box.y, box.cx, 8, box.name);
}

// The second 補給・装填 boxes of rows 1 and 2 come with the untitled box's fields; those of
// rows 3 to 5 are the very last controls.
// The untitled box's fields are named by their place in it: its left and right column, each
// counted from the top.
void AddOtherFields(SheetBuilder& b) {
  // The calls follow the tab order, not the places in the box: 右 5 at y 250 is made before 右 2 at
  // y 220. Sorting them by name would change the tab order.
  b.Number(1047, kSecondSupplyX, kWeaponRows[0].y, 20, 12, "武器1 補給・装填 2");
  b.Number(1081, 470, 230, 20, 10, "その他 左 1");
  b.Number(1082, 470, 240, 20, 10, "その他 左 2");
  b.Number(1083, 470, 250, 20, 10, "その他 左 3");
  b.Number(1084, kSecondSupplyX, kWeaponRows[1].y, 20, 12, "武器2 補給・装填 2");
  b.Number(1173, 505, 210, 20, 10, "その他 右 1");
  b.Number(1174, 505, 250, 20, 10, "その他 右 5");
  b.Number(1214, 505, 220, 20, 10, "その他 右 2");
  b.Number(1215, 505, 230, 20, 10, "その他 右 3");
  b.Number(1216, 505, 240, 20, 10, "その他 右 4");
}

// Only ｷｬﾝｾﾙ starts enabled. Its id 2 is the Windows value IDCANCEL.
void AddButtons(SheetBuilder& b) {
  b.Button(1241, "変", 460, 240, 10, 10, kDisabled);
  b.Button(1242, "ミ", 460, 250, 10, 10, kDisabled);
  b.Button(1217, "適用", 455, 270, 75, 15, kDisabled);
  b.Button(2, "ｷｬﾝｾﾙ", 465, 295, 50, 14, kStyleNone);
}

void AddGroupsAndLabels(SheetBuilder& b) {
  // The frames come after the fields inside them and are no tab stops. Their rectangles are not
  // derived from the tables, so moving a row may call for resizing its frame.
  b.Group("兵器情報", 120, 5, 415, 285);
  b.Group("索敵", 320, 140, 30, 65);
  b.Group("回避", 320, 210, 30, 75);
  b.Group("特殊能力", 355, 140, 75, 65);
  b.Group("補給", 355, 210, 75, 75);
  b.Group("", 455, 200, 75, 65, "その他");  // untitled; a screen reader still needs a name

  b.Label("編成", 235, 15, 15, 10, kHeadingTop);
  b.Label("耐久", 255, 15, 15, 10, kHeadingTop);
  b.Label("ｶｳﾝﾄ", 275, 15, 20, 10, kHeadingTop);
  b.Label("価格", 295, 15, 15, 10, kHeadingTop);
  b.Label("高度", 320, 15, 20, 10, kHeadingTop);
  b.Label("移動型", 350, 15, 30, 10, kHeadingTop);
  b.Label("思考型", 410, 15, 30, 10, kHeadingTop);
  b.Label("兵器型", 470, 15, 30, 10, kHeadingTop);

  // Headings take x from the same tables as the boxes, so the two move together. At y 55 and 10
  // high they end at 65, where the first weapon row starts.
  for (const Column& c : kNumberColumns) b.Label(c.heading, c.x, 55, 10, 10, kHeadingColumn);
  // One heading 40 wide covers both supply boxes of 20.
  b.Label("補給・装填", kFirstSupplyX, 55, 40, 10, kAlignCenter);
  b.Label("武器タイプ", kTypeListX, 55, 45, 8, kAlignLeft);
  for (const Column& c : kFlagColumns) b.Label(c.heading, c.x, 55, 8, 10, kHeadingColumn);
  for (const Column& c : kPColumns) b.Label(c.heading, c.x, 55, 15, 10, kAlignCenter);

  // Right-aligned and ending at x 470, so the text sits against the P1 box.
  for (const PRow& row : kPLowerRows)
    b.Label(row.label, 450, row.y, 20, 10, kAlignRight | kVCenter);
  for (const GroupRow& row : kScoutRows) b.Label(row.label, 325, row.y, 10, 10, kHeadingColumn);
  for (const GroupRow& row : kEvasionRows) b.Label(row.label, 325, row.y, 10, 10, kHeadingColumn);
}

void AddLastSupplyBoxes(SheetBuilder& b) {
  // Starts at index 2, which is row 3, since AddOtherFields has already made these boxes for rows
  // 1 and 2.
  for (int r = 2; r < 5; ++r) {
    b.Number(kWeaponRows[r].secondSupply, kSecondSupplyX, kWeaponRows[r].y, 20, 12,
             Keep(WeaponName(r) + " 補給・装填 2"));
  }
}

DialogTemplate BuildUnitSheetTemplate() {
  SheetBuilder b;
  // Made first, so the unit list is also first in the tab order.
  b.Add(ControlKind::kListBox, 1008, "", 5, 10, 110, 280, kTabStop, "ユニット一覧");
  AddTopLine(b);
  AddClassLine(b);
  AddWeaponRows(b);
  AddPBlock(b);
  AddGroupFields(b);
  AddOtherFields(b);
  AddButtons(b);
  AddGroupsAndLabels(b);
  b.Add(ControlKind::kPictureFrame, 1236, "", 125, 140, 190, 145, kStyleNone, "ユニット画像");
  AddLastSupplyBoxes(b);
  return DialogTemplate{
      102,     "リアルタイム版 大戦略パーフェクト1.0 超暫定ユニットビュワー", 9, 539, 315, true,
      b.Take()};
}

}  // namespace

// The local static is built by the first call, once even with several threads, and the reference
// stays good until the program ends.
const DialogTemplate& UnitSheetTemplate() {
  static const DialogTemplate kTemplate = BuildUnitSheetTemplate();
  return kTemplate;
}

}  // namespace qb
