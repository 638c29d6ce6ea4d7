#include "core/data/name_alignment.h"

#include <algorithm>
#include <cstddef>

#include "core/data/text_index.h"

namespace qb {
namespace {

// The names of the later list's middle, each distinct name numbered once, with the places it
// stands at in ascending order (all places of all names in one array).
class LaterNames {
 public:
  explicit LaterNames(std::span<const std::string_view> names) : names_(names) {
    std::vector<std::int32_t> nameOf(names.size());
    for (std::size_t j = 0; j < names.size(); ++j) {
      const std::uint64_t hash = HashText(names[j]);
      std::int32_t found = Find(names[j], hash);
      if (found < 0) {
        found = static_cast<std::int32_t>(firstPlace_.size());
        index_.Add(hash, found);
        firstPlace_.push_back(static_cast<std::int32_t>(j));
        counts_.push_back(0);
      }
      nameOf[j] = found;
      ++counts_[found];
    }
    starts_.resize(counts_.size() + 1);
    for (std::size_t name = 0; name < counts_.size(); ++name) {
      starts_[name + 1] = starts_[name] + counts_[name];
    }
    places_.resize(names.size());
    std::vector<std::int32_t> filled(starts_.begin(), starts_.end() - 1);
    for (std::size_t j = 0; j < names.size(); ++j) {
      places_[filled[nameOf[j]]++] = static_cast<std::int32_t>(j);
    }
  }

  // The places of `name` in the later list, ascending; empty when it holds no such name.
  std::span<const std::int32_t> PlacesOf(std::string_view name) const {
    const std::int32_t found = Find(name, HashText(name));
    if (found < 0) return {};
    return std::span<const std::int32_t>(places_).subspan(starts_[found], counts_[found]);
  }

 private:
  std::int32_t Find(std::string_view name, std::uint64_t hash) const {
    return index_.Find(hash,
                       [&](std::int32_t entry) { return names_[firstPlace_[entry]] == name; });
  }

  std::span<const std::string_view> names_;
  TextIndex index_;
  std::vector<std::int32_t> firstPlace_;  // per distinct name: where it first stands
  std::vector<std::int32_t> counts_;
  std::vector<std::int32_t> starts_;
  std::vector<std::int32_t> places_;
};

// A longest common subsequence of the two lists, as ascending pairs of places (Hunt and
// Szymanski): thresholds_[k] is the smallest later place that ends a common subsequence of
// length k + 1 among the earlier entries seen so far. The later places of one earlier entry are
// tried from the last to the first, so that one entry never pairs twice.
std::vector<AlignedNames> CommonSubsequence(std::span<const std::string_view> before,
                                            std::span<const std::string_view> after) {
  struct Link {
    std::int32_t before;
    std::int32_t after;
    std::int32_t previous;  // the link of the pair before it, -1 for the first
  };
  const LaterNames later(after);
  std::vector<std::int32_t> thresholds;
  std::vector<std::int32_t> ends;  // per length: the link that ends it
  std::vector<Link> links;
  for (std::size_t i = 0; i < before.size(); ++i) {
    const std::span<const std::int32_t> places = later.PlacesOf(before[i]);
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
      const std::int32_t j = *place;
      const auto at = std::lower_bound(thresholds.begin(), thresholds.end(), j);
      const auto length = static_cast<std::size_t>(at - thresholds.begin());
      if (at != thresholds.end() && *at == j) continue;
      const std::int32_t previous = length > 0 ? ends[length - 1] : -1;
      links.push_back({static_cast<std::int32_t>(i), j, previous});
      const auto link = static_cast<std::int32_t>(links.size() - 1);
      if (at == thresholds.end()) {
        thresholds.push_back(j);
        ends.push_back(link);
      } else {
        *at = j;
        ends[length] = link;
      }
    }
  }
  std::vector<AlignedNames> pairs;
  for (std::int32_t link = ends.empty() ? -1 : ends.back(); link >= 0;
       link = links[link].previous) {
    pairs.push_back({AlignedAs::kSameName, links[link].before, links[link].after});
  }
  std::reverse(pairs.begin(), pairs.end());
  return pairs;
}

// The stretch of earlier entries [before, beforeEnd) and later ones [after, afterEnd) between
// two pairs of one name.
void AddStretch(std::int32_t before, std::int32_t beforeEnd, std::int32_t after,
                std::int32_t afterEnd, std::vector<AlignedNames>& steps) {
  for (; before < beforeEnd && after < afterEnd; ++before, ++after) {
    steps.push_back({AlignedAs::kByPosition, before, after});
  }
  for (; before < beforeEnd; ++before) steps.push_back({AlignedAs::kRemoved, before, -1});
  for (; after < afterEnd; ++after) steps.push_back({AlignedAs::kAdded, -1, after});
}

}  // namespace

std::vector<AlignedNames> AlignNames(std::span<const std::string_view> before,
                                     std::span<const std::string_view> after) {
  const auto beforeCount = static_cast<std::int32_t>(before.size());
  const auto afterCount = static_cast<std::int32_t>(after.size());
  std::int32_t head = 0;
  while (head < beforeCount && head < afterCount && before[head] == after[head]) ++head;
  std::int32_t tail = 0;
  while (tail < beforeCount - head && tail < afterCount - head &&
         before[beforeCount - 1 - tail] == after[afterCount - 1 - tail]) {
    ++tail;
  }

  std::vector<AlignedNames> common;
  for (std::int32_t k = 0; k < head; ++k) common.push_back({AlignedAs::kSameName, k, k});
  for (AlignedNames pair : CommonSubsequence(before.subspan(head, beforeCount - head - tail),
                                             after.subspan(head, afterCount - head - tail))) {
    common.push_back({AlignedAs::kSameName, pair.before + head, pair.after + head});
  }
  for (std::int32_t k = tail; k > 0; --k) {
    common.push_back({AlignedAs::kSameName, beforeCount - k, afterCount - k});
  }

  std::vector<AlignedNames> steps;
  steps.reserve(std::max(before.size(), after.size()));
  std::int32_t nextBefore = 0;
  std::int32_t nextAfter = 0;
  for (const AlignedNames& pair : common) {
    AddStretch(nextBefore, pair.before, nextAfter, pair.after, steps);
    steps.push_back(pair);
    nextBefore = pair.before + 1;
    nextAfter = pair.after + 1;
  }
  AddStretch(nextBefore, beforeCount, nextAfter, afterCount, steps);
  return steps;
}

}  // namespace qb
