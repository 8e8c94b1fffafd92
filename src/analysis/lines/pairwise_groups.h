#pragma once

#include <cstddef>
#include <vector>

#include "model/text_model.h"
#include "utils/disjoint_set.h"

namespace morvent::utils {

// Spans joined whenever `joins(spans[i], spans[j])` holds for i < j, transitively; groups are
// ordered by their first member and keep the spans' order.
template <typename Joins>
std::vector<std::vector<nimbel::common::TextSpan>> group_pairwise(const std::vector<nimbel::common::TextSpan>& spans,
                                                                  Joins joins) {
  DisjointSet sets(spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    for (std::size_t j = i + 1; j < spans.size(); ++j) {
      if (joins(spans[i], spans[j])) sets.join(i, j);
    }
  }
  std::vector<std::vector<nimbel::common::TextSpan>> groups;
  groups.reserve(spans.size());
  std::vector<std::size_t> group_of_root(spans.size(), spans.size());
  for (std::size_t i = 0; i < spans.size(); ++i) {
    std::size_t& group = group_of_root[sets.find(i)];
    if (group == spans.size()) {
      group = groups.size();
      groups.emplace_back();
    }
    groups[group].push_back(spans[i]);
  }
  return groups;
}

}  // namespace morvent::utils
