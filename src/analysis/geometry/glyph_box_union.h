#pragma once

#include <algorithm>
#include <vector>

#include "model/geometry.h"

namespace morvent::utils {

// Union of the valid boxes held in `member` of the items: starts from the zero box, which the
// next box replaces (valid or not) while the union is invalid; once valid it grows by valid
// boxes only. An empty list gives the zero box.
template <typename T, typename Owner>
nimbel::common::Rect get_max_rect(const std::vector<T>& items, nimbel::common::Rect Owner::*member) {
  // The union turns valid at the first valid box and stays valid: each later valid box only
  // widens it. Before that, the last box seen (there is no valid one) is the answer.
  const auto is_valid = [member](const T& item) { return (item.*member).valid(); };
  auto it = std::find_if(items.begin(), items.end(), is_valid);
  if (it == items.end()) return items.empty() ? nimbel::common::Rect{0, 0, 0, 0} : items.back().*member;
  nimbel::common::Rect box = (*it).*member;
  for (++it; it != items.end(); ++it) {
    const nimbel::common::Rect& r = (*it).*member;
    if (!r.valid()) continue;
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

}  // namespace morvent::utils
