#include "core/data/name_alignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace qb {
namespace {

using Names = std::vector<std::string_view>;

// The alignment in one line: "=a" a name of both lists, "~a>b" paired by position, "-a"
// removed, "+a" added, each with the names of the entries it pairs.
std::string Steps(const Names& before, const Names& after) {
  std::string text;
  for (const AlignedNames& step : AlignNames(before, after)) {
    if (!text.empty()) text += ' ';
    switch (step.as) {
      case AlignedAs::kSameName:
        text += "=" + std::string(before[step.before]);
        break;
      case AlignedAs::kByPosition:
        text += "~" + std::string(before[step.before]) + ">" + std::string(after[step.after]);
        break;
      case AlignedAs::kRemoved:
        text += "-" + std::string(before[step.before]);
        break;
      case AlignedAs::kAdded:
        text += "+" + std::string(after[step.after]);
        break;
      case AlignedAs::kMoved:
        text += ">" + std::string(after[step.after]);
        break;
    }
  }
  return text;
}

struct AlignmentCase {
  const char* what;
  Names before;
  Names after;
  const char* steps;
};

TEST(AlignNames, LinesNamesUpAsATextDiffLinesUpLines) {
  const AlignmentCase cases[] = {
      {"the same list", {"a", "b", "c"}, {"a", "b", "c"}, "=a =b =c"},
      {"inserted at the start", {"a", "b"}, {"n", "a", "b"}, "+n =a =b"},
      {"inserted in the middle", {"a", "b"}, {"a", "n", "m", "b"}, "=a +n +m =b"},
      {"inserted at the end", {"a", "b"}, {"a", "b", "n"}, "=a =b +n"},
      {"removed", {"a", "x", "b", "y"}, {"a", "b"}, "=a -x =b -y"},
      {"two of one name pair in order", {"a", "t", "t", "b"}, {"a", "t", "t", "b"}, "=a =t =t =b"},
      {"one of two of one name removed: the first pairs", {"t", "t"}, {"t"}, "=t -t"},
      {"one of one name added after it", {"t"}, {"t", "t"}, "=t +t"},
      {"every name changed (a translation)", {"a", "b", "c"}, {"A", "B", "C"}, "~a>A ~b>B ~c>C"},
      {"removed and added in one stretch pair by position",
       {"a", "x", "y", "z", "b"},
       {"a", "p", "q", "b"},
       "=a ~x>p ~y>q -z =b"},
      {"more added than removed in a stretch",
       {"a", "x", "b"},
       {"a", "p", "q", "b"},
       "=a ~x>p +q =b"},
      {"nothing before", {}, {"a", "b"}, "+a +b"},
      {"nothing after", {"a", "b"}, {}, "-a -b"},
      {"both empty", {}, {}, ""},
      {"unrelated lists of different lengths", {"a", "b", "c"}, {"x", "y"}, "~a>x ~b>y -c"},
      {"a name each list holds once, left out by the longer run, is moved: one step at its "
       "later place",
       {"m", "a", "b", "c"},
       {"a", "b", "c", "m"},
       "=a =b =c >m"},
      {"two names swapped", {"a", "b", "c"}, {"b", "a", "c"}, "=b >a =c"},
      {"a name held twice is never moved", {"m", "a", "m"}, {"a", "m", "x"}, "-m =a =m +x"},
      {"a moved entry takes no part in its stretches",
       {"a", "m", "x", "b", "c"},
       {"a", "y", "b", "c", "m"},
       "=a ~x>y =b =c >m"},
      {"names differing in letter case are different", {"Tank"}, {"TANK"}, "~Tank>TANK"},
  };
  for (const AlignmentCase& c : cases) {
    EXPECT_EQ(Steps(c.before, c.after), c.steps) << c.what;
  }
}

// The length of a longest common subsequence, by the plain table of every prefix pair.
std::size_t CommonLength(const Names& a, const Names& b) {
  std::vector<std::vector<std::size_t>> table(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1
                                         : std::max(table[i - 1][j], table[i][j - 1]);
    }
  }
  return table[a.size()][b.size()];
}

// Against lists of few distinct names (many repeats, the hard case for the method): the names
// paired are a longest common subsequence, every entry of both lists is named exactly once, in
// the order of both lists (a moved one at its later place only).
TEST(AlignNames, PairsALongestCommonSubsequenceOfRandomLists) {
  static const std::string kPool[] = {"a", "b", "c", "d", "e"};
  std::mt19937 random(28);
  for (int round = 0; round < 300; ++round) {
    const auto makeList = [&] {
      Names names(random() % 12);
      for (auto& name : names) name = kPool[random() % std::size(kPool)];
      return names;
    };
    const Names before = makeList();
    const Names after = makeList();
    const std::vector<AlignedNames> steps = AlignNames(before, after);
    std::size_t same = 0;
    std::int32_t nextBefore = 0, nextAfter = 0;
    std::vector<std::int32_t> moved;
    for (const AlignedNames& step : steps) {
      if (step.as == AlignedAs::kMoved) {
        // Stands at its later place only; its name is in each list once.
        EXPECT_EQ(before[step.before], after[step.after]);
        EXPECT_EQ(std::count(before.begin(), before.end(), before[step.before]), 1);
        EXPECT_EQ(std::count(after.begin(), after.end(), after[step.after]), 1);
        moved.push_back(step.before);
        EXPECT_EQ(step.after, nextAfter++);
        continue;
      }
      while (std::find(moved.begin(), moved.end(), nextBefore) != moved.end() ||
             std::any_of(steps.begin(), steps.end(), [&](const AlignedNames& s) {
               return s.as == AlignedAs::kMoved && s.before == nextBefore;
             })) {
        ++nextBefore;
      }
      if (step.before >= 0) {
        EXPECT_EQ(step.before, nextBefore++);
      }
      if (step.after >= 0) {
        EXPECT_EQ(step.after, nextAfter++);
      }
      if (step.as == AlignedAs::kSameName) {
        ++same;
        EXPECT_EQ(before[step.before], after[step.after]);
      }
    }
    while (std::any_of(steps.begin(), steps.end(), [&](const AlignedNames& s) {
      return s.as == AlignedAs::kMoved && s.before == nextBefore;
    })) {
      ++nextBefore;
    }
    EXPECT_EQ(nextBefore, static_cast<std::int32_t>(before.size()));
    EXPECT_EQ(nextAfter, static_cast<std::int32_t>(after.size()));
    EXPECT_EQ(same, CommonLength(before, after)) << round;
  }
}

// Entries of one name pair by their content first: the entry whose content is the same, then
// the others of that name in order.
TEST(AlignNames, PairsTheSameContentBeforeTheSameName) {
  const Names names = {"t", "t", "t"};
  const Names contents = {"x", "y", "z"};
  const Names laterNames = {"t", "t"};
  const Names laterContents = {"y", "z2"};
  const std::vector<AlignedNames> steps =
      AlignNames(AlignedList{names, contents}, AlignedList{laterNames, laterContents});
  EXPECT_EQ(steps, (std::vector<AlignedNames>{{AlignedAs::kRemoved, 0, -1},
                                              {AlignedAs::kSameName, 1, 0},
                                              {AlignedAs::kSameName, 2, 1}}));
}

// Many entries of one name, each pair of them equal: no work per pair, and the first and the
// last renamed pair with the first and the last, not the whole run shifted by one.
TEST(AlignNames, ManyOfOneNamePairWithoutShifting) {
  constexpr int kEntries = 40000;
  Names before(kEntries, "t");
  Names after(kEntries, "t");
  after.front() = "first";
  after.back() = "last";
  const std::vector<AlignedNames> steps = AlignNames(before, after);
  ASSERT_EQ(steps.size(), static_cast<std::size_t>(kEntries));
  EXPECT_EQ(steps.front(), (AlignedNames{AlignedAs::kByPosition, 0, 0}));
  EXPECT_EQ(steps.back(), (AlignedNames{AlignedAs::kByPosition, kEntries - 1, kEntries - 1}));
  for (int k = 1; k < kEntries - 1; ++k) {
    ASSERT_EQ(steps[k], (AlignedNames{AlignedAs::kSameName, k, k})) << k;
  }
}

// Names that stand once, in reverse order, each among a run of one repeated name: no run of
// them lines the lists up, so they are moves, and the repeated name pairs throughout. A part
// that split off one name at a time would read the lists once per name.
TEST(AlignNames, ShuffledNamesAmongRepeatedOnesAreMovedAndTheRestPairs) {
  constexpr int kNames = 5000;
  std::vector<std::string> unique;
  for (int i = 0; i < kNames; ++i) unique.push_back("u" + std::to_string(i));
  Names before;
  Names after;
  for (int i = 0; i < kNames; ++i) {
    before.insert(before.end(), {unique[i], "x", "x", "x"});
    after.insert(after.end(), {unique[kNames - 1 - i], "x", "x", "x"});
  }
  int same = 0;
  int moved = 0;
  for (const AlignedNames& step : AlignNames(before, after)) {
    same += step.as == AlignedAs::kSameName;
    moved += step.as == AlignedAs::kMoved;
  }
  EXPECT_EQ(same + moved, 4 * kNames);
  EXPECT_GE(same, 3 * kNames);
}

// Unrelated lists of the largest file's length cost next to nothing: no pair of equal names,
// no work per pair of entries.
TEST(AlignNames, PairsUnrelatedLongListsByPosition) {
  std::vector<std::string> earlier, later;
  for (int i = 0; i < 3000; ++i) {
    earlier.push_back("old" + std::to_string(i));
    later.push_back("new" + std::to_string(i));
  }
  const Names before(earlier.begin(), earlier.end());
  const Names after(later.begin(), later.end());
  const std::vector<AlignedNames> steps = AlignNames(before, after);
  ASSERT_EQ(steps.size(), 3000u);
  EXPECT_TRUE(std::all_of(steps.begin(), steps.end(), [](const AlignedNames& step) {
    return step.as == AlignedAs::kByPosition && step.before == step.after;
  }));
}

}  // namespace
}  // namespace qb
