#include "core/data/text_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qb {
namespace {

// A table of texts with the index beside it, as the program's tables use it: an entry is added
// only when Find has not found its text.
class Table {
 public:
  explicit Table(std::uint64_t (*hash)(std::string_view)) : hash_(hash) {}

  std::int32_t Find(std::string_view text) const {
    return index_.Find(hash_(text), [&](std::int32_t entry) { return texts_[entry] == text; });
  }
  bool Offer(std::string_view text) {
    if (Find(text) >= 0) return false;
    index_.Add(hash_(text), static_cast<std::int32_t>(texts_.size()));
    texts_.emplace_back(text);
    return true;
  }

 private:
  std::uint64_t (*hash_)(std::string_view);
  std::vector<std::string> texts_;
  TextIndex index_;
};

std::uint64_t Hash(std::string_view text) { return HashText(text); }
std::uint64_t SameHash(std::string_view) { return 42; }  // every text collides
std::uint64_t TwoHashes(std::string_view text) { return text.size() % 2; }

// Every text is found at the number it was added with, through the growth of the index from
// empty to thousands of entries, also when hashes collide; texts never added are not found.
TEST(TextIndex, FindsEveryTextAddedAndNothingElse) {
  for (auto* hash : {&Hash, &SameHash, &TwoHashes}) {
    Table table(hash);
    EXPECT_EQ(table.Find(""), -1) << "an empty index";
    const int count = hash == &Hash ? 5000 : 300;
    for (int i = 0; i < count; ++i) EXPECT_TRUE(table.Offer("text " + std::to_string(i)));
    EXPECT_TRUE(table.Offer(""));
    for (int i = 0; i < count; ++i) {
      EXPECT_FALSE(table.Offer("text " + std::to_string(i)));
      ASSERT_EQ(table.Find("text " + std::to_string(i)), i);
    }
    EXPECT_EQ(table.Find(""), count);
    EXPECT_EQ(table.Find("text"), -1);
    EXPECT_EQ(table.Find("text " + std::to_string(count)), -1);
  }
}

// The pair (a, b) hashes as HashText(b, HashText(a)): where the cut between two keys falls counts,
// and so does every byte of a text of any length.
TEST(TextIndex, HashTextTellsApartWhatDiffers) {
  EXPECT_NE(HashText("b", HashText("a,")), HashText(",b", HashText("a")));
  EXPECT_EQ(HashText("abcdefghij"), HashText(std::string("abcdefghij")));
  const std::string long_text(37, 'x');
  for (std::size_t at = 0; at < long_text.size(); ++at) {
    std::string changed = long_text;
    changed[at] = 'y';
    EXPECT_NE(HashText(changed), HashText(long_text)) << "byte " << at;
    EXPECT_NE(HashText(long_text.substr(0, at)), HashText(long_text.substr(0, at + 1)));
  }
}

}  // namespace
}  // namespace qb
