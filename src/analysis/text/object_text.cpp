/*
 * Turns spans and lines into running text in UTF-8. Span texts are first put together per line,
 * then line_join decides from the geometry and from the characters on both sides what to cut off
 * the end and what to insert. running_span_texts applies that decision to the last span of each
 * line, while object_reading_text applies it to one string.
 */
#include "analysis/text/object_text.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <optional>
#include <utility>

#include "analysis/text/span_word_gaps.h"
#include "model/line_geometry.h"
#include "model/text_code_points.h"

namespace morvent::utils {
namespace {

// Lines on one visual row further apart than this share of their height are separate words.
constexpr float kWordGapShare = 0.25f;
constexpr std::string_view kSpace = " ";

bool is_line_end_hyphen(UChar32 c) { return c == 0x2D || c == 0xAD || c == 0x2010 || c == 0x2011; }

UChar32 first_code_point(std::string_view text) {
  int32_t offset = 0;
  UChar32 c = U_SENTINEL;
  // U8_NEXT gives a negative value for ill-formed bytes, and empty text leaves U_SENTINEL, so
  // callers have to expect a negative code point.
  if (!text.empty()) U8_NEXT(text.data(), offset, static_cast<int32_t>(text.size()), c);
  return c;
}

// The last code point of `text` and the byte offset where it starts.
std::pair<UChar32, int32_t> last_code_point(std::string_view text, int32_t end) {
  UChar32 c = U_SENTINEL;
  // U8_PREV moves `end` back to the start of the code point it reads, which is the offset
  // returned.
  if (end > 0) U8_PREV(text.data(), 0, end, c);
  return {c, end};
}

bool is_blank(UChar32 c) { return c >= 0 && is_blank_code_point(static_cast<std::uint32_t>(c), BlankSet::kWordSpaces); }
bool is_spaceless(UChar32 c) { return c >= 0 && sets_words_without_spaces(static_cast<std::uint32_t>(c)); }

// The bytes of the row-end hyphen to drop when `next` continues `joined` at it: 0 when the
// hyphen stays (a compound, a code such as "KOI8-R"); none when `joined` ends in no hyphen
// after a letter or digit.
std::optional<std::size_t> hyphen_join(std::string_view joined, std::string_view next) {
  const auto [hyphen, hyphen_start] = last_code_point(joined, static_cast<int32_t>(joined.size()));
  // Starting from the hyphen's own offset reads the character in front of it.
  const auto [before, before_start] = last_code_point(joined, hyphen_start);
  if (!is_line_end_hyphen(hyphen) || !u_isalnum(before)) return std::nullopt;
  const bool split_word = u_isalpha(before) && u_islower(first_code_point(next));
  // The count is in bytes because a hyphen may take several: U+2010 takes three in UTF-8. "exam-"
  // before "ple" gives 1, while "KOI8-" before "R" gives 0.
  return split_word ? joined.size() - static_cast<std::size_t>(hyphen_start) : 0;
}

// A single-space separator adds nothing where the rows already meet at a blank, or where both
// sides belong to scripts written without spaces.
bool separator_needed(std::string_view separator, std::string_view joined, std::string_view next) {
  if (separator != kSpace || joined.empty() || next.empty()) return true;
  const UChar32 before = last_code_point(joined, static_cast<int32_t>(joined.size())).first;
  const UChar32 after = first_code_point(next);
  return !is_blank(before) && !is_blank(after) && !(is_spaceless(before) && is_spaceless(after));
}

}  // namespace

std::vector<std::string> line_span_texts(const nimbel::common::TextLine& line) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    texts.push_back(line.spans[i].text);
    // The last span gets no space here, since what follows it is decided when lines are joined.
    // The result keeps one text per span, in span order.
    if (i + 1 < line.spans.size() && line.horizontal && needs_word_space(line.spans[i], line.spans[i + 1])) {
      texts.back() += ' ';
    }
  }
  return texts;
}

LineJoin line_join(const nimbel::common::TextLine& line, const nimbel::common::TextLine& next, std::string_view joined,
                   std::string_view next_text, std::string_view row_separator, bool join_hyphenated) {
  if (LineGeometry::is_same_line(line.rect, next.rect, next.horizontal)) {
    // On a shared row the caller's separator is ignored. With a height of 12, a gap of 4 gives a
    // space and a gap of 3 gives nothing.
    return {0, next.rect.left - line.rect.right > kWordGapShare * next.rect.height() ? kSpace : std::string_view{}};
  }
  if (join_hyphenated) {
    // A result of 0 still counts as a join, so a kept hyphen is followed directly by the next row
    // without a separator.
    if (const std::optional<std::size_t> hyphen = hyphen_join(joined, next_text)) return {*hyphen, {}};
  }
  // The returned view may point into `row_separator`, whose characters have to outlive the
  // LineJoin.
  return {0, separator_needed(row_separator, joined, next_text) ? row_separator : std::string_view{}};
}

std::vector<std::vector<std::string>> running_span_texts(const nimbel::common::TextObject& text) {
  std::vector<std::vector<std::string>> rows;
  for (const auto& line : text.lines) rows.push_back(line_span_texts(line));
  std::string joined;
  for (std::size_t l = 0; l < rows.size(); ++l) {
    std::string row;
    for (const std::string& piece : rows[l]) row += piece;
    // A line without spans has no last span to carry the join, so nothing is inserted after it.
    if (l > 0 && !rows[l - 1].empty()) {
      const LineJoin join = line_join(text.lines[l - 1], text.lines[l], joined, row, kSpace, true);
      std::string& last = rows[l - 1].back();
      // The clamp keeps the unsigned subtraction from wrapping when the last span's text is
      // shorter than the bytes to drop.
      last.resize(last.size() - std::min(join.drop_bytes, last.size()));
      last += join.insert;
      // `joined` gets the same edit because the next line_join looks at its end.
      joined.resize(joined.size() - join.drop_bytes);
      joined += join.insert;
    }
    joined += row;
  }
  return rows;
}

std::string object_reading_text(const nimbel::common::TextObject& text, std::string_view row_separator,
                                bool join_hyphenated) {
  std::string joined;
  for (std::size_t i = 0; i < text.lines.size(); ++i) {
    std::string text_of_line;
    for (const std::string& piece : line_span_texts(text.lines[i])) text_of_line += piece;
    if (i > 0) {
      const LineJoin join = line_join(text.lines[i - 1], text.lines[i], joined, text_of_line, row_separator, join_hyphenated);
      // drop_bytes is measured from a hyphen at the end of `joined`, so it cannot exceed its size.
      joined.resize(joined.size() - join.drop_bytes);
      joined += join.insert;
    }
    joined += text_of_line;
  }
  return joined;
}

bool join_at_hyphen(std::string& joined, std::string_view next) {
  const std::optional<std::size_t> hyphen = hyphen_join(joined, next);
  if (!hyphen) return false;
  joined.resize(joined.size() - *hyphen);
  joined += next;
  return true;
}

}  // namespace morvent::utils
