/*
 * Picks out objects that are a single plain text line, measures the visible glyphs of a first line
 * and lists object boxes for later merging. The queries change nothing themselves, but the
 * single-line query hands out a writable text pointer from a const object, so a caller can edit
 * the page through it.
 */
#include "analysis/page/single_line_objects.h"

#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

// Keeps the default box when no glyph qualifies; the caller tests for that with valid().
Rect visible_glyph_union(const TextLine& line) {
  Rect box;
  for (const auto& span : line.spans) {
    for (const auto& c : span.chars) {
      if (!is_layout_whitespace(c.code_point) && c.box.valid()) box.union_rect(c.box, false);
    }
  }
  return box;
}

// Pictures count as empty here and texts by their characters; an object that is neither counts as
// content.
bool has_content(const PageObject& object) {
  if (object.get_image() != nullptr) return false;
  if (const TextObject* text = object.get_text()) return !text->get_text(false).empty();
  return true;
}

}  // namespace

TextObject* SingleLineObjects::get_single_line_text_object(const PageObject& object) {
  TextObject* text = object.get_text();
  if (text == nullptr || text->lines.size() != 1) return nullptr;
  const TextLine& line = text->lines.front();
  // A line whose own box is not valid is still accepted when the object's box is.
  const Rect& box = line.rect.valid() ? line.rect : text->rect;
  const bool single = !line.spans.empty() && box.valid() && text->spacing_extra == 0.0f &&
                      line.rotation == 0.0f && line.horizontal;
  return single ? text : nullptr;
}

Rect SingleLineObjects::get_single_line_visible_text_rect(const TextObject& text) {
  if (text.lines.empty()) return Rect{};
  const TextLine& line = text.lines.front();
  const Rect glyphs = visible_glyph_union(line);
  if (glyphs.valid()) return glyphs;
  return line.rect.valid() ? line.rect : text.rect;
}

void SingleLineObjects::collect_anchor_rects(const std::vector<PageObject>& objects,
                                             std::vector<DocxAnchorRect>& out) {
  // Placement mode of an image that rides in a text line.
  constexpr int32_t kInlineSpan = 2;
  for (const PageObject& object : objects) {
    const auto* image = object.get_image();
    if (image != nullptr && image->placement_mode == kInlineSpan) continue;
    if (!object.rect.valid()) continue;
    // Filled by position: box, is_image, has_content, label_host.
    out.push_back(DocxAnchorRect{object.rect, image != nullptr, has_content(object), false});
  }
}

}  // namespace morvent::utils
