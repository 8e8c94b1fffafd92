/*
 * Builds each result from copies of its inputs and splices span lists together, so the source
 * objects stay as they were. A tab between two spliced parts is carried as tab_count on the span
 * that follows it, and the stop it runs to is added to the paragraph's tab_stops. Rectangles are
 * rebuilt after a splice, from the spans for the line and then from the lines for the object,
 * because later steps read them. Inputs with no spans to join are handed back unjoined or reported
 * as an empty optional.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "analysis/geometry/glyph_box_union.h"
#include "analysis/page_layout/page_layout.h"

// The paragraphs the DOCX export content is rewritten into: a label and its text side by side
// as one hanging paragraph, a numbered line with its margin number in front, a missing margin
// number made from a neighbour, and a list body led by its marker's text.
namespace morvent::core {
namespace {

using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Compares plain chars instead of calling std::isspace, so bytes above 127 need no cast and the
// locale has no say. No byte of a multi-byte UTF-8 character matches.
bool is_white_byte(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

Rect union_of_spans(const std::vector<TextSpan>& spans) { return utils::get_max_rect(spans, &TextSpan::rect); }

Rect union_of_lines(const std::vector<TextLine>& lines) { return utils::get_max_rect(lines, &TextLine::rect); }

// The first span's own copy of the number the margin already carries goes, with the blanks
// after it; true when it went.
bool drop_repeated_number(const std::string& digits, TextSpan& first) {
  std::string& text = first.text;
  std::size_t i = 0;
  while (i < text.size() && is_white_byte(text[i])) ++i;
  // i is at most text.size(), which compare accepts; a text of blanks alone compares as empty and
  // fails here.
  if (text.compare(i, digits.size(), digits) != 0) return false;
  const std::size_t after = i + digits.size();
  // The number must end at a blank or at the end of the text. With digits "12", "12 The court"
  // becomes "The court", while "125 pages" and "12. Next" stay whole.
  if (after < text.size() && !is_white_byte(text[after])) return false;
  std::size_t rest = after;
  while (rest < text.size() && is_white_byte(text[rest])) ++rest;
  text.erase(0, rest);
  return true;
}

}  // namespace

TextObject PageLayout::materialize_docx_line_number_paragraph(const TextObject& source, const TextLine& body,
                                                              const TextLine* number, const Rect& column,
                                                              float left_edge, float tab_stop, bool keep_space_before,
                                                              bool keep_space_after) {
  TextLine line = body;
  if (number != nullptr) {
    std::vector<TextSpan> numbers = number->spans;
    // Tabs of both parts are cleared, so the single tab set below is the only one between number
    // and text. Without a number the body keeps its own tabs.
    for (TextSpan& span : numbers) span.tab_count = 0;
    for (TextSpan& span : line.spans) span.tab_count = 0;
    std::string digits;
    for (const TextSpan& span : numbers) {
      // Joining without blanks lets a number split over runs, such as "1" and "2 ", read as "12".
      std::copy_if(span.text.begin(), span.text.end(), std::back_inserter(digits), [](char c) { return !is_white_byte(c); });
    }
    // Empty digits would match anywhere, and a first span made of blanks would then be wiped.
    const bool dropped = !line.spans.empty() && !digits.empty() && drop_repeated_number(digits, line.spans.front());
    // A run that held only the repeated number goes, so the tab leads the body's text.
    if (dropped && line.spans.size() > 1 && line.spans.front().text.empty()) line.spans.erase(line.spans.begin());
    // Has to follow the erase above, so that the tab lands on the span that now leads the body.
    if (!line.spans.empty()) line.spans.front().tab_count = 1;
    numbers.insert(numbers.end(), std::make_move_iterator(line.spans.begin()), std::make_move_iterator(line.spans.end()));
    line.spans = std::move(numbers);
    line.rect = union_of_spans(line.spans);
  }
  TextObject result = source;
  result.lines = {std::move(line)};
  result.horizontal_alignment = nimbel::common::AlignmentType::kLeft;
  result.first_line_indent = 0.0f;
  result.hanging_indent = 0.0f;
  result.tab_stops.insert(tab_stop);
  result.rect = result.lines.front().rect.valid() ? result.lines.front().rect : Rect{};
  // A number standing left of the column pulls the indent out with it. With column.left 72,
  // left_edge 40 and a line starting at 50, the indent is 10; a line starting at 80 still gets 72
  // - 40 = 32.
  const float x = result.rect.valid() ? std::min(column.left, result.rect.left) : column.left;
  result.left_indent = std::max(0.0f, x - left_edge);
  if (!keep_space_before) result.space_before = 0.0f;
  if (!keep_space_after) result.space_after = 0.0f;
  result.recompute_source_paint_order();
  return result;
}

// Copies the template so that the new number keeps its run's formatting, then replaces the text
// and shifts the run. A template without spans comes back with only its rectangle changed.
TextLine PageLayout::materialize_docx_inferred_line_number(const TextLine& template_line, const TextLine& geometry,
                                                           int32_t number) {
  TextLine line = template_line;
  line.rect = geometry.rect;
  if (line.spans.empty()) return line;
  line.spans.resize(1);
  TextSpan& span = line.spans.front();
  span.text = std::to_string(number);
  span.tab_count = 0;
  // to_string yields ASCII only, so the byte count is also the character count.
  span.char_count = static_cast<int32_t>(span.text.size());
  // The template's run moved onto the geometry line's row.
  const bool both_placed = template_line.rect.valid() && geometry.rect.valid();
  const float dy = both_placed ? geometry.rect.top - template_line.rect.top : 0.0f;
  span.rect.top += dy;
  span.rect.bottom += dy;
  if (span.chars.empty()) return line;
  // One character per digit, placed like the template's characters; digits beyond them follow
  // the last one at its width, so that the characters keep telling the text.
  std::vector<nimbel::common::Char> chars;
  for (std::size_t i = 0; i < span.text.size(); ++i) {
    // With template "12" and number 134, the third digit takes from = 1 and dx = one width of the
    // "2", so it stands directly after it.
    const std::size_t from = std::min(i, span.chars.size() - 1);
    nimbel::common::Char c = span.chars[from];
    const float dx = static_cast<float>(i - from) * c.box.width();
    c.code_point = static_cast<uint32_t>(static_cast<unsigned char>(span.text[i]));
    c.box = {c.box.left + dx, c.box.top + dy, c.box.right + dx, c.box.bottom + dy};
    c.origin = {c.origin.x + dx, c.origin.y + dy};
    chars.push_back(c);
  }
  span.chars = std::move(chars);
  // The right edge only grows: a number shorter than the template's keeps the template's width.
  span.rect.right = std::max(span.rect.right, span.chars.back().box.right);
  return line;
}

// Starts from a copy of the body, so its later lines and formatting carry over; of the label only
// the first line's spans and its bookmark are used.
std::optional<TextObject> PageLayout::materialize_docx_hanging_pair(const PageObject& label, const PageObject& body,
                                                                    float left_edge, float hanging, float tab_stop) {
  const TextObject* label_text = label.get_text();
  const TextObject* body_text = body.get_text();
  if (label_text == nullptr || body_text == nullptr || label_text->lines.empty() || body_text->lines.empty() ||
      label_text->lines.front().spans.empty() || body_text->lines.front().spans.empty()) {
    return std::nullopt;
  }
  const TextLine& label_line = label_text->lines.front();
  const float label_left = label_line.rect.valid() ? label_line.rect.left : label.rect.left;
  TextObject result = *body_text;
  TextLine& first = result.lines.front();
  std::vector<TextSpan> spans = label_line.spans;
  // Taken before the insert, this is the index of the body's first span in the joined list. The
  // check above ensures that such a span exists.
  const std::size_t body_start = spans.size();
  spans.insert(spans.end(), first.spans.begin(), first.spans.end());
  // Adds to the count, so tabs the body already had are kept behind the one that leads from the
  // label to the stop.
  spans[body_start].tab_count += 1;
  first.spans = std::move(spans);
  first.rect = union_of_spans(first.spans);
  // Measured to the label's left edge, not the body's, since the label now opens the first line; a
  // label left of left_edge gives 0.
  result.left_indent = std::max(0.0f, label_left - left_edge);
  result.first_line_indent = 0.0f;
  result.hanging_indent = hanging;
  result.tab_stops.insert(tab_stop);
  result.rect = union_of_lines(result.lines);
  result.recompute_source_paint_order();
  // The label's bookmark moves to the joined paragraph unless the body is a target itself, in
  // which case the body's point wins.
  if (!body.is_bookmark_target && label.is_bookmark_target) {
    result.is_bookmark_target = true;
    result.bookmark_point = label.bookmark_point;
  }
  return result;
}

// Joins without a tab, and leaves indents and tab stops as the body has them. If either side has
// nothing to join, the result is a plain copy of the body.
TextObject PageLayout::materialize_docx_prefixed_list_body(const TextObject& body, const TextObject& prefix) {
  TextObject result = body;
  if (result.lines.empty() || prefix.lines.empty() || prefix.lines.front().spans.empty()) return result;
  TextLine& first = result.lines.front();
  const auto& prefix_spans = prefix.lines.front().spans;
  first.spans.insert(first.spans.begin(), prefix_spans.begin(), prefix_spans.end());
  first.rect = union_of_spans(first.spans);
  result.rect = union_of_lines(result.lines);
  return result;
}

}  // namespace morvent::core
