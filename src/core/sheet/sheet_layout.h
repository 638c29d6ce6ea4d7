#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qb {

// What a control of the sheet is: a text box, a number box, a check box or a drop-down list.
// kNone is a value the sheet shows without a control of its own (the picture number).
enum class SheetControlKind { kText, kInteger, kCheck, kList, kNone };

// Where a value comes from: a column of the unit's line, or a column of the weapon line that the
// unit's weapon slot names (columns 0 to 20 of "warm.dat").
enum class ValueSource { kUnit, kWeapon };

// How the column's text becomes the value shown.
enum class ValueRule {
  kAsIs,       // a text as it is, a number as read, a flag set by the true marker
  kPlusOne,    // the column's number plus one
  kTimesTen,   // ten times the column's number
  kKeys,       // the two key columns (0 and 1) joined by " : "
  kListEntry,  // the entry of the column's value list that equals the text
  kClassName,  // the entry of the nine class names that equals the decoded class name
};

// The range a pull checks a number box against; an empty range (max below min) checks nothing.
struct ValueRange {
  std::int32_t min = 0;
  std::int32_t max = -1;
  constexpr bool Limited() const { return min <= max; }
};

// One control of the main window's sheet, or one value without a control. `weaponRow` is the
// weapon row (1 to 5) the control belongs to, 0 for the rest of the sheet. `group` is the box or
// row of the sheet it stands in (基本, クラス, 武器1 … 武器5, P1 … P4, 索敵, 回避, 特殊能力, 補給,
// その他; empty for 番号 and 名前), `label` its name inside it, `exportName` the name the export
// gives its column (UTF-8; players' spreadsheets and scripts refer to it, so it stays as it is).
struct SheetControl {
  int id;  // 0 for a value without a control
  SheetControlKind kind;
  ValueSource source;
  int column;
  ValueRule rule;
  ValueRange range;
  int weaponRow;
  std::string_view group;
  std::string_view label;
  std::string_view exportName;
};

// Every value of the sheet, in the order the export writes them: the top line, the class line,
// the five weapon rows, the P block, 索敵 and 回避, the flags of 特殊能力 and 補給, the untitled
// box (その他) and the picture number. Constant data, so that the tables made from it (the sheet
// fields' slots, the controls by id) are made by the compiler and read without a guard.
namespace sheet_layout_data {
using K = SheetControlKind;
using F = ValueSource;
using V = ValueRule;

// id, kind, source, column, rule, range, weapon row, group, label, export name.
// clang-format off
inline constexpr SheetControl kControls[] = {
    {1240, K::kInteger, F::kUnit, 0, V::kPlusOne, {}, 0, {}, "番号", "番号"},
    {1011, K::kText, F::kUnit, 1, V::kAsIs, {}, 0, {}, "名前", "名前"},
    {1022, K::kInteger, F::kUnit, 7, V::kAsIs, {1, 10}, 0, "基本", "編成", "編成"},
    {1023, K::kInteger, F::kUnit, 8, V::kAsIs, {1, 255}, 0, "基本", "耐久", "耐久"},
    {1012, K::kInteger, F::kUnit, 9, V::kTimesTen, {}, 0, "基本", "ｶｳﾝﾄ", "ｶｳﾝﾄ"},
    {1027, K::kInteger, F::kUnit, 32, V::kTimesTen, {0, 1000000}, 0, "基本", "価格", "価格"},
    {1018, K::kList, F::kUnit, 3, V::kListEntry, {}, 0, "基本", "高度", "高度"},
    {1019, K::kList, F::kUnit, 4, V::kListEntry, {}, 0, "基本", "移動型", "移動型"},
    {1020, K::kList, F::kUnit, 5, V::kListEntry, {}, 0, "基本", "思考型", "思考型"},
    {1021, K::kList, F::kUnit, 6, V::kListEntry, {}, 0, "基本", "兵器型", "兵器型"},
    {1029, K::kList, F::kUnit, 33, V::kClassName, {}, 0, "クラス", "クラス1", "クラス1"},
    {1054, K::kList, F::kUnit, 34, V::kClassName, {}, 0, "クラス", "クラス2", "クラス2"},
    {1055, K::kList, F::kUnit, 35, V::kClassName, {}, 0, "クラス", "クラス3", "クラス3"},
    {1056, K::kList, F::kUnit, 36, V::kClassName, {}, 0, "クラス", "クラス4", "クラス4"},
    {1057, K::kList, F::kUnit, 37, V::kClassName, {}, 0, "クラス", "クラス5", "クラス5"},
    {1058, K::kList, F::kUnit, 38, V::kClassName, {}, 0, "クラス", "クラス6", "クラス6"},
    {1030, K::kList, F::kUnit, 39, V::kListEntry, {}, 0, "クラス", "クラス7", "クラス7"},
    {1059, K::kList, F::kUnit, 40, V::kListEntry, {}, 0, "クラス", "クラス8", "クラス8"},
    {1048, K::kText, F::kWeapon, 0, V::kKeys, {}, 1, "武器1", "名前", "武器1.名前"},
    {1049, K::kInteger, F::kWeapon, 2, V::kAsIs, {0, 99}, 1, "武器1", "射", "武器1.射"},
    {1050, K::kInteger, F::kWeapon, 3, V::kAsIs, {0, 99}, 1, "武器1", "火", "武器1.火"},
    {1051, K::kInteger, F::kWeapon, 4, V::kAsIs, {0, 99}, 1, "武器1", "高", "武器1.高"},
    {1052, K::kInteger, F::kWeapon, 5, V::kAsIs, {0, 99}, 1, "武器1", "低", "武器1.低"},
    {1053, K::kInteger, F::kWeapon, 6, V::kAsIs, {0, 99}, 1, "武器1", "硬", "武器1.硬"},
    {1065, K::kInteger, F::kWeapon, 7, V::kAsIs, {0, 99}, 1, "武器1", "軟", "武器1.軟"},
    {1066, K::kInteger, F::kWeapon, 8, V::kAsIs, {0, 99}, 1, "武器1", "海", "武器1.海"},
    {1067, K::kInteger, F::kWeapon, 9, V::kAsIs, {0, 99}, 1, "武器1", "潜", "武器1.潜"},
    {1068, K::kInteger, F::kWeapon, 10, V::kAsIs, {0, 99}, 1, "武器1", "ミ", "武器1.ミ"},
    {1069, K::kInteger, F::kWeapon, 11, V::kAsIs, {0, 99}, 1, "武器1", "破", "武器1.破"},
    {1087, K::kInteger, F::kWeapon, 13, V::kAsIs, {0, 99999}, 1, "武器1", "補給・装填1", "武器1.補給・装填1"},
    {1047, K::kInteger, F::kUnit, 62, V::kAsIs, {}, 1, "武器1", "補給・装填2", "武器1.補給・装填2"},
    {1071, K::kList, F::kWeapon, 12, V::kListEntry, {}, 1, "武器1", "武器タイプ", "武器1.武器タイプ"},
    {1136, K::kCheck, F::kWeapon, 14, V::kAsIs, {}, 1, "武器1", "直", "武器1.直"},
    {1137, K::kCheck, F::kWeapon, 15, V::kAsIs, {}, 1, "武器1", "間", "武器1.間"},
    {1138, K::kCheck, F::kWeapon, 16, V::kAsIs, {}, 1, "武器1", "メ", "武器1.メ"},
    {1139, K::kCheck, F::kWeapon, 17, V::kAsIs, {}, 1, "武器1", "攻", "武器1.攻"},
    {1140, K::kCheck, F::kWeapon, 18, V::kAsIs, {}, 1, "武器1", "防", "武器1.防"},
    {1141, K::kCheck, F::kWeapon, 19, V::kAsIs, {}, 1, "武器1", "Ｅ", "武器1.Ｅ"},
    {1142, K::kCheck, F::kWeapon, 20, V::kAsIs, {}, 1, "武器1", "移", "武器1.移"},
    {1070, K::kText, F::kWeapon, 0, V::kKeys, {}, 2, "武器2", "名前", "武器2.名前"},
    {1088, K::kInteger, F::kWeapon, 2, V::kAsIs, {0, 99}, 2, "武器2", "射", "武器2.射"},
    {1092, K::kInteger, F::kWeapon, 3, V::kAsIs, {0, 99}, 2, "武器2", "火", "武器2.火"},
    {1096, K::kInteger, F::kWeapon, 4, V::kAsIs, {0, 99}, 2, "武器2", "高", "武器2.高"},
    {1100, K::kInteger, F::kWeapon, 5, V::kAsIs, {0, 99}, 2, "武器2", "低", "武器2.低"},
    {1104, K::kInteger, F::kWeapon, 6, V::kAsIs, {0, 99}, 2, "武器2", "硬", "武器2.硬"},
    {1108, K::kInteger, F::kWeapon, 7, V::kAsIs, {0, 99}, 2, "武器2", "軟", "武器2.軟"},
    {1112, K::kInteger, F::kWeapon, 8, V::kAsIs, {0, 99}, 2, "武器2", "海", "武器2.海"},
    {1113, K::kInteger, F::kWeapon, 9, V::kAsIs, {0, 99}, 2, "武器2", "潜", "武器2.潜"},
    {1114, K::kInteger, F::kWeapon, 10, V::kAsIs, {0, 99}, 2, "武器2", "ミ", "武器2.ミ"},
    {1115, K::kInteger, F::kWeapon, 11, V::kAsIs, {0, 99}, 2, "武器2", "破", "武器2.破"},
    {1132, K::kInteger, F::kWeapon, 13, V::kAsIs, {0, 99999}, 2, "武器2", "補給・装填1", "武器2.補給・装填1"},
    {1084, K::kInteger, F::kUnit, 66, V::kAsIs, {}, 2, "武器2", "補給・装填2", "武器2.補給・装填2"},
    {1128, K::kList, F::kWeapon, 12, V::kListEntry, {}, 2, "武器2", "武器タイプ", "武器2.武器タイプ"},
    {1143, K::kCheck, F::kWeapon, 14, V::kAsIs, {}, 2, "武器2", "直", "武器2.直"},
    {1147, K::kCheck, F::kWeapon, 15, V::kAsIs, {}, 2, "武器2", "間", "武器2.間"},
    {1151, K::kCheck, F::kWeapon, 16, V::kAsIs, {}, 2, "武器2", "メ", "武器2.メ"},
    {1155, K::kCheck, F::kWeapon, 17, V::kAsIs, {}, 2, "武器2", "攻", "武器2.攻"},
    {1159, K::kCheck, F::kWeapon, 18, V::kAsIs, {}, 2, "武器2", "防", "武器2.防"},
    {1163, K::kCheck, F::kWeapon, 19, V::kAsIs, {}, 2, "武器2", "Ｅ", "武器2.Ｅ"},
    {1167, K::kCheck, F::kWeapon, 20, V::kAsIs, {}, 2, "武器2", "移", "武器2.移"},
    {1072, K::kText, F::kWeapon, 0, V::kKeys, {}, 3, "武器3", "名前", "武器3.名前"},
    {1089, K::kInteger, F::kWeapon, 2, V::kAsIs, {0, 99}, 3, "武器3", "射", "武器3.射"},
    {1093, K::kInteger, F::kWeapon, 3, V::kAsIs, {0, 99}, 3, "武器3", "火", "武器3.火"},
    {1097, K::kInteger, F::kWeapon, 4, V::kAsIs, {0, 99}, 3, "武器3", "高", "武器3.高"},
    {1101, K::kInteger, F::kWeapon, 5, V::kAsIs, {0, 99}, 3, "武器3", "低", "武器3.低"},
    {1105, K::kInteger, F::kWeapon, 6, V::kAsIs, {0, 99}, 3, "武器3", "硬", "武器3.硬"},
    {1109, K::kInteger, F::kWeapon, 7, V::kAsIs, {0, 99}, 3, "武器3", "軟", "武器3.軟"},
    {1116, K::kInteger, F::kWeapon, 8, V::kAsIs, {0, 99}, 3, "武器3", "海", "武器3.海"},
    {1117, K::kInteger, F::kWeapon, 9, V::kAsIs, {0, 99}, 3, "武器3", "潜", "武器3.潜"},
    {1118, K::kInteger, F::kWeapon, 10, V::kAsIs, {0, 99}, 3, "武器3", "ミ", "武器3.ミ"},
    {1119, K::kInteger, F::kWeapon, 11, V::kAsIs, {0, 99}, 3, "武器3", "破", "武器3.破"},
    {1133, K::kInteger, F::kWeapon, 13, V::kAsIs, {0, 99999}, 3, "武器3", "補給・装填1", "武器3.補給・装填1"},
    {1218, K::kInteger, F::kUnit, 70, V::kAsIs, {}, 3, "武器3", "補給・装填2", "武器3.補給・装填2"},
    {1129, K::kList, F::kWeapon, 12, V::kListEntry, {}, 3, "武器3", "武器タイプ", "武器3.武器タイプ"},
    {1144, K::kCheck, F::kWeapon, 14, V::kAsIs, {}, 3, "武器3", "直", "武器3.直"},
    {1148, K::kCheck, F::kWeapon, 15, V::kAsIs, {}, 3, "武器3", "間", "武器3.間"},
    {1152, K::kCheck, F::kWeapon, 16, V::kAsIs, {}, 3, "武器3", "メ", "武器3.メ"},
    {1156, K::kCheck, F::kWeapon, 17, V::kAsIs, {}, 3, "武器3", "攻", "武器3.攻"},
    {1160, K::kCheck, F::kWeapon, 18, V::kAsIs, {}, 3, "武器3", "防", "武器3.防"},
    {1164, K::kCheck, F::kWeapon, 19, V::kAsIs, {}, 3, "武器3", "Ｅ", "武器3.Ｅ"},
    {1168, K::kCheck, F::kWeapon, 20, V::kAsIs, {}, 3, "武器3", "移", "武器3.移"},
    {1085, K::kText, F::kWeapon, 0, V::kKeys, {}, 4, "武器4", "名前", "武器4.名前"},
    {1090, K::kInteger, F::kWeapon, 2, V::kAsIs, {0, 99}, 4, "武器4", "射", "武器4.射"},
    {1094, K::kInteger, F::kWeapon, 3, V::kAsIs, {0, 99}, 4, "武器4", "火", "武器4.火"},
    {1098, K::kInteger, F::kWeapon, 4, V::kAsIs, {0, 99}, 4, "武器4", "高", "武器4.高"},
    {1102, K::kInteger, F::kWeapon, 5, V::kAsIs, {0, 99}, 4, "武器4", "低", "武器4.低"},
    {1106, K::kInteger, F::kWeapon, 6, V::kAsIs, {0, 99}, 4, "武器4", "硬", "武器4.硬"},
    {1110, K::kInteger, F::kWeapon, 7, V::kAsIs, {0, 99}, 4, "武器4", "軟", "武器4.軟"},
    {1120, K::kInteger, F::kWeapon, 8, V::kAsIs, {0, 99}, 4, "武器4", "海", "武器4.海"},
    {1121, K::kInteger, F::kWeapon, 9, V::kAsIs, {0, 99}, 4, "武器4", "潜", "武器4.潜"},
    {1122, K::kInteger, F::kWeapon, 10, V::kAsIs, {0, 99}, 4, "武器4", "ミ", "武器4.ミ"},
    {1123, K::kInteger, F::kWeapon, 11, V::kAsIs, {0, 99}, 4, "武器4", "破", "武器4.破"},
    {1134, K::kInteger, F::kWeapon, 13, V::kAsIs, {0, 99999}, 4, "武器4", "補給・装填1", "武器4.補給・装填1"},
    {1219, K::kInteger, F::kUnit, 74, V::kAsIs, {}, 4, "武器4", "補給・装填2", "武器4.補給・装填2"},
    {1130, K::kList, F::kWeapon, 12, V::kListEntry, {}, 4, "武器4", "武器タイプ", "武器4.武器タイプ"},
    {1145, K::kCheck, F::kWeapon, 14, V::kAsIs, {}, 4, "武器4", "直", "武器4.直"},
    {1149, K::kCheck, F::kWeapon, 15, V::kAsIs, {}, 4, "武器4", "間", "武器4.間"},
    {1153, K::kCheck, F::kWeapon, 16, V::kAsIs, {}, 4, "武器4", "メ", "武器4.メ"},
    {1157, K::kCheck, F::kWeapon, 17, V::kAsIs, {}, 4, "武器4", "攻", "武器4.攻"},
    {1161, K::kCheck, F::kWeapon, 18, V::kAsIs, {}, 4, "武器4", "防", "武器4.防"},
    {1165, K::kCheck, F::kWeapon, 19, V::kAsIs, {}, 4, "武器4", "Ｅ", "武器4.Ｅ"},
    {1169, K::kCheck, F::kWeapon, 20, V::kAsIs, {}, 4, "武器4", "移", "武器4.移"},
    {1086, K::kText, F::kWeapon, 0, V::kKeys, {}, 5, "武器5", "名前", "武器5.名前"},
    {1091, K::kInteger, F::kWeapon, 2, V::kAsIs, {0, 99}, 5, "武器5", "射", "武器5.射"},
    {1095, K::kInteger, F::kWeapon, 3, V::kAsIs, {0, 99}, 5, "武器5", "火", "武器5.火"},
    {1099, K::kInteger, F::kWeapon, 4, V::kAsIs, {0, 99}, 5, "武器5", "高", "武器5.高"},
    {1103, K::kInteger, F::kWeapon, 5, V::kAsIs, {0, 99}, 5, "武器5", "低", "武器5.低"},
    {1107, K::kInteger, F::kWeapon, 6, V::kAsIs, {0, 99}, 5, "武器5", "硬", "武器5.硬"},
    {1111, K::kInteger, F::kWeapon, 7, V::kAsIs, {0, 99}, 5, "武器5", "軟", "武器5.軟"},
    {1124, K::kInteger, F::kWeapon, 8, V::kAsIs, {0, 99}, 5, "武器5", "海", "武器5.海"},
    {1125, K::kInteger, F::kWeapon, 9, V::kAsIs, {0, 99}, 5, "武器5", "潜", "武器5.潜"},
    {1126, K::kInteger, F::kWeapon, 10, V::kAsIs, {0, 99}, 5, "武器5", "ミ", "武器5.ミ"},
    {1127, K::kInteger, F::kWeapon, 11, V::kAsIs, {0, 99}, 5, "武器5", "破", "武器5.破"},
    {1135, K::kInteger, F::kWeapon, 13, V::kAsIs, {0, 99999}, 5, "武器5", "補給・装填1", "武器5.補給・装填1"},
    {1220, K::kInteger, F::kUnit, 78, V::kAsIs, {}, 5, "武器5", "補給・装填2", "武器5.補給・装填2"},
    {1131, K::kList, F::kWeapon, 12, V::kListEntry, {}, 5, "武器5", "武器タイプ", "武器5.武器タイプ"},
    {1146, K::kCheck, F::kWeapon, 14, V::kAsIs, {}, 5, "武器5", "直", "武器5.直"},
    {1150, K::kCheck, F::kWeapon, 15, V::kAsIs, {}, 5, "武器5", "間", "武器5.間"},
    {1154, K::kCheck, F::kWeapon, 16, V::kAsIs, {}, 5, "武器5", "メ", "武器5.メ"},
    {1158, K::kCheck, F::kWeapon, 17, V::kAsIs, {}, 5, "武器5", "攻", "武器5.攻"},
    {1162, K::kCheck, F::kWeapon, 18, V::kAsIs, {}, 5, "武器5", "防", "武器5.防"},
    {1166, K::kCheck, F::kWeapon, 19, V::kAsIs, {}, 5, "武器5", "Ｅ", "武器5.Ｅ"},
    {1170, K::kCheck, F::kWeapon, 20, V::kAsIs, {}, 5, "武器5", "移", "武器5.移"},
    {1171, K::kInteger, F::kUnit, 79, V::kAsIs, {0, 999}, 0, "P1", "武器1", "P1.武器1"},
    {1178, K::kInteger, F::kUnit, 80, V::kAsIs, {0, 999}, 0, "P1", "武器2", "P1.武器2"},
    {1179, K::kInteger, F::kUnit, 81, V::kAsIs, {0, 999}, 0, "P1", "武器3", "P1.武器3"},
    {1180, K::kInteger, F::kUnit, 82, V::kAsIs, {0, 999}, 0, "P1", "武器4", "P1.武器4"},
    {1181, K::kInteger, F::kUnit, 83, V::kAsIs, {0, 999}, 0, "P1", "武器5", "P1.武器5"},
    {1194, K::kInteger, F::kUnit, 84, V::kAsIs, {0, 99}, 0, "P1", "移動", "P1.移動"},
    {1195, K::kInteger, F::kUnit, 85, V::kAsIs, {0, 99}, 0, "P1", "高速", "P1.高速"},
    {1196, K::kInteger, F::kUnit, 86, V::kAsIs, {0, 999}, 0, "P1", "ECCM", "P1.ECCM"},
    {1197, K::kInteger, F::kUnit, 87, V::kAsIs, {0, 99999}, 0, "P1", "燃料", "P1.燃料"},
    {1175, K::kInteger, F::kUnit, 88, V::kAsIs, {0, 999}, 0, "P2", "武器1", "P2.武器1"},
    {1182, K::kInteger, F::kUnit, 89, V::kAsIs, {0, 999}, 0, "P2", "武器2", "P2.武器2"},
    {1185, K::kInteger, F::kUnit, 90, V::kAsIs, {0, 999}, 0, "P2", "武器3", "P2.武器3"},
    {1188, K::kInteger, F::kUnit, 91, V::kAsIs, {0, 999}, 0, "P2", "武器4", "P2.武器4"},
    {1191, K::kInteger, F::kUnit, 92, V::kAsIs, {0, 999}, 0, "P2", "武器5", "P2.武器5"},
    {1198, K::kInteger, F::kUnit, 93, V::kAsIs, {0, 99}, 0, "P2", "移動", "P2.移動"},
    {1201, K::kInteger, F::kUnit, 94, V::kAsIs, {0, 99}, 0, "P2", "高速", "P2.高速"},
    {1204, K::kInteger, F::kUnit, 95, V::kAsIs, {0, 999}, 0, "P2", "ECCM", "P2.ECCM"},
    {1207, K::kInteger, F::kUnit, 96, V::kAsIs, {0, 99999}, 0, "P2", "燃料", "P2.燃料"},
    {1176, K::kInteger, F::kUnit, 97, V::kAsIs, {0, 999}, 0, "P3", "武器1", "P3.武器1"},
    {1183, K::kInteger, F::kUnit, 98, V::kAsIs, {0, 999}, 0, "P3", "武器2", "P3.武器2"},
    {1186, K::kInteger, F::kUnit, 99, V::kAsIs, {0, 999}, 0, "P3", "武器3", "P3.武器3"},
    {1189, K::kInteger, F::kUnit, 100, V::kAsIs, {0, 999}, 0, "P3", "武器4", "P3.武器4"},
    {1192, K::kInteger, F::kUnit, 101, V::kAsIs, {0, 999}, 0, "P3", "武器5", "P3.武器5"},
    {1199, K::kInteger, F::kUnit, 102, V::kAsIs, {0, 99}, 0, "P3", "移動", "P3.移動"},
    {1202, K::kInteger, F::kUnit, 103, V::kAsIs, {0, 99}, 0, "P3", "高速", "P3.高速"},
    {1205, K::kInteger, F::kUnit, 104, V::kAsIs, {0, 999}, 0, "P3", "ECCM", "P3.ECCM"},
    {1208, K::kInteger, F::kUnit, 105, V::kAsIs, {0, 99999}, 0, "P3", "燃料", "P3.燃料"},
    {1177, K::kInteger, F::kUnit, 106, V::kAsIs, {0, 999}, 0, "P4", "武器1", "P4.武器1"},
    {1184, K::kInteger, F::kUnit, 107, V::kAsIs, {0, 999}, 0, "P4", "武器2", "P4.武器2"},
    {1187, K::kInteger, F::kUnit, 108, V::kAsIs, {0, 999}, 0, "P4", "武器3", "P4.武器3"},
    {1190, K::kInteger, F::kUnit, 109, V::kAsIs, {0, 999}, 0, "P4", "武器4", "P4.武器4"},
    {1193, K::kInteger, F::kUnit, 110, V::kAsIs, {0, 999}, 0, "P4", "武器5", "P4.武器5"},
    {1200, K::kInteger, F::kUnit, 111, V::kAsIs, {0, 99}, 0, "P4", "移動", "P4.移動"},
    {1203, K::kInteger, F::kUnit, 112, V::kAsIs, {0, 99}, 0, "P4", "高速", "P4.高速"},
    {1206, K::kInteger, F::kUnit, 113, V::kAsIs, {0, 999}, 0, "P4", "ECCM", "P4.ECCM"},
    {1209, K::kInteger, F::kUnit, 114, V::kAsIs, {0, 99999}, 0, "P4", "燃料", "P4.燃料"},
    {1172, K::kInteger, F::kUnit, 22, V::kAsIs, {0, 99}, 0, "索敵", "高", "索敵.高"},
    {1210, K::kInteger, F::kUnit, 23, V::kAsIs, {0, 99}, 0, "索敵", "低", "索敵.低"},
    {1211, K::kInteger, F::kUnit, 24, V::kAsIs, {0, 99}, 0, "索敵", "地", "索敵.地"},
    {1212, K::kInteger, F::kUnit, 25, V::kAsIs, {0, 99}, 0, "索敵", "海", "索敵.海"},
    {1213, K::kInteger, F::kUnit, 26, V::kAsIs, {0, 99}, 0, "索敵", "潜", "索敵.潜"},
    {1031, K::kInteger, F::kUnit, 41, V::kAsIs, {0, 99}, 0, "回避", "高", "回避.高"},
    {1060, K::kInteger, F::kUnit, 42, V::kAsIs, {0, 99}, 0, "回避", "低", "回避.低"},
    {1061, K::kInteger, F::kUnit, 43, V::kAsIs, {0, 99}, 0, "回避", "硬", "回避.硬"},
    {1062, K::kInteger, F::kUnit, 44, V::kAsIs, {0, 99}, 0, "回避", "軟", "回避.軟"},
    {1063, K::kInteger, F::kUnit, 45, V::kAsIs, {0, 99}, 0, "回避", "海", "回避.海"},
    {1064, K::kInteger, F::kUnit, 46, V::kAsIs, {0, 99}, 0, "回避", "潜", "回避.潜"},
    {1025, K::kCheck, F::kUnit, 12, V::kAsIs, {}, 0, "特殊能力", "ｽﾃﾙｽ", "ｽﾃﾙｽ"},
    {1034, K::kCheck, F::kUnit, 13, V::kAsIs, {}, 0, "特殊能力", "隠蔽", "隠蔽"},
    {1035, K::kCheck, F::kUnit, 14, V::kAsIs, {}, 0, "特殊能力", "可潜", "可潜"},
    {1036, K::kCheck, F::kUnit, 15, V::kAsIs, {}, 0, "特殊能力", "対潜", "対潜"},
    {1037, K::kCheck, F::kUnit, 16, V::kAsIs, {}, 0, "特殊能力", "占領", "占領"},
    {1038, K::kCheck, F::kUnit, 17, V::kAsIs, {}, 0, "特殊能力", "修復", "修復"},
    {1039, K::kCheck, F::kUnit, 18, V::kAsIs, {}, 0, "特殊能力", "工作", "工作"},
    {1040, K::kCheck, F::kUnit, 19, V::kAsIs, {}, 0, "特殊能力", "空挺", "空挺"},
    {1041, K::kCheck, F::kUnit, 20, V::kAsIs, {}, 0, "特殊能力", "生産", "生産"},
    {1042, K::kCheck, F::kUnit, 21, V::kAsIs, {}, 0, "特殊能力", "装甲硬", "装甲硬"},
    {1033, K::kCheck, F::kUnit, 47, V::kAsIs, {}, 0, "補給", "給油機", "給油機"},
    {1073, K::kCheck, F::kUnit, 48, V::kAsIs, {}, 0, "補給", "補給車", "補給車"},
    {1074, K::kCheck, F::kUnit, 49, V::kAsIs, {}, 0, "補給", "補給艦", "補給艦"},
    {1075, K::kCheck, F::kUnit, 50, V::kAsIs, {}, 0, "補給", "？", "補給.？1"},
    {1076, K::kCheck, F::kUnit, 51, V::kAsIs, {}, 0, "補給", "？", "補給.？2"},
    {1077, K::kCheck, F::kUnit, 52, V::kAsIs, {}, 0, "補給", "？", "補給.？3"},
    {1078, K::kCheck, F::kUnit, 53, V::kAsIs, {}, 0, "補給", "空母", "空母"},
    {1079, K::kCheck, F::kUnit, 54, V::kAsIs, {}, 0, "補給", "揚陸艦", "揚陸艦"},
    {1080, K::kCheck, F::kUnit, 55, V::kAsIs, {}, 0, "補給", "？", "補給.？4"},
    {1081, K::kInteger, F::kUnit, 56, V::kAsIs, {0, 4}, 0, "その他", "左1", "その他.左1"},
    {1082, K::kInteger, F::kUnit, 57, V::kAsIs, {0, 999}, 0, "その他", "左2", "その他.左2"},
    {1083, K::kInteger, F::kUnit, 58, V::kAsIs, {0, 999}, 0, "その他", "左3", "その他.左3"},
    {1173, K::kInteger, F::kUnit, 115, V::kAsIs, {}, 0, "その他", "右1", "その他.右1"},
    {1214, K::kInteger, F::kUnit, 116, V::kAsIs, {}, 0, "その他", "右2", "その他.右2"},
    {1215, K::kInteger, F::kUnit, 117, V::kAsIs, {}, 0, "その他", "右3", "その他.右3"},
    {1216, K::kInteger, F::kUnit, 118, V::kAsIs, {}, 0, "その他", "右4", "その他.右4"},
    {1174, K::kInteger, F::kUnit, 119, V::kAsIs, {}, 0, "その他", "右5", "その他.右5"},
    {0, K::kNone, F::kUnit, 115, V::kAsIs, {}, 0, "その他", "画像番号", "画像番号"},
};
// clang-format on

}  // namespace sheet_layout_data

inline constexpr std::span<const SheetControl> kSheetLayout = sheet_layout_data::kControls;

std::span<const SheetControl> SheetLayout();

// The largest id of a control of the sheet.
inline constexpr int kMaxControlId = 1240;

// The controls of weapon row `row` (1 to 5), left to right; empty for any other row.
std::span<const SheetControl> WeaponRowLayout(int row);

// The control `id` shows, or nullptr for an id that is no control of the layout.
const SheetControl* SheetControlOf(int id);

inline constexpr int kWeaponRowCount = 5;
// A unit's weapon slot `row` (1 to 5): its two keys into the weapon file, in columns 59 and 60,
// 63 and 64, and so on four columns apart.
constexpr int WeaponKeyColumn(int row) { return 59 + 4 * (row - 1); }

// The unit list: a control of the sheet that shows no value of a unit.
inline constexpr int kUnitList = 1008;

}  // namespace qb
