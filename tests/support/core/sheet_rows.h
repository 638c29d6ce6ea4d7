#pragma once

#include <array>
#include <cstddef>

// The controls of the sheet's rows as the tests name them: the weapon rows' controls by their
// place in the row, and the six class lists.
namespace qb::test {

struct WeaponRowControls {
  int label;
  std::array<int, 10> numbers;  // "射" to "破", weapon columns 2 to 11
  int firstSupply;              // weapon column 13
  int secondSupply;             // the slot's own unit column (62, 66, 70, 74, 78)
  int typeList;                 // weapon column 12
  std::array<int, 7> flags;     // "直" to "移", weapon columns 14 to 20
};

// Written out here, not taken from the program, so that a control moved in the sheet layout
// shows up as a failing test.
inline const std::array<WeaponRowControls, 5>& WeaponRows() {
  static const std::array<WeaponRowControls, 5> rows = {{
      {1048,
       {1049, 1050, 1051, 1052, 1053, 1065, 1066, 1067, 1068, 1069},
       1087,
       1047,
       1071,
       {1136, 1137, 1138, 1139, 1140, 1141, 1142}},
      {1070,
       {1088, 1092, 1096, 1100, 1104, 1108, 1112, 1113, 1114, 1115},
       1132,
       1084,
       1128,
       {1143, 1147, 1151, 1155, 1159, 1163, 1167}},
      {1072,
       {1089, 1093, 1097, 1101, 1105, 1109, 1116, 1117, 1118, 1119},
       1133,
       1218,
       1129,
       {1144, 1148, 1152, 1156, 1160, 1164, 1168}},
      {1085,
       {1090, 1094, 1098, 1102, 1106, 1110, 1120, 1121, 1122, 1123},
       1134,
       1219,
       1130,
       {1145, 1149, 1153, 1157, 1161, 1165, 1169}},
      {1086,
       {1091, 1095, 1099, 1103, 1107, 1111, 1124, 1125, 1126, 1127},
       1135,
       1220,
       1131,
       {1146, 1150, 1154, 1158, 1162, 1166, 1170}},
  }};
  return rows;
}

inline constexpr int kClassLists[6] = {1029, 1054, 1055, 1056, 1057, 1058};

}  // namespace qb::test
