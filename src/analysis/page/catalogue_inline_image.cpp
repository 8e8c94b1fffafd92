/*
 * Decides whether a picture belongs in the gap of a contents entry's line and, if so, puts it
 * there as a span. The match checks the picture's size and position against the line, then the
 * glyphs around it. Insertion reads the same single line, splits it at the picture's centre and
 * hands the picture to the entry's image list. It does no matching of its own, so the entry must
 * have passed the match, or at least have a line.
 */
#include "analysis/page/catalogue_inline_image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "analysis/page/inline_image_span.h"
#include "model/layout_chars.h"
#include "model/rotation_tolerance.h"
#include "model/span_text.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::ImageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using CatalogueBody = nimbel::common::CatalogueObject::CatalogueBody;

constexpr float kMaxExtent = 2.2f;      // picture size limit, in line heights
constexpr float kCentreSlack = 0.75f;   // centre distance limit, in the larger height
constexpr float kEdgeSlack = 0.5f;      // points

uint32_t content_code(const Char& c) { return c.code_point != 0 ? c.code_point : c.alt_code; }

bool is_content(const Char& c) {
  const uint32_t code = content_code(c);
  return code != 0 && !is_layout_whitespace(code);
}

bool line_fits_picture(const TextLine& line, const Rect& image) {
  const float h = line.rect.height();
  return line.horizontal && std::fabs(line.rotation) <= nimbel::common::kRotationTolerance && line.rect.valid() &&
         line.spans.size() >= 2 &&
         h > 0.0f && image.width() > 0.0f && image.height() > 0.0f && image.width() <= kMaxExtent * h &&
         image.height() <= kMaxExtent * h && line.rect.is_overlap_on_y(image, 0.0f) &&
         std::fabs(0.5f * (line.rect.top + line.rect.bottom) - 0.5f * (image.top + image.bottom)) <=
             kCentreSlack * std::max(image.height(), h);
}

// Text before the picture, no glyph on it, and the last span starting after it.
bool picture_sits_in_gap(const TextLine& line, const Rect& image) {
  bool text_before = false;
  float last_left = std::numeric_limits<float>::infinity();
  for (size_t s = 0; s < line.spans.size(); ++s) {
    const TextSpan& span = line.spans[s];
    // Split pieces and spans with overlays rule the line out, whatever the picture's position.
    if (span.is_split_piece || !span.overlays.empty()) return false;
    const bool last = s + 1 == line.spans.size();
    for (const Char& c : span.chars) {
      if (!is_content(c) || !c.box.valid()) continue;
      if (c.box.intersect(image, 0.0f)) return false;
      if (!last && c.box.right <= image.left + kEdgeSlack) text_before = true;
      if (last) last_left = std::min(last_left, c.box.left);
    }
    // A last span without visible glyphs is placed by its own box instead.
    if (last && !std::isfinite(last_left) && span.rect.valid()) last_left = span.rect.left;
  }
  // The finite check is needed because an infinite left edge would let any picture pass the final
  // comparison.
  return std::isfinite(last_left) && text_before && image.right <= last_left + kEdgeSlack;
}

// The median keeps a few raised or lowered glyphs from shifting the baseline. For an even count it
// is the upper of the two middle values; without usable glyphs there is none.
std::optional<float> median_baseline(const TextLine& line) {
  std::vector<float> ys;
  for (const TextSpan& span : line.spans) {
    for (const Char& c : span.chars) {
      if (!is_layout_whitespace(content_code(c)) && std::isfinite(c.origin.y)) ys.push_back(c.origin.y);
    }
  }
  if (ys.empty()) return std::nullopt;
  const auto middle = ys.begin() + static_cast<std::ptrdiff_t>(ys.size() / 2);
  std::nth_element(ys.begin(), middle, ys.end());
  return *middle;
}

// Counting stops at the first character whose centre is at or right of x, so the result is a split
// position: centres 20, 40 and 60 with x at 50 give 2.
size_t chars_left_of(const TextSpan& span, float x) {
  size_t count = 0;
  while (count < span.chars.size() && 0.5f * (span.chars[count].box.left + span.chars[count].box.right) < x) {
    ++count;
  }
  return count;
}

}  // namespace

bool CatalogueInlineImage::catalogue_body_matches_inline_image(const CatalogueBody& entry, const ImageObject& image) {
  if (entry.page_number < 0 && entry.title.empty()) return false;
  if (entry.text.lines.size() != 1 || !image.rect.valid()) return false;
  if (!image.has_data() || image.width <= 0 || image.height <= 0) return false;
  const TextLine& line = entry.text.lines.front();
  return line_fits_picture(line, image.rect) && picture_sits_in_gap(line, image.rect);
}

TextSpan CatalogueInlineImage::make_catalogue_span_slice(const TextSpan& span, std::vector<Char>&& chars) {
  TextSpan slice = span;
  slice.chars = std::move(chars);
  slice.rect = Rect{};
  slice.text.clear();
  // The copy must not keep the source's image index, as the slice holds characters only.
  slice.image_index = -1;
  slice.cleanup(false);
  set_span_text(slice);
  return slice;
}

bool CatalogueInlineImage::insert_into_entry(CatalogueBody& entry, ImageObject& image) {
  TextLine& line = entry.text.lines.front();
  const Rect& box = image.rect;
  const std::optional<float> baseline = median_baseline(line);
  // The span takes its width from the picture and its height from the line, so the picture does
  // not stretch the line's box.
  const Rect span_box{box.left, line.rect.top, box.right, line.rect.bottom};
  const float centre = 0.5f * (box.left + box.right);
  // The index is the position the picture will get, so nothing may be added to the images before
  // the picture is appended below.
  const TextSpan image_span = InlineImageSpan::make_image_span(
      span_box, static_cast<int32_t>(entry.text.images.size()), {centre, baseline.value_or(line.rect.bottom)},
      baseline ? *baseline - box.bottom : 0.0f);
  std::vector<TextSpan> rebuilt;
  bool placed = false;
  for (const TextSpan& span : line.spans) {
    // Once the picture is placed, later spans report a full count and are copied whole. A span
    // without characters takes the same path, as 0 equals its size.
    const size_t split = placed ? span.chars.size() : chars_left_of(span, centre);
    if (split == span.chars.size()) {
      rebuilt.push_back(span);
      continue;
    }
    // When the centre falls in a gap, the next span splits at 0: no left slice is made, and the
    // picture lands before the whole span.
    if (split > 0) rebuilt.push_back(make_catalogue_span_slice(span, {span.chars.begin(), span.chars.begin() + split}));
    rebuilt.push_back(image_span);
    rebuilt.push_back(make_catalogue_span_slice(span, {span.chars.begin() + split, span.chars.end()}));
    placed = true;
  }
  // Up to here the line was only copied from, so giving up leaves the entry and the picture as
  // they were.
  if (!placed) return false;
  image.placement_mode = InlineImageSpan::kInlinePlacement;
  entry.text.images.push_back(std::move(image));
  line.spans = std::move(rebuilt);
  line.cleanup(false);
  return true;
}

}  // namespace morvent::utils
