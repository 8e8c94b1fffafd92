#pragma once

#include <vector>

#include "model/geometry.h"

namespace morvent::utils {

// Union of the valid boxes held in `member` of the items: starts from the zero box, which the
// next box replaces (valid or not) while the union is invalid; once valid it grows by valid
// boxes only. An empty list gives the zero box.
template <typename T, typename Owner>
nimbel::common::Rect get_max_rect(const std::vector<T>& items, nimbel::common::Rect Owner::*member) {
  nimbel::common::Rect box{0, 0, 0, 0};
  for (const T& item : items) {
    const nimbel::common::Rect& r = item.*member;
    if (!box.valid()) {
      box = r;
    } else if (r.valid()) {
      box.union_rect(r, false);
    }
  }
  return box;
}

}  // namespace morvent::utils
