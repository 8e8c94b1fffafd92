#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "analysis/merging/vertical_text_merge.h"
#include "analysis/page_layout/flow_text_split.h"
#include "analysis/page_layout/page_layout.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Column;
using nimbel::common::ConvertType;
using nimbel::common::ImageWrapType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;

// Headings of at least this size may reach over the wider paragraphs below them.
constexpr float kWideHeadingSize = 18.0f;
// How far below a heading (in its font sizes) the paragraphs it may reach over start.
constexpr float kWideReachDepth = 10.0f;
// How close (share of the font size, and points) their left edges must be to the heading's.
constexpr float kWideReachLeftShare = 1.5f;
constexpr float kWideReachLeftMin = 12.0f;

float largest_font_size(const TextObject& text) {
  float size = 0.0f;
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) size = std::max(size, span.style.font_size);
  }
  return size;
}

// The right edge a large multi-line heading may extend to: that of the left-aligned text
// below it when that lies more than one font size further right; 0 otherwise.
float wide_reach(const std::vector<PageObject>& objects, std::size_t index) {
  const PageObject& heading = objects[index];
  const TextObject* text = heading.get_text();
  if (text == nullptr || text->lines.size() < 2) return 0.0f;
  const float size = largest_font_size(*text);
  if (size < kWideHeadingSize) return 0.0f;
  float reach = heading.rect.right;
  for (std::size_t i = index + 1; i < objects.size(); ++i) {
    const PageObject& next = objects[i];
    if (next.rect.top > heading.rect.bottom + kWideReachDepth * size) break;
    const bool flows = next.get_text() != nullptr || next.get_list() != nullptr || next.get_catalogue() != nullptr;
    if (flows && std::fabs(next.rect.left - heading.rect.left) <= std::max(kWideReachLeftShare * size, kWideReachLeftMin)) {
      reach = std::max(reach, next.rect.right);
    }
  }
  return reach - heading.rect.right > size ? reach : 0.0f;
}

// Moves an OCR paragraph's left indent back by at most half a font size so that it starts
// where its ink starts.
void correct_ocr_left_indent(const Rect& column, const utils::OcrInkRects* ink, TextObject& text) {
  if (!column.valid() || ink == nullptr || ink->empty() || text.left_indent <= 0.0f || text.lines.empty() ||
      text.horizontal_alignment == AlignmentType::kCenter || text.horizontal_alignment == AlignmentType::kRight) {
    return;
  }
  float size = 0.0f;
  float ink_left = INFINITY;
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) {
      if (span.source_line_id == 0) return;
      size = std::max(size, span.style.font_size);
      const auto found = ink->find(span.source_line_id);
      if (found != ink->end() && found->second.valid()) ink_left = std::min(ink_left, found->second.left);
    }
  }
  if (!std::isfinite(ink_left) || size <= 0.0f) return;
  const float shift = column.left + text.left_indent - ink_left;
  if (shift > 0.0f && shift <= size / 2.0f) text.left_indent = std::max(0.0f, text.left_indent - shift);
}

bool has_ocr_line_id(const TextObject& text) {
  return std::any_of(text.lines.begin(), text.lines.end(), [](const auto& line) {
    return std::any_of(line.spans.begin(), line.spans.end(), [](const auto& span) { return span.source_line_id != 0; });
  });
}

void lay_out_text(ConvertType type, const Rect& column, float y, const utils::OcrInkRects* ink, float reach,
                  PageObject& object) {
  TextObject& text = *object.get_text();
  PageLayout::lay_out_object(column, y, type, object);
  if (type == ConvertType::kDocx) correct_ocr_left_indent(column, ink, text);
  if (type != ConvertType::kSearchablePdf && has_ocr_line_id(text) && text.rect.valid()) object.rect = text.rect;
  if (reach > 0.0f) text.right_indent = std::max(0.0f, column.right - reach);
}

// Floating images stay out of the flow; everything else, payload or not, advances it.
bool advances_flow(const PageObject& object) {
  const auto* image = object.get_image();
  return image == nullptr || image->wrap_type == ImageWrapType::kTopAndBottom;
}

}  // namespace

float PageLayout::process_column_layout(ConvertType type, Column& column, float previous_bottom,
                                        const utils::OcrInkRects* ink_rects) {
  utils::VerticalTextMerge::merge_adjacent_vertical_text_objects(column.objects);
  if (type == ConvertType::kDocx) split_docx_flow_text_objects(column.objects, ink_rects);
  float y = previous_bottom;
  for (std::size_t i = 0; i < column.objects.size(); ++i) {
    PageObject& object = column.objects[i];
    if (object.get_text() != nullptr) {
      const float reach = type == ConvertType::kDocx ? wide_reach(column.objects, i) : 0.0f;
      lay_out_text(type, column.rect, y, ink_rects, reach, object);
    } else if (auto* image = object.get_image(); image != nullptr && image->wrap_type == ImageWrapType::kTopAndBottom) {
      image->space_before = std::max(0.0f, image->rect.top - y);
    } else {
      lay_out_object(column.rect, y, type, object);
    }
    if (advances_flow(object)) y = object.rect.bottom;
    if (auto* list = object.get_list()) {
      for (TextObject& body : list->item_objects) {
        if (body.lines.size() == 1) body.right_indent = 0.0f;
      }
    }
  }
  return y;
}

}  // namespace morvent::core
