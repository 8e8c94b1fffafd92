/*
 * Reads the decimal numbers at the starts of text lines and rewrites such lines as number, tab and
 * body. append_docx_line_number_rows collects the rows, and normalize_docx_integrated_line_numbers
 * later tests lines against a column given by the caller. Both use the same matcher and get the
 * number's box by taking the marker off a copy of the line, so the source line stays whole until
 * its rewritten form replaces it.
 */
#include "analysis/page_layout/line_number_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/lists/line_start_markers.h"
#include "analysis/lists/marker_removal.h"
#include "model/span_text.h"
#include "model/text_code_points.h"

namespace morvent::core {

using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

namespace {

// Line numbers this far (pt) from the column edge belong to it.
constexpr float kColumnEdgeTolerance = 12.0f;
// A complete run of numbered lines has more rows than this.
constexpr std::size_t kCompleteRunMinRows = 7;
// Lines closer than this (pt) in top and left are one line.
constexpr float kSameLineTolerance = 0.5f;

bool is_ascii_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool is_white_space(std::uint32_t code_point) {
  return utils::is_blank_code_point(code_point, utils::BlankSet::kUnicodeWhiteSpace);
}

// A run whose blank characters at one end were removed gets its box, count and text from the
// characters left.
void refresh_trimmed_span(TextSpan& span) {
  // When no character left has a valid box, the run keeps its former rectangle instead of getting
  // an empty one.
  Rect box;
  for (const auto& c : span.chars) {
    if (c.box.valid()) box.union_rect(c.box, false);
  }
  if (box.valid()) span.rect = box;
  span.char_count = static_cast<std::int32_t>(span.chars.size());
  if (span.chars.empty()) {
    span.text.clear();
  } else {
    utils::set_span_text(span);
  }
}

// A run may carry text without characters, so both are checked: a run with no characters but the
// text "12" is not empty and also stops the trimming.
bool is_empty_span(const TextSpan& span) {
  return span.chars.empty() && std::all_of(span.text.begin(), span.text.end(), is_ascii_blank);
}

// Removes white space from the last run backwards (`from_end`) or from the first run forwards,
// up to the first run that keeps characters; then drops the runs left empty.
void trim_spans(std::vector<TextSpan>& spans, bool from_end) {
  for (std::size_t k = 0; k < spans.size(); ++k) {
    TextSpan& span = spans[from_end ? spans.size() - 1 - k : k];
    auto& chars = span.chars;
    const std::size_t before = chars.size();
    if (from_end) {
      while (!chars.empty() && is_white_space(chars.back().code_point)) chars.pop_back();
    } else {
      const auto first_ink = std::find_if(chars.begin(), chars.end(),
                                          [](const auto& c) { return !is_white_space(c.code_point); });
      chars.erase(chars.begin(), first_ink);
    }
    if (chars.size() != before) refresh_trimmed_span(span);
    // A run trimmed to nothing had its text cleared by the refresh, so the walk goes on to its
    // neighbour. With the runs "12" and " " trimmed from the end, the blank run empties and "12"
    // then ends the loop.
    if (!chars.empty() || !is_empty_span(span)) break;
  }
  // This covers the whole line, so an empty run between two filled ones is dropped as well.
  std::erase_if(spans, is_empty_span);
}

// The marker removed off a copy of the line: the first valid line with runs, if any.
std::optional<TextLine> removed_marker_line(TextLine& line, const utils::MatchResult& match) {
  // The marker is cut out of `line` itself, which is why both callers pass a copy; what remains in
  // it is the body.
  TextObject marker;
  utils::removeListPrefixWithMatcher(line, match, marker);
  for (const TextLine& removed : marker.lines) {
    if (removed.rect.valid() && !removed.spans.empty()) return removed;
  }
  return std::nullopt;
}

bool is_complete_run(const std::vector<DocxLineNumberRow>& rows, std::size_t first, std::size_t line_count) {
  const std::size_t count = rows.size() - first;
  // Each line gives at most one row, so equal counts mean that every line gave one. Eight lines
  // numbered 5 to 12 can pass; seven lines cannot, nor can eight rows out of nine lines.
  if (count <= kCompleteRunMinRows || count != line_count) return false;
  for (std::size_t i = first + 1; i < rows.size(); ++i) {
    if (rows[i].number != rows[i - 1].number + 1 || !(rows[i].top > rows[i - 1].top)) return false;
  }
  return true;
}

}  // namespace

utils::NumberingOptions line_number_options() {
  utils::NumberingOptions options = utils::MakeListNumberingOptions();
  options.batchMode = false;
  return options;
}

std::optional<std::int32_t> parse_docx_ascii_decimal_token(std::string_view text) {
  while (!text.empty() && is_ascii_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_ascii_blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Testing the limit after each digit keeps the 64-bit value below about 21.5 billion, so a
    // digit string of any length cannot overflow it.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  if (value < 1) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

void append_docx_line_number_rows(const TextObject& text, std::vector<DocxLineNumberRow>& rows, bool list_item_text) {
  const utils::NumberingOptions options = line_number_options();
  const std::size_t first = rows.size();
  for (const TextLine& line : text.lines) {
    const std::string line_text = line.get_text();
    const utils::MatchResult match = utils::detectBareDecimalNumberingAtLineStart(line_text, &options);
    // A line the matcher turns down may still be nothing but a number; 0 stands for neither and is
    // skipped by the next test.
    const std::int32_t number = match.matched ? match.value : parse_docx_ascii_decimal_token(line_text).value_or(0);
    if (number < 1 || !line.rect.valid()) continue;
    Rect box = line.rect;
    if (match.matched) {
      TextLine body = line;
      // The box narrows from the whole line to the number, since the right edge of the line would
      // be the end of the body text. Without a removed marker the line's box stays.
      if (const auto marker = removed_marker_line(body, match)) box = marker->rect;
    }
    rows.push_back({number, box.left, box.right, box.top, list_item_text || !match.matched});
  }
  if (!list_item_text && is_complete_run(rows, first, text.lines.size())) {
    // Only rows added by this call are confirmed; rows of earlier text objects before `first` keep
    // their state.
    for (std::size_t i = first; i < rows.size(); ++i) rows[i].confirmed = true;
  }
}

void prepend_docx_source_marker(TextLine& body, const TextLine& marker) {
  std::vector<TextSpan> number = marker.spans;
  trim_spans(number, true);
  if (number.empty()) return;
  trim_spans(body.spans, false);
  if (body.spans.empty()) return;
  TextSpan& first = body.spans.front();
  // The tab is kept as a property of the first body run, not as a character, so the number and the
  // body stay separate runs.
  first.leading_tab = 1;
  first.leading_tab_count = std::max(first.leading_tab_count, 1);
  first.is_ocr = false;
  first.source_line_id = 0;
  first.source_font = nullptr;
  first.font_name.clear();
  body.line_end_flag = 1;
  body.spans.insert(body.spans.begin(), number.begin(), number.end());
  // The stable sort keeps the number in front of a body run with the same left edge, in the order
  // of the insertion above.
  std::stable_sort(body.spans.begin(), body.spans.end(),
                   [](const TextSpan& a, const TextSpan& b) { return a.rect.left < b.rect.left; });
  body.rect.union_rect(marker.rect, false);
}

bool is_in_docx_line_number_column(std::int32_t number, const Rect& box, const DocxLineNumberColumn& column) {
  // Right-aligned 9 and 10 share their right edge while their left edges differ, so the edge
  // compared follows the column's alignment.
  const float edge = column.right_edge ? box.right : box.left;
  return number >= column.min_number && number <= column.max_number &&
         std::fabs(edge - column.edge_x) <= kColumnEdgeTolerance;
}

bool normalize_docx_integrated_line_numbers(TextObject& text, const DocxLineNumberColumn& column,
                                            const utils::NumberingOptions& options) {
  bool changed = false;
  for (TextLine& line : text.lines) {
    if (!line.rect.valid()) continue;
    const utils::MatchResult match = utils::detectBareDecimalNumberingAtLineStart(line.get_text(), &options);
    if (!match.matched || match.value < column.min_number || match.value > column.max_number) continue;
    TextLine body = line;
    const auto marker = removed_marker_line(body, match);
    // The position is known only once the marker is off the copy. A body line opening with an
    // amount in the column's range, but more than 12 pt from the column edge, therefore stays
    // unchanged.
    if (!marker || body.spans.empty() || !is_in_docx_line_number_column(match.value, marker->rect, column)) continue;
    prepend_docx_source_marker(body, *marker);
    line = std::move(body);
    changed = true;
  }
  if (!changed) return false;
  text.rect = {};
  // The box is built anew from all lines, changed or not, and the paint order follows because runs
  // were replaced.
  for (const TextLine& line : text.lines) text.rect.union_rect(line.rect, false);
  text.recompute_source_paint_order();
  return true;
}

bool is_same_docx_line(const TextLine& a, const TextLine& b) {
  return std::fabs(a.rect.top - b.rect.top) <= kSameLineTolerance &&
         std::fabs(a.rect.left - b.rect.left) <= kSameLineTolerance && a.get_text() == b.get_text();
}

}  // namespace morvent::core
