/*
 * Joins a one-line text object to a line of another object that stands on the same visual row,
 * such as a value set far to the right of its label. For a pair of objects the search first checks
 * type, style and column, then measures the gap from each host line to the row and keeps the
 * smallest. The pass hands that gap to a shared pair-merging helper as the score, together with
 * the line index, which the merge step then uses. The merge marks the tab and the line ends before
 * it combines the texts.
 */
#include "analysis/merging/aligned_row_merge.h"

#include <algorithm>

#include "analysis/geometry/visual_rows.h"
#include "analysis/merging/flow_candidates.h"
#include "analysis/merging/merge_scans.h"
#include "analysis/merging/non_blank_text.h"
#include "analysis/merging/row_boundary.h"
#include "analysis/merging/visual_line.h"
#include "analysis/rows/source_flow_breaks.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

// Only the centre has to lie in the column, edges included, so a box that overhangs the column
// still belongs to it.
bool centre_inside(const nimbel::common::Rect& column, const nimbel::common::Rect& box) {
  const float x = (box.left + box.right) * 0.5f;
  const float y = (box.top + box.bottom) * 0.5f;
  return column.left <= x && x <= column.right && column.top <= y && y <= column.bottom;
}

// Both objects are native paragraphs in the column, and the row object is one line of the
// host's font size (and family, unless any family is allowed).
bool may_align(const nimbel::common::PageObject& host, const nimbel::common::PageObject& row,
               const nimbel::common::Rect& column, AlignedRowFonts fonts) {
  if (!column.valid() || !centre_inside(column, host.rect) || !centre_inside(column, row.rect) ||
      !is_native_flow_candidate(host) || !is_native_flow_candidate(row) ||
      !text_object_types_are_mergeable(host, row)) {
    return false;
  }
  // The candidate tests above also prove that both text pointers are non-null, so they must stay
  // before these dereferences.
  return row.get_text()->lines.size() == 1 &&
         horizontal_flow_styles_are_compatible(*host.get_text(), *row.get_text(),
                                               fonts == AlignedRowFonts::kSameFamily);
}

// The gap from the end of the host line's text to the row's first character, when the two
// share a visual row with nothing ruled between them; wider than the font size to qualify.
std::optional<float> aligned_gap(const nimbel::common::TextLine& h,
                                 const nimbel::common::TextLine& r, const nimbel::common::Char& fc,
                                 const nimbel::common::TextSpan& fs,
                                 const std::vector<nimbel::common::PathObject>* paths) {
  if (!VisualLine::is_same_visual_line(h, r)) return std::nullopt;
  const nimbel::common::Char* lc = last_visible_char(h);
  const nimbel::common::TextSpan* ls = last_visible_span(h);
  if (lc == nullptr || ls == nullptr || !is_same_horizontal_visual_row(*ls, fs) ||
      vertical_path_separates(*lc, fc, paths, nullptr)) {
    return std::nullopt;
  }
  // The gap starts from the first character's box when it is valid and otherwise from the row's
  // line box, which may include leading blanks.
  const float gap = (fc.box.valid() ? fc.box.left : r.rect.left) - inline_text_right_edge(h, *lc);
  const float size = std::max(effective_span_font_size(*ls), effective_span_font_size(fs));
  // Written as negated comparisons so that a NaN size or gap is rejected too. The larger of the
  // two font sizes sets the limit: for 10 and 12 the gap must exceed 12. A row to the left of the
  // host text has a negative gap and fails as well.
  if (!(size > 0.0f) || !(gap > size)) return std::nullopt;
  return gap;
}

}  // namespace

// Leaves *gap_out untouched when no line qualifies, so callers must look at the returned index
// first.
std::optional<std::size_t> find_aligned_horizontal_column_host_line(
    const nimbel::common::PageObject& host, const nimbel::common::PageObject& row,
    const nimbel::common::Rect& column, float* gap_out,
    const std::vector<nimbel::common::PathObject>* paths, AlignedRowFonts fonts) {
  if (!may_align(host, row, column, fonts)) return std::nullopt;
  const nimbel::common::TextLine& r = row.get_text()->lines.front();
  const nimbel::common::Char* fc = first_visible_char(r);
  const nimbel::common::TextSpan* fs = first_visible_span(r);
  if (fc == nullptr || fs == nullptr) return std::nullopt;
  const std::vector<nimbel::common::TextLine>& lines = host.get_text()->lines;
  std::optional<std::size_t> best;
  float best_gap = 0.0f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<float> gap = aligned_gap(lines[i], r, *fc, *fs, paths);
    // The strict comparison keeps the earlier line when two gaps are equal.
    if (gap && (!best || *gap < best_gap)) {
      best = i;
      best_gap = *gap;
    }
  }
  if (best && gap_out != nullptr) *gap_out = best_gap;
  return best;
}

// Expects host_line from find_aligned_horizontal_column_host_line on the same, unchanged pair:
// neither the index nor the text pointers are checked here.
void merge_aligned_row(nimbel::common::PageObject& host, nimbel::common::PageObject& row,
                       std::size_t host_line) {
  nimbel::common::TextObject* host_text = host.get_text();
  nimbel::common::TextObject* row_text = row.get_text();
  std::vector<nimbel::common::TextSpan>& row_spans = row_text->lines.front().spans;
  // Leading blank spans are passed over so that the tab is placed on the span where visible text
  // begins.
  const auto first_text = std::find_if(
      row_spans.begin(), row_spans.end(),
      [](const nimbel::common::TextSpan& span) { return first_visible_char(span) != nullptr; });
  if (first_text != row_spans.end()) {
    first_text->is_split_piece = true;  // the span starts at a tab stop
    // A count of 0 or 1 becomes 1; a span that already carries two or more tabs keeps them.
    if (first_text->tab_count < 2) first_text->tab_count = 1;
  }
  std::vector<nimbel::common::TextLine>& lines = host_text->lines;
  if (host_line > 0) lines[host_line - 1].line_end_flag = 1;
  if (host_line + 1 < lines.size()) lines[host_line].line_end_flag = 1;
  host_text->merge(row_text, true);
  host_text->cleanup(false);
  // The object keeps its own copy of the box, so it is refreshed after cleanup; later column and
  // row tests would otherwise use the size from before the merge.
  host.rect = host_text->rect;
}

void AlignedRowMerge::merge_aligned_horizontal_text_rows_in_column(
    std::vector<nimbel::common::PageObject>& objects, const nimbel::common::Rect& column,
    const std::vector<nimbel::common::PathObject>* paths, AlignedRowFonts fonts) {
  // may_align repeats this test for direct callers; here it saves going through the pairs.
  if (!column.valid()) return;
  auto test =
      [&](const nimbel::common::PageObject& host,
          const nimbel::common::PageObject& row) -> std::optional<ScoredMatch<std::size_t>> {
    float gap = 0.0f;
    // The index in the result describes the host as it is now, so it must be used before the
    // host's lines change again.
    const std::optional<std::size_t> line =
        find_aligned_horizontal_column_host_line(host, row, column, &gap, paths, fonts);
    if (!line) return std::nullopt;
    return ScoredMatch<std::size_t>{gap, *line};
  };
  auto merge = [](nimbel::common::PageObject& host, nimbel::common::PageObject& row,
                  std::size_t line) { merge_aligned_row(host, row, line); };
  merge_best_pair_pass<std::size_t>(objects, test, merge);
}

}  // namespace morvent::utils
