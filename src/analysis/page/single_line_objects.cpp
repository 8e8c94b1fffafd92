#include "analysis/page/single_line_objects.h"

#include <algorithm>

#include "analysis/merging/visual_line.h"
#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

Rect visible_glyph_union(const TextLine& line) {
  Rect box;
  for (const auto& span : line.spans) {
    for (const auto& c : span.chars) {
      if (!is_layout_whitespace(c.code_point) && c.box.valid()) box.union_rect(c.box, false);
    }
  }
  return box;
}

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
    out.push_back(DocxAnchorRect{object.rect, image != nullptr, has_content(object), false});
  }
}

std::optional<SameLineTextCandidate> SingleLineObjects::single_line_candidate(const std::vector<PageObject>& objects,
                                                                            std::size_t index) {
  const TextObject* text = get_single_line_text_object(objects[index]);
  if (text == nullptr) return std::nullopt;
  const Rect visible = get_single_line_visible_text_rect(*text);
  if (!visible.valid()) return std::nullopt;
  return SameLineTextCandidate{index, visible};
}

void SingleLineObjects::sort_candidates_by_position(std::vector<SameLineTextCandidate>& candidates) {
  std::stable_sort(candidates.begin(), candidates.end(), [](const SameLineTextCandidate& a, const SameLineTextCandidate& b) {
    if (a.visible_rect.top != b.visible_rect.top) return a.visible_rect.top < b.visible_rect.top;
    return a.visible_rect.left < b.visible_rect.left;
  });
}

bool SingleLineObjects::share_visual_line(const std::vector<PageObject>& objects, const SameLineTextCandidate& a,
                                          const SameLineTextCandidate& b) {
  const Rect& r = a.visible_rect;
  const Rect& q = b.visible_rect;
  if (!r.valid() || !q.valid() || !(std::max(r.top, q.top) < std::min(r.bottom, q.bottom))) return false;
  const TextObject* first = get_single_line_text_object(objects[a.object_index]);
  const TextObject* second = get_single_line_text_object(objects[b.object_index]);
  return first != nullptr && second != nullptr &&
         VisualLine::is_same_visual_line(first->lines.front(), second->lines.front());
}

}  // namespace morvent::utils
