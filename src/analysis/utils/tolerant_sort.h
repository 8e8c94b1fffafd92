#pragma once

#include <iterator>
#include <utility>

namespace morvent::utils {

// Stable insertion sort for comparisons built on tolerance tests ("on one line, then by x"),
// which are not strict weak orders for every input. std::sort may read past the range for
// such a comparison; this stays in range and ends for any comparison. Quadratic: meant for
// the spans or lines of one object or page.
template <typename Iterator, typename Less>
void tolerant_sort(Iterator first, Iterator last, Less less) {
  if (first == last) return;
  for (Iterator next = std::next(first); next != last; ++next) {
    auto value = std::move(*next);
    Iterator hole = next;
    while (hole != first) {
      Iterator before = std::prev(hole);
      if (!less(value, *before)) break;
      *hole = std::move(*before);
      hole = before;
    }
    *hole = std::move(value);
  }
}

}  // namespace morvent::utils
