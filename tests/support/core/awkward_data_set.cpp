#include "support/core/awkward_data_set.h"

#include <vector>

#include "support/core/fixtures.h"

namespace qb::test {
namespace {

constexpr const char* kMaruText = "\x81\x9B";                         // ○
constexpr const char* kMissile = "\x83\x7E\x83\x54\x83\x43\x83\x8B";  // ミサイル
constexpr const char* kTank = "\x90\xED\x8E\xD4";                     // 戦車

std::string Weapon(const std::string& key1, const std::string& key2, const std::string& type,
                   int value, int count = 21) {
  std::vector<std::string> c(21);
  c[0] = key1;
  c[1] = key2;
  for (int i = 2; i <= 11; ++i) c[i] = std::to_string(value + i);
  c[12] = type;
  c[13] = std::to_string(value * 100);
  for (int i = 14; i <= 20; ++i) c[i] = (i + value) % 2 == 0 ? kMaruText : "-";
  return WeaponLine(c, count);
}

// Slot k (1 to 5) of `line`: its two keys and its supply column.
void Slot(UnitLine& line, int k, const std::string& key1, const std::string& key2,
          const std::string& supply) {
  const int first = 59 + 4 * (k - 1);
  line.Set(first, key1).Set(first + 1, key2).Set(first + 2, "held").Set(first + 3, supply);
}

// Every number column of the sheet set to a value of its own, so that a column shown in the
// wrong place shows.
UnitLine Numbered(const std::string& name, int seed) {
  UnitLine line;
  line.Set(0, std::to_string(seed)).Set(1, name);
  for (int column = 7; column <= 9; ++column) line.Set(column, std::to_string(seed + column));
  for (int column = 22; column <= 26; ++column) line.Set(column, std::to_string(seed + column));
  line.Set(32, std::to_string(seed * 100));
  for (int column = 41; column <= 46; ++column) line.Set(column, std::to_string(seed + column));
  for (int column = 56; column <= 58; ++column) line.Set(column, std::to_string(column - 55));
  for (int column = 79; column <= 119; ++column) line.Set(column, std::to_string(seed + column));
  line.Set(115, std::to_string(100 + seed));
  for (int column = 33; column <= 38; ++column) line.Set(column, "00000010");
  line.Set(3, "Air")
      .Set(4, "Track")
      .Set(5, "Attack")
      .Set(6, kTank)
      .Set(39, "land")
      .Set(40, "front");
  return line;
}

}  // namespace

std::string AwkwardWeaponFile() {
  return "stray\r\n"  // one word: no column 1
         "\r\n" +
         Weapon("", "mk1", "Cannon", 90) +  // empty column 0: no candidate
         Weapon("gun", "mk1", "Cannon", 1) +
         Weapon("gun", "mk1", "Rocket", 2) +  // the first decides
         Weapon("short", "k", "Cannon", 3, 20) + Weapon("short", "k", "Cannon", 4) +
         Weapon("lower", "k", "cannon", 5) +                // selects the entry "Cannon"
         Weapon(kMissile, "\xB1\xB2", kMissile, 6) +        // ミサイル : ｱｲ
         Weapon("5\"gun", "q", "Quote\"d", 7) +             // a quote in key 1 and the type
         Weapon("bad\xFF", "k", "Cannon", 8) +              // an invalid byte in key 1
         "nokey2\r\n" + Weapon("nokey2", "", "Rocket", 9);  // a stray word with its key
}

std::string AwkwardUnitFile() {
  UnitLine complete = Numbered("Alpha", 1);
  Slot(complete, 1, "gun", "mk1", "11");
  Slot(complete, 2, "none", "x", "12");   // not in the file
  Slot(complete, 3, "", "mk1", "13");     // empty key 1: no lookup
  Slot(complete, 4, "short", "k", "14");  // hidden behind a 20-column line
  Slot(complete, 5, "stray", "", "15");   // the stray word names no weapon
  for (int column = 12; column <= 21; column += 2) complete.Set(column, kMaruText);
  for (int column = 47; column <= 55; column += 3) complete.Set(column, kMaruText);

  UnitLine masks = Numbered("\x83\x7D\x83\x58\x83\x4E", 2);  // マスク
  masks.Set(33, "10000000")
      .Set(34, "00000010 ")
      .Set(35, "")
      .Set(36, "0000001")
      .Set(37, "000000010");
  masks.Set(38, "11100000");
  Slot(masks, 1, "lower", "k", "21");
  Slot(masks, 2, kMissile, "\xB1\xB2", "22");
  Slot(masks, 3, "5\"gun", "q", "23");
  Slot(masks, 4, "bad\xFF", "k", "24");
  Slot(masks, 5, "nokey2", "", "25");
  masks.Set(12, "\x81\x9B ").Set(13, "1").Set(14, "\x81\xFC");  // "○ ", the digit, ◯: all clear

  UnitLine cases = Numbered("Quote\"d and \xFF bad", 3);
  cases.Set(0, "abc").Set(32, "4294967295").Set(9, "12x");  // 1240 shows 1; wraps; not a number
  cases.Set(3, "AIR").Set(4, "track").Set(39, "LAND");      // other letter case than the entries
  cases.Set(5, "unknown");                                  // no entry equal: no selection
  Slot(cases, 1, "GUN", "mk1", "31");                       // keys are exact: not found
  Slot(cases, 2, "gun", "mk1", "x");

  UnitLine twin = Numbered("Alpha", 4);  // the same name as the first unit
  Slot(twin, 1, "gun", "mk1", "41");

  UnitLine cutInWeapons = Numbered("Cut", 5);
  Slot(cutInWeapons, 1, "gun", "mk1", "51");
  Slot(cutInWeapons, 2, "lower", "k", "52");

  return "No,Name,Flag\r\n" + complete.Build() + "\r\n" + masks.Build() + "x,y,z\r\n" +
         cases.Build(130) + twin.Build(120, "\n") + cutInWeapons.Build(65) +
         UnitLine().Set(1, "Three").Build(3) + UnitLine().Set(1, "Forty").Set(3, "Air").Build(40) +
         Numbered("Last", 6).Build(120, "");
}

}  // namespace qb::test
