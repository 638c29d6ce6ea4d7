// make_demo <folder>: writes the invented demo data set of the viewer into <folder>
// (samples/demo in the repository; a test regenerates it and compares byte for byte).
// make_demo --faults <folder> writes the set of faults of samples/faults (see below).
//
//   weapon.dat          the unit file: a header line, 21 units, an empty line among them
//   warm.dat            the weapon file: 30 weapons, a header line with an empty column 0, an
//                       empty line, a line with an empty column 0, a repeated key pair
//   unit/<n>.bmp        unit pictures by picture number (unit column 115)
//   bmp/panel_btn.bmp   a small button picture, the probe file of the system picture folder
//   mod/                a small mod of it (weapon.dat and warm.dat), to compare with: see
//                       ModUnits and ModWeaponFile
//
// Every text is Shift JIS with CR LF line ends; all names are made up. What to look at:
//   軽戦車ハヤテ (first)   all five weapons found; picture 101, 120x80, centred; 8-bit
//   中戦車イカヅチ         movement "TRACK" (the list holds "Track"); picture 102, 400x300,
//                          cut on both axes; slots 4 and 5 empty
//   自走砲アラシ           picture 103, 300x100, 4-bit: cut across, centred down
//   歩兵小隊シグレ         picture 104, 60x90, RLE8; slot 1 is 小銃 with an empty second key
//   偵察車ツムジ           picture 105 does not exist: the frame stays black
//   戦闘機カモメ           picture 106 is exactly the frame's size (285x218); slot 3 names
//                          空対空誘導弾 : アオバズク, which warm.dat does not hold
//   攻撃ヘリトンボ         picture file "107.BMP" (upper case), 24-bit; slot 2 has an empty
//                          first key and a second key: an empty slot
//   駆逐艦ナギサ           five weapons; picture 109, 350x120
//   潜水艦ミナモ           picture 110, 152x260: centred across, cut down
//   補給車クロガネ         no weapons at all; 補給車 ticked
//   試作戦車ミカヅキ       OUT OF RANGE on purpose: 価格 1,200,000 (column 32 is 120000) and
//                          column 56 is 5; one class mask is "10000000" ("error"); picture 113,
//                          300x240 (cut 7 and 8 across, 11 and 11 down). Enter stops on it.
//   対空戦車ツララ         a short line of 50 columns: from column 50 on (weapons, P block,
//                          picture number) it has nothing of its own; either way the viewer
//                          fills those, the values stay within range
//   ホバー揚陸艇ミズスマシ class mask "00000001" (ホバー); picture 116, RLE8
//   垂直離着陸機シギ       five weapons; movement "jet" in lower case
//   軽戦車ハヤテ (second)  the same name again, another line: picture 121
// Every other value is within the sheet's ranges, so Enter on those units closes the window.
// Between them the six class-mask columns hold each of the nine patterns. Weapon types "Gun"
// and "GUN" differ only in letter case, as do the movement types "Track" and "TRACK".
//
// Pictures are written byte by byte (no encoder, no time stamps), so the output is the same on
// every run and with every Qt version.

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "little_endian.h"

namespace {

namespace fs = std::filesystem;

// --- Text files -------------------------------------------------------------------------------

const std::string kMaru = "○";  // the game's true marker

std::string Join(const std::vector<std::string>& columns) {
  std::string line;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i > 0) line += ',';
    line += columns[i];
  }
  return line + "\r\n";
}

// "1" marks a ticked flag in a pattern such as "0010000000".
void PutFlags(std::vector<std::string>& columns, int first, const std::string& pattern) {
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    columns[first + i] = pattern[i] == '1' ? kMaru : "";
  }
}

struct Slot {
  std::string key1;
  std::string key2;
  int supply = 0;
};

struct Unit {
  std::string name;
  std::string altitude;
  std::string movement;
  std::string thinking;
  std::string type;
  int formation = 1;   // 1..10
  int durability = 1;  // 1..255
  int count = 0;
  std::string special;  // 10 flags: ｽﾃﾙｽ 隠蔽 可潜 対潜 占領 修復 工作 空挺 生産 装甲硬
  std::array<int, 5> search{};  // 高 低 地 海 潜, 0..99
  int price = 0;                // shown ten times, up to 1,000,000
  std::array<std::string, 6> masks;
  std::string side;            // column 39
  std::string front;           // column 40
  std::array<int, 6> evade{};  // 高 低 硬 軟 海 潜, 0..99
  std::string supply;  // 9 flags: 給油機 補給車 補給艦 ？ ？ ？ 空母 揚陸艦 ？
  std::array<int, 3> extra{};  // columns 56 (0..4), 57, 58 (0..999)
  std::array<Slot, 5> arms;
  int picture = 0;
  int columns = 120;
};

// The P block: for P1..P4 the five weapon rows, then 移動, 高速, ECCM, 燃料, all in range.
void PutPBlock(std::vector<std::string>& columns, int index, const Unit& unit) {
  for (int p = 0; p < 4; ++p) {
    const int first = 79 + 9 * p;
    for (int row = 0; row < 5; ++row) {
      const bool armed = !unit.arms[row].key1.empty();
      columns[first + row] = std::to_string(armed ? 10 * (p + 1) + 5 * row + index : 0);
    }
    columns[first + 5] = std::to_string(10 + 5 * p + index % 7);
    columns[first + 6] = std::to_string(5 * p + index % 5);
    columns[first + 7] = std::to_string(100 * p + 3 * index);
    columns[first + 8] = std::to_string(1000 * (p + 1) + 50 * index);
  }
}

std::vector<std::string> UnitColumns(int index, const Unit& unit) {
  std::vector<std::string> c(120);
  c[0] = std::to_string(index);
  c[1] = unit.name;
  c[2] = kMaru;
  c[3] = unit.altitude;
  c[4] = unit.movement;
  c[5] = unit.thinking;
  c[6] = unit.type;
  c[7] = std::to_string(unit.formation);
  c[8] = std::to_string(unit.durability);
  c[9] = std::to_string(unit.count);
  c[10] = "0";
  c[11] = std::to_string(index % 3);
  PutFlags(c, 12, unit.special);
  for (int i = 0; i < 5; ++i) c[22 + i] = std::to_string(unit.search[i]);
  for (int i = 27; i <= 31; ++i) c[i] = "0";
  c[32] = std::to_string(unit.price);
  for (int i = 0; i < 6; ++i) c[33 + i] = unit.masks[i];
  c[39] = unit.side;
  c[40] = unit.front;
  for (int i = 0; i < 6; ++i) c[41 + i] = std::to_string(unit.evade[i]);
  PutFlags(c, 47, unit.supply);
  for (int i = 0; i < 3; ++i) c[56 + i] = std::to_string(unit.extra[i]);
  for (int k = 0; k < 5; ++k) {
    const Slot& slot = unit.arms[k];
    c[59 + 4 * k] = slot.key1;
    c[60 + 4 * k] = slot.key2;
    c[61 + 4 * k] = slot.key1.empty() ? "" : "1";
    c[62 + 4 * k] = std::to_string(slot.supply);
  }
  PutPBlock(c, index, unit);
  c[115] = std::to_string(unit.picture);
  c[116] = std::to_string(3 * index);
  c[117] = "0";
  c[118] = std::to_string(100 + index);
  c[119] = "1";  // never empty: an empty last column cannot be read
  c.resize(static_cast<std::size_t>(unit.columns));
  return c;
}

std::string UnitLine(int index, const Unit& unit) { return Join(UnitColumns(index, unit)); }

std::string UnitHeader() {
  std::vector<std::string> c(120);
  const char* named[] = {"番号",   "名前",   "有効", "高度", "移動型",
                         "思考型", "兵器型", "編成", "耐久", "カウント"};
  for (int i = 0; i < 120; ++i) c[i] = i < 10 ? named[i] : "項目" + std::to_string(i);
  c[32] = "価格";
  c[115] = "画像";
  return Join(c);
}

// Slot shorthands.
Slot S(std::string key1, std::string key2, int supply) { return {key1, key2, supply}; }
const Slot kNone{};

const std::array<std::string, 6> kTankMasks = {"00011110", "00001110", "00000110",
                                               "00000010", "00000000", "00000000"};
const std::array<std::string, 6> kAirMasks = {"11100000", "01100000", "00100000",
                                              "00000000", "00000000", "00000000"};
const std::array<std::string, 6> kSeaMasks = {"00000000", "00000000", "00000000",
                                              "00000000", "00000001", "00000000"};

std::vector<Unit> Units() {
  std::vector<Unit> units;
  auto add = [&](Unit unit) { units.push_back(std::move(unit)); };
  add({.name = "軽戦車ハヤテ",
       .altitude = "地上",
       .movement = "Track",
       .thinking = "攻撃型",
       .type = "戦車",
       .formation = 10,
       .durability = 40,
       .count = 12,
       .special = "0000100001",
       .search = {10, 20, 30, 0, 0},
       .price = 4500,
       .masks = kTankMasks,
       .side = "陸上",
       .front = "前線",
       .evade = {20, 25, 30, 35, 0, 0},
       .supply = "000000000",
       .extra = {1, 30, 12},
       .arms = {S("戦車砲", "75mm", 40), S("機関銃", "7.7mm", 300),
                S("対戦車誘導弾", "クマバチ", 4), S("機関砲", "20mm", 80), S("迫撃砲", "81mm", 12)},
       .picture = 101});
  add({.name = "中戦車イカヅチ",
       .altitude = "地上",
       .movement = "TRACK",
       .thinking = "攻撃型",
       .type = "戦車",
       .formation = 8,
       .durability = 60,
       .count = 10,
       .special = "0000100001",
       .search = {10, 20, 35, 0, 0},
       .price = 6800,
       .masks = kTankMasks,
       .side = "陸上",
       .front = "前線",
       .evade = {15, 20, 40, 30, 0, 0},
       .supply = "000000000",
       .extra = {1, 40, 10},
       .arms = {S("戦車砲", "105mm", 36), S("機関銃", "12.7mm", 200), S("機関銃", "7.7mm", 300),
                kNone, kNone},
       .picture = 102});
  add({.name = "自走砲アラシ",
       .altitude = "地上",
       .movement = "Track",
       .thinking = "支援型",
       .type = "自走砲",
       .formation = 6,
       .durability = 30,
       .count = 14,
       .special = "0000000000",
       .search = {5, 10, 40, 0, 0},
       .price = 5200,
       .masks = {"00011110", "00001110", "00000110", "00000010", "00000000", "00000000"},
       .side = "陸上",
       .front = "後方",
       .evade = {10, 10, 20, 20, 0, 0},
       .supply = "000000000",
       .extra = {2, 60, 20},
       .arms = {S("榴弾砲", "155mm", 30), S("機関銃", "12.7mm", 150), kNone, kNone, kNone},
       .picture = 103});
  add({.name = "歩兵小隊シグレ",
       .altitude = "地上",
       .movement = "Foot",
       .thinking = "防御型",
       .type = "歩兵",
       .formation = 10,
       .durability = 10,
       .count = 8,
       .special = "0100100100",
       .search = {5, 10, 20, 0, 0},
       .price = 800,
       .masks = {"00000010", "00000110", "00000000", "00000000", "00000000", "00000000"},
       .side = "陸上",
       .front = "前線",
       .evade = {40, 40, 50, 10, 0, 0},
       .supply = "000000000",
       .extra = {0, 10, 5},
       .arms = {S("小銃", "", 500), S("迫撃砲", "81mm", 20), S("火炎放射器", "Ｆ１", 6), kNone,
                kNone},
       .picture = 104});
  add({.name = "偵察車ツムジ",
       .altitude = "地上",
       .movement = "Wheel",
       .thinking = "偵察型",
       .type = "偵察車",
       .formation = 5,
       .durability = 20,
       .count = 16,
       .special = "0100000000",
       .search = {30, 40, 60, 0, 0},
       .price = 1500,
       .masks = {"00001110", "00000110", "00000010", "00000000", "00000000", "00000000"},
       .side = "陸上",
       .front = "前線",
       .evade = {30, 30, 25, 40, 0, 0},
       .supply = "000000000",
       .extra = {0, 20, 8},
       .arms = {S("機関銃", "7.7mm", 250), kNone, kNone, kNone, kNone},
       .picture = 105});
  add({.name = "戦闘機カモメ",
       .altitude = "高空",
       .movement = "Jet",
       .thinking = "攻撃型",
       .type = "戦闘機",
       .formation = 4,
       .durability = 25,
       .count = 20,
       .special = "0000000000",
       .search = {60, 50, 20, 20, 0},
       .price = 9000,
       .masks = kAirMasks,
       .side = "航空",
       .front = "前線",
       .evade = {60, 50, 70, 70, 0, 0},
       .supply = "000000000",
       .extra = {3, 80, 40},
       .arms = {S("空対空誘導弾", "カワセミ", 4), S("機関砲", "20mm", 60),
                S("空対空誘導弾", "アオバズク", 2), kNone, kNone},
       .picture = 106});
  add({.name = "攻撃ヘリトンボ",
       .altitude = "低空",
       .movement = "Rotor",
       .thinking = "攻撃型",
       .type = "ヘリ",
       .formation = 4,
       .durability = 20,
       .count = 14,
       .special = "0000000000",
       .search = {20, 40, 40, 10, 0},
       .price = 7000,
       .masks = {"00100000", "01100000", "00011110", "00001110", "00000000", "00000000"},
       .side = "航空",
       .front = "前線",
       .evade = {30, 40, 60, 60, 0, 0},
       .supply = "000000000",
       .extra = {3, 50, 30},
       .arms = {S("対戦車誘導弾", "クマバチ", 8), S("", "ロケット弾", 19),
                S("ロケット砲", "70mm", 38), kNone, kNone},
       .picture = 107});
  add({.name = "輸送ヘリアマツバメ",
       .altitude = "低空",
       .movement = "Rotor",
       .thinking = "支援型",
       .type = "ヘリ",
       .formation = 3,
       .durability = 25,
       .count = 12,
       .special = "0000000100",
       .search = {20, 30, 30, 10, 0},
       .price = 5000,
       .masks = {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000"},
       .side = "航空",
       .front = "後方",
       .evade = {20, 30, 40, 40, 0, 0},
       .supply = "010000000",
       .extra = {4, 40, 60},
       .arms = {S("機関銃", "7.7mm", 200), kNone, kNone, kNone, kNone},
       .picture = 108});
  add({.name = "駆逐艦ナギサ",
       .altitude = "水上",
       .movement = "Hull",
       .thinking = "防御型",
       .type = "艦艇",
       .formation = 1,
       .durability = 200,
       .count = 30,
       .special = "0001000001",
       .search = {50, 60, 30, 70, 60},
       .price = 30000,
       .masks = kSeaMasks,
       .side = "海上",
       .front = "前線",
       .evade = {20, 20, 10, 10, 30, 20},
       .supply = "001000000",
       .extra = {2, 300, 200},
       .arms = {S("艦砲", "127mm", 60), S("対空誘導弾", "ヒバリ", 16), S("魚雷", "53cm", 8),
                S("対潜爆雷", "Ｄ型", 12), S("機関砲", "30mm", 100)},
       .picture = 109});
  add({.name = "潜水艦ミナモ",
       .altitude = "水中",
       .movement = "Sub",
       .thinking = "攻撃型",
       .type = "潜水艦",
       .formation = 1,
       .durability = 150,
       .count = 28,
       .special = "1110000000",
       .search = {0, 0, 0, 50, 70},
       .price = 28000,
       .masks = {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000"},
       .side = "海上",
       .front = "前線",
       .evade = {99, 99, 20, 20, 40, 30},
       .supply = "000000000",
       .extra = {1, 200, 150},
       .arms = {S("魚雷", "53cm", 14), kNone, kNone, kNone, kNone},
       .picture = 110});
  add({.name = "補給車クロガネ",
       .altitude = "地上",
       .movement = "Wheel",
       .thinking = "支援型",
       .type = "補給車",
       .formation = 4,
       .durability = 15,
       .count = 16,
       .special = "0000000010",
       .search = {5, 10, 20, 0, 0},
       .price = 1200,
       .masks = {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000"},
       .side = "陸上",
       .front = "後方",
       .evade = {10, 10, 15, 20, 0, 0},
       .supply = "010000000",
       .extra = {0, 0, 0},
       .arms = {kNone, kNone, kNone, kNone, kNone},
       .picture = 111});
  add({.name = "工兵隊イシガキ",
       .altitude = "地上",
       .movement = "Foot",
       .thinking = "支援型",
       .type = "歩兵",
       .formation = 10,
       .durability = 12,
       .count = 10,
       .special = "0000111000",
       .search = {5, 10, 20, 0, 0},
       .price = 1000,
       .masks = {"00000010", "00000000", "00000000", "00000000", "00000000", "00000000"},
       .side = "陸上",
       .front = "後方",
       .evade = {35, 35, 45, 10, 0, 0},
       .supply = "000000000",
       .extra = {0, 10, 5},
       .arms = {S("小銃", "", 400), S("火炎放射器", "Ｆ１", 4), kNone, kNone, kNone},
       .picture = 112});
  add({.name = "試作戦車ミカヅキ",
       .altitude = "地上",
       .movement = "track",
       .thinking = "攻撃型",
       .type = "戦車",
       .formation = 2,
       .durability = 90,
       .count = 10,
       .special = "0100100001",
       .search = {15, 25, 40, 0, 0},
       .price = 120000,
       .masks = {"00011110", "00001110", "10000000", "00000010", "00000000", "00000000"},
       .side = "陸上",
       .front = "前線",
       .evade = {10, 15, 50, 30, 0, 0},
       .supply = "000000000",
       .extra = {5, 50, 20},
       .arms = {S("戦車砲", "120mm", 32), S("機関銃", "12.7mm", 200), S("機関砲", "30mm", 90),
                S("対空誘導弾", "ハヤブサ", 4), kNone},
       .picture = 113});
  add({.name = "爆撃機オオワシ",
       .altitude = "高空",
       .movement = "Jet",
       .thinking = "攻撃型",
       .type = "爆撃機",
       .formation = 3,
       .durability = 60,
       .count = 26,
       .special = "0000000000",
       .search = {40, 40, 40, 40, 0},
       .price = 15000,
       .masks = {"11100000", "01100000", "00000000", "00000000", "00000000", "00000000"},
       .side = "航空",
       .front = "後方",
       .evade = {30, 30, 80, 80, 0, 0},
       .supply = "000000000",
       .extra = {4, 120, 90},
       .arms = {S("爆弾", "250kg", 8), S("爆弾", "500kg", 4), S("機関銃", "12.7mm", 400), kNone,
                kNone},
       .picture = 114});
  add({.name = "対空戦車ツララ",
       .altitude = "地上",
       .movement = "Track",
       .thinking = "防御型",
       .type = "対空車",
       .formation = 6,
       .durability = 35,
       .count = 12,
       .special = "0000000001",
       .search = {50, 50, 30, 0, 0},
       .price = 6000,
       .masks = kTankMasks,
       .side = "陸上",
       .front = "前線",
       .evade = {20, 20, 30, 30, 0, 0},
       .supply = "100000000",
       .extra = {1, 40, 20},
       .arms = {},
       .picture = 115,
       .columns = 50});
  add({.name = "ホバー揚陸艇ミズスマシ",
       .altitude = "水上",
       .movement = "Hover",
       .thinking = "支援型",
       .type = "揚陸艇",
       .formation = 2,
       .durability = 80,
       .count = 18,
       .special = "0000000000",
       .search = {20, 20, 30, 40, 0},
       .price = 12000,
       .masks = {"00000001", "00000110", "00000010", "00000000", "00000001", "00000000"},
       .side = "海上",
       .front = "後方",
       .evade = {20, 20, 30, 30, 20, 0},
       .supply = "000000010",
       .extra = {2, 100, 80},
       .arms = {S("機関銃", "12.7mm", 300), kNone, kNone, kNone, kNone},
       .picture = 116});
  add({.name = "航空母艦オオゾラ",
       .altitude = "水上",
       .movement = "Hull",
       .thinking = "防御型",
       .type = "空母",
       .formation = 1,
       .durability = 255,
       .count = 40,
       .special = "0000000010",
       .search = {70, 70, 40, 60, 30},
       .price = 90000,
       .masks = kSeaMasks,
       .side = "海上",
       .front = "司令部",
       .evade = {10, 10, 5, 5, 10, 10},
       .supply = "101000100",
       .extra = {4, 999, 999},
       .arms = {S("機関砲", "20mm", 400), S("対空誘導弾", "ヒバリ", 24), kNone, kNone, kNone},
       .picture = 117});
  add({.name = "給油機ワタリドリ",
       .altitude = "高空",
       .movement = "Jet",
       .thinking = "支援型",
       .type = "輸送機",
       .formation = 2,
       .durability = 50,
       .count = 24,
       .special = "0000000000",
       .search = {40, 30, 10, 10, 0},
       .price = 11000,
       .masks = {"00000000", "00000000", "00000000", "00000000", "00000000", "00000000"},
       .side = "航空",
       .front = "後方",
       .evade = {20, 20, 90, 90, 0, 0},
       .supply = "100000001",
       .extra = {0, 0, 0},
       .arms = {kNone, kNone, kNone, kNone, kNone},
       .picture = 118});
  add({.name = "垂直離着陸機シギ",
       .altitude = "低空",
       .movement = "jet",
       .thinking = "偵察型",
       .type = "戦闘機",
       .formation = 4,
       .durability = 22,
       .count = 18,
       .special = "1000000000",
       .search = {50, 60, 30, 30, 0},
       .price = 9500,
       .masks = {"01100000", "11100000", "00100000", "00000110", "00000000", "00000000"},
       .side = "航空",
       .front = "前線",
       .evade = {50, 60, 60, 60, 0, 0},
       .supply = "000100000",
       .extra = {3, 70, 35},
       .arms = {S("空対空誘導弾", "カワセミ", 2), S("空対地誘導弾", "ツバメ", 2),
                S("機関砲", "30mm", 50), S("ロケット砲", "70mm", 19), S("爆弾", "250kg", 2)},
       .picture = 119});
  add({.name = "対空自走砲カザハナ",
       .altitude = "地上",
       .movement = "Track",
       .thinking = "防御型",
       .type = "対空車",
       .formation = 6,
       .durability = 30,
       .count = 12,
       .special = "0000000001",
       .search = {60, 60, 30, 0, 0},
       .price = 5800,
       .masks = {"00001110", "00000110", "00000010", "00000000", "00000000", "00000000"},
       .side = "陸上",
       .front = "後方",
       .evade = {25, 25, 30, 30, 0, 0},
       .supply = "000010000",
       .extra = {1, 45, 25},
       .arms = {S("対空誘導弾", "ハヤブサ", 6), S("機関砲", "30mm", 120), S("機関砲", "20mm", 160),
                kNone, kNone},
       .picture = 120});
  add({.name = "軽戦車ハヤテ",
       .altitude = "地上",
       .movement = "Track",
       .thinking = "防御型",
       .type = "戦車",
       .formation = 10,
       .durability = 45,
       .count = 12,
       .special = "0100100001",
       .search = {10, 20, 30, 0, 0},
       .price = 4800,
       .masks = {"00000110", "00000010", "00000001", "00000000", "00000000", "00000000"},
       .side = "陸上",
       .front = "前線",
       .evade = {20, 25, 30, 35, 0, 0},
       .supply = "000001000",
       .extra = {1, 30, 12},
       .arms = {S("戦車砲", "75mm", 44), S("機関銃", "7.7mm", 300), kNone, kNone, kNone},
       .picture = 121});
  return units;
}

// A unit with the number its line is made with (column 0, and the values made from it).
struct NumberedUnit {
  int number;
  Unit unit;
};

std::vector<NumberedUnit> Numbered(std::vector<Unit> units) {
  std::vector<NumberedUnit> numbered;
  for (Unit& unit : units) numbered.push_back({static_cast<int>(numbered.size()), std::move(unit)});
  return numbered;
}

std::string UnitFile(const std::vector<NumberedUnit>& units) {
  std::string text = UnitHeader();
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (i == 10) text += "\r\n";  // an empty line among the units
    text += UnitLine(units[i].number, units[i].unit);
  }
  return text;
}

Unit& Named(std::vector<NumberedUnit>& units, const std::string& name) {
  return std::find_if(units.begin(), units.end(),
                      [&](const NumberedUnit& u) { return u.unit.name == name; })
      ->unit;
}

// The units of mod/: what a small mod does to the demo. The first 軽戦車ハヤテ gets 耐久 45;
// 自走砲アラシ is gone; 偵察車ツムジ is renamed with Markdown's special characters in its name;
// 重戦車ゴウライ is new at the end. The other lines stay byte for byte.
std::vector<NumberedUnit> ModUnits() {
  std::vector<NumberedUnit> units = Numbered(Units());
  Named(units, "軽戦車ハヤテ").durability = 45;
  units.erase(std::find_if(units.begin(), units.end(),
                           [](const NumberedUnit& u) { return u.unit.name == "自走砲アラシ"; }));
  Named(units, "偵察車ツムジ").name = "偵察車ツムジ*改*";
  Unit added = Named(units, "中戦車イカヅチ");
  added.name = "重戦車ゴウライ";
  added.durability = 80;
  added.price = 9000;
  units.push_back({static_cast<int>(units.size()) + 1, added});
  return units;
}

struct Weapon {
  std::string key1;
  std::string key2;
  std::array<int, 10> values;  // 射 火 高 低 硬 軟 海 潜 ミ 破, 0..99
  std::string type;
  int supply;         // 0..99,999
  std::string flags;  // 7 flags: 直 間 メ 攻 防 Ｅ 移
};

// Column 21 carries the weapon's number, so that column 20 is never the last one: an empty
// last column cannot be read, and the weapon would not be found.
std::vector<std::string> WeaponColumns(int number, const Weapon& w) {
  std::vector<std::string> c(22);
  c[0] = w.key1;
  c[1] = w.key2;
  for (int i = 0; i < 10; ++i) c[2 + i] = std::to_string(w.values[i]);
  c[12] = w.type;
  c[13] = std::to_string(w.supply);
  PutFlags(c, 14, w.flags);
  c[21] = std::to_string(number);
  return c;
}

std::string WeaponLine(int number, const Weapon& w) { return Join(WeaponColumns(number, w)); }

std::vector<Weapon> Weapons() {
  return {
      {"戦車砲", "75mm", {2, 30, 0, 0, 40, 35, 10, 0, 0, 20}, "砲", 40, "1000100"},
      {"戦車砲", "105mm", {2, 45, 0, 0, 55, 40, 15, 0, 0, 30}, "砲", 36, "1000100"},
      {"戦車砲", "120mm", {3, 55, 0, 0, 70, 45, 20, 0, 0, 35}, "砲", 32, "1000110"},
      {"機関銃", "7.7mm", {1, 5, 5, 10, 2, 30, 0, 0, 0, 5}, "機銃", 300, "1000001"},
      {"機関銃", "12.7mm", {1, 8, 10, 15, 5, 40, 2, 0, 0, 8}, "機銃", 200, "1000001"},
      {"機関砲", "20mm", {2, 12, 25, 30, 10, 45, 5, 0, 0, 12}, "Gun", 80, "1000011"},
      {"機関砲", "30mm", {2, 18, 30, 35, 18, 50, 8, 0, 0, 16}, "GUN", 90, "1000011"},
      {"榴弾砲", "105mm", {6, 35, 0, 0, 30, 50, 10, 0, 0, 25}, "砲", 30, "0100000"},
      {"榴弾砲", "155mm", {8, 50, 0, 0, 45, 65, 15, 0, 0, 40}, "砲", 30, "0100000"},
      {"ロケット砲", "70mm", {4, 25, 0, 5, 20, 45, 5, 0, 0, 20}, "ロケット", 38, "0100001"},
      {"ロケット砲", "多連装", {9, 60, 0, 0, 35, 80, 10, 0, 0, 50}, "ロケット", 12, "0100000"},
      {"対空誘導弾", "ヒバリ", {5, 40, 60, 70, 0, 0, 0, 0, 40, 45}, "誘導弾", 16, "1011000"},
      {"対空誘導弾", "ハヤブサ", {7, 55, 80, 75, 0, 0, 0, 0, 50, 60}, "誘導弾", 6, "1011010"},
      {"空対空誘導弾", "カワセミ", {4, 45, 75, 70, 0, 0, 0, 0, 45, 55}, "誘導弾", 4, "1011000"},
      {"空対地誘導弾", "ツバメ", {4, 45, 0, 0, 60, 40, 30, 0, 30, 50}, "誘導弾", 2, "1010000"},
      {"対戦車誘導弾", "クマバチ", {3, 50, 0, 10, 75, 30, 10, 0, 20, 45}, "誘導弾", 8, "1010001"},
      {"爆弾", "250kg", {0, 40, 0, 0, 45, 60, 35, 0, 0, 40}, "爆弾", 8, "1000000"},
      {"爆弾", "500kg", {0, 60, 0, 0, 65, 80, 55, 0, 0, 60}, "爆弾", 4, "1000000"},
      {"魚雷", "53cm", {3, 70, 0, 0, 0, 0, 80, 75, 0, 70}, "魚雷", 14, "1010000"},
      {"対潜爆雷", "Ｄ型", {1, 40, 0, 0, 0, 0, 0, 70, 0, 40}, "爆雷", 12, "1000000"},
      {"艦砲", "127mm", {5, 40, 20, 30, 40, 50, 45, 0, 0, 35}, "砲", 60, "1100100"},
      {"小銃", "", {1, 3, 0, 5, 0, 25, 0, 0, 0, 3}, "火器", 500, "1000001"},
      {"迫撃砲", "81mm", {3, 15, 0, 0, 10, 40, 0, 0, 0, 12}, "砲", 20, "0100001"},
      {"火炎放射器", "Ｆ１", {1, 25, 0, 0, 15, 60, 0, 0, 0, 20}, "火器", 6, "1000001"},
  };
}

// Weapons no unit carries, down to 30 lines of weapons.
std::vector<Weapon> Spares() {
  return {
      {"機関砲", "35mm", {3, 20, 35, 40, 20, 50, 10, 0, 0, 18}, "Gun", 70, "1000011"},
      {"対艦誘導弾", "ウミネコ", {8, 70, 0, 0, 0, 0, 85, 0, 40, 70}, "誘導弾", 4, "1010000"},
      {"榴弾砲", "203mm", {9, 65, 0, 0, 55, 75, 20, 0, 0, 55}, "砲", 20, "0100000"},
      {"焼夷弾", "Ｎ型", {0, 35, 0, 0, 10, 70, 0, 0, 0, 30}, "爆弾", 6, "1000000"},
      {"機関銃", "7.62mm", {1, 6, 5, 10, 3, 32, 0, 0, 0, 6}, "機銃", 320, "1000001"},
  };
}

std::string WeaponFile(const std::vector<Weapon>& weapons, const std::vector<Weapon>& spares) {
  // Column 0 is empty: a header, not a weapon.
  std::string text =
      Join({"",   "名称",       "射",   "火", "高", "低", "硬", "軟", "海", "潜", "ミ",
            "破", "武器タイプ", "補給", "直", "間", "メ", "攻", "防", "Ｅ", "移", "番号"});
  int number = 1;
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    if (i == 12) text += "\r\n";  // an empty line
    if (i == 18) {
      // A line whose column 0 is empty: it takes part in no lookup, and its type is not listed.
      text += Join({"",  "予備",   "0", "0", "0", "0", "0", "0", "0", "0", "0",
                    "0", "予備型", "0", "",  "",  "",  "",  "",  "",  "",  "0"});
    }
    text += WeaponLine(number++, weapons[i]);
  }
  // The same keys once more: the first line with these keys is the one shown.
  text += WeaponLine(number++,
                     {"戦車砲", "75mm", {9, 99, 9, 9, 99, 99, 99, 9, 9, 99}, "砲", 1, "1111111"});
  for (const Weapon& weapon : spares) text += WeaponLine(number++, weapon);
  return text;
}

Weapon& Keyed(std::vector<Weapon>& weapons, const std::string& key1, const std::string& key2) {
  return *std::find_if(weapons.begin(), weapons.end(),
                       [&](const Weapon& w) { return w.key1 == key1 && w.key2 == key2; });
}

// The weapons of mod/: 機関銃 7.7mm gets 射 2 (both 軽戦車ハヤテ carry it), 戦車砲 105mm the
// type 大砲; 焼夷弾 Ｎ型 is gone and 機関砲 40mm new.
std::string ModWeaponFile() {
  std::vector<Weapon> weapons = Weapons();
  Keyed(weapons, "機関銃", "7.7mm").values[0] = 2;
  Keyed(weapons, "戦車砲", "105mm").type = "大砲";
  std::vector<Weapon> spares = Spares();
  spares.erase(std::find_if(spares.begin(), spares.end(),
                            [](const Weapon& w) { return w.key1 == "焼夷弾"; }));
  spares.push_back({"機関砲", "40mm", {3, 24, 40, 45, 25, 55, 12, 0, 0, 22}, "Gun", 60, "1000011"});
  return WeaponFile(weapons, spares);
}

// --- Pictures ---------------------------------------------------------------------------------

struct Rgb {
  std::uint8_t r, g, b;
};

// Indices 0..15 of every palette; 8-bit pictures add a 240-step gradient at 16..255.
const std::array<Rgb, 16> kBase = {{{0, 0, 0},
                                    {255, 255, 255},
                                    {64, 64, 64},
                                    {150, 150, 150},
                                    {96, 110, 40},
                                    {60, 70, 25},
                                    {190, 170, 110},
                                    {20, 30, 90},
                                    {70, 110, 160},
                                    {200, 40, 30},
                                    {240, 210, 40},
                                    {60, 160, 60},
                                    {120, 80, 40},
                                    {150, 200, 240},
                                    {240, 140, 30},
                                    {30, 80, 40}}};
enum Colour : std::uint8_t {
  kBlack,
  kWhite,
  kDarkGrey,
  kGrey,
  kOlive,
  kDarkOlive,
  kKhaki,
  kNavy,
  kSteel,
  kRed,
  kYellow,
  kGreen,
  kBrown,
  kSky,
  kOrange,
  kDarkGreen,
};
constexpr int kGradient = 16;

struct Canvas {
  int width;
  int height;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> pixels;  // row by row from the top

  Canvas(int w, int h, bool gradient, Rgb top, Rgb bottom) : width(w), height(h) {
    palette.assign(kBase.begin(), kBase.end());
    if (gradient) {
      for (int i = 0; i < 240; ++i) {
        auto mix = [&](int a, int b) { return static_cast<std::uint8_t>(a + (b - a) * i / 239); };
        palette.push_back({mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)});
      }
    }
    pixels.assign(static_cast<std::size_t>(w) * h, kBlack);
  }

  void Set(int x, int y, std::uint8_t index) {
    if (x >= 0 && y >= 0 && x < width && y < height) pixels[std::size_t(y) * width + x] = index;
  }
  std::uint8_t At(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// Vertical gradient through the palette's upper part, or a plain colour without one.
void Background(Canvas& c, std::uint8_t plain) {
  for (int y = 0; y < c.height; ++y) {
    const std::uint8_t index =
        c.palette.size() > 16
            ? static_cast<std::uint8_t>(kGradient + y * 239 / std::max(1, c.height - 1))
            : plain;
    for (int x = 0; x < c.width; ++x) c.Set(x, y, index);
  }
}

void Rect(Canvas& c, int x, int y, int w, int h, std::uint8_t index) {
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) c.Set(i, j, index);
  }
}

void Ellipse(Canvas& c, int cx, int cy, int rx, int ry, std::uint8_t index) {
  if (rx <= 0 || ry <= 0) return;
  const std::int64_t rx2 = std::int64_t(rx) * rx, ry2 = std::int64_t(ry) * ry;
  for (int y = cy - ry; y <= cy + ry; ++y) {
    for (int x = cx - rx; x <= cx + rx; ++x) {
      const std::int64_t dx = x - cx, dy = y - cy;
      if (dx * dx * ry2 + dy * dy * rx2 <= rx2 * ry2) c.Set(x, y, index);
    }
  }
}

struct Pt {
  int x, y;
};

// A convex polygon, corners in either turning direction.
void Polygon(Canvas& c, const std::vector<Pt>& corners, std::uint8_t index) {
  int minX = c.width, minY = c.height, maxX = 0, maxY = 0;
  for (Pt p : corners) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  for (int y = minY; y <= maxY; ++y) {
    for (int x = minX; x <= maxX; ++x) {
      bool anyPositive = false, anyNegative = false;
      for (std::size_t i = 0; i < corners.size(); ++i) {
        const Pt a = corners[i], b = corners[(i + 1) % corners.size()];
        const std::int64_t cross =
            std::int64_t(b.x - a.x) * (y - a.y) - std::int64_t(b.y - a.y) * (x - a.x);
        anyPositive |= cross > 0;
        anyNegative |= cross < 0;
      }
      if (!(anyPositive && anyNegative)) c.Set(x, y, index);
    }
  }
}

// A straight bar from a to b, `thickness` pixels across, for gun barrels.
void Bar(Canvas& c, Pt a, Pt b, int thickness, std::uint8_t index) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length = std::max(1.0, std::sqrt(dx * dx + dy * dy));
  const int nx = static_cast<int>(std::lround(-dy / length * thickness / 2));
  const int ny = static_cast<int>(std::lround(dx / length * thickness / 2));
  Polygon(c,
          {{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}},
          index);
}

// The picture number as seven-segment blocks, so that each picture names itself.
void Number(Canvas& c, int x, int y, int unit, int number, std::uint8_t index) {
  static constexpr std::array<std::uint8_t, 10> kSegments = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                                             0x6d, 0x7d, 0x07, 0x7f, 0x6f};
  const std::string digits = std::to_string(number);
  for (std::size_t d = 0; d < digits.size(); ++d) {
    const std::uint8_t s = kSegments[digits[d] - '0'];
    const int ox = x + static_cast<int>(d) * 4 * unit;
    const int len = 2 * unit;
    if (s & 0x01) Rect(c, ox, y, len + unit, unit, index);              // top
    if (s & 0x02) Rect(c, ox + len, y, unit, len + unit, index);        // upper right
    if (s & 0x04) Rect(c, ox + len, y + len, unit, len + unit, index);  // lower right
    if (s & 0x08) Rect(c, ox, y + 2 * len, len + unit, unit, index);    // bottom
    if (s & 0x10) Rect(c, ox, y + len, unit, len + unit, index);        // lower left
    if (s & 0x20) Rect(c, ox, y, unit, len + unit, index);              // upper left
    if (s & 0x40) Rect(c, ox, y + len, len + unit, unit, index);        // middle
  }
}

// A frame along the edges shows where a picture has been cut.
void Border(Canvas& c, std::uint8_t index) {
  Rect(c, 0, 0, c.width, 2, index);
  Rect(c, 0, c.height - 2, c.width, 2, index);
  Rect(c, 0, 0, 2, c.height, index);
  Rect(c, c.width - 2, 0, 2, c.height, index);
}

enum class Kind {
  kTank,
  kArtillery,
  kInfantry,
  kPlane,
  kHeli,
  kShip,
  kSub,
  kTruck,
  kHover,
  kCarrier,
  kTanker,
  kAntiAir
};

// Shapes in a 100 x 100 design space, scaled to the canvas.
struct Scaler {
  const Canvas& c;
  int X(int v) const { return v * c.width / 100; }
  int Y(int v) const { return v * c.height / 100; }
  Pt P(int x, int y) const { return {X(x), Y(y)}; }
};

void Wheels(Canvas& c, const Scaler& s, int from, int to, int y, int count) {
  const int r = std::max(2, std::min(s.X(to - from) / (2 * count), s.Y(8)));
  for (int i = 0; i < count; ++i) {
    const int cx = s.X(from) + (s.X(to) - s.X(from)) * (2 * i + 1) / (2 * count);
    Ellipse(c, cx, s.Y(y), r, r, kDarkGrey);
    Ellipse(c, cx, s.Y(y), r / 2, r / 2, kGrey);
  }
}

void Draw(Canvas& c, Kind kind, std::uint8_t body) {
  const Scaler s{c};
  switch (kind) {
    case Kind::kTank:
      Rect(c, 0, s.Y(78), c.width, c.height - s.Y(78), kBrown);
      Polygon(c, {s.P(12, 60), s.P(88, 60), s.P(80, 80), s.P(20, 80)}, kDarkGrey);
      Wheels(c, s, 20, 80, 72, 5);
      Rect(c, s.X(15), s.Y(48), s.X(70), s.Y(14), body);
      Ellipse(c, s.X(45), s.Y(44), s.X(16), s.Y(10), body);
      Rect(c, s.X(58), s.Y(40), s.X(38), std::max(2, s.Y(4)), kDarkOlive);
      break;
    case Kind::kArtillery:
      Rect(c, 0, s.Y(80), c.width, c.height - s.Y(80), kBrown);
      Rect(c, s.X(20), s.Y(55), s.X(55), s.Y(18), body);
      Wheels(c, s, 22, 72, 76, 6);
      Bar(c, s.P(52, 56), s.P(94, 20), std::max(2, s.Y(6)), kDarkOlive);
      break;
    case Kind::kInfantry:
      Rect(c, 0, s.Y(85), c.width, c.height - s.Y(85), kDarkGreen);
      for (int i = 0; i < 3; ++i) {
        const int x = 22 + 28 * i;
        Ellipse(c, s.X(x), s.Y(35), s.X(7), s.Y(6), kKhaki);
        Rect(c, s.X(x - 8), s.Y(42), s.X(16), s.Y(26), body);
        Rect(c, s.X(x - 7), s.Y(68), s.X(5), s.Y(17), kDarkOlive);
        Rect(c, s.X(x + 2), s.Y(68), s.X(5), s.Y(17), kDarkOlive);
      }
      break;
    case Kind::kPlane:
      Polygon(c, {s.P(8, 50), s.P(20, 44), s.P(88, 46), s.P(96, 50), s.P(88, 54), s.P(20, 56)},
              body);
      Polygon(c, {s.P(40, 50), s.P(62, 50), s.P(48, 12)}, body);
      Polygon(c, {s.P(40, 50), s.P(62, 50), s.P(48, 88)}, body);
      Polygon(c, {s.P(8, 50), s.P(18, 50), s.P(10, 32)}, kRed);
      Ellipse(c, s.X(78), s.Y(48), s.X(6), s.Y(3), kSky);
      break;
    case Kind::kHeli:
      Ellipse(c, s.X(40), s.Y(55), s.X(24), s.Y(16), body);
      Rect(c, s.X(55), s.Y(52), s.X(38), s.Y(6), body);
      Rect(c, s.X(88), s.Y(42), s.X(4), s.Y(18), kDarkGrey);
      Rect(c, s.X(6), s.Y(30), s.X(70), std::max(2, s.Y(3)), kDarkGrey);
      Rect(c, s.X(38), s.Y(32), s.X(4), s.Y(8), kDarkGrey);
      Ellipse(c, s.X(26), s.Y(52), s.X(7), s.Y(6), kSky);
      Rect(c, s.X(22), s.Y(74), s.X(40), std::max(2, s.Y(3)), kDarkGrey);
      break;
    case Kind::kShip:
      Rect(c, 0, s.Y(70), c.width, c.height - s.Y(70), kNavy);
      Polygon(c, {s.P(4, 55), s.P(96, 55), s.P(88, 75), s.P(10, 75)}, body);
      Rect(c, s.X(35), s.Y(38), s.X(22), s.Y(17), kGrey);
      Rect(c, s.X(44), s.Y(20), s.X(4), s.Y(18), kDarkGrey);
      Rect(c, s.X(70), s.Y(48), s.X(10), s.Y(7), kDarkGrey);
      Rect(c, s.X(76), s.Y(49), s.X(16), std::max(2, s.Y(2)), kDarkGrey);
      break;
    case Kind::kSub:
      Rect(c, 0, s.Y(30), c.width, c.height - s.Y(30), kNavy);
      Ellipse(c, s.X(50), s.Y(62), s.X(42), s.Y(7), body);
      Rect(c, s.X(42), s.Y(50), s.X(12), s.Y(8), body);
      Rect(c, s.X(47), s.Y(44), s.X(2), s.Y(6), kGrey);
      break;
    case Kind::kTruck:
      Rect(c, 0, s.Y(82), c.width, c.height - s.Y(82), kBrown);
      Rect(c, s.X(8), s.Y(35), s.X(58), s.Y(38), body);
      Polygon(c, {s.P(68, 45), s.P(84, 45), s.P(92, 58), s.P(92, 73), s.P(68, 73)}, body);
      Rect(c, s.X(74), s.Y(49), s.X(10), s.Y(10), kSky);
      Wheels(c, s, 8, 92, 76, 4);
      break;
    case Kind::kHover:
      Rect(c, 0, s.Y(66), c.width, c.height - s.Y(66), kNavy);
      Ellipse(c, s.X(50), s.Y(66), s.X(44), s.Y(12), kDarkGrey);
      Rect(c, s.X(14), s.Y(42), s.X(72), s.Y(22), body);
      Ellipse(c, s.X(26), s.Y(34), s.X(9), s.Y(12), kGrey);
      Ellipse(c, s.X(74), s.Y(34), s.X(9), s.Y(12), kGrey);
      break;
    case Kind::kCarrier:
      Rect(c, 0, s.Y(72), c.width, c.height - s.Y(72), kNavy);
      Polygon(c, {s.P(2, 52), s.P(98, 52), s.P(92, 76), s.P(8, 76)}, body);
      Rect(c, s.X(2), s.Y(48), s.X(96), s.Y(5), kDarkGrey);
      Rect(c, s.X(66), s.Y(28), s.X(10), s.Y(20), kGrey);
      for (int i = 0; i < 4; ++i) Rect(c, s.X(10 + 14 * i), s.Y(49), s.X(6), s.Y(2), kWhite);
      break;
    case Kind::kTanker:
      Polygon(c, {s.P(6, 50), s.P(16, 42), s.P(92, 44), s.P(98, 50), s.P(92, 56), s.P(16, 58)},
              body);
      Polygon(c, {s.P(36, 50), s.P(66, 50), s.P(46, 10)}, body);
      Polygon(c, {s.P(36, 50), s.P(66, 50), s.P(46, 90)}, body);
      Rect(c, 0, s.Y(49), s.X(8), std::max(2, s.Y(2)), kDarkGrey);
      break;
    case Kind::kAntiAir:
      Rect(c, 0, s.Y(80), c.width, c.height - s.Y(80), kBrown);
      Polygon(c, {s.P(10, 62), s.P(90, 62), s.P(82, 80), s.P(18, 80)}, kDarkGrey);
      Wheels(c, s, 18, 82, 74, 5);
      Rect(c, s.X(25), s.Y(48), s.X(50), s.Y(15), body);
      Bar(c, s.P(44, 50), s.P(80, 16), std::max(2, s.Y(4)), kDarkOlive);
      Bar(c, s.P(54, 50), s.P(90, 22), std::max(2, s.Y(4)), kDarkOlive);
      break;
  }
}

// --- BMP files --------------------------------------------------------------------------------

using qb::bytes::Put16;
using qb::bytes::Put32;

enum class Bits { k4, k8, kRle8, k24 };

std::string EncodeRows(const Canvas& c, Bits bits) {
  std::string out;
  for (int y = c.height - 1; y >= 0; --y) {  // bottom-up
    std::string row;
    if (bits == Bits::kRle8) {
      for (int x = 0; x < c.width;) {
        const std::uint8_t index = c.At(x, y);
        int run = 1;
        while (x + run < c.width && run < 255 && c.At(x + run, y) == index) ++run;
        row += static_cast<char>(run);
        row += static_cast<char>(index);
        x += run;
      }
      row += std::string("\0\0", 2);  // end of line
      out += row;
      continue;
    }
    for (int x = 0; x < c.width; ++x) {
      const std::uint8_t index = c.At(x, y);
      if (bits == Bits::k24) {
        const Rgb rgb = c.palette[index];
        row += static_cast<char>(rgb.b);
        row += static_cast<char>(rgb.g);
        row += static_cast<char>(rgb.r);
      } else if (bits == Bits::k8) {
        row += static_cast<char>(index);
      } else if (x % 2 == 0) {
        row += static_cast<char>(index << 4);
      } else {
        row.back() = static_cast<char>(row.back() | index);
      }
    }
    while (row.size() % 4 != 0) row += '\0';
    out += row;
  }
  if (bits == Bits::kRle8) out += std::string("\0\1", 2);  // end of bitmap
  return out;
}

std::string Bmp(const Canvas& c, Bits bits) {
  const int bitsPerPixel = bits == Bits::k4 ? 4 : bits == Bits::k24 ? 24 : 8;
  const std::size_t colours = bits == Bits::k24 ? 0 : bits == Bits::k4 ? 16 : 256;
  const std::string pixels = EncodeRows(c, bits);
  std::string info;
  Put32(info, 40);
  Put32(info, static_cast<std::uint32_t>(c.width));
  Put32(info, static_cast<std::uint32_t>(c.height));
  Put16(info, 1);
  Put16(info, static_cast<std::uint32_t>(bitsPerPixel));
  Put32(info, bits == Bits::kRle8 ? 1 : 0);
  Put32(info, static_cast<std::uint32_t>(pixels.size()));
  Put32(info, 2835);  // 72 dpi
  Put32(info, 2835);
  Put32(info, static_cast<std::uint32_t>(colours));
  Put32(info, 0);
  for (std::size_t i = 0; i < colours; ++i) {
    const Rgb rgb = i < c.palette.size() ? c.palette[i] : Rgb{0, 0, 0};
    info += static_cast<char>(rgb.b);
    info += static_cast<char>(rgb.g);
    info += static_cast<char>(rgb.r);
    info += '\0';
  }
  const std::uint32_t pixelsAt = 14 + static_cast<std::uint32_t>(info.size());
  std::string file = "BM";
  Put32(file, pixelsAt + static_cast<std::uint32_t>(pixels.size()));
  Put32(file, 0);
  Put32(file, pixelsAt);
  return file + info + pixels;
}

struct Picture {
  std::string fileName;
  int number;
  int width;
  int height;
  Bits bits;
  Kind kind;
  std::uint8_t body;
  Rgb top;
  Rgb bottom;
};

std::string PictureBytes(const Picture& p) {
  const bool gradient = p.bits != Bits::k4;
  Canvas c(p.width, p.height, gradient, p.top, p.bottom);
  Background(c, kSky);
  Draw(c, p.kind, p.body);
  const int unit = std::max(2, std::min(p.width, p.height) / 40);
  Number(c, 3 * unit, 3 * unit, unit, p.number, kWhite);
  Border(c, kYellow);
  return Bmp(c, p.bits);
}

std::string PanelButton() {
  Canvas c(48, 16, false, {}, {});
  Rect(c, 0, 0, 48, 16, kGrey);
  Rect(c, 0, 0, 48, 1, kWhite);
  Rect(c, 0, 0, 1, 16, kWhite);
  Rect(c, 0, 15, 48, 1, kDarkGrey);
  Rect(c, 47, 0, 1, 16, kDarkGrey);
  Polygon(c, {{20, 4}, {28, 8}, {20, 12}}, kBlack);
  return Bmp(c, Bits::k4);
}

const std::vector<Picture> kPictures = {
    {"101.bmp", 101, 120, 80, Bits::k8, Kind::kTank, kOlive, {150, 200, 240}, {230, 240, 250}},
    {"102.bmp", 102, 400, 300, Bits::k8, Kind::kTank, kDarkOlive, {90, 140, 200}, {220, 200, 160}},
    {"103.bmp", 103, 300, 100, Bits::k4, Kind::kArtillery, kOlive, {}, {}},
    {"104.bmp",
     104,
     60,
     90,
     Bits::kRle8,
     Kind::kInfantry,
     kDarkOlive,
     {170, 190, 150},
     {200, 210, 180}},
    {"106.bmp", 106, 285, 218, Bits::k8, Kind::kPlane, kSteel, {40, 80, 160}, {170, 210, 250}},
    {"107.BMP",
     107,
     200,
     150,
     Bits::k24,
     Kind::kHeli,
     kDarkGreen,
     {120, 170, 220},
     {250, 230, 200}},
    {"108.bmp", 108, 240, 120, Bits::k8, Kind::kHeli, kOlive, {200, 180, 150}, {240, 230, 210}},
    {"109.bmp", 109, 350, 120, Bits::k8, Kind::kShip, kGrey, {160, 200, 230}, {230, 240, 250}},
    {"110.bmp", 110, 152, 260, Bits::k8, Kind::kSub, kDarkGrey, {180, 210, 240}, {10, 30, 70}},
    {"111.bmp", 111, 140, 90, Bits::k4, Kind::kTruck, kOlive, {}, {}},
    {"112.bmp", 112, 100, 100, Bits::k8, Kind::kInfantry, kBrown, {210, 200, 170}, {240, 235, 220}},
    {"113.bmp", 113, 300, 240, Bits::k8, Kind::kTank, kRed, {60, 60, 70}, {200, 120, 80}},
    {"114.bmp", 114, 260, 140, Bits::k8, Kind::kPlane, kDarkGrey, {90, 120, 180}, {240, 200, 150}},
    {"116.bmp", 116, 200, 120, Bits::kRle8, Kind::kHover, kKhaki, {200, 220, 240}, {240, 245, 250}},
    {"117.bmp", 117, 380, 160, Bits::k8, Kind::kCarrier, kGrey, {130, 170, 210}, {220, 230, 240}},
    {"118.bmp", 118, 180, 110, Bits::k8, Kind::kTanker, kWhite, {30, 60, 130}, {120, 170, 230}},
    {"119.bmp",
     119,
     150,
     150,
     Bits::k8,
     Kind::kPlane,
     kDarkGreen,
     {240, 180, 120},
     {120, 160, 220}},
    {"120.bmp", 120, 200, 130, Bits::k8, Kind::kAntiAir, kOlive, {180, 200, 220}, {230, 220, 200}},
    {"121.bmp", 121, 112, 70, Bits::k8, Kind::kTank, kKhaki, {240, 220, 180}, {250, 245, 235}},
};

// --- Output -----------------------------------------------------------------------------------

bool WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "make_demo: cannot write %s\n", path.string().c_str());
  return static_cast<bool>(out);
}

bool WriteShiftJis(const fs::path& path, const std::string& utf8) {
  QStringEncoder encoder("windows-31j");
  const QByteArray bytes = encoder.encode(QString::fromStdString(utf8));
  if (!encoder.isValid() || encoder.hasError()) {
    std::fprintf(stderr, "make_demo: %s has a text that Shift JIS cannot hold\n",
                 path.string().c_str());
    return false;
  }
  return WriteFile(path, bytes.toStdString());
}

// --- The set of faults ------------------------------------------------------------------------
//
// make_demo --faults <folder> writes samples/faults: a small data set holding one line for each
// kind of fault the data check finds, and lines beside them that must give none. Line numbers
// count from 1.
//
//   weapon.dat  1 header (column 2 "有効": no unit, no finding)
//               2 軽戦車ハヤテ: nothing wrong
//               3 中戦車イカヅチ: slot 2 "機関砲 : 20mm" (warm.dat has "機関砲 : ２０ｍｍ"),
//                 slot 3 "戦車砲 : 90mm" (nowhere); slot 4 has a second key only (empty slot)
//               4 自走砲アラシ: 耐久 "１０" (full-width, so 0, and out of range), ｶｳﾝﾄ "1.5",
//                 索敵.高 " 10", 回避.低 "-5"
//               5 偵察車ツムジ: 占領 "〇" (U+3007), 修復 "o", 工作 "◯" (U+25EF), 空挺 " ○"
//               6 試作戦車ミカヅキ: 価格 1,200,000 and 編成 11, out of the sheet's ranges
//               7 偵察ヘリ: picture 150, which unit/ does not hold
//               8 対空戦車ツララ: a line of 50 columns (so picture 0 as well)
//               9 歩兵小隊シグレ: column 2 "〇", not listed
//              10 工兵小隊カエデ: column 2 " ○", not listed
//              11 an empty line
//              12 軽戦車ハヤテ again: the same name
//              13 column 1 empty, column 2 "〇": no unit meant, no finding
//   warm.dat    1 header (column 0 empty)      2 戦車砲 : 75mm      3 機関銃 : 7.7mm
//               4 機関砲 : ２０ｍｍ (no unit carries it)
//               5 戦車砲 : 75mm again (never used)
//               6 機関銃 : 12.7mm of 5 columns   7 a stray word
//               8 ロケット砲 : 70mm: 直 "〇", 射 "１", 火 150
//               9 爆弾 : 250kg (no unit carries it)   10 an empty line
//   unit/101.bmp, unit/102.bmp

Unit FaultBase(std::string name, int picture) {
  return {.name = std::move(name),
          .altitude = "地上",
          .movement = "Track",
          .thinking = "攻撃型",
          .type = "戦車",
          .formation = 10,
          .durability = 40,
          .count = 12,
          .special = "0000100001",
          .search = {10, 20, 30, 0, 0},
          .price = 4500,
          .masks = kTankMasks,
          .side = "陸上",
          .front = "前線",
          .evade = {20, 25, 30, 35, 0, 0},
          .supply = "000000000",
          .extra = {1, 30, 12},
          .arms = {S("戦車砲", "75mm", 40), S("機関銃", "7.7mm", 300), kNone, kNone, kNone},
          .picture = picture};
}

std::string FaultUnitFile() {
  std::string text = UnitHeader();
  text += UnitLine(0, FaultBase("軽戦車ハヤテ", 101));

  Unit ikazuchi = FaultBase("中戦車イカヅチ", 102);
  ikazuchi.arms = {S("戦車砲", "75mm", 40), S("機関砲", "20mm", 80), S("戦車砲", "90mm", 30),
                   S("", "予備", 0), kNone};
  text += UnitLine(1, ikazuchi);

  std::vector<std::string> arashi = UnitColumns(2, FaultBase("自走砲アラシ", 101));
  arashi[8] = "１０";
  arashi[9] = "1.5";
  arashi[22] = " 10";
  arashi[42] = "-5";
  text += Join(arashi);

  Unit tsumuji = FaultBase("偵察車ツムジ", 102);
  tsumuji.arms[1] = S("ロケット砲", "70mm", 20);
  std::vector<std::string> tsumujiColumns = UnitColumns(3, tsumuji);
  tsumujiColumns[16] = "〇";
  tsumujiColumns[17] = "o";
  tsumujiColumns[18] = "◯";
  tsumujiColumns[19] = " ○";
  text += Join(tsumujiColumns);

  Unit mikazuki = FaultBase("試作戦車ミカヅキ", 101);
  mikazuki.price = 120000;
  mikazuki.formation = 11;
  text += UnitLine(4, mikazuki);

  text += UnitLine(5, FaultBase("偵察ヘリ", 150));

  Unit tsurara = FaultBase("対空戦車ツララ", 101);
  tsurara.columns = 50;
  text += UnitLine(6, tsurara);

  std::vector<std::string> shigure = UnitColumns(7, FaultBase("歩兵小隊シグレ", 101));
  shigure[2] = "〇";
  text += Join(shigure);
  std::vector<std::string> kaede = UnitColumns(8, FaultBase("工兵小隊カエデ", 101));
  kaede[2] = " ○";
  text += Join(kaede);

  text += "\r\n";
  text += UnitLine(9, FaultBase("軽戦車ハヤテ", 102));
  std::vector<std::string> unnamed = UnitColumns(10, FaultBase("", 101));
  unnamed[2] = "〇";
  text += Join(unnamed);
  return text;
}

std::string FaultWeaponFile() {
  std::string text =
      Join({"",   "名称",       "射",   "火", "高", "低", "硬", "軟", "海", "潜", "ミ",
            "破", "武器タイプ", "補給", "直", "間", "メ", "攻", "防", "Ｅ", "移", "番号"});
  text +=
      WeaponLine(1, {"戦車砲", "75mm", {2, 30, 0, 0, 40, 35, 10, 0, 0, 20}, "砲", 40, "1000100"});
  text +=
      WeaponLine(2, {"機関銃", "7.7mm", {1, 5, 5, 10, 2, 30, 0, 0, 0, 5}, "機銃", 300, "1000001"});
  text += WeaponLine(
      3, {"機関砲", "２０ｍｍ", {2, 12, 25, 30, 10, 45, 5, 0, 0, 12}, "Gun", 80, "1000011"});
  text +=
      WeaponLine(4, {"戦車砲", "75mm", {9, 99, 9, 9, 99, 99, 99, 9, 9, 99}, "砲", 1, "1111111"});
  text += Join({"機関銃", "12.7mm", "1", "8", "10"});
  text += Join({"メモ"});
  // 射 in full-width, 直 as U+3007.
  std::vector<std::string> columns = WeaponColumns(
      7, {"ロケット砲", "70mm", {4, 150, 0, 5, 20, 45, 5, 0, 0, 20}, "ロケット", 38, "0100001"});
  columns[2] = "１";
  columns[14] = "〇";
  text += Join(columns);
  text +=
      WeaponLine(8, {"爆弾", "250kg", {0, 40, 0, 0, 45, 60, 35, 0, 0, 40}, "爆弾", 8, "1000000"});
  text += "\r\n";
  return text;
}

bool WriteFaults(const fs::path& out) {
  bool ok = WriteShiftJis(out / "weapon.dat", FaultUnitFile());
  ok = WriteShiftJis(out / "warm.dat", FaultWeaponFile()) && ok;
  for (const Picture& picture : kPictures) {
    if (picture.number == 101 || picture.number == 102) {
      ok = WriteFile(out / "unit" / picture.fileName, PictureBytes(picture)) && ok;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const bool faults = argc == 3 && std::string(argv[1]) == "--faults";
  if (argc != 2 && !faults) {
    std::fprintf(stderr, "usage: make_demo [--faults] <output folder>\n");
    return 2;
  }
  const fs::path out = argv[argc - 1];
  std::error_code error;
  fs::create_directories(out / "unit", error);
  if (faults) return WriteFaults(out) ? 0 : 1;
  fs::create_directories(out / "bmp", error);
  fs::create_directories(out / "mod", error);
  bool ok = WriteShiftJis(out / "weapon.dat", UnitFile(Numbered(Units())));
  ok = WriteShiftJis(out / "warm.dat", WeaponFile(Weapons(), Spares())) && ok;
  ok = WriteShiftJis(out / "mod" / "weapon.dat", UnitFile(ModUnits())) && ok;
  ok = WriteShiftJis(out / "mod" / "warm.dat", ModWeaponFile()) && ok;
  for (const Picture& picture : kPictures) {
    ok = WriteFile(out / "unit" / picture.fileName, PictureBytes(picture)) && ok;
  }
  ok = WriteFile(out / "bmp" / "panel_btn.bmp", PanelButton()) && ok;
  return ok ? 0 : 1;
}
