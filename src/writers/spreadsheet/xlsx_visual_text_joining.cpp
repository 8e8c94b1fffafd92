/*
 * Merges single-line texts that stand side by side in the same visual rows into one text, turning
 * the gaps between them into spaces. Candidates are given their row and column spans on the page
 * grid, sorted by rows and then from left to right, and cut into groups of consecutive neighbours.
 * A group of two or more is merged into a copy of its first member's text. The result is two lists
 * indexed like the objects: the merged text at the first member's index, and a flag at the index
 * of each text absorbed by it.
 */
#include <algorithm>
#include <cmath>

#include "model/rotation_tolerance.h"
#include "writers/spreadsheet/xlsx_visual_boundaries.h"
#include "writers/spreadsheet/xlsx_visual_rows.h"
#include "writers/spreadsheet/xlsx_visual_text_placement.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;

// One single-line text that may join its row neighbours.
struct VisualInlineTextPlacement {
  // Position in the objects list, kept because sorting the candidates loses it and the results are
  // stored by it.
  std::size_t object_index = 0;
  // Rows and columns are inclusive at both ends.
  int first_row = 0;
  int last_row = 0;
  int first_col = 0;
  int last_col = 0;
};

// Recognises a piece by its address inside the expanded array, so the object list has to point at
// that array's own elements; a copy of a piece would not be found.
bool is_expanded_piece(const PageObject* object, const std::vector<PageObject>& expanded) {
  return !expanded.empty() && object >= expanded.data() &&
         object < expanded.data() + expanded.size();
}

bool is_join_candidate(const PageObject* object, const std::vector<PageObject*>& objects,
                       const std::vector<PageObject>& expanded) {
  // This check has to come first, because the next statement dereferences get_text() without
  // testing it.
  if (object == nullptr || !VisualRows::is_single_line_text(*object)) return false;
  return object->get_text()->images.empty() &&
         !VisualBoundaries::rect_overlaps_visual_table(object->rect, objects) &&
         !is_expanded_piece(object, expanded);
}

std::vector<VisualInlineTextPlacement> join_candidates(const std::vector<PageObject*>& objects,
                                                       const std::vector<PageObject>& expanded,
                                                       const VisualPageGrid& grid) {
  std::vector<VisualInlineTextPlacement> candidates;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const PageObject* object = objects[i];
    if (!is_join_candidate(object, objects, expanded)) continue;
    // Rows come from the band the text is snapped to, so that slightly shifted neighbours can get
    // the same rows; columns come from the text's own edges.
    const Rect band = VisualRows::snap_to_text_row_band(*object, object->rect, grid.band_rects);
    const auto [first_row, last_row] = VisualRows::visual_row_span_for(*object, band, grid.rows);
    const auto [first_col, last_col] =
        VisualBoundaries::boundary_span_for(grid.columns, object->rect.left, object->rect.right);
    candidates.push_back({i, first_row, last_row, first_col, last_col});
  }
  // group_end compares a candidate only with the group's head and the one just before it, so
  // members of a group have to be adjacent and in left-to-right order here.
  std::sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
    if (a.first_row != b.first_row) return a.first_row < b.first_row;
    if (a.last_row != b.last_row) return a.last_row < b.last_row;
    return objects[a.object_index]->rect.left < objects[b.object_index]->rect.left;
  });
  return candidates;
}

float centre_y(const Rect& r) { return (r.top + r.bottom) * 0.5f; }

// p and q stand on one text line and do not overlap more than a fifth of the narrower one.
bool fits_beside(const PageObject& p, const PageObject& q) {
  constexpr float kMinimumOverlapShare = 0.6f;
  constexpr float kCentreShare = 0.65f;
  constexpr float kHorizontalOverlapShare = 0.2f;
  if (p.tag != q.tag ||
      std::fabs(p.get_text()->rotation - q.get_text()->rotation) > nimbel::common::kRotationTolerance) {
    return false;
  }
  const Rect& a = p.rect;
  const Rect& b = q.rect;
  // Heights, and the width below, are raised to 1 so that a flat rectangle cannot cause a division
  // by zero.
  const float hp = std::max(a.height(), 1.0f);
  const float hq = std::max(b.height(), 1.0f);
  const float overlap = std::max(std::min(a.bottom, b.bottom) - std::max(a.top, b.top), 0.0f);
  // Either test is enough. Texts spanning 0 to 10 and 7 to 13 overlap by 3 / 6 = 0.5, too little,
  // but their centres are 5 apart and 7.5 is allowed.
  const bool vertical = overlap / std::min(hp, hq) >= kMinimumOverlapShare ||
                        std::fabs(centre_y(a) - centre_y(b)) <= kCentreShare * std::max(hp, hq) + 1;
  const float narrower = std::max(std::min(a.width(), b.width()), 1.0f);
  // Assumes p is the left one. Widths 50 and 20 allow an overlap of 4. A wide gap also passes; the
  // column test in group_end is what limits it.
  return vertical && std::max(a.right - b.left, 0.0f) <= kHorizontalOverlapShare * narrower;
}

// The group of consecutive candidates starting at `first`; returns one past its last member.
std::size_t group_end(const std::vector<VisualInlineTextPlacement>& candidates, std::size_t first,
                      const std::vector<PageObject*>& objects) {
  const VisualInlineTextPlacement& head = candidates[first];
  int last_col = head.last_col;
  std::size_t end = first + 1;
  for (; end < candidates.size(); ++end) {
    const VisualInlineTextPlacement& q = candidates[end];
    const VisualInlineTextPlacement& p = candidates[end - 1];
    // A neighbour has to start in a column the group already reaches: after columns 1 to 2, a text
    // starting in 2 may join and one starting in 3 ends the group.
    if (q.first_row != head.first_row || q.last_row != head.last_row || q.first_col > last_col ||
        !fits_beside(*objects[p.object_index], *objects[q.object_index])) {
      break;
    }
    // An earlier wide member may reach further than the latest one, so the maximum is kept.
    last_col = std::max(last_col, q.last_col);
  }
  return end;
}

// Needs a first line with at least one span; the caller checks the spans beforehand.
float first_span_size(const TextObject& text) {
  return text.lines[0].spans[0].style.font_size;
}

}  // namespace

int VisualTextPlacement::join_space_count(float gap, float font_size) {
  constexpr int kMaxSpaces = 12;
  constexpr float kMinimumSpaceWidth = 2.0f;
  // A space counts as half the font size. At size 12 a gap of 18 gives 18 / 6 = 3 spaces, and a
  // gap of 2 rounds to 0 but still gives 1, so separate words do not run together.
  const float space = std::max(std::max(font_size, 1.0f) * 0.5f, kMinimumSpaceWidth);
  return std::clamp(static_cast<int>(std::lround(gap / space)), 1, kMaxSpaces);
}

VisualJoinedTexts VisualTextPlacement::join_row_texts(
    const std::vector<PageObject*>& objects, const std::vector<PageObject>& expanded,
    const std::unordered_set<const PageObject*>& left_aligned, const VisualPageGrid& grid) {
  constexpr float kJoinGap = 1.0f;  // a wider gap between two texts is kept as spaces
  VisualJoinedTexts joined{std::vector<std::optional<TextObject>>(objects.size()),
                           std::vector<bool>(objects.size(), false)};
  const std::vector<VisualInlineTextPlacement> candidates = join_candidates(objects, expanded, grid);
  for (std::size_t first = 0; first < candidates.size();) {
    const std::size_t end = group_end(candidates, first, objects);
    // A text without a partner gets no entry in either list.
    if (end - first >= 2) {
      const std::size_t head = candidates[first].object_index;
      TextObject merged = *objects[head]->get_text();
      for (std::size_t k = first + 1; k < end; ++k) {
        const PageObject& member = *objects[candidates[k].object_index];
        const PageObject& previous = *objects[candidates[k - 1].object_index];
        TextObject copy = *member.get_text();
        // Measured between the original rectangles of adjacent members, so each gap is counted
        // once; overlapping texts give 0 and no spaces.
        const float gap = std::max(member.rect.left - previous.rect.right, 0.0f);
        if (gap > kJoinGap && !copy.lines[0].spans.empty()) {
          const int spaces = join_space_count(gap, first_span_size(copy));
          // The spaces go into the copy before it is merged, which leaves the page object
          // unchanged and gives them the style of the span they precede.
          copy.lines[0].spans[0].text.insert(0, static_cast<std::size_t>(spaces), ' ');
        }
        merged.merge(&copy, true);
        joined.merged_away[candidates[k].object_index] = true;
      }
      // Only the first member decides the alignment; the set is looked up by the original object's
      // address, not by the merged copy.
      if (left_aligned.contains(objects[head])) {
        merged.horizontal_alignment = nimbel::common::AlignmentType::kLeft;
      }
      joined.merged[head] = std::move(merged);
    }
    // group_end returns at least first + 1, so the loop moves on each time and no candidate lands
    // in two groups.
    first = end;
  }
  return joined;
}

}  // namespace morvent::conversion::xlsx
