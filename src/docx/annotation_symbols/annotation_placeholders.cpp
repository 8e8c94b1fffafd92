/*
 * Sorts code points into placeholders, blanks and visible characters, and builds the tests and
 * measures on runs from these three groups. The uniqueness test decides whether a run may be cut
 * at a placeholder, the cleaning step brings a run's box, count and text back in line with its
 * characters, and the metrics describe how its letters really stand. Nothing is kept between
 * calls; only the cleaning step changes the run it is given.
 */
#include "docx/annotation_symbols/annotation_placeholders.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/span_text.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

constexpr uint32_t kTab = 0x09;
constexpr uint32_t kLineFeed = 0x0A;
constexpr uint32_t kCarriageReturn = 0x0D;

bool is_line_control(uint32_t code_point) {
  return code_point == kTab || code_point == kLineFeed || code_point == kCarriageReturn;
}

// A C0 control character that prints nothing and breaks no line.
bool is_nonprinting_control(uint32_t code_point) { return code_point < 0x20 && !is_line_control(code_point); }

float centre_x(const Rect& box) { return (box.left + box.right) / 2.0f; }

// NUL is left out of the controls here and judged as a blank, which matters when a box is invalid:
// U+0001 is then refused, while NUL is accepted.
bool may_precede_placeholder(const Char& c, const Rect& placeholder) {
  const bool control = is_nonprinting_control(c.code_point) && c.code_point != 0;
  if (!control && !is_annotation_blank(c.code_point)) return false;
  const bool both_valid = c.box.valid() && placeholder.valid();
  if (control && !both_valid) return false;
  // Centres are compared rather than edges, so slight overlap is tolerated: a space over 12..16
  // (centre 14) may precede a placeholder over 10..20 (centre 15).
  return !both_valid || centre_x(c.box) <= centre_x(placeholder);
}

// Sorts the caller's vector in place and needs at least one value. For an even count it takes the
// upper middle: 1, 2, 3, 4 gives index 2, hence 3.
float upper_median(std::vector<float>& values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

bool is_annotation_placeholder(uint32_t code_point) {
  return code_point == 0xFFFD || (code_point >= 0x7F && code_point <= 0x9F) ||
         (code_point >= 0xE000 && code_point <= 0xF8FF);
}

bool is_annotation_blank(uint32_t code_point) {
  return code_point == 0 || code_point == kTab || code_point == 0x20 || code_point == 0xA0 || code_point == 0x200B ||
         code_point == 0x3000;
}

// TAB is already ruled out as a blank, so LF and CR are the only characters below U+0020 that
// pass.
bool is_annotation_visible(uint32_t code_point) {
  return !is_annotation_placeholder(code_point) && !is_annotation_blank(code_point) &&
         (code_point > 0x1F || code_point == kLineFeed || code_point == kCarriageReturn);
}

bool text_span_has_unique_annotation_placeholder(const TextSpan& span, std::size_t index) {
  if (index >= span.chars.size() || !is_annotation_placeholder(span.chars[index].code_point)) return false;
  const Rect& placeholder = span.chars[index].box;
  for (std::size_t i = 0; i < span.chars.size(); ++i) {
    if (i == index) continue;
    // This applies on both sides of index; other characters after the placeholder are not
    // restricted.
    if (is_annotation_placeholder(span.chars[i].code_point)) return false;
    if (i < index && !may_precede_placeholder(span.chars[i], placeholder)) return false;
  }
  return true;
}

// When nothing survives, the run is left with no characters and a count of 0, which callers must
// check for, as text_slice does.
void remove_docx_annotation_nonprinting_controls(TextSpan& span) {
  std::erase_if(span.chars, [](const Char& c) { return is_nonprinting_control(c.code_point); });
  Rect box;
  for (const Char& c : span.chars) box.union_rect(c.box, false);
  span.rect = box;
  span.char_count = static_cast<int32_t>(span.chars.size());
  utils::set_span_text(span);
}

std::optional<AnnotationLabelMetrics> annotation_label_metrics(const TextSpan& span) {
  std::vector<float> ascents;
  std::vector<float> descents;
  std::vector<float> baselines;
  std::vector<float> heights;
  for (const Char& c : span.chars) {
    if (!is_annotation_visible(c.code_point)) continue;
    if (!std::isfinite(c.origin.y) || !std::isfinite(c.ascent) || !std::isfinite(c.descent)) continue;
    // The difference is the letter height: ascent 9 and descent -3 give 12.
    if (!(c.ascent - c.descent > 0.0f)) continue;
    ascents.push_back(c.ascent);
    descents.push_back(c.descent);
    baselines.push_back(c.origin.y);
    heights.push_back(c.ascent - c.descent);
  }
  if (heights.empty()) return std::nullopt;
  const int count = static_cast<int>(heights.size());
  // Each median is taken on its own, so the four values may come from different characters and
  // height need not equal ascent minus descent.
  return AnnotationLabelMetrics{upper_median(ascents), upper_median(descents), upper_median(baselines),
                                upper_median(heights), count};
}

bool is_docx_annotation_line_positioned_token(const TextSpan& span) {
  if (!span.rect.valid()) return false;
  // Images are accepted before any character is looked at, so the mark inside an image run need
  // not be visible.
  if (span.image_index >= 0 && span.text.empty()) return true;
  return std::any_of(span.chars.begin(), span.chars.end(),
                     [](const Char& c) { return is_annotation_visible(c.code_point); });
}

}  // namespace morvent::core
