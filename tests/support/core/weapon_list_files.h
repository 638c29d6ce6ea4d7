#pragma once

// The files the weapon list's tests open: a weapon file with what a modder's file holds, and units
// that carry some of its weapons.

#include <string>
#include <utility>
#include <vector>

#include "support/core/fixtures.h"

namespace qb::test {

// Line 1 a header (column 0 empty); 2 gun : mk1, all its values; 3 gun : mk2, a number that is
// no number and its type in other letters; 4 a stray word; 5 gun : mk1 again; 6 short : k, 20
// columns; 7 short : k again, complete; 8 unused with an empty key 2. With `gunshipFirst`,
// gunship : new (火 10) before them, every other line one further down.
inline std::string WeaponListWeapons(bool gunshipFirst = false) {
  const auto weapon = [](std::vector<std::string> columns, int count = 21) {
    return WeaponLine(std::move(columns), count);
  };
  const std::string maru(kMaru);
  return (gunshipFirst ? weapon({"gunship", "new", "1", "10"}, 22) : std::string()) +
         weapon({"", "名称", "射"}) +
         weapon({"gun", "mk1", "2",  "30", "0", "0", "40", "35", "10", "0", "0",
                 "20",  "Gun", "40", maru, "",  "",  "",   maru, "",   ""},
                22) +
         weapon({"gun", "mk2", "3", "x", "", "", "", "", "", "", "", "", "GUN", "7", "", maru},
                22) +
         "stray\r\n" + weapon({"gun", "mk1", "9", "99"}) + weapon({"short", "k", "1", "2"}, 20) +
         weapon({"short", "k", "5", "5"}) + weapon({"unused", "", "1"}, 22);
}

// A (番号 1) carries gun : mk1 in slots 1 and 2; B (2) short : k, gun : mk2, a slot with key 2
// alone, a weapon of no line; C (8) gun : mk1 in slot 5.
inline std::string WeaponListUnits() {
  return UnitLine()
             .Set(0, "0")
             .Set(1, "A")
             .Set(59, "gun")
             .Set(60, "mk1")
             .Set(63, "gun")
             .Set(64, "mk1")
             .Build() +
         UnitLine()
             .Set(0, "1")
             .Set(1, "B")
             .Set(59, "short")
             .Set(60, "k")
             .Set(63, "gun")
             .Set(64, "mk2")
             .Set(68, "mk1")
             .Set(71, "missing")
             .Set(72, "x")
             .Build() +
         UnitLine().Set(0, "7").Set(1, "C").Set(75, "gun").Set(76, "mk1").Build();
}

}  // namespace qb::test
