/*
 * Takes a recognised marker off a text line and hands it over as a text object of its own. The
 * characters are sorted into visual order and encoded as UTF-8, the match's byte offset is turned
 * into a character count over that text, and that many characters are marked. Each span is then
 * divided into moved and kept characters, so the marker keeps the styling of the spans it came
 * from.
 */
#include "analysis/lists/marker_removal.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "model/span_text.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// The indices point back into the line's spans, so they hold good until the line is changed.
struct OrderedCharRef {
  std::size_t span_index = 0;
  std::size_t char_index = 0;
  float left = 0.0f;
  float top = 0.0f;
};

// Left to right, then top to bottom, then stored order; NaN never compares smaller.
bool visually_before(const OrderedCharRef& a, const OrderedCharRef& b) {
  if (a.left < b.left) return true;
  if (!(a.left == b.left)) return false;
  if (a.top < b.top) return true;
  if (!(a.top == b.top)) return false;
  // Characters at the same position fall back to stored order, which keeps the result repeatable.
  if (a.span_index != b.span_index) return a.span_index < b.span_index;
  return a.char_index < b.char_index;
}

std::vector<OrderedCharRef> collectOrderedChars(const TextLine& line) {
  std::vector<OrderedCharRef> refs;
  std::size_t total = 0;
  for (const TextSpan& span : line.spans) total += span.chars.size();
  refs.reserve(total);
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    const std::vector<Char>& chars = line.spans[i].chars;
    for (std::size_t j = 0; j < chars.size(); ++j) refs.push_back({i, j, chars[j].box.left, chars[j].box.top});
  }
  std::stable_sort(refs.begin(), refs.end(), visually_before);
  return refs;
}

// Characters whose first byte lies before `limit` in `text`, stepping by lead bytes.
std::size_t characters_before(const std::string& text, std::size_t limit) {
  std::size_t count = 0;
  std::size_t p = 0;
  // A limit inside a character still counts that character: with a three-byte character first,
  // limits 1 to 3 give 1, and limit 4 gives 2 if more text follows.
  while (p < limit && p < text.size()) {
    const auto lead = static_cast<unsigned char>(text[p]);
    p += lead > 0xEF ? 4 : lead > 0xDF ? 3 : lead >= 0xC0 ? 2 : 1;
    ++count;
  }
  return count;
}

void rebuild(TextSpan& span) {
  set_span_text(span);
  span.cleanup(true);
}

}  // namespace

std::string unicode_to_utf8(std::uint32_t cp) {
  std::string out;
  if (cp <= 0x7F) {
    out.push_back(static_cast<char>(cp));
  } else if (cp <= 0x7FF) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp <= 0xFFFF) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp <= 0x10FFFF) {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

float removeListPrefixWithMatcher(TextLine& line, const MatchResult& match, nimbel::common::TextObject& marker) {
  if (!match.matched || match.bodyStart <= 0) return 0.0f;
  const std::vector<OrderedCharRef> ordered = collectOrderedChars(line);
  std::string text;
  for (const OrderedCharRef& ref : ordered) {
    text += unicode_to_utf8(line.spans[ref.span_index].chars[ref.char_index].code_point);
  }
  // bodyStart is a byte offset into the visual-order text, so it cannot index characters directly;
  // here it becomes a character count.
  const std::size_t k = characters_before(text, static_cast<std::size_t>(match.bodyStart));
  if (k == 0) return 0.0f;
  // Marks are kept by stored position, so the split below preserves each span's stored order
  // although the choice followed visual order.
  std::vector<std::vector<bool>> marked(line.spans.size());
  for (std::size_t i = 0; i < line.spans.size(); ++i) marked[i].assign(line.spans[i].chars.size(), false);
  float right = 0.0f;
  for (std::size_t n = 0; n < k && n < ordered.size(); ++n) {
    marked[ordered[n].span_index][ordered[n].char_index] = true;
    right = std::max(right, line.spans[ordered[n].span_index].chars[ordered[n].char_index].box.right);
  }
  // From here on marker is overwritten; the earlier returns leave it as the caller passed it.
  marker.lines.clear();
  marker.rect = {0, 0, 0, 0};
  TextLine marker_line;
  marker_line.rotation = line.rotation;
  marker_line.horizontal = line.horizontal;
  for (std::size_t i = 0; i < line.spans.size(); ++i) {
    TextSpan& span = line.spans[i];
    if (span.chars.empty()) continue;
    // Copying the whole span carries its style over; the copy is then emptied to take the moved
    // characters.
    TextSpan moved = span;
    moved.text.clear();
    moved.chars.clear();
    moved.rect = {0, 0, 0, 0};
    std::vector<Char> kept;
    for (std::size_t j = 0; j < span.chars.size(); ++j) (marked[i][j] ? moved.chars : kept).push_back(span.chars[j]);
    if (!moved.chars.empty()) {
      rebuild(moved);
      marker_line.spans.push_back(std::move(moved));
    }
    span.chars = std::move(kept);
    rebuild(span);
  }
  line.cleanup(false);
  marker_line.cleanup(false);
  // Tested after cleanup, which may leave the marker line without spans; marker then has no lines
  // and an empty rectangle.
  if (!marker_line.spans.empty()) {
    marker.rect = marker_line.rect;
    marker.lines.push_back(std::move(marker_line));
  }
  return right;
}

}  // namespace morvent::utils
