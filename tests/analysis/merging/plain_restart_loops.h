/*
 * Supplies slow reference versions of four merge passes, built on two generic loops that take a
 * pair test and a merge as callables. The test returns a score and an extra value, or nothing to
 * refuse the pair; the loop picks the lowest score, hands the extra to the merge, erases the
 * absorbed object and starts over. One loop settles for the first object that has any partner, the
 * other searches all pairs for the best. The selection order and tie rules here define the result
 * the bounded scans are compared with, so changing them changes the reference.
 */
#pragma once

#include <cstddef>
#include <iterator>
#include <limits>
#include <optional>
#include <vector>

#include "analysis/merging/aligned_row_merge.h"
#include "analysis/merging/inline_row_merge.h"
#include "analysis/merging/merge_scans.h"
#include "analysis/merging/text_flow_merge.h"
#include "analysis/merging/vertical_text_merge.h"
#include "model/page_object.h"

// The merge passes written literally, rescanning the whole list after every merge: the
// reference the bounded scans must agree with, and their benchmark baseline.
namespace morvent::testing {

// For k = 0, 1, ...: the j > k with the smallest score merges into k and the scan restarts.
template <typename Extra, typename Test, typename Merge>
void plain_first_partner_pass(std::vector<nimbel::common::PageObject>& objects, Test test,
                              Merge merge) {
  if (objects.size() < 2) return;
  // An early k with any partner wins, even if a later pair would score lower. Writing k + 1 <
  // size() also stays correct as the list shrinks.
  for (std::size_t k = 0; k + 1 < objects.size();) {
    std::optional<utils::ScoredMatch<Extra>> best;
    float best_score = std::numeric_limits<float>::max();
    std::size_t at = 0;
    for (std::size_t j = k + 1; j < objects.size(); ++j) {
      std::optional<utils::ScoredMatch<Extra>> match = test(objects[k], objects[j]);
      // The strict comparison gives ties to the lowest j. A NaN score is never chosen.
      if (match && match->score < best_score) {
        best_score = match->score;
        best = match;
        at = j;
      }
    }
    if (!best) {
      ++k;
      continue;
    }
    // The merge must come before the erase because it still reads the absorbed object. As `at` is
    // greater than k, the erase does not move the object that was kept.
    merge(objects[k], objects[at], best->extra);
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(at));
    // The grown object may now suit one that was passed over. With A, B, C where A refused both,
    // merging C into B makes A worth testing against the result. Each restart follows an erase, so
    // the loop ends.
    k = 0;
  }
}

// Over all pairs k < j (left = the one further left), the pair with the smallest score merges
// and the scan restarts.
template <typename Extra, typename Test, typename Merge>
void plain_best_pair_pass(std::vector<nimbel::common::PageObject>& objects, Test test,
                          Merge merge) {
  while (objects.size() >= 2) {
    std::optional<utils::ScoredMatch<Extra>> best;
    float best_score = std::numeric_limits<float>::max();
    std::size_t best_left = 0;
    std::size_t best_right = 0;
    for (std::size_t k = 0; k < objects.size(); ++k) {
      for (std::size_t j = k + 1; j < objects.size(); ++j) {
        // Equal left edges keep the earlier object as the left one. With lefts 40 at k = 0 and 10
        // at j = 1, the pair is tested as (1, 0), so best_right can be the smaller index.
        const std::size_t left = objects[j].rect.left >= objects[k].rect.left ? k : j;
        const std::size_t right = left == k ? j : k;
        std::optional<utils::ScoredMatch<Extra>> match = test(objects[left], objects[right]);
        // On equal scores the pair found first, by k and then j, is kept.
        if (match && match->score < best_score) {
          best_score = match->score;
          best = match;
          best_left = left;
          best_right = right;
        }
      }
    }
    if (!best) return;
    merge(objects[best_left], objects[best_right], best->extra);
    // This may shift the surviving object when best_right is the smaller index. That does no harm,
    // since both indices are worked out afresh in the next round.
    objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(best_right));
  }
}

// The four passes on the literal loops, from the same pair tests and merges.
inline void plain_text_flow_pass(std::vector<nimbel::common::PageObject>& objects,
                                 const nimbel::common::Rect* container,
                                 const utils::OcrInkRects* ink_rects,
                                 const std::vector<nimbel::common::PathObject>* paths) {
  // The loop passes the earlier object in the list as `upper`, whatever its place on the page, and
  // does not try the pair the other way round. The bool is only a filler, as this merge needs
  // nothing beyond the two objects.
  plain_first_partner_pass<bool>(
      objects,
      [&](const nimbel::common::PageObject& upper,
          const nimbel::common::PageObject& lower) -> std::optional<utils::ScoredMatch<bool>> {
        const std::optional<float> d =
            utils::text_flow_merge_distance(upper, lower, container, ink_rects, paths);
        if (!d) return std::nullopt;
        return utils::ScoredMatch<bool>{*d, true};
      },
      [](nimbel::common::PageObject& upper, nimbel::common::PageObject& lower, bool) {
        utils::merge_text_flow_objects(upper, lower);
      });
}

inline void plain_vertical_pass(std::vector<nimbel::common::PageObject>& objects) {
  plain_first_partner_pass<bool>(
      objects,
      [](const nimbel::common::PageObject& a,
         const nimbel::common::PageObject& b) -> std::optional<utils::ScoredMatch<bool>> {
        const std::optional<float> gap = utils::vertical_text_merge_gap(a, b);
        if (!gap) return std::nullopt;
        return utils::ScoredMatch<bool>{*gap, true};
      },
      [](nimbel::common::PageObject& a, nimbel::common::PageObject& b, bool) {
        utils::merge_vertical_text_objects(a, b);
      });
}

inline void plain_inline_pass(std::vector<nimbel::common::PageObject>& objects,
                              const std::vector<nimbel::common::PathObject>* paths) {
  plain_best_pair_pass<bool>(
      objects,
      [paths](const nimbel::common::PageObject& left,
              const nimbel::common::PageObject& right) -> std::optional<utils::ScoredMatch<bool>> {
        float gap = 0.0f;
        // The gap is used as the score only when the test accepts the pair.
        if (!utils::should_merge_adjacent_horizontal_inline_text_objects(left, right, &gap,
                                                                         paths)) {
          return std::nullopt;
        }
        return utils::ScoredMatch<bool>{gap, true};
      },
      [](nimbel::common::PageObject& left, nimbel::common::PageObject& right, bool) {
        utils::merge_inline_text_objects(left, right);
      });
}

inline void plain_aligned_pass(std::vector<nimbel::common::PageObject>& objects,
                               const nimbel::common::Rect& column,
                               const std::vector<nimbel::common::PathObject>* paths) {
  // An invalid column leaves the list untouched.
  if (!column.valid()) return;
  // Here the extra carries the index of the host line found by the test. It is still right when
  // the merge uses it, because no object changes between the scan and the merge.
  plain_best_pair_pass<std::size_t>(
      objects,
      [&](const nimbel::common::PageObject& host,
          const nimbel::common::PageObject& row) -> std::optional<utils::ScoredMatch<std::size_t>> {
        float gap = 0.0f;
        const std::optional<std::size_t> line =
            utils::find_aligned_horizontal_column_host_line(host, row, column, &gap, paths);
        if (!line) return std::nullopt;
        return utils::ScoredMatch<std::size_t>{gap, *line};
      },
      [](nimbel::common::PageObject& host, nimbel::common::PageObject& row, std::size_t line) {
        utils::merge_aligned_row(host, row, line);
      });
}

}  // namespace morvent::testing
