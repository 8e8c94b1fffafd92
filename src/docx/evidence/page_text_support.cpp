/*
 * Answers whether text may be painted within a rectangle by searching everything on a page that
 * can hold text and stopping at the first hit. The page-level query walks loose spans, then the
 * object lists of body, header, footer, fat objects and section columns. Each object is unpacked
 * into its text objects, and each span goes through the same span test, so that test alone decides
 * what counts as text. Nothing is cached or changed, and the order of the walk affects only speed.
 */
#include "docx/evidence/page_text_support.h"

#include <algorithm>

namespace morvent::conversion::docx {

namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// White space of the C locale.
bool is_space(std::uint32_t cp) { return cp == 0x20 || (cp >= 0x09 && cp <= 0x0D); }

// alt_code wins over code_point when it is set, so a glyph with alt_code 0x20 is blank whatever
// its code_point says. When both are 0 there is no character to judge, and a non-zero char_code is
// taken as ink.
bool is_ink(const nimbel::common::Char& ch) {
  const std::uint32_t cp = ch.alt_code != 0 ? ch.alt_code : ch.code_point;
  return cp != 0 ? !is_space(cp) : ch.char_code != 0;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: with a.right =
// 10 and b.left = 10, 10 > 10 fails. A box of zero width or height never overlaps anything for the
// same reason.
bool overlaps_with_area(const Rect& a, const Rect& b) {
  return a.valid() && b.valid() && std::min(a.right, b.right) > std::max(a.left, b.left) &&
         std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

bool text_supports(const TextObject& text, const Rect& rect) {
  return std::any_of(text.lines.begin(), text.lines.end(), [&rect](const auto& line) {
    return std::any_of(line.spans.begin(), line.spans.end(),
                       [&rect](const TextSpan& span) { return text_span_support_overlaps_rect(span, rect); });
  });
}

bool any_text_supports(const std::vector<TextObject>& texts, const Rect& rect) {
  return std::any_of(texts.begin(), texts.end(), [&rect](const TextObject& text) { return text_supports(text, rect); });
}

// The first getter that returns something decides the answer. An object that is no text, table,
// list or catalogue counts as having no text.
bool object_supports(const PageObject& object, const Rect& rect) {
  if (const TextObject* text = object.get_text()) return text_supports(*text, rect);
  if (const auto* table = object.get_table()) {
    return std::any_of(table->cell_texts.begin(), table->cell_texts.end(),
                       [&rect](const auto& texts) { return any_text_supports(texts, rect); });
  }
  // A list keeps text in four places and each is searched. As one hit is enough, a text that is
  // present in more than one of them does no harm.
  if (const auto* list = object.get_list()) {
    return text_supports(list->body, rect) || any_text_supports(list->marker_objects, rect) ||
           any_text_supports(list->item_objects, rect) ||
           std::any_of(list->item_groups.begin(), list->item_groups.end(),
                       [&rect](const auto& group) { return any_text_supports(group, rect); });
  }
  if (const auto* catalogue = object.get_catalogue()) {
    return text_supports(catalogue->heading, rect) ||
           std::any_of(catalogue->entries.begin(), catalogue->entries.end(),
                       [&rect](const auto& entry) { return text_supports(entry.text, rect); });
  }
  return false;
}

bool page_object_list_text_support_overlaps_rect(const std::vector<PageObject>& objects, const Rect& rect) {
  return std::any_of(objects.begin(), objects.end(), [&rect](const PageObject& o) { return object_supports(o, rect); });
}

}  // namespace

// Glyph boxes are preferred because a span's box also covers the gaps between glyphs. With glyphs
// at x 0 to 10 and 90 to 100, a rectangle at x 40 to 60 on the same line gets false, although the
// span's box reaches across it.
bool text_span_support_overlaps_rect(const TextSpan& span, const Rect& rect) {
  bool any_ink = false;
  bool ink_without_box = false;
  for (const auto& ch : span.chars) {
    if (!is_ink(ch)) continue;
    any_ink = true;
    if (!ch.box.valid()) {
      // The loop goes on after a missing box, since a later glyph may still give a definite hit.
      ink_without_box = true;
    } else if (overlaps_with_area(ch.box, rect)) {
      return true;
    }
  }
  // The glyph boxes are conclusive only if every ink character had one. A single missing box sends
  // the decision to the span's box.
  if (any_ink && !ink_without_box) return false;
  // Without ink characters, an empty text means that nothing is there, while a non-empty text is
  // still judged by the span's box.
  if (!any_ink && span.text.empty()) return false;
  return overlaps_with_area(span.rect, rect);
}

bool page_visible_text_support_overlaps_rect(const nimbel::common::Page& page, const Rect& rect) {
  if (!rect.valid()) return true;
  for (const auto* spans : {&page.spans, &page.rotated_spans}) {
    if (std::any_of(spans->begin(), spans->end(),
                    [&rect](const TextSpan& span) { return text_span_support_overlaps_rect(span, rect); })) {
      return true;
    }
  }
  if (page_object_list_text_support_overlaps_rect(page.objects, rect) ||
      page_object_list_text_support_overlaps_rect(page.header_objects, rect) ||
      page_object_list_text_support_overlaps_rect(page.footer_objects, rect)) {
    return true;
  }
  for (const auto& fat : page.fat_objects) {
    if (page_object_list_text_support_overlaps_rect(fat.members, rect)) return true;
  }
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) {
      if (page_object_list_text_support_overlaps_rect(column.objects, rect)) return true;
    }
  }
  return false;
}

}  // namespace morvent::conversion::docx
