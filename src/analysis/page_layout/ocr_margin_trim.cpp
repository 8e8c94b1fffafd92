/*
 * Cuts blanks from both ends of one-line text objects with OCR provenance, then recomputes the
 * boxes from the inside out: characters give the span boxes, spans the line box, and the text and
 * object copy that. Objects that lose nothing keep their boxes.
 */
#include <algorithm>
#include <vector>

#include "analysis/geometry/glyph_box_union.h"
#include "analysis/page_layout/margin_measures.h"
#include "model/span_measures.h"
#include "model/span_text.h"

namespace morvent::core {

using nimbel::common::Char;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

namespace {

bool is_trim_blank(uint32_t code_point) {
  return code_point == 9 || code_point == 10 || code_point == 13 || code_point == 32 || code_point == 0xA0 ||
         code_point == 0x3000;
}

bool qualifies_for_trim(const TextLine& line) {
  // A line without spans fails, since any_of is false on an empty range; one OCR span is enough,
  // but a single span without characters rules the line out.
  return std::any_of(line.spans.begin(), line.spans.end(), utils::has_ocr_layout_provenance) &&
         std::all_of(line.spans.begin(), line.spans.end(), [](const TextSpan& s) { return !s.chars.empty(); });
}

// Removes blanks from the front of the first span (front true) or the back of the last span,
// dropping emptied spans; true when anything was removed.
bool trim_end(std::vector<TextSpan>& spans, bool front) {
  bool removed = false;
  while (!spans.empty()) {
    TextSpan& span = front ? spans.front() : spans.back();
    if (!span.chars.empty()) {
      const Char& c = front ? span.chars.front() : span.chars.back();
      if (!is_trim_blank(c.code_point)) break;
      span.chars.erase(front ? span.chars.begin() : span.chars.end() - 1);
      removed = true;
    }
    // Once a span is emptied and dropped, the loop goes on into its neighbour: spans " " and " A"
    // trimmed from the front leave just "A".
    if (span.chars.empty()) {
      spans.erase(front ? spans.begin() : spans.end() - 1);
      removed = true;
    }
  }
  return removed;
}

void rebuild_span(TextSpan& span) {
  span.rect = utils::get_max_rect(span.chars, &Char::box);
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.font_plan = nimbel::common::ResolvedFontPlanSnapshot{};
  utils::set_span_text(span);
}

void trim_object(PageObject& object) {
  nimbel::common::TextObject* text = object.get_text();
  if (text == nullptr || text->lines.size() != 1) return;
  TextLine& line = text->lines.front();
  if (!qualifies_for_trim(line)) return;
  const bool leading = trim_end(line.spans, true);
  // Kept as a separate call because joining the two with `||` would skip the back whenever the
  // front had changed.
  const bool trailing = trim_end(line.spans, false);
  // An all-blank line has no spans left by now and stops here with its old rectangles.
  if (!(leading || trailing) || line.spans.empty()) return;
  for (TextSpan& span : line.spans) rebuild_span(span);
  line.rect = utils::get_max_rect(line.spans, &TextSpan::rect);
  text->rect = line.rect;
  object.rect = line.rect;
}

}  // namespace

void trim_ocr_margin_text_boundaries(std::vector<PageObject>& objects) {
  for (PageObject& object : objects) trim_object(object);
}

}  // namespace morvent::core
