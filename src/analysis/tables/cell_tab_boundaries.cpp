// Candidate column gaps inside OCR cell lines: wide runs of authored spaces, and tight gaps
// between spans where a neighbouring pair is clearly apart.
#include "analysis/tables/cell_tab_boundaries.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/tables/cell_text_provenance.h"
#include "model/rotation_tolerance.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Nulls and line breaks (10 and 13) are skipped wherever spans are walked, so they neither end a
// run of spaces nor count as a glyph.
bool is_ignored_control(uint32_t cp) { return cp == 0 || cp == 10 || cp == 13; }
bool is_space(uint32_t cp) { return cp == 32 || cp == 0xA0 || cp == 0x3000; }
// Tab is kept out of is_space because it cancels a count of authored spaces, while every
// whitespace test at a junction includes it.
bool is_whitespace(uint32_t cp) { return cp == 9 || is_space(cp); }

// Authored spaces met walking from one end of the span inward up to its first visible glyph;
// a tab or a generated space makes it 0.
template <typename Iterator>
int count_authored_spaces(Iterator begin, Iterator end) {
  int count = 0;
  for (auto it = begin; it != end; ++it) {
    if (is_ignored_control(it->code_point)) continue;
    // One tab or generated space before the first glyph voids the whole run, even when authored
    // spaces were counted already: authored, generated, "A" gives 0, while authored, authored, "A"
    // gives 2.
    if (it->code_point == 9 || (is_space(it->code_point) && it->generated)) return 0;
    if (!is_space(it->code_point)) break;
    ++count;
  }
  return count;
}

// The first char walking inward that is not 0 or a line break (and, with `skip_generated`, not
// a generated space).
template <typename Iterator>
const Char* junction_char(Iterator begin, Iterator end, bool skip_generated) {
  for (auto it = begin; it != end; ++it) {
    if (is_ignored_control(it->code_point)) continue;
    if (skip_generated && is_space(it->code_point) && it->generated) continue;
    // The result points into the span's own chars, so it is valid only while that vector stays
    // unchanged. It may be whitespace, which callers test themselves.
    return &*it;
  }
  return nullptr;
}

float larger_size(const TextSpan& a, const TextSpan& b) { return std::max(a.style.font_size, b.style.font_size); }

// Two plain spans clearly apart: no authored whitespace at the junction, and a box gap over
// 1.2 em or an origin step over 1.5 em.
bool is_wide_pair(const TextSpan& left, const TextSpan& right) {
  // With both fonts at 10, a box gap of 13 passes the first test (over 12). A gap of 11 fails it,
  // but glyph origins at 90 and 106 still pass the second, as 16 is over 15.
  constexpr float kBoxGapEm = 1.2f;
  constexpr float kOriginStepEm = 1.5f;
  if (!CellTabGaps::is_plain_span(left) || !CellTabGaps::is_plain_span(right)) return false;
  const Char* end = junction_char(left.chars.rbegin(), left.chars.rend(), true);
  const Char* start = junction_char(right.chars.begin(), right.chars.end(), true);
  // Generated spaces were skipped above, so whitespace found here is an authored space or a tab,
  // and such a pair gives no evidence of a compact column gap.
  if ((end != nullptr && is_whitespace(end->code_point)) || (start != nullptr && is_whitespace(start->code_point))) {
    return false;
  }
  if (right.rect.left - left.rect.right > kBoxGapEm * right.style.font_size) return true;
  const Char* first = CellTabGaps::first_visible_glyph(right);
  const Char* last = CellTabGaps::last_visible_glyph(left);
  const float step = first != nullptr && last != nullptr ? first->origin.x - last->origin.x : 0.0f;
  // The step runs from origin to origin and so includes the last glyph's own advance, which is why
  // its limit is higher than that of the box gap.
  return std::isfinite(step) && step > kOriginStepEm * larger_size(left, right);
}

// Requires 1 <= k < line.spans.size() and two plain spans; collect ensures both before calling.
std::optional<AuthoredSpaceBoundary> authored_boundary(const TextLine& line, std::size_t line_index,
                                                       std::size_t k, bool tab_line) {
  constexpr float kMinGapEm = 2.5f;
  constexpr float kMinGap = 12.0f;
  const TextSpan& left = line.spans[k - 1];
  const TextSpan& right = line.spans[k];
  const int leading = count_authored_spaces(right.chars.begin(), right.chars.end());
  const int trailing = count_authored_spaces(left.chars.rbegin(), left.chars.rend());
  // Spaces on either side of the junction are enough, but only on a tab line; elsewhere wide
  // spacing is not taken as a column gap.
  if ((leading == 0 && trailing == 0) || !tab_line) return std::nullopt;
  const Char* last_left = CellTabGaps::last_visible_glyph(left);
  const Char* first_right = CellTabGaps::first_visible_glyph(right);
  const Char* last_right = CellTabGaps::last_visible_glyph(right);
  // The glyph pointers are non-null because a plain span has a visible glyph. Their boxes are
  // tested separately, since the plain test covers only the span's rect.
  if (!last_left->box.valid() || !first_right->box.valid() || !last_right->box.valid() ||
      !std::isfinite(first_right->origin.x)) {
    return std::nullopt;
  }
  const float size = larger_size(left, right);
  const float gap = first_right->box.left - last_left->box.right;
  // The gap runs between visible glyph boxes, so the spaces themselves do not shorten it. At size
  // 10 it must reach 25; at size 4 the floor of 12 applies instead of 10.
  if (!std::isfinite(gap) || gap < std::max(kMinGapEm * size, kMinGap)) return std::nullopt;
  return AuthoredSpaceBoundary{line_index, k, first_right->origin.x, last_right->box.right, size, leading > 0,
                               trailing > 0};
}

// Never matches a pair that authored_boundary accepts: a counted authored space is also the
// junction char here, and whitespace there rejects the pair.
std::optional<CompactBoundary> compact_boundary(const TextLine& line, std::size_t line_index, std::size_t k) {
  constexpr float kMinGapEm = 0.55f;
  constexpr float kMinGap = 2.0f;
  constexpr float kMaxGapEm = 1.2f;
  const TextSpan& left = line.spans[k - 1];
  const TextSpan& right = line.spans[k];
  const Char* end = junction_char(left.chars.rbegin(), left.chars.rend(), false);
  const Char* start = junction_char(right.chars.begin(), right.chars.end(), false);
  if (end == nullptr || start == nullptr || is_whitespace(end->code_point) || is_whitespace(start->code_point)) {
    return std::nullopt;
  }
  const float size = larger_size(left, right);
  const float gap = right.rect.left - left.rect.right;
  // With both fonts at 10 the gap must lie from 5.5 up to, but not including, 12. The upper limit
  // uses the right span's size, as the box gap test in is_wide_pair does.
  if (!std::isfinite(gap) || gap < std::max(kMinGapEm * size, kMinGap) || gap >= kMaxGapEm * right.style.font_size) {
    return std::nullopt;
  }
  const bool wide_after = k + 1 < line.spans.size() && is_wide_pair(right, line.spans[k + 1]);
  const bool wide_before = k >= 2 && is_wide_pair(line.spans[k - 2], left);
  // A gap this small could be ordinary word spacing, so it counts only when the pair just before
  // or just after it on the line is clearly apart.
  if (!wide_after && !wide_before) return std::nullopt;
  return CompactBoundary{line_index, k, left.rect.right, right.rect.left, size};
}

}  // namespace

bool CellTabGaps::is_visible_glyph(uint32_t code_point) {
  return !is_ignored_control(code_point) && !is_whitespace(code_point);
}

const Char* CellTabGaps::first_visible_glyph(const TextSpan& span) {
  const auto it = std::find_if(span.chars.begin(), span.chars.end(),
                               [](const Char& c) { return is_visible_glyph(c.code_point); });
  return it == span.chars.end() ? nullptr : &*it;
}

const Char* CellTabGaps::last_visible_glyph(const TextSpan& span) {
  const auto it = std::find_if(span.chars.rbegin(), span.chars.rend(),
                               [](const Char& c) { return is_visible_glyph(c.code_point); });
  return it == span.chars.rend() ? nullptr : &*it;
}

bool CellTabGaps::is_plain_span(const TextSpan& span) {
  // The glyph test lets callers dereference the first and last visible glyph, and the positive
  // finite font size keeps the em limits meaningful. A NaN rotation fails the comparison and
  // rejects the span.
  return span.rect.valid() && first_visible_glyph(span) != nullptr && !has_source_provenance(span) &&
         !span.has_leading_tab() && span.overlays.empty() &&
         std::fabs(span.rotation) <= nimbel::common::kRotationTolerance &&
         span.orientation != nimbel::common::Orientation::kVertical && std::isfinite(span.style.font_size) &&
         span.style.font_size > 0.0f;
}

bool CellTabGaps::is_tab_line(const TextLine& line) {
  constexpr float kMinOriginStep = 0.5f;
  // Starting at minus infinity lets the first counted span pass with any finite origin.
  float previous = -std::numeric_limits<float>::infinity();
  int counted = 0;
  for (const TextSpan& span : line.spans) {
    const Char* first = first_visible_glyph(span);
    if (first == nullptr) continue;
    // One unsuitable span rejects the whole line. The negated comparison also rejects a NaN
    // origin; origins 10, 60, 60.3 fail because the last step is not over 0.5.
    if (!is_plain_span(span) || !(first->origin.x > previous + kMinOriginStep)) return false;
    previous = first->origin.x;
    ++counted;
  }
  return counted > 2;
}

// Needs a `taking` entry for every line. Results come out ordered by line and then by span, and
// each names the span to the right of its gap.
CellTabBoundaries CellTabGaps::collect(const std::vector<TextLine>& lines, const std::vector<bool>& taking) {
  CellTabBoundaries found;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const TextLine& line = lines[i];
    if (!taking[i] || line.spans.size() < 2) continue;
    const bool tab_line = is_tab_line(line);
    for (std::size_t k = 1; k < line.spans.size(); ++k) {
      if (!is_plain_span(line.spans[k - 1]) || !is_plain_span(line.spans[k])) continue;
      if (auto boundary = authored_boundary(line, i, k, tab_line)) found.authored.push_back(*boundary);
      if (auto boundary = compact_boundary(line, i, k)) found.compact.push_back(*boundary);
    }
  }
  return found;
}

}  // namespace morvent::core
