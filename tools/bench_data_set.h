#pragma once
// The largest data set the viewer accepts, as bytes: a unit file just under 1,048,576 bytes
// (about 2,700 units of 120 columns, with many distinct value-list texts) and a weapon file just
// under 262,144 bytes whose weapons used by the last unit stand at its end. make_bench_data
// writes it for the benchmarks; tests check rules against it at full size.
#include <cstdint>
#include <string>
#include <vector>

namespace qb::bench_data {

inline constexpr std::size_t kUnitLimit = 1048576;
inline constexpr std::size_t kWeaponLimit = 262144;
inline const std::string kMaru = "\x81\x9B";                      // ○
inline const std::string kKatakana = "\x83\x65\x83\x58\x83\x67";  // テスト

// A small deterministic generator, so that every run writes the same bytes.
struct Random {
  std::uint32_t state = 12345;
  std::uint32_t Next() {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

inline std::string Join(const std::vector<std::string>& columns) {
  std::string line;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    if (i) line += ',';
    line += columns[i];
  }
  return line + "\r\n";
}

inline std::string WeaponKey(int n) { return "W" + std::to_string(n); }

inline std::string UnitLine(int n, Random& random, const std::vector<int>& weapons,
                            const std::string& namePrefix = kKatakana) {
  static const char* kMasks[] = {"00000000", "11100000", "01100000", "00100000", "00011110",
                                 "00001110", "00000110", "00000010", "00000001"};
  std::vector<std::string> c(120);
  c[0] = std::to_string(n);
  c[1] = namePrefix + "\x83\x86\x83\x6A\x83\x62\x83\x67" + std::to_string(n);  // テストユニット
  c[2] = kMaru;
  c[3] = "A" + std::to_string(random.Below(150));
  c[4] = "M" + std::to_string(random.Below(200));
  c[5] = "T" + std::to_string(random.Below(200));
  c[6] = "K" + std::to_string(random.Below(200));
  c[7] = std::to_string(1 + random.Below(10));
  c[8] = std::to_string(1 + random.Below(255));
  c[9] = std::to_string(random.Below(100));
  c[10] = std::to_string(random.Below(10));
  c[11] = std::to_string(random.Below(10));
  for (int i = 12; i <= 21; ++i) c[i] = random.Below(3) == 0 ? kMaru : "";
  for (int i = 22; i <= 31; ++i) c[i] = std::to_string(random.Below(30));
  c[32] = std::to_string(random.Below(10000));
  for (int i = 33; i <= 38; ++i) c[i] = kMasks[random.Below(9)];
  c[39] = "E" + std::to_string(random.Below(250));
  c[40] = "S" + std::to_string(random.Below(250));
  for (int i = 41; i <= 46; ++i) c[i] = std::to_string(random.Below(50));
  for (int i = 47; i <= 55; ++i) c[i] = random.Below(4) == 0 ? kMaru : "";
  c[56] = std::to_string(random.Below(5));
  c[57] = std::to_string(random.Below(1000));
  c[58] = std::to_string(random.Below(1000));
  for (int slot = 0; slot < 5; ++slot) {
    c[59 + 4 * slot] = WeaponKey(weapons[slot]);
    c[60 + 4 * slot] = "K" + std::to_string(weapons[slot] % 7);
    c[61 + 4 * slot] = std::to_string(random.Below(10));
    c[62 + 4 * slot] = std::to_string(random.Below(100));
  }
  for (int i = 79; i <= 114; ++i) c[i] = std::to_string(random.Below(30));
  c[115] = std::to_string(101 + n % 4);
  for (int i = 116; i <= 119; ++i) c[i] = std::to_string(random.Below(100));
  return Join(c);
}

inline std::string WeaponLine(int n, Random& random) {
  std::vector<std::string> c(21);
  c[0] = WeaponKey(n);
  c[1] = "K" + std::to_string(n % 7);
  for (int i = 2; i <= 11; ++i) c[i] = std::to_string(random.Below(100));
  c[12] = "TYPE" + std::to_string(random.Below(120));
  c[13] = std::to_string(random.Below(100000));
  for (int i = 14; i <= 20; ++i) c[i] = random.Below(3) == 0 ? kMaru : "";
  return Join(c);
}

struct BenchFiles {
  std::string units;    // the unit file
  std::string weapons;  // warm.dat
  int unitCount = 0;
  int weaponCount = 0;
};

// `seed` and `namePrefix` make another set of the same shape: one whose names and values match
// nothing of the first.
inline BenchFiles MakeBenchFiles(std::uint32_t seed = 12345,
                                 const std::string& namePrefix = kKatakana) {
  Random random{seed};
  BenchFiles files;
  // Weapons: the ones the last unit uses go at the very end of the file, so that its five
  // lookups are the longest scans.
  std::vector<std::string> tail;
  Random tailRandom{777};
  constexpr int kLastWeapons[5] = {900001, 900002, 900003, 900004, 900005};
  for (int w : kLastWeapons) tail.push_back(WeaponLine(w, tailRandom));
  std::size_t tailBytes = 0;
  for (const auto& line : tail) tailBytes += line.size();
  int weaponCount = 0;
  for (;;) {
    std::string line = WeaponLine(weaponCount, random);
    if (files.weapons.size() + line.size() + tailBytes >= kWeaponLimit) break;
    files.weapons += line;
    ++weaponCount;
  }
  for (const auto& line : tail) files.weapons += line;

  files.units = "No,Name,Flag\r\n";
  std::string last;
  int unitCount = 0;
  for (;;) {
    std::vector<int> slots;
    for (int s = 0; s < 5; ++s) slots.push_back(random.Below(weaponCount));
    std::string line = UnitLine(unitCount, random, slots, namePrefix);
    // The last unit must fit after this one; keep room for it.
    Random lastRandom = random;
    last = UnitLine(unitCount + 1, lastRandom, {kLastWeapons, kLastWeapons + 5}, namePrefix);
    if (files.units.size() + line.size() + last.size() >= kUnitLimit) break;
    files.units += line;
    ++unitCount;
  }
  files.units += last;
  ++unitCount;

  files.unitCount = unitCount;
  files.weaponCount = weaponCount + 5;
  return files;
}

// The lines of a file of the generator (CR LF after each).
inline std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < file.size();) {
    const std::size_t end = file.find("\r\n", at);
    lines.push_back(file.substr(at, end - at + 2));
    at = end + 2;
  }
  return lines;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string file;
  for (const std::string& line : lines) file += line;
  return file;
}

// Column `column` of a line of the generator.
inline std::string Column(const std::string& line, int column) {
  std::size_t start = 0;
  for (int i = 0; i < column; ++i) start = line.find(',', start) + 1;
  return line.substr(start, line.find_first_of(",\r", start) - start);
}

// A line of the generator with column `column` set to `text`.
inline std::string WithColumn(const std::string& line, int column, const std::string& text) {
  std::size_t start = 0;
  for (int i = 0; i < column; ++i) start = line.find(',', start) + 1;
  std::size_t end = line.find_first_of(",\r", start);
  return line.substr(0, start) + text + line.substr(end);
}

// What a mod makes of the largest set, no larger than it: 1 % of the units with 耐久 changed,
// 10 units removed, 10 others inserted elsewhere (copies of the removed ones under new, shorter
// names), and 5 weapons with 射 changed.
inline BenchFiles MakeModifiedBenchFiles(const BenchFiles& original) {
  BenchFiles mod = original;
  std::vector<std::string> units = Lines(original.units);  // line 0 is the header
  const int count = static_cast<int>(units.size()) - 1;
  for (int unit = 50; unit < count; unit += 100) {
    units[1 + unit] = WithColumn(units[1 + unit], 8, Column(units[1 + unit], 8) == "7" ? "8" : "7");
  }
  std::vector<std::string> removed;
  for (int k = 9; k >= 0; --k) {
    const int at = 1 + 120 + 250 * k;
    removed.push_back(units[at]);
    units.erase(units.begin() + at);
  }
  for (int k = 0; k < 10; ++k) {
    const int at = 1 + 200 + 250 * k;
    units.insert(units.begin() + at, WithColumn(removed[k], 1, "ADD" + std::to_string(k)));
  }
  mod.units = Joined(units);
  // Weapons the lookup finds: a line whose last column (20) is not empty.
  std::vector<std::string> weapons = Lines(original.weapons);
  int changed = 0;
  for (std::size_t weapon = 100; weapon < weapons.size() && changed < 5; ++weapon) {
    if (Column(weapons[weapon], 20).empty()) continue;
    weapons[weapon] =
        WithColumn(weapons[weapon], 2, Column(weapons[weapon], 2) == "99" ? "98" : "99");
    ++changed;
    weapon += 100;
  }
  mod.weapons = Joined(weapons);
  return mod;
}

}  // namespace qb::bench_data
