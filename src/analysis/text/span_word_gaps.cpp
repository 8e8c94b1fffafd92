#include "analysis/text/span_word_gaps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "model/text_code_points.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

// A gap of at least this share of the larger font size is a word gap; kerning stays below it.
// Between pen positions (advance edge to origin) a thin space already counts; between ink
// boxes the glyphs' side bearings widen every gap, so the share is larger.
constexpr float kPenWordGapShare = 0.1f;
constexpr float kInkWordGapShare = 0.2f;
// Spans of one row overlapping by more than this share of the larger font size are two texts
// drawn over each other (a code line running into the next column's line on its baseline), not
// one word kerned together.
constexpr float kOverrunShare = 1.0f;

bool is_blank(std::uint32_t cp) {
  return is_blank_code_point(cp, BlankSet::kWordSpaces) ||
         is_blank_code_point(cp, BlankSet::kLayoutBlanks);
}

bool takes_space(std::uint32_t cp) { return !is_blank(cp) && !sets_words_without_spaces(cp); }

// A glyph read from the page knows its pen advance (origin to advance edge); its ink box sits
// inside it, narrower by the side bearings, so narrow glyphs such as "(" and "'" show an ink
// gap where the pen has none. Glyphs without an advance (OCR) have only their ink boxes.
struct PenExtent {
  float left = std::numeric_limits<float>::infinity();
  float right = -std::numeric_limits<float>::infinity();
};

// The extent of the span's visible glyphs by their pen advances, in whatever order the
// glyphs are stored; none when one of them has no advance.
std::optional<PenExtent> pen_extent(const TextSpan& span) {
  PenExtent extent;
  for (const Char& c : span.chars) {
    if (is_blank(c.code_point)) continue;
    if (!std::isfinite(c.char_value) || !std::isfinite(c.origin.x)) return std::nullopt;
    extent.left = std::min(extent.left, c.origin.x);
    extent.right = std::max(extent.right, c.char_value);
  }
  return extent;
}

// The horizontal gap between two extents of one row, whichever side of the first the second
// lies (a right-to-left line holds its spans in reading order, from right to left).
template <typename Extent>
float gap_between(const Extent& a, const Extent& b) {
  return std::max(b.left - a.right, a.left - b.right);
}

bool is_word_gap(const TextSpan& a, const TextSpan& b, float size) {
  const std::optional<PenExtent> first = pen_extent(a);
  const std::optional<PenExtent> second = pen_extent(b);
  const bool by_pen = first && second;
  const float gap = by_pen ? gap_between(*first, *second) : gap_between(a.rect, b.rect);
  return gap >= (by_pen ? kPenWordGapShare : kInkWordGapShare) * size || gap <= -kOverrunShare * size;
}

}  // namespace

bool needs_word_space(const TextSpan& first, const TextSpan& second) {
  if (first.chars.empty() || second.chars.empty() || !first.rect.valid() || !second.rect.valid()) return false;
  // The gaps are measured along the page's x axis.
  if (first.rotation != 0.0f || second.rotation != 0.0f) return false;
  if (!takes_space(first.chars.back().code_point) || !takes_space(second.chars.front().code_point)) return false;
  const float size = std::max(first.style.font_size, second.style.font_size);
  return size > 0.0f && is_word_gap(first, second, size);
}

void append_word_space(TextSpan& span, const TextSpan& next) {
  if (span.chars.empty()) return;
  Char space = span.chars.back();
  space.char_code = space.code_point = space.alt_code = ' ';
  space.generated = true;
  space.hyphen = false;
  const float last_right = span.chars.back().box.right;
  if (next.rect.left >= span.rect.right) {
    space.box.left = last_right;
    space.box.right = next.rect.left;
  } else if (next.rect.right <= span.rect.left) {
    space.box.left = next.rect.right;
    space.box.right = span.rect.left;
  } else {
    // Drawn over each other: the space takes no room.
    space.box.left = space.box.right = last_right;
  }
  span.chars.push_back(space);
  span.text += ' ';
}

}  // namespace morvent::utils
