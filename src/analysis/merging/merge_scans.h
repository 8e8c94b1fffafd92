#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "model/page_object.h"

// The scans of the text-object merge passes. Each pass merges one pair, then looks again at
// the whole list as if from scratch; rescanning literally costs up to n^2 pair tests per merge,
// n^3 on a page of many small objects. The scans below give the same merges in the same order
// while testing each pair of object states at most once: a merge changes only the kept object
// and removes the other, so only pairs with the kept object need a new test.
namespace morvent::utils {

// A pair test's result: its score (the smaller wins; the first pair in list order on ties)
// and what the merge needs besides the two objects.
template <typename Extra>
struct ScoredMatch {
  float score = 0.0f;
  Extra extra{};
};

namespace merge_scan_detail {

// Objects stay in their slots during a pass; merged-away slots die and are erased at the end,
// the others keeping their order.
void erase_dead_slots(std::vector<nimbel::common::PageObject>& objects,
                      const std::vector<bool>& dead);

constexpr float kNoScore = std::numeric_limits<float>::max();

}  // namespace merge_scan_detail

// Every slot may partner every other: the reach of merge_first_partner_pass without an index.
class EverySlotReach {
 public:
  explicit EverySlotReach(std::size_t count) : count_(count) {}
  std::vector<std::size_t> later(std::size_t k) const { return range(k + 1, count_); }
  std::vector<std::size_t> earlier(std::size_t k) const { return range(0, k); }
  void changed(std::size_t) {}

 private:
  static std::vector<std::size_t> range(std::size_t first, std::size_t last) {
    std::vector<std::size_t> slots;
    for (std::size_t i = first; i < last; ++i) slots.push_back(i);
    return slots;
  }
  std::size_t count_;
};

// The pass "for k = 0, 1, ...: among j > k for which test(objects[k], objects[j]) gives a
// score, take the smallest; merge j into k, erase j and start again at k = 0". Before a merge
// at k every earlier object had no partner, and afterwards only the changed object k can be a
// new one: the first earlier object that accepts it takes it (and is then the changed one),
// else k looks again for a later partner; when it finds none the scan goes on after the slot
// it had reached.
// `reach` narrows the pair tests: reach.later(k) gives, ascending, every j > k whose test with
// k may pass, reach.earlier(k) every i < k whose test with k may pass, and reach.changed(k) is
// told after a merge changed k. Cost: the candidates the reach gives per change (every slot:
// O(n) pair tests per merge, O(n^2) in all; the literal loop: O(n^2) per merge).
template <typename Extra, typename Test, typename Merge, typename Reach>
void merge_first_partner_pass(std::vector<nimbel::common::PageObject>& objects, Test test,
                              Merge merge, Reach& reach) {
  const std::size_t n = objects.size();
  if (n < 2) return;
  std::vector<bool> dead(n, false);
  auto merge_into = [&](std::size_t kept, std::size_t taken, const Extra& extra) {
    merge(objects[kept], objects[taken], extra);
    dead[taken] = true;
    reach.changed(kept);
  };
  auto merge_best_later = [&](std::size_t k) {
    std::optional<ScoredMatch<Extra>> best;
    std::size_t at = n;
    for (const std::size_t j : reach.later(k)) {
      if (dead[j]) continue;
      std::optional<ScoredMatch<Extra>> match = test(objects[k], objects[j]);
      if (match && match->score < (best ? best->score : merge_scan_detail::kNoScore)) {
        best = std::move(match);
        at = j;
      }
    }
    if (best) merge_into(k, at, best->extra);
    return best.has_value();
  };
  // The first earlier object that accepts the changed one takes it; returns the slot now changed.
  auto settle_earlier = [&](std::size_t changed) {
    for (bool taken = true; taken;) {
      taken = false;
      for (const std::size_t i : reach.earlier(changed)) {
        if (dead[i]) continue;
        std::optional<ScoredMatch<Extra>> match = test(objects[i], objects[changed]);
        if (!match || !(match->score < merge_scan_detail::kNoScore)) continue;
        merge_into(i, changed, match->extra);
        changed = i;
        taken = true;
        break;
      }
    }
    return changed;
  };
  for (std::size_t cursor = 0; cursor + 1 < n; ++cursor) {
    if (dead[cursor]) continue;
    for (std::size_t k = cursor; merge_best_later(k);) k = settle_earlier(k);
  }
  merge_scan_detail::erase_dead_slots(objects, dead);
}

template <typename Extra, typename Test, typename Merge>
void merge_first_partner_pass(std::vector<nimbel::common::PageObject>& objects, Test test,
                              Merge merge) {
  EverySlotReach reach(objects.size());
  merge_first_partner_pass<Extra>(objects, test, merge, reach);
}

// Every pair of slots may be tested: the pairing of merge_best_pair_pass without a filter.
struct EveryPairing {
  bool may_pair(std::size_t, std::size_t) const { return true; }
  void changed(std::size_t) {}
};

// The pass "over every pair k < j, with the object further left as `left`, take the pair
// with the smallest score (the first on ties); merge its right object into its left one,
// erase the right one and start again". Accepted pairs wait in an ordered map; a merge drops
// the pairs of the two objects and tests the kept object against every other one.
// `pairing.may_pair(left, right)` is false only for slots whose test cannot pass, and
// `pairing.changed(k)` is told after a merge changed k.
// Cost: O(n) pair tests and O(n log n) map work per merge after O(n^2) tests for the first
// scan (the literal loop: O(n^2) tests per merge).
template <typename Extra, typename Test, typename Merge, typename Pairing>
void merge_best_pair_pass(std::vector<nimbel::common::PageObject>& objects, Test test,
                          Merge merge, Pairing& pairing) {
  using Key = std::tuple<float, std::size_t, std::size_t>;  // score, lower slot, higher slot
  const std::size_t n = objects.size();
  if (n < 2) return;
  std::vector<bool> dead(n, false);
  std::map<Key, Extra> ranked;
  // The keys each slot took part in; some may have left the map already.
  std::vector<std::vector<Key>> keys_of(n);

  auto left_of = [&](std::size_t k, std::size_t j) {
    return objects[j].rect.left >= objects[k].rect.left ? k : j;
  };
  auto score_pair = [&](std::size_t k, std::size_t j) {
    const std::size_t left = left_of(k, j);
    const std::size_t right = left == k ? j : k;
    if (!pairing.may_pair(left, right)) return;
    std::optional<ScoredMatch<Extra>> match = test(objects[left], objects[right]);
    if (!match || !(match->score < merge_scan_detail::kNoScore)) return;
    const Key key{match->score, k, j};
    ranked.insert_or_assign(key, std::move(match->extra));
    keys_of[k].push_back(key);
    keys_of[j].push_back(key);
  };
  auto drop_pairs_of = [&](std::size_t slot) {
    for (const Key& key : keys_of[slot]) ranked.erase(key);
    keys_of[slot].clear();
  };

  for (std::size_t k = 0; k < n; ++k) {
    for (std::size_t j = k + 1; j < n; ++j) score_pair(k, j);
  }
  while (!ranked.empty()) {
    const std::size_t k = std::get<1>(ranked.begin()->first);
    const std::size_t j = std::get<2>(ranked.begin()->first);
    Extra extra = std::move(ranked.begin()->second);
    const std::size_t left = left_of(k, j);
    const std::size_t right = left == k ? j : k;
    merge(objects[left], objects[right], extra);
    dead[right] = true;
    pairing.changed(left);
    drop_pairs_of(k);
    drop_pairs_of(j);
    for (std::size_t other = 0; other < n; ++other) {
      if (dead[other] || other == left) continue;
      score_pair(std::min(other, left), std::max(other, left));
    }
  }
  merge_scan_detail::erase_dead_slots(objects, dead);
}

template <typename Extra, typename Test, typename Merge>
void merge_best_pair_pass(std::vector<nimbel::common::PageObject>& objects, Test test,
                          Merge merge) {
  EveryPairing pairing;
  merge_best_pair_pass<Extra>(objects, test, merge, pairing);
}

}  // namespace morvent::utils
