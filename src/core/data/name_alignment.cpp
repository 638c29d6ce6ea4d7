#include "core/data/name_alignment.h"

#include <algorithm>
#include <cstddef>

#include "core/data/text_index.h"

namespace qb {
namespace {

using Pair = std::pair<std::int32_t, std::int32_t>;

// Numbers each distinct key of both lists once: a name, or a name with its content.
class KeyNumbers {
 public:
  std::int32_t Number(std::string_view name, std::string_view content) {
    const std::uint64_t hash = HashText(content, HashText(name));
    std::int32_t found = index_.Find(hash, [&](std::int32_t entry) {
      return keys_[entry].first == name && keys_[entry].second == content;
    });
    if (found < 0) {
      found = static_cast<std::int32_t>(keys_.size());
      keys_.emplace_back(name, content);
      index_.Add(hash, found);
    }
    return found;
  }
  std::int32_t Count() const { return static_cast<std::int32_t>(keys_.size()); }

 private:
  TextIndex index_;
  std::vector<std::pair<std::string_view, std::string_view>> keys_;
};

// The two levels of keys: what the entries hold, then their names.
constexpr int kContentLevel = 0;
constexpr int kNameLevel = 1;

struct Keys {
  std::vector<std::int32_t> before;
  std::vector<std::int32_t> after;
  std::int32_t count = 0;
};

// A part of both lists still to align: earlier entries [b0, b1), later ones [a0, a1).
struct Part {
  std::int32_t b0, b1, a0, a1;
  int level;
};

// The pairs of equal keys of both lists (step 1 of AlignNames), in no particular order.
class CommonPairs {
 public:
  CommonPairs(const Keys& content, const Keys& names) : keys_{&content, &names} {
    const std::int32_t most = std::max(content.count, names.count);
    countBefore_.assign(static_cast<std::size_t>(most), 0);
    countAfter_.assign(static_cast<std::size_t>(most), 0);
    placeAfter_.assign(static_cast<std::size_t>(most), 0);
    start_.assign(static_cast<std::size_t>(most), 0);
    filled_.assign(static_cast<std::size_t>(most), 0);
    startBefore_.assign(static_cast<std::size_t>(most), 0);
    endBefore_.assign(static_cast<std::size_t>(most), 0);
  }

  std::vector<Pair> Run() {
    const auto beforeCount = static_cast<std::int32_t>(keys_[0]->before.size());
    const auto afterCount = static_cast<std::int32_t>(keys_[0]->after.size());
    budget_ = 16 * (std::int64_t{beforeCount} + afterCount) + 65536;
    parts_.push_back({0, beforeCount, 0, afterCount, kContentLevel});
    while (!parts_.empty()) {
      const Part part = parts_.back();
      parts_.pop_back();
      Align(part);
    }
    std::sort(pairs_.begin(), pairs_.end());
    return std::move(pairs_);
  }

 private:
  void Align(Part part) {
    const std::vector<std::int32_t>& b = keys_[part.level]->before;
    const std::vector<std::int32_t>& a = keys_[part.level]->after;
    while (part.b0 < part.b1 && part.a0 < part.a1 && b[part.b0] == a[part.a0]) {
      pairs_.push_back({part.b0++, part.a0++});
    }
    while (part.b0 < part.b1 && part.a0 < part.a1 && b[part.b1 - 1] == a[part.a1 - 1]) {
      pairs_.push_back({--part.b1, --part.a1});
    }
    if (part.b0 == part.b1 || part.a0 == part.a1) return;
    // Parts that split off little at a time (a few keys that stand once, among many repeated)
    // could read the lists again and again: past a budget of reads, what is left pairs in order.
    work_ += part.b1 - part.b0 + part.a1 - part.a0;
    if (work_ > budget_) {
      if (part.level == kContentLevel) {
        parts_.push_back({part.b0, part.b1, part.a0, part.a1, kNameLevel});
      } else {
        Count(part);
        InOrder(part);
        ClearCounts();
      }
      return;
    }

    const std::int64_t equalPairs = Count(part);
    // Few pairs of equal keys: a longest common subsequence costs about as much as reading.
    const std::int64_t few = 8 * std::int64_t{part.b1 - part.b0 + part.a1 - part.a0} + 1024;
    if (equalPairs <= few) {
      const std::size_t first = pairs_.size();
      CommonSubsequence(part);
      ClearCounts();
      if (part.level == kContentLevel) PushGaps(part, first, kNameLevel);
      return;
    }
    const std::size_t first = pairs_.size();
    KeysOnceInBoth(part);
    ClearCounts();
    if (pairs_.size() > first) {
      PushGaps(part, first, part.level);
      return;
    }
    if (part.level == kContentLevel) {
      parts_.push_back({part.b0, part.b1, part.a0, part.a1, kNameLevel});
      return;
    }
    Count(part);
    InOrder(part);
    ClearCounts();
  }

  // The parts between the pairs made since `first` (sorted here), to align at `level`.
  void PushGaps(const Part& part, std::size_t first, int level) {
    std::sort(pairs_.begin() + static_cast<std::ptrdiff_t>(first), pairs_.end());
    std::int32_t b = part.b0;
    std::int32_t a = part.a0;
    for (std::size_t i = first; i < pairs_.size(); ++i) {
      if (pairs_[i].first > b && pairs_[i].second > a) {
        parts_.push_back({b, pairs_[i].first, a, pairs_[i].second, level});
      }
      b = pairs_[i].first + 1;
      a = pairs_[i].second + 1;
    }
    if (part.b1 > b && part.a1 > a) parts_.push_back({b, part.b1, a, part.a1, level});
  }

  // Counts each key of the part on both sides; the number of pairs of equal keys.
  std::int64_t Count(const Part& part) {
    const std::vector<std::int32_t>& b = keys_[part.level]->before;
    const std::vector<std::int32_t>& a = keys_[part.level]->after;
    for (std::int32_t j = part.a0; j < part.a1; ++j) {
      if (countAfter_[a[j]]++ == 0 && countBefore_[a[j]] == 0) touched_.push_back(a[j]);
      placeAfter_[a[j]] = j;
    }
    std::int64_t equalPairs = 0;
    for (std::int32_t i = part.b0; i < part.b1; ++i) {
      if (countBefore_[b[i]]++ == 0 && countAfter_[b[i]] == 0) touched_.push_back(b[i]);
      equalPairs += countAfter_[b[i]];
    }
    // The later places of each key, ascending, in one array.
    std::int32_t next = 0;
    for (const std::int32_t key : touched_) {
      start_[key] = next;
      filled_[key] = next;
      next += countAfter_[key];
    }
    places_.resize(static_cast<std::size_t>(next));
    for (std::int32_t j = part.a0; j < part.a1; ++j) places_[filled_[a[j]]++] = j;
    return equalPairs;
  }

  void ClearCounts() {
    for (const std::int32_t key : touched_) {
      countBefore_[key] = 0;
      countAfter_[key] = 0;
    }
    touched_.clear();
  }

  std::span<const std::int32_t> PlacesOf(std::int32_t key) const {
    return std::span<const std::int32_t>(places_).subspan(
        static_cast<std::size_t>(start_[key]), static_cast<std::size_t>(countAfter_[key]));
  }

  // A longest common subsequence of the part (Hunt and Szymanski): thresholds[k] is the smallest
  // later place that ends a common subsequence of length k + 1 among the earlier entries seen so
  // far. The later places of one earlier entry are tried from the last to the first, so that one
  // entry never pairs twice.
  void CommonSubsequence(const Part& part) {
    struct Link {
      std::int32_t before;
      std::int32_t after;
      std::int32_t previous;  // the link of the pair before it, -1 for the first
    };
    const std::vector<std::int32_t>& b = keys_[part.level]->before;
    std::vector<std::int32_t> thresholds;
    std::vector<std::int32_t> ends;  // per length: the link that ends it
    std::vector<Link> links;
    for (std::int32_t i = part.b0; i < part.b1; ++i) {
      const std::span<const std::int32_t> places = PlacesOf(b[i]);
      for (auto place = places.rbegin(); place != places.rend(); ++place) {
        const std::int32_t j = *place;
        const auto at = std::lower_bound(thresholds.begin(), thresholds.end(), j);
        const auto length = static_cast<std::size_t>(at - thresholds.begin());
        if (at != thresholds.end() && *at == j) continue;
        const std::int32_t previous = length > 0 ? ends[length - 1] : -1;
        links.push_back({i, j, previous});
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
    for (std::int32_t link = ends.empty() ? -1 : ends.back(); link >= 0;
         link = links[link].previous) {
      pairs_.push_back({links[link].before, links[link].after});
    }
  }

  // The keys that stand once on each side of the part, the longest run of them in the order of
  // both sides (a longest rising run of their later places, by patience sorting), when it holds
  // at least half of them.
  void KeysOnceInBoth(const Part& part) {
    const std::vector<std::int32_t>& b = keys_[part.level]->before;
    std::vector<Pair> once;
    for (std::int32_t i = part.b0; i < part.b1; ++i) {
      if (countBefore_[b[i]] == 1 && countAfter_[b[i]] == 1) once.push_back({i, placeAfter_[b[i]]});
    }
    if (once.empty()) return;
    std::vector<std::int32_t> tails;  // per length: the entry of `once` that ends it
    std::vector<std::int32_t> previous(once.size(), -1);
    for (std::size_t k = 0; k < once.size(); ++k) {
      const auto at = std::lower_bound(
          tails.begin(), tails.end(), once[k].second,
          [&](std::int32_t entry, std::int32_t place) { return once[entry].second < place; });
      if (at != tails.begin()) previous[k] = *(at - 1);
      if (at == tails.end()) {
        tails.push_back(static_cast<std::int32_t>(k));
      } else {
        *at = static_cast<std::int32_t>(k);
      }
    }
    // A run that keeps few of them says little of how the sides line up (keys shuffled): none.
    if (2 * tails.size() < once.size()) return;
    for (std::int32_t k = tails.back(); k >= 0; k = previous[k]) pairs_.push_back(once[k]);
  }

  // The next place at or after `from` of a key's places [cursor, end), moving the cursor there
  // (`from` never goes back for one key): -1 when there is none.
  static std::int32_t NextPlace(const std::vector<std::int32_t>& places, std::int32_t& cursor,
                                std::int32_t end, std::int32_t from) {
    while (cursor < end && places[cursor] < from) ++cursor;
    return cursor < end ? places[cursor] : -1;
  }

  // Walks both sides at once: equal keys pair; otherwise the side whose entry's key comes again
  // sooner on the other side waits, and the other side's entry is left out (both when neither
  // comes again). An earlier entry leaves an equal later one to the next earlier entry of its
  // key when that one stands no further along its side than the later one does along its own:
  // of many alike units, the first of the earlier ones does not take the second of the later
  // ones, shifting all the rest by one.
  void InOrder(const Part& part) {
    const std::vector<std::int32_t>& b = keys_[part.level]->before;
    const std::vector<std::int32_t>& a = keys_[part.level]->after;
    std::int32_t next = 0;
    for (const std::int32_t key : touched_) {
      startBefore_[key] = next;
      endBefore_[key] = next;
      next += countBefore_[key];
    }
    placesBefore_.resize(static_cast<std::size_t>(next));
    for (std::int32_t i = part.b0; i < part.b1; ++i) placesBefore_[endBefore_[b[i]]++] = i;
    std::int32_t i = part.b0;
    std::int32_t j = part.a0;
    while (i < part.b1 && j < part.a1) {
      if (b[i] == a[j]) {
        const std::int32_t later =
            NextPlace(placesBefore_, startBefore_[b[i]], endBefore_[b[i]], i + 1);
        if (later >= 0 && later - part.b0 <= j - part.a0) {
          ++i;
          continue;
        }
        pairs_.push_back({i++, j++});
        continue;
      }
      const std::int32_t inAfter = NextPlace(places_, start_[b[i]], filled_[b[i]], j);
      const std::int32_t inBefore =
          NextPlace(placesBefore_, startBefore_[a[j]], endBefore_[a[j]], i);
      if (inAfter < 0 && inBefore < 0) {
        ++i;
        ++j;
      } else if (inBefore < 0 || (inAfter >= 0 && inAfter - j <= inBefore - i)) {
        ++j;
      } else {
        ++i;
      }
    }
  }

  const Keys* keys_[2];
  std::vector<Pair> pairs_;
  std::vector<Part> parts_;
  std::vector<std::int32_t> countBefore_;
  std::vector<std::int32_t> countAfter_;
  std::vector<std::int32_t> placeAfter_;  // per key: a later place (the only one, when once)
  std::vector<std::int32_t> start_;       // per key: its first later place in places_
  std::vector<std::int32_t> filled_;      // per key: the end of its later places
  std::vector<std::int32_t> places_;
  std::vector<std::int32_t> touched_;
  std::vector<std::int32_t> startBefore_;  // per key: its earlier places in placesBefore_
  std::vector<std::int32_t> endBefore_;
  std::vector<std::int32_t> placesBefore_;
  std::int64_t work_ = 0;  // the entries of every part read so far
  std::int64_t budget_ = 0;
};

// The entries of a stretch, their steps written in order (see AlignNames).
class StepWriter {
 public:
  StepWriter(const std::vector<std::int32_t>& movedFrom, std::vector<bool>& movedBefore,
             std::vector<AlignedNames>& steps)
      : movedFrom_(movedFrom), movedBefore_(movedBefore), steps_(steps) {}

  void Stretch(std::int32_t b0, std::int32_t b1, std::int32_t a0, std::int32_t a1,
               const StretchPairing& pairing) {
    before_.clear();
    after_.clear();
    for (std::int32_t i = b0; i < b1; ++i) {
      if (!movedBefore_[i]) before_.push_back(i);
    }
    for (std::int32_t j = a0; j < a1; ++j) {
      if (movedFrom_[j] < 0) after_.push_back(j);
    }
    pairs_.clear();
    if (!before_.empty() && !after_.empty()) {
      if (pairing) {
        pairing(before_, after_, pairs_);
      } else {
        PairByPosition(before_, after_, pairs_);
      }
    }
    std::size_t removed = 0;
    std::int32_t added = a0;
    for (const Pair& pair : pairs_) {
      for (; removed < static_cast<std::size_t>(pair.first); ++removed) {
        steps_.push_back({AlignedAs::kRemoved, before_[removed], -1});
      }
      added = Added(added, after_[pair.second]);
      steps_.push_back({AlignedAs::kByPosition, before_[removed++], after_[pair.second]});
      ++added;
    }
    for (; removed < before_.size(); ++removed) {
      steps_.push_back({AlignedAs::kRemoved, before_[removed], -1});
    }
    Added(added, a1);
  }

 private:
  // The later entries [from, to) as added or moved; `to`.
  std::int32_t Added(std::int32_t from, std::int32_t to) {
    for (; from < to; ++from) {
      if (movedFrom_[from] >= 0) {
        steps_.push_back({AlignedAs::kMoved, movedFrom_[from], from});
      } else {
        steps_.push_back({AlignedAs::kAdded, -1, from});
      }
    }
    return to;
  }

  const std::vector<std::int32_t>& movedFrom_;
  std::vector<bool>& movedBefore_;
  std::vector<AlignedNames>& steps_;
  std::vector<std::int32_t> before_;
  std::vector<std::int32_t> after_;
  std::vector<Pair> pairs_;
};

}  // namespace

void PairByPosition(std::span<const std::int32_t> before, std::span<const std::int32_t> after,
                    std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
  const std::size_t count = std::min(before.size(), after.size());
  for (std::size_t k = 0; k < count; ++k) {
    pairs.emplace_back(static_cast<std::int32_t>(k), static_cast<std::int32_t>(k));
  }
}

std::vector<AlignedNames> AlignNames(const AlignedList& before, const AlignedList& after,
                                     const StretchPairing& pairing) {
  const auto beforeCount = static_cast<std::int32_t>(before.names.size());
  const auto afterCount = static_cast<std::int32_t>(after.names.size());
  const auto contentOf = [](const AlignedList& list, std::size_t i) {
    return list.contents.empty() ? std::string_view() : list.contents[i];
  };
  Keys content;
  Keys names;
  {
    KeyNumbers contentNumbers;
    KeyNumbers nameNumbers;
    content.before.reserve(before.names.size());
    names.before.reserve(before.names.size());
    for (std::size_t i = 0; i < before.names.size(); ++i) {
      content.before.push_back(contentNumbers.Number(before.names[i], contentOf(before, i)));
      names.before.push_back(nameNumbers.Number(before.names[i], {}));
    }
    content.after.reserve(after.names.size());
    names.after.reserve(after.names.size());
    for (std::size_t j = 0; j < after.names.size(); ++j) {
      content.after.push_back(contentNumbers.Number(after.names[j], contentOf(after, j)));
      names.after.push_back(nameNumbers.Number(after.names[j], {}));
    }
    content.count = contentNumbers.Count();
    names.count = nameNumbers.Count();
  }
  const std::vector<Pair> common = CommonPairs(content, names).Run();

  // Names each list holds once, unpaired on both sides: moved.
  std::vector<bool> pairedBefore(static_cast<std::size_t>(beforeCount), false);
  std::vector<bool> pairedAfter(static_cast<std::size_t>(afterCount), false);
  for (const Pair& pair : common) {
    pairedBefore[pair.first] = true;
    pairedAfter[pair.second] = true;
  }
  std::vector<std::int32_t> countBefore(static_cast<std::size_t>(names.count), 0);
  std::vector<std::int32_t> countAfter(static_cast<std::size_t>(names.count), 0);
  std::vector<std::int32_t> placeBefore(static_cast<std::size_t>(names.count), -1);
  for (std::int32_t i = 0; i < beforeCount; ++i) {
    ++countBefore[names.before[i]];
    placeBefore[names.before[i]] = i;
  }
  for (std::int32_t j = 0; j < afterCount; ++j) ++countAfter[names.after[j]];
  std::vector<std::int32_t> movedFrom(static_cast<std::size_t>(afterCount), -1);
  std::vector<bool> movedBefore(static_cast<std::size_t>(beforeCount), false);
  for (std::int32_t j = 0; j < afterCount; ++j) {
    const std::int32_t name = names.after[j];
    if (pairedAfter[j] || countBefore[name] != 1 || countAfter[name] != 1) continue;
    const std::int32_t i = placeBefore[name];
    if (pairedBefore[i]) continue;
    movedFrom[j] = i;
    movedBefore[i] = true;
  }

  std::vector<AlignedNames> steps;
  steps.reserve(static_cast<std::size_t>(std::max(beforeCount, afterCount)));
  StepWriter writer(movedFrom, movedBefore, steps);
  std::int32_t nextBefore = 0;
  std::int32_t nextAfter = 0;
  for (const Pair& pair : common) {
    writer.Stretch(nextBefore, pair.first, nextAfter, pair.second, pairing);
    steps.push_back({AlignedAs::kSameName, pair.first, pair.second});
    nextBefore = pair.first + 1;
    nextAfter = pair.second + 1;
  }
  writer.Stretch(nextBefore, beforeCount, nextAfter, afterCount, pairing);
  return steps;
}

std::vector<AlignedNames> AlignNames(std::span<const std::string_view> before,
                                     std::span<const std::string_view> after) {
  return AlignNames(AlignedList{before, {}}, AlignedList{after, {}});
}

}  // namespace qb
