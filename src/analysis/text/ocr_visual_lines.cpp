/*
 * Rebuilds lines that hold several visual rows, trying two splits in turn. The first groups spans
 * by source_line_id into fragments and merges fragments into rows; if it gives up, the second
 * sorts the char boxes and cuts wherever no box bridges the vertical gap. Both read the line as
 * const and return no value when they cannot split it, so a failed attempt leaves the line intact
 * for the next one or for being passed on unchanged.
 */
#include "analysis/text/ocr_visual_lines.h"

#include "model/span_text.h"
#include "utils/disjoint_set.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Orientation;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

bool is_ocr_span(const TextSpan& span) { return span.is_ocr || span.source_font != nullptr; }
bool continues_previous(const TextSpan& span) { return span.is_split_piece || span.split_piece >= 1; }

bool is_candidate(const TextLine& line) {
  // all_of is true for an empty range, hence the separate test for spans. One span that is not OCR
  // or not horizontal rules out the whole line.
  return line.horizontal && !line.spans.empty() &&
         std::all_of(line.spans.begin(), line.spans.end(), [](const TextSpan& s) {
           return is_ocr_span(s) && s.orientation == Orientation::kHorizontal;
         });
}

// The union of the valid char boxes, else the bounding box, else the source box.
Rect span_rect(const TextSpan& span) {
  Rect box;
  for (const Char& c : span.chars) box.union_rect(c.box, false);
  if (!span.chars.empty() && box.valid()) return box;
  return span.rect.valid() ? span.rect : span.line_rect;
}

// The bounding box if valid, else the source box.
Rect own_rect(const TextSpan& span) { return span.rect.valid() ? span.rect : span.line_rect; }

bool clash(const Rect& a, const Rect& b) {
  const float w = std::min(a.width(), b.width());
  const float h = std::min(a.right, b.right) - std::max(a.left, b.left);
  // Here `h` is the horizontal overlap. Boxes clash when it exceeds half the narrower width, as
  // they are then stacked rather than side by side: with widths 40 and 100, an overlap of 25
  // clashes and 20 does not.
  return w > 0 && w < 2 * h;
}

float vertical_overlap(const Rect& a, const Rect& b) { return std::min(a.bottom, b.bottom) - std::max(a.top, b.top); }

// A proposal to put fragments `a` and `b` in one row. `score` is their vertical overlap, and
// `priority` marks a link backed by a span that continues the previous one.
struct RowLink {
  int a = 0;
  int b = 0;
  float score = 0.0f;
  bool priority = false;
};

std::vector<TextLine> pieces_of(const TextLine& line, std::size_t count) {
  std::vector<TextLine> pieces(count);
  for (TextLine& piece : pieces) {
    piece.rotation = line.rotation;
    piece.horizontal = line.horizontal;
  }
  return pieces;
}

std::optional<std::vector<TextLine>> split_by_source_rows(const TextLine& line) {
  std::unordered_map<std::uint64_t, int> fragment_of_id;
  std::vector<Rect> fragments;
  std::vector<int> fragment_of_span;
  for (const TextSpan& span : line.spans) {
    // One span without a source line id makes the grouping incomplete, so the whole attempt is
    // dropped.
    if (span.source_line_id == 0) return std::nullopt;
    // Fragments are numbered in the order their ids first appear; a known id keeps its number.
    auto [it, added] = fragment_of_id.emplace(span.source_line_id, static_cast<int>(fragments.size()));
    if (added) fragments.emplace_back();
    const Rect box = span_rect(span);
    if (box.valid()) fragments[static_cast<std::size_t>(it->second)].union_rect(box, false);
    fragment_of_span.push_back(it->second);
  }
  if (fragments.size() < 2) return std::nullopt;
  for (const Rect& f : fragments) {
    if (!f.valid()) return std::nullopt;
  }
  std::vector<RowLink> links;
  for (std::size_t k = 1; k < line.spans.size(); ++k) {
    const int a = fragment_of_span[k - 1];
    const int b = fragment_of_span[k];
    // A split piece following its neighbour is strong evidence of a shared row, so any vertical
    // overlap is enough here, whereas other pairs must pass the stricter centre test below.
    if (!continues_previous(line.spans[k]) || a == b) continue;
    const Rect& ra = fragments[static_cast<std::size_t>(a)];
    const Rect& rb = fragments[static_cast<std::size_t>(b)];
    const float v = vertical_overlap(ra, rb);
    if (v > 0 && !clash(ra, rb)) links.push_back({a, b, v, true});
  }
  for (std::size_t a = 0; a < fragments.size(); ++a) {
    for (std::size_t b = a + 1; b < fragments.size(); ++b) {
      const Rect& ra = fragments[a];
      const Rect& rb = fragments[b];
      const float ca = (ra.top + ra.bottom) * 0.5f;
      const float cb = (rb.top + rb.bottom) * 0.5f;
      // Each centre must lie inside the other's extent. Extents 0-10 and 4-14 have centres 5 and 9
      // and link with score 6; 0-10 and 6-16 do not link, because 5 is above 6.
      if (ca > rb.top && ca < rb.bottom && cb > ra.top && cb < ra.bottom && !clash(ra, rb)) {
        links.push_back({static_cast<int>(a), static_cast<int>(b), vertical_overlap(ra, rb), false});
      }
    }
  }
  // Order decides the result, because an accepted link can make a later one clash. Priority links
  // go first, then larger overlaps; ties keep the order in which they were found.
  std::stable_sort(links.begin(), links.end(), [](const RowLink& x, const RowLink& y) {
    if (x.priority != y.priority) return x.priority;
    return x.score > y.score;
  });
  DisjointSet sets(fragments.size());
  for (const RowLink& link : links) {
    const std::size_t ra = sets.find(static_cast<std::size_t>(link.a));
    const std::size_t rb = sets.find(static_cast<std::size_t>(link.b));
    if (ra == rb) continue;
    bool clashes = false;
    // Every pair across the two sets is tested, not just the linked pair: if A is already with B,
    // a link from B to C is refused when A and C clash.
    for (std::size_t x = 0; x < fragments.size() && !clashes; ++x) {
      if (sets.find(x) != ra) continue;
      for (std::size_t y = 0; y < fragments.size() && !clashes; ++y) {
        clashes = sets.find(y) == rb && clash(fragments[x], fragments[y]);
      }
    }
    if (!clashes) sets.join(rb, ra);
  }
  std::unordered_map<std::size_t, std::size_t> row_of_root;
  std::vector<std::size_t> row_of_fragment(fragments.size());
  for (std::size_t f = 0; f < fragments.size(); ++f) {
    auto [it, added] = row_of_root.emplace(sets.find(f), row_of_root.size());
    row_of_fragment[f] = it->second;
  }
  // A single row is no split, and returning nothing lets the caller try the vertical extent
  // instead.
  if (row_of_root.size() < 2) return std::nullopt;
  struct SourceRow {
    Rect rect;
    std::vector<TextSpan> spans;
  };
  std::vector<SourceRow> rows(row_of_root.size());
  for (std::size_t f = 0; f < fragments.size(); ++f) rows[row_of_fragment[f]].rect.union_rect(fragments[f], false);
  for (std::size_t k = 0; k < line.spans.size(); ++k) {
    rows[row_of_fragment[static_cast<std::size_t>(fragment_of_span[k])]].spans.push_back(line.spans[k]);
  }
  // Only rows are sorted; spans inside a row keep the order they had in the line.
  std::stable_sort(rows.begin(), rows.end(), [](const SourceRow& x, const SourceRow& y) {
    if (x.rect.top != y.rect.top) return x.rect.top < y.rect.top;
    return x.rect.left < y.rect.left;
  });
  std::vector<TextLine> out = pieces_of(line, rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    out[r].rect = rows[r].rect;
    out[r].spans = std::move(rows[r].spans);
    // Every row gets the marks in this split, while the end flag goes to the last row alone.
    out[r].marks = line.marks;
  }
  out.back().line_end_flag = line.line_end_flag;
  return out;
}

struct VisualRow {
  float top = 0.0f;
  float bottom = 0.0f;
  // The comparison is strict, so a box that starts exactly where the row ends does not meet it.
  // This agrees with the rule that starts a new row at such a box.
  bool meets(const Rect& box) const { return box.valid() && std::max(top, box.top) < std::min(bottom, box.bottom); }
};

std::optional<std::size_t> first_row_meeting(const std::vector<VisualRow>& rows, const Rect& box) {
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].meets(box)) return r;
  }
  return std::nullopt;
}

// Each char's row; a char without a valid box goes with the char before it (or the first
// later char that has a row). Empty when no char of the span meets a row.
std::vector<std::size_t> rows_of_chars(const TextSpan& span, const std::vector<VisualRow>& rows) {
  std::vector<std::optional<std::size_t>> found;
  for (const Char& c : span.chars) found.push_back(first_row_meeting(rows, c.box));
  // Starting with the first row found covers leading chars without a box: none, 1, none, 0 becomes
  // 1, 1, 1, 0.
  std::optional<std::size_t> carry;
  for (const auto& f : found) {
    if (f) {
      carry = f;
      break;
    }
  }
  if (!carry) return {};
  std::vector<std::size_t> result;
  for (const auto& f : found) {
    if (f) carry = f;
    result.push_back(*carry);
  }
  return result;
}

TextSpan empty_copy(const TextSpan& span) {
  TextSpan copy = span;
  copy.chars.clear();
  copy.overlays.clear();
  copy.text.clear();
  copy.rect = Rect{};
  copy.line_rect = Rect{};
  // The continuation marks are cleared because only the piece holding the span's first char still
  // follows the previous span; that piece gets them back later.
  copy.is_split_piece = false;
  copy.split_piece = 0;
  return copy;
}

std::optional<std::vector<TextLine>> split_by_visual_extent(const TextLine& line) {
  std::vector<Rect> boxes;
  for (const TextSpan& span : line.spans) {
    bool any = false;
    for (const Char& c : span.chars) {
      if (c.box.valid()) {
        boxes.push_back(c.box);
        any = true;
      }
    }
    if (any) continue;
    const Rect box = own_rect(span);
    // A span with no usable box cannot be assigned to a row, so the line is left whole.
    if (!box.valid()) return std::nullopt;
    boxes.push_back(box);
  }
  // Ascending tops let the sweep below compare each box with the last row only.
  std::stable_sort(boxes.begin(), boxes.end(), [](const Rect& a, const Rect& b) {
    if (a.top != b.top) return a.top < b.top;
    return a.bottom < b.bottom;
  });
  std::vector<VisualRow> rows;
  for (const Rect& box : boxes) {
    // Boxes 0-10, 8-18 and 20-30 give rows 0-18 and 20-30. A tall box that bridges two rows merges
    // them into one.
    if (rows.empty() || box.top >= rows.back().bottom) {
      rows.push_back({box.top, box.bottom});
    } else {
      rows.back().bottom = std::max(rows.back().bottom, box.bottom);
    }
  }
  if (rows.size() < 2) return std::nullopt;
  TextLine empty_line = line;
  empty_line.spans.clear();
  empty_line.rect = Rect{};
  empty_line.line_end_flag = 0;
  empty_line.marks.clear();
  std::vector<TextLine> out(rows.size(), empty_line);
  // Here the marks stay with the first row only.
  out.front().marks = line.marks;
  out.back().line_end_flag = line.line_end_flag;

  for (const TextSpan& span : line.spans) {
    const std::vector<std::size_t> char_rows = rows_of_chars(span, rows);
    // With no char to place, the span moves undivided to the row its own box meets.
    if (char_rows.empty()) {
      const std::optional<std::size_t> row = first_row_meeting(rows, own_rect(span));
      if (!row) return std::nullopt;
      out[*row].spans.push_back(span);
      continue;
    }
    std::vector<std::size_t> distinct = char_rows;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() >= 2) {
      TextSpan rebuilt = span;
      // A span cut across rows gets its text regenerated from its chars. This trial on the uncut
      // span checks that regeneration reproduces the stored text; if it differs, the split would
      // alter the text and is abandoned.
      set_span_text(rebuilt);
      if (rebuilt.text != span.text) return std::nullopt;
    }
    std::vector<TextSpan> copies(rows.size(), empty_copy(span));
    std::vector<bool> received(rows.size(), false);
    for (std::size_t k = 0; k < span.chars.size(); ++k) {
      copies[char_rows[k]].chars.push_back(span.chars[k]);
      received[char_rows[k]] = true;
    }
    copies[char_rows.front()].is_split_piece = span.is_split_piece;
    copies[char_rows.front()].split_piece = span.split_piece;
    for (const nimbel::common::TextInlineOverlay& overlay : span.overlays) {
      const std::optional<std::size_t> row = first_row_meeting(rows, overlay.rect);
      // Rows that received no char of this span are skipped below, so an overlay placed there
      // would be lost; it goes to the first char's row instead.
      copies[row && received[*row] ? *row : char_rows.front()].overlays.push_back(overlay);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (!received[r]) continue;
      TextSpan& copy = copies[r];
      Rect box;
      for (const Char& c : copy.chars) box.union_rect(c.box, false);
      copy.rect = box.valid() ? box : Rect{};
      copy.line_rect = copy.rect;
      copy.char_count = static_cast<int32_t>(copy.chars.size());
      // A span that stays in one row keeps its stored text, which was not compared with a
      // regenerated one.
      if (distinct.size() == 1) {
        copy.text = span.text;
      } else {
        set_span_text(copy);
      }
      out[r].spans.push_back(std::move(copy));
    }
  }
  for (TextLine& piece : out) {
    // A row left without spans cancels the whole split rather than producing an empty line.
    if (piece.spans.empty()) return std::nullopt;
    for (const TextSpan& span : piece.spans) piece.rect.union_rect(own_rect(span), false);
  }
  return out;
}

}  // namespace

void restore_horizontal_ocr_visual_lines(std::vector<TextLine>& lines) {
  std::vector<TextLine> restored;
  restored.reserve(lines.size());
  for (TextLine& line : lines) {
    std::optional<std::vector<TextLine>> pieces;
    if (is_candidate(line)) {
      pieces = split_by_source_rows(line);
      if (!pieces) pieces = split_by_visual_extent(line);
    }
    if (!pieces) {
      // Moving the line is possible only now, after both attempts have finished reading it.
      restored.push_back(std::move(line));
      continue;
    }
    for (TextLine& piece : *pieces) restored.push_back(std::move(piece));
  }
  lines = std::move(restored);
}

}  // namespace morvent::utils
