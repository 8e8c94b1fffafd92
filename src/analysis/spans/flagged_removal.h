#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace morvent::utils {

// Removes the items whose flag is set in one sweep; the others keep their order. `flags` has
// one entry per item.
template <typename T>
void remove_flagged(std::vector<T>& items, const std::vector<bool>& flags) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (flags[i]) continue;
    if (kept != i) items[kept] = std::move(items[i]);
    ++kept;
  }
  items.erase(items.begin() + static_cast<std::ptrdiff_t>(kept), items.end());
}

}  // namespace morvent::utils
