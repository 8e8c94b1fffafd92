/*
 * Takes an image over into a text object by finding the first line that accepts its rectangle,
 * storing the image in the object's list and inserting a span that refers to it by index. The line
 * is then cleaned up and the object's rectangle rebuilt from its lines. Nothing is changed until a
 * line has been found, so a refusal leaves both arguments as they were.
 */
#include "analysis/spans/inline_image_spans.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Placement of an image that stands in a text line.
constexpr int32_t kInlinePlacement = 2;

bool line_takes(const TextLine& line, const Rect& image) {
  const Rect grown{std::max(line.rect.left - kInlineImageMargin, 0.0f),
                   std::max(line.rect.top - kInlineImageMargin, 0.0f),
                   line.rect.right + kInlineImageMargin, line.rect.bottom + kInlineImageMargin};
  // With a line bottom at 100, an image bottom at 102.9 passes and one at 103 does not. Lines
  // without spans are refused because the anchor search needs one to fall back on.
  return grown.contain_rect(image) &&
         std::fabs(line.rect.bottom - image.bottom) < kInlineImageMargin && !line.spans.empty();
}

// The span the image goes in front of: the first right of it, else the last.
std::vector<TextSpan>::iterator anchor_span(TextLine& line, const Rect& image) {
  const auto right_of =
      std::find_if(line.spans.begin(), line.spans.end(),
                   [&image](const TextSpan& span) { return span.rect.left > image.right; });
  return right_of != line.spans.end() ? right_of : std::prev(line.spans.end());
}

TextSpan image_span(const Rect& image, const TextSpan& anchor, int32_t index) {
  TextSpan span;
  // Horizontally the span follows the image, vertically the anchor, so a tall image does not
  // stretch the line.
  span.rect = {image.left, anchor.rect.top, image.right, anchor.rect.bottom};
  span.image_index = index;
  nimbel::common::Char glyph;
  glyph.keep = true;
  glyph.box = span.rect;
  glyph.origin = {image.left, span.rect.bottom};
  span.chars.push_back(glyph);
  span.char_count = 1;
  return span;
}

Rect union_of_valid_lines(const std::vector<TextLine>& lines) {
  Rect box{0, 0, 0, 0};
  for (const TextLine& line : lines) {
    if (line.rect.valid()) box.union_rect(line.rect, false);
  }
  return box;
}

}  // namespace

bool move_image_span_to_text_object(nimbel::common::TextObject* text, ImageObject& image) {
  if (text == nullptr || text->lines.empty()) return false;
  const auto line = std::find_if(text->lines.begin(), text->lines.end(),
                                 [&image](const TextLine& l) { return line_takes(l, image.rect); });
  if (line == text->lines.end()) return false;
  // Copied first, since the image is moved from before the anchor and the span are worked out.
  const Rect rect = image.rect;
  image.placement_mode = kInlinePlacement;
  text->images.push_back(std::move(image));
  const auto anchor = anchor_span(*line, rect);
  // The index is that of the image just appended. The span is built before the insertion, which
  // may invalidate the anchor iterator.
  const TextSpan span = image_span(rect, *anchor, static_cast<int32_t>(text->images.size()) - 1);
  line->spans.insert(anchor, span);
  line->cleanup(false);
  text->rect = union_of_valid_lines(text->lines);
  return true;
}

}  // namespace morvent::utils
