#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

#include "model/text_geometry.h"

namespace morvent::utils {

// Reading order by bands (rows or columns) for tolerance tests that are not transitive
// ("on one row, then by x"). Items are taken by `across` (where bands follow each other);
// an item opens a new band unless `same_band(first item of the band, item)` holds; bands keep
// that order and items within one follow `along`. The comparison behind the final sort is a
// strict weak ordering, so the result does not depend on the input order beyond ties.
template <typename T, typename Across, typename SameBand, typename Along>
void order_by_bands(std::vector<T>& items, Across across, SameBand same_band, Along along) {
  std::vector<std::size_t> order(items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return across(items[a]) < across(items[b]); });
  std::vector<std::size_t> band_of(items.size(), 0);
  std::size_t band = 0;
  std::size_t first = order.empty() ? 0 : order.front();
  for (std::size_t k : order) {
    if (!same_band(items[first], items[k])) {
      ++band;
      first = k;
    }
    band_of[k] = band;
  }
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (band_of[a] != band_of[b]) return band_of[a] < band_of[b];
    return along(items[a]) < along(items[b]);
  });
  nimbel::common::text_geometry::apply_order(items, order);
}

}  // namespace morvent::utils
