#pragma once

#include "model/page.h"

namespace morvent::core {

// Contents entries printed without a leader ("Chapter 2 Graphics        11"), known by the dotted
// entries around them.
class LeaderlessContentsEntries {
 public:
  LeaderlessContentsEntries() = delete;

  // Each one-line text object of a page that holds contents, whose line ends in a page label set
  // apart from its title by a wide gap, whose label ends where the page's contents entries end
  // theirs and which stands near those entries, becomes a contents object of one entry in its
  // place. A page without contents is left as it is.
  // Also fills the page's contents entries that have no page label yet from such lines.
  static void take_leaderless_entries(nimbel::common::Page& page);

  // The line ends in a page label set apart from its title by a wide gap, whose right edge lies
  // within a few points of `label_right`.
  static bool is_leaderless_entry(const nimbel::common::TextLine& line, float label_right);
  // The right edge of the line's last visible glyph box; 0 when it has none.
  static float label_right(const nimbel::common::TextLine& line);
};

}  // namespace morvent::core
