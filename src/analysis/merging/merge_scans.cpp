/*
 * Compacts an object list in place in a single sweep: survivors slide down over dead slots, and
 * the leftover tail is cut off.
 */
#include "analysis/merging/merge_scans.h"

namespace morvent::utils::merge_scan_detail {

void erase_dead_slots(std::vector<nimbel::common::PageObject>& objects,
                      const std::vector<bool>& dead) {
  std::size_t kept = 0;
  for (std::size_t slot = 0; slot < objects.size(); ++slot) {
    if (dead[slot]) continue;
    // Avoids moving an object onto itself.
    if (kept != slot) objects[kept] = std::move(objects[slot]);
    ++kept;
  }
  objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(kept), objects.end());
}

}  // namespace morvent::utils::merge_scan_detail
