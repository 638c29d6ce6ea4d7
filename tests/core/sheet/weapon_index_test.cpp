#include "core/sheet/weapon_index.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/data/unit_catalog.h"
#include "core/data/unit_walk.h"
#include "core/sheet/unit_record.h"
#include "support/core/fixtures.h"
#include "support/core/record_copies.h"
#include "tools/bench_data_set.h"

namespace qb {
namespace {

using test::UnitRecord;
using test::WeaponRecord;

using test::MakeImage;
using test::UnitLine;
using test::WeaponLine;
using KeyPair = std::pair<std::string, std::string>;

// The index and FindWeapon agree on `keys`: the same truth value, and when found the same 21
// fields.
void ExpectSameAsFindWeapon(const WeaponIndex& index, ImageView image, const KeyPair& keys) {
  WeaponRecord scanned, indexed;
  const bool found = FindWeapon(image, keys.first, keys.second, scanned);
  ASSERT_EQ(Find(index, keys.first, keys.second, indexed), found)
      << '"' << keys.first << "\" : \"" << keys.second << '"';
  if (found) {
    EXPECT_EQ(indexed.fields, scanned.fields) << keys.first << " : " << keys.second;
  }
}

// Columns 0 and 1 of every line, and every pairing of the texts found there: every key pair the
// file can match, and many it cannot.
std::set<KeyPair> KeysOf(const FileImage& image) {
  const RecordScanner scanner(image.View());
  std::set<std::string> texts = {"", "missing"};
  for (Cursor line = 0; !scanner.AtEnd(line); scanner.SkipLine(line)) {
    std::string_view columns[2];
    const int count = scanner.ViewFields(line, 2, columns);
    for (int i = 0; i < count; ++i) texts.emplace(columns[i]);
  }
  std::set<KeyPair> keys;
  for (const std::string& a : texts) {
    for (const std::string& b : texts) keys.emplace(a, b);
  }
  return keys;
}

// A weapon line of `count` columns: the keys, then `value` in every column after them, so that
// the last column can be read.
std::string Weapon(const std::string& key1, const std::string& key2, const std::string& value,
                   int count = 21) {
  std::vector<std::string> columns(static_cast<std::size_t>(count), value);
  columns[0] = key1;
  columns[1] = key2;
  return WeaponLine(columns, count);
}

// Every weapon line the index lists is one the lookup would consider, in file order with its line
// number, and its reach is what FindWeaponColumns does with its keys: kFound exactly when the
// lookup by those keys settles on this very line.
void ExpectLinesAsTheLookupSeesThem(const WeaponIndex& index, ImageView image) {
  const RecordScanner scanner(image);
  std::vector<std::pair<std::int32_t, Cursor>> expected;  // line number, start
  std::int32_t number = 1;
  for (Cursor line = 0; !scanner.AtEnd(line); scanner.SkipLine(line), ++number) {
    if (scanner.IsWeaponLine(line)) expected.emplace_back(number, line);
  }
  const std::vector<qb::WeaponLine>& lines = index.Lines();
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const qb::WeaponLine& line = lines[i];
    SCOPED_TRACE("line " + std::to_string(line.lineNumber));
    EXPECT_EQ(line.lineNumber, expected[i].first);
    EXPECT_EQ(line.start, expected[i].second);
    std::string_view columns[2];
    const bool hasKeys = scanner.ViewFields(line.start, 2, columns) == 2;
    WeaponColumns found;
    const bool foundHere = hasKeys && FindWeaponColumns(image, columns[0], columns[1], found) &&
                           found.fields[0].data() == image.bytes + line.start;
    EXPECT_EQ(line.reach == WeaponLineReach::kFound, foundHere);
    if (!hasKeys) {
      EXPECT_EQ(line.reach, WeaponLineReach::kTooShort);
      continue;
    }
    const std::int32_t first = index.LineOf(columns[0], columns[1]);
    ASSERT_GE(first, 0);
    if (line.reach == WeaponLineReach::kSameKeysEarlier) {
      EXPECT_EQ(line.sameKeysAs, first);
      EXPECT_LT(first, static_cast<std::int32_t>(i));
    } else {
      EXPECT_EQ(first, static_cast<std::int32_t>(i));
      EXPECT_EQ(line.sameKeysAs, -1);
    }
  }
}

TEST(WeaponIndex, FindsWhatFindWeaponFindsInFilesOfEveryAwkwardShape) {
  const std::string gun = Weapon("gun", "mk1", "1");
  const struct {
    const char* what;
    std::string bytes;
  } files[] = {
      {"a stray word before the weapon", "stray\r\n" + gun},
      {"a stray word with the weapon's key 1 before it", "gun\r\n" + gun},
      {"a stray word before a weapon with an empty key 2",
       "nokey2\r\n" + Weapon("nokey2", "", "3")},
      {"empty lines and empty column 0", "\r\n" + Weapon("", "mk1", "9") + "\r\n" + gun},
      {"two lines with the same keys", gun + Weapon("gun", "mk1", "5")},
      {"a 20-column line hides a complete one with its keys", Weapon("gun", "mk1", "7", 20) + gun},
      {"empty column 20 with and without a further comma",
       WeaponLine({"a", "k", "1"}, 21) + WeaponLine({"a", "k", "2"}, 22) + gun +
           WeaponLine({"gun", "mk1", "3"}, 22)},
      {"an empty column in the middle",
       WeaponLine({"mid", "k", "", "", "5"}, 21) + "mid,k,,,5,x\r\n"},
      {"a line of two columns only", "two,cols\r\n" + Weapon("two", "cols", "4")},
      {"keys in other letter cases and widths",
       Weapon("GUN", "mk1", "1") + Weapon("\x82\x87\x82\x95\x82\x8E", "mk1", "2") + gun},
      {"LF and CR line ends, a last line without one",
       "stray\n" + Weapon("lf", "k", "1").substr(0, 42) + "\n" + "x\r" + Weapon("cr", "k", "2") +
           gun.substr(0, gun.size() - 2)},
      {"longer lines than 21 columns", Weapon("long", "k", "1", 30)},
      {"keys longer than the lookup joins on the stack, beside ones that differ at the end",
       Weapon(std::string(150, 'k'), std::string(40, 'm'), "6") +
           Weapon(std::string(150, 'k'), std::string(39, 'm') + "n", "7") +
           Weapon(std::string(126, 'k'), "m", "8")},
      {"nothing but stray words", "a\r\nb\r\n\r\nc"},
      {"empty", ""},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.what);
    const FileImage image = MakeImage(file.bytes, kWeaponImageCapacity);
    const WeaponIndex index(image.View());
    for (const KeyPair& keys : KeysOf(image)) ExpectSameAsFindWeapon(index, image.View(), keys);
    ExpectLinesAsTheLookupSeesThem(index, image.View());
  }
}

// Every slot of every unit of the largest data set, and the same file with stray words, short
// lines and second copies of lines spread through it.
TEST(WeaponIndex, FindsWhatFindWeaponFindsForEverySlotOfTheBenchmarkData) {
  const bench_data::BenchFiles files = bench_data::MakeBenchFiles();
  std::string awkward;
  {
    std::size_t at = 0;
    for (int n = 0; at < files.weapons.size(); ++n) {
      const std::size_t end = files.weapons.find('\n', at) + 1;
      const std::string line = files.weapons.substr(at, end - at);
      at = end;
      if (n % 97 == 0) awkward += line.substr(0, line.find(',')) + "\r\n";   // its key 1 alone
      if (n % 89 == 0) awkward += line.substr(0, line.rfind(',')) + "\r\n";  // one column short
      awkward += line;
      if (n % 83 == 0) awkward += line;
    }
  }
  const FileImage units = MakeImage(files.units);
  const std::string* const weaponFiles[] = {&files.weapons, &awkward};
  for (const std::string* weapons : weaponFiles) {
    const FileImage image = MakeImage(*weapons, static_cast<std::int32_t>(weapons->size()) + 64);
    const WeaponIndex index(image.View());
    ExpectLinesAsTheLookupSeesThem(index, image.View());
    const UnitCatalog catalog = BuildCatalog(units.View(), image.View());
    std::set<KeyPair> slots;
    UnitRecord record;
    for (std::size_t i = 0; i < catalog.units.size(); ++i) {
      SplitUnitLine(units.View(), *LocateUnit(catalog, units.View(), static_cast<std::int32_t>(i)),
                    record);
      for (int slot = 0; slot < 5; ++slot) {
        if (!record.fields[59 + 4 * slot].empty()) {
          slots.emplace(record.fields[59 + 4 * slot], record.fields[60 + 4 * slot]);
        }
      }
    }
    ASSERT_GT(slots.size(), 1000u);
    // One lookup per distinct pair: equal keys give equal answers.
    int found = 0;
    for (const KeyPair& keys : slots) {
      ExpectSameAsFindWeapon(index, image.View(), keys);
      WeaponRecord ignored;
      found += Find(index, keys.first, keys.second, ignored) ? 1 : 0;
    }
    EXPECT_GT(found, 0);
    if (weapons == &awkward) {
      EXPECT_LT(found, static_cast<int>(slots.size()));
    }
  }
}

}  // namespace
}  // namespace qb
