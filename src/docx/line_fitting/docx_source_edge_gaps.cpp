/*
 * Measures the free space around the runs of a line and shifts into a run the part that its narrow
 * edge glyphs lack. The gaps come from measure_source_edge_gaps and the lack from
 * measure_boundary_glyph_deficit; absorb_boundary_glyph_deficit then reduces the gaps in place. A
 * gap entry passed for two neighbouring runs is therefore shared, and the run handled first takes
 * its part first.
 */
#include "docx/line_fitting/docx_source_edge_gaps.h"

#include <algorithm>
#include <cmath>

#include "docx/line_fitting/docx_run_predicates.h"

namespace morvent::common {
namespace {

using nimbel::common::Char;
using nimbel::common::FontInfo;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

constexpr float kInkCoverage = 0.7f;
constexpr float kSizeShareIgnored = 0.08f;
constexpr int kLettersMeasuredBelow = 3;

// Stricter than is_visible_code_point: spaces, NBSP and ZWSP do not count here either.
bool is_visible(uint32_t cp) { return cp != 0 && !is_layout_whitespace(cp); }
bool is_ascii_letter(uint32_t cp) { return (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'); }

// Takes up to `wanted` out of a positive gap.
float take(float& gap, float wanted) {
  // Written as negated comparisons so that a NaN on either side takes nothing and leaves the gap
  // as it was.
  if (!(wanted > 0.0f) || !(gap > 0.0f)) return 0.0f;
  const float taken = std::min(gap, wanted);
  gap -= taken;
  return taken;
}

}  // namespace

// Example: a container from 0 to 100 with runs at 10 to 40 and 50 to 80 gives gaps 10, 10 and 20.
// Overlaps and runs beyond the container's edge give 0, not a negative gap.
std::vector<float> measure_source_edge_gaps(const nimbel::common::TextLine& line, const Rect& container) {
  const std::size_t n = line.spans.size();
  std::vector<float> gaps(n + 1, 0.0f);
  const auto first = std::find_if(line.spans.begin(), line.spans.end(), [](const TextSpan& s) { return s.rect.valid(); });
  const auto last = std::find_if(line.spans.rbegin(), line.spans.rend(), [](const TextSpan& s) { return s.rect.valid(); });
  if (container.valid() && first != line.spans.end()) {
    const float gap = std::max(first->rect.left - container.left, 0.0f);
    gaps[0] = gap;
    // If runs 0 and 1 have invalid boxes, entries 0 and 2 both get the left gap. The loop below
    // leaves entry 2 alone, because the box before it is invalid.
    gaps[static_cast<std::size_t>(first - line.spans.begin())] = gap;
  }
  for (std::size_t i = 1; i < n; ++i) {
    const Rect& before = line.spans[i - 1].rect;
    const Rect& after = line.spans[i].rect;
    if (before.valid() && after.valid()) gaps[i] = std::max(after.left - before.right, 0.0f);
  }
  if (container.valid() && last != line.spans.rend()) {
    const float gap = std::max(container.right - last->rect.right, 0.0f);
    // The reverse offset turns into the entry just after the last valid run: with n = 3 and only
    // run 2 invalid the offset is 1, so the entry is 2.
    gaps[n - static_cast<std::size_t>(last - line.spans.rbegin())] = gap;
    gaps[n] = gap;
  }
  return gaps;
}

float compute_boundary_glyph_width_deficit(const Char& c, const FontInfo& face, float size, int visible_count) {
  if (!c.box.valid() || !is_visible(c.code_point)) return 0.0f;
  if (is_ascii_letter(c.code_point) && visible_count >= kLettersMeasuredBelow) return 0.0f;
  const auto metrics = face.char_metrics.find(c.code_point);
  if (!metrics || !(metrics->advance_72 > 0.0f)) return 0.0f;
  // advance_72 is scaled from size 72 to `size`: an advance of 36 at size 12 gives 6 pt.
  const float expected = size / 72.0f * metrics->advance_72;
  const float ink = c.box.right - c.box.left;
  if (!std::isfinite(expected) || !(expected > 0.0f) || !(ink >= 0.0f) || !std::isfinite(ink)) return 0.0f;
  const float deficit = expected - ink;
  // Example at size 10 with an advance of 5 and ink of 2: the ink is under 3.5 and the lack of 3
  // is over 0.8, so 3 is returned. Ink of 4 returns 0.
  if (expected * kInkCoverage <= ink || deficit < kSizeShareIgnored * size) return 0.0f;
  return deficit;
}

BoundaryGlyphDeficit measure_boundary_glyph_deficit(const TextSpan& span, const FontInfo& face) {
  if (!span.rect.valid() || span.chars.empty()) return {};
  const int visible = static_cast<int>(
      std::count_if(span.chars.begin(), span.chars.end(), [](const Char& c) { return is_visible(c.code_point); }));
  if (visible == 0) return {};
  const Char& first = span.chars.front();
  const Char& last = span.chars.back();
  const float size = span.style.font_size;
  const float leading = compute_boundary_glyph_width_deficit(first, face, size, visible);
  // Compares code point and box instead of the character count, so a glyph repeated at the same
  // place is still treated as one and its lack is not counted twice.
  const bool one_glyph = first.code_point == last.code_point && first.box.left == last.box.left &&
                         first.box.top == last.box.top && first.box.right == last.box.right &&
                         first.box.bottom == last.box.bottom;
  if (one_glyph) return {0.0f, 0.0f, leading};
  return {leading, compute_boundary_glyph_width_deficit(last, face, size, visible), 0.0f};
}

float absorb_boundary_glyph_deficit(const BoundaryGlyphDeficit& deficit, float& gap_before, float& gap_after) {
  float taken = take(gap_before, deficit.leading) + take(gap_after, deficit.trailing);
  if (deficit.single > 0.0f) {
    // Each side gives at most its half, and what one gap cannot supply is not sought in the other:
    // a lack of 3 with gaps 1 and 5 takes 1 and 1.5.
    const float half = deficit.single * 0.5f;
    taken += take(gap_before, half) + take(gap_after, half);
  }
  return taken;
}

}  // namespace morvent::common
