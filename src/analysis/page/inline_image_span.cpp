/*
 * Puts a picture into a text line as a span with a single placeholder character, and tells whether
 * visible text lies in an area. The lines of a text are tried from first to last, and the first
 * one that accepts moves the picture to the end of an image list. The new span refers to the
 * picture by its index there, so that list must keep its order afterwards. The checks on a line
 * come before the first write, which is why a refusal leaves picture and text as they were.
 */
#include "analysis/page/inline_image_span.h"

#include "model/layout_chars.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace morvent::utils {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Largest picture, in line heights, that is inlined without text on both sides.
constexpr float kMaxPlainHeight = 1.8f;
// Largest picture, in line heights, that a list item scales into its line.
constexpr float kMaxScaledExtent = 2.2f;
// Height, in line heights, that a scaled picture is brought down to; a lower one keeps its size.
constexpr float kScaledHeight = 1.5f;

// On which sides of a picture a span of the line stands close by.
struct Partners {
  bool left = false;
  bool right = false;
};

Partners find_partners(const TextLine& line, const Rect& image) {
  const float reach = 0.5f * line.rect.height();
  Partners partners;
  for (const TextSpan& span : line.spans) {
    const float right = span.rect.right;
    const float left = span.rect.left;
    partners.left = partners.left || (left < image.left && image.left - reach <= right && right <= image.right);
    partners.right = partners.right || (right > image.right && image.left <= left && left <= image.right + reach);
  }
  return partners;
}

// Where the image span goes: before the first span right of the picture, else before the last.
std::optional<size_t> insertion_index(const TextObject& text, const TextLine& line, const Rect& image) {
  constexpr auto kOrderedList = nimbel::common::ObjectType::kOrderedList;
  for (size_t i = 0; i < line.spans.size(); ++i) {
    if (line.spans[i].rect.left > image.right) return i;
  }
  // An ordered list of several lines refuses a picture that has no span to its right.
  if (text.lines.size() > 1 && text.type == kOrderedList) return std::nullopt;
  // The caller has already refused a line without spans, for which this subtraction would wrap
  // around.
  return line.spans.size() - 1;
}

// Scales the picture to the line and returns the baseline shift of its span.
float shrink_into_line(Rect& image, const TextLine& line) {
  const float h = line.rect.height();
  const float width = image.width();
  const float height = image.height();
  const float f = std::min(kScaledHeight * h / height, 1.0f);
  // The distance between the two bottoms shrinks with the picture and is held within half a line
  // height. A picture hanging 4 below that line ends 3 below it, and the returned shift is -3.
  const float d = std::clamp((image.bottom - line.rect.bottom) * f, -0.5f * h, 0.5f * h);
  image.top = line.rect.bottom + d - f * height;
  image.right = image.left + f * width;
  image.bottom = line.rect.bottom + d;
  return -d;
}

bool insert_into_line(TextObject& text, TextLine& line, ImageObject& image, std::vector<ImageObject>& images,
                      bool list_item) {
  Rect& box = image.rect;
  if (!box.is_overlap_on_y(line.rect, 0.0f)) return false;
  const double bottom_gap = std::fabs(static_cast<double>(line.rect.bottom) - box.bottom);
  // The bottoms must be closer than half the picture's height: a picture 20 high needs a gap below
  // 10, and one without height is refused. The later steps need at least one span.
  if (!(0.5 * box.height() > bottom_gap) || line.spans.empty()) return false;
  const float h = line.rect.height();
  const Partners partners = find_partners(line, box);
  const bool shrink = list_item && partners.left && partners.right && box.width() <= kMaxScaledExtent * h &&
                      box.height() <= kMaxScaledExtent * h;
  if (box.height() > kMaxPlainHeight * h && !shrink) return false;
  const std::optional<size_t> at = insertion_index(text, line, box);
  if (!at) return false;
  // No return of false follows this point, so the picture's box may now change.
  const float shift = shrink && h > 0.0f && box.height() > 0.0f ? shrink_into_line(box, line) : 0.0f;
  image.placement_mode = InlineImageSpan::kInlinePlacement;
  // Built before the move below, because `box` refers into `image`. It has the picture's width but
  // the line's top and bottom, so a taller picture does not stretch the span.
  const Rect span_box{box.left, line.rect.top, box.right, line.rect.bottom};
  images.push_back(std::move(image));
  const auto index = static_cast<int32_t>(images.size() - 1);
  line.spans.insert(line.spans.begin() + static_cast<std::ptrdiff_t>(*at),
                    InlineImageSpan::make_image_span(span_box, index, {span_box.left, span_box.bottom}, shift));
  line.cleanup(false);
  return true;
}

}  // namespace

TextSpan InlineImageSpan::make_image_span(const Rect& rect, int32_t image_index, nimbel::common::Point origin,
                                          float baseline_shift) {
  TextSpan span;
  span.rect = rect;
  span.image_index = image_index;
  span.style.baseline_shift = baseline_shift;
  nimbel::common::Char c;
  c.code_point = 0;
  c.keep = true;
  c.origin = origin;
  c.box = rect;
  span.chars.push_back(c);
  span.char_count = 1;
  return span;
}

bool InlineImageSpan::move_image_span_to_text_object(TextObject* text, ImageObject& image,
                                                     std::vector<ImageObject>* images) {
  std::vector<ImageObject>& owner = images != nullptr ? *images : text->images;
  for (TextLine& line : text->lines) {
    // A list passed in by the caller marks the text as a list item, which permits scaling.
    if (!insert_into_line(*text, line, image, owner, images != nullptr)) continue;
    Rect box;
    for (const TextLine& l : text->lines) box.union_rect(l.rect, false);
    text->rect = box;
    return true;
  }
  return false;
}

bool InlineImageSpan::covers_glyph(const Rect& area, const std::vector<TextLine>& lines) {
  for (const TextLine& line : lines) {
    for (const TextSpan& span : line.spans) {
      if (!span.rect.is_overlap_on_x(area, 0.0f) || !span.rect.is_overlap_on_y(area, 0.0f)) continue;
      for (const auto& c : span.chars) {
        if (!c.box.valid() || is_layout_whitespace(c.code_point)) continue;
        // The centre decides, so a glyph that merely touches the area does not count: one from 10
        // to 20 has its centre at 15 and lies outside an area that ends at 14.
        const float x = 0.5f * (c.box.left + c.box.right);
        const float y = 0.5f * (c.box.top + c.box.bottom);
        if (x >= area.left && x <= area.right && y >= area.top && y <= area.bottom) return true;
      }
    }
  }
  return false;
}

}  // namespace morvent::utils
