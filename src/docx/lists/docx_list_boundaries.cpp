/*
 * Describes either end of a list (level, number, format and number path) and judges whether two
 * level styles could belong to one list. The chain pass compares the end of one list with the
 * start of the next through these functions; values that were not recognised count as agreeing.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/lists/list_fonts.h"
#include "analysis/page_layout/docx/list_numbering_styles.h"
#include "docx/lists/docx_list_chains.h"

namespace morvent::core {

namespace {

using nimbel::common::AlignmentType;
using nimbel::common::ListItemInfo;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using utils::DocxListNumbering;

constexpr float kSizeTolerance = 0.01f;  // half-points

DocxListBoundaryInfo boundary_of(const ListObject& list, std::size_t item) {
  const ListItemInfo& record = list.items[item];
  DocxListBoundaryInfo info;
  info.valid = true;
  // Clamped so that a deeper level still falls within the levels a chain keeps.
  info.level = std::min(DocxListNumbering::item_level(list, item), kDocxListChainLevels - 1);
  info.number = record.first_marker_value > 0 ? record.first_marker_value : record.second_marker_value;
  info.num_fmt = record.num_fmt;
  info.segments = record.number_path;
  // A top-level number is a full path by itself: item 3 becomes {3}. Deeper levels get none, since
  // their parents' numbers aren't known here.
  if (info.segments.empty() && info.level == 0 && info.number > 0) info.segments.push_back(info.number);
  return info;
}

bool alignments_agree(AlignmentType a, AlignmentType b) {
  // Not transitive: left and right both agree with an undetermined alignment, yet not with each
  // other.
  return a == b || a == AlignmentType::kUndetermined || b == AlignmentType::kUndetermined;
}

// A size of zero or less counts as unknown. 21 and 21.005 agree, 21 and 22 don't.
bool sizes_agree(float a, float b) { return !(a > 0.0f && b > 0.0f) || std::fabs(a - b) <= kSizeTolerance; }

}  // namespace

DocxListBoundaryInfo get_docx_list_boundary_info(const ListObject& list, bool from_start) {
  const std::size_t count = list.items.size();
  for (std::size_t k = 0; k < count; ++k) {
    // Backwards, a list of 3 is read as items 2, 1, 0.
    const std::size_t item = from_start ? k : count - 1 - k;
    if (!DocxListNumbering::is_unnumbered_item(list, item)) return boundary_of(list, item);
  }
  // Reached by an empty list or one with unnumbered items only; `valid` was not set, and such an
  // end continues nothing.
  return {};
}

bool are_docx_list_fonts_compatible(std::string_view a, std::string_view b) {
  return a.empty() || b.empty() || utils::NormalizeFontNameForList(a) == utils::NormalizeFontNameForList(b);
}

bool are_docx_list_levels_compatible(const ListLevelStyle& a, const ListLevelStyle& b) {
  // Alignment, fonts and size may be missing on one side; the four style flags have no unknown
  // state and must be equal.
  return alignments_agree(a.alignment, b.alignment) && are_docx_list_fonts_compatible(a.ascii_font, b.ascii_font) &&
         are_docx_list_fonts_compatible(a.h_ansi_font, b.h_ansi_font) &&
         are_docx_list_fonts_compatible(a.east_asia_font, b.east_asia_font) &&
         are_docx_list_fonts_compatible(a.cs_font, b.cs_font) && sizes_agree(a.size_half_points, b.size_half_points) &&
         a.bold == b.bold && a.italic == b.italic && a.underline == b.underline && a.strike == b.strike;
}

}  // namespace morvent::core
