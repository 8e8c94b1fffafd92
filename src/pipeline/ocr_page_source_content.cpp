#include "pipeline/ocr_page_source_content.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/rect_centre.h"

namespace morvent::common {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// How much taller than its span's line a glyph outline may be (accents, descenders).
constexpr float kGlyphHeightSlack = 1.25f;

bool holds_centre(const Rect& box, const TextSpan& span) {
  return nimbel::common::centre_lies_in(span.rect, box);
}

float area(const Rect& box) { return box.width() * box.height(); }

// True when a picture painted after `pictures[index]`, and smaller than it, holds the span.
bool drawn_over(const std::vector<ImageObject>& pictures, std::size_t index, const TextSpan& span) {
  for (std::size_t later = index + 1; later < pictures.size(); ++later) {
    const Rect& box = pictures[later].rect;
    if (area(box) < area(pictures[index].rect) && holds_centre(box, span)) return true;
  }
  return false;
}

// True when the picture is the raster of the text it holds: it holds recognised spans and
// no more than half of them are drawn over by later pictures.
bool is_text_raster(const std::vector<ImageObject>& pictures, std::size_t index,
                    const std::vector<TextSpan>& spans, const std::vector<TextSpan>& rotated) {
  int held = 0;
  int covered = 0;
  for (const auto* list : {&spans, &rotated}) {
    for (const TextSpan& span : *list) {
      if (!holds_centre(pictures[index].rect, span)) continue;
      ++held;
      if (drawn_over(pictures, index, span)) ++covered;
    }
  }
  return held > 0 && covered * 2 <= held;
}

// True when the path's box lies on the span as one of its glyphs would.
bool is_glyph_of(const Rect& path, const TextSpan& span) {
  const float height = std::min(span.rect.width(), span.rect.height()) * kGlyphHeightSlack;
  return nimbel::common::centre_lies_in(path, span.rect) && std::min(path.width(), path.height()) <= height;
}

}  // namespace

std::vector<ImageObject> pictures_beside_ocr_text(std::vector<ImageObject> pictures,
                                                  const std::vector<TextSpan>& spans,
                                                  const std::vector<TextSpan>& rotated_spans) {
  std::vector<bool> text_raster(pictures.size());
  for (std::size_t index = 0; index < pictures.size(); ++index) {
    text_raster[index] = is_text_raster(pictures, index, spans, rotated_spans);
  }
  std::vector<ImageObject> kept;
  for (std::size_t index = 0; index < pictures.size(); ++index) {
    if (!text_raster[index]) kept.push_back(std::move(pictures[index]));
  }
  return kept;
}

void drop_paths_of_ocr_text(std::vector<nimbel::common::PathObject>& paths,
                            const std::vector<TextSpan>& spans,
                            const std::vector<TextSpan>& rotated_spans) {
  std::erase_if(paths, [&](const nimbel::common::PathObject& path) {
    for (const auto* list : {&spans, &rotated_spans}) {
      for (const TextSpan& span : *list) {
        if (is_glyph_of(path.bbox, span)) return true;
      }
    }
    return false;
  });
}

}  // namespace morvent::common
