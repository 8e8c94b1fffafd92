#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <utility>

#include "model/line_text.h"
#include "model/rect_centre.h"
#include "model/rotation_tolerance.h"
#include "model/text_geometry.h"
#include "model/text_object.h"

namespace nimbel::common {

namespace {

using text_geometry::is_same_line;
using text_geometry::sort_key;

// With limit_gap, horizontal lines further apart than this on one row stay separate.
constexpr float kMaxJoinGap = 100.0f;

bool is_dead_line(const TextLine& line) { return !line.rect.valid() || line.spans.empty(); }

void remove_dead_lines(std::vector<TextLine>& lines) {
  lines.erase(std::remove_if(lines.begin(), lines.end(), is_dead_line), lines.end());
}

bool block_is_horizontal(const std::vector<TextLine>& lines, const Rect& block_rect) {
  const auto horizontal = static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [](const TextLine& line) { return line.horizontal; }));
  const std::size_t vertical = lines.size() - horizontal;
  if (horizontal != vertical) {
    return horizontal > vertical;
  }
  return text_geometry::aspect_direction(block_rect) != text_geometry::Direction::kVertical;
}

// Reading order of a block's lines: rows from top to bottom, left to right within a row
// (vertical blocks: columns from right to left, top to bottom within a column). Lines are first
// ordered along the cross axis; a line joins the current row when it lies on one line with any of
// the row's lines. Every step is a strict weak ordering, so the order is well defined for any
// geometry, unlike a pairwise comparator built on the non-transitive same-line test.
std::vector<std::size_t> reading_order(const std::vector<TextLine>& lines, bool horizontal) {
  const auto across = [&](std::size_t i) { return horizontal ? lines[i].rect.top : -lines[i].rect.left; };
  const auto along = [&](std::size_t i) { return horizontal ? lines[i].rect.left : lines[i].rect.top; };
  std::vector<std::size_t> order(lines.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const float a_across = sort_key(across(a));
    const float b_across = sort_key(across(b));
    return a_across < b_across || (a_across == b_across && sort_key(along(a)) < sort_key(along(b)));
  });

  // Rows are cut from the front of `order` and sorted in place: a row's members are tested
  // before it is sorted, and later rows start after it.
  std::size_t row_begin = 0;
  while (row_begin < order.size()) {
    std::size_t row_end = row_begin + 1;
    while (row_end < order.size()) {
      const Rect& candidate = lines[order[row_end]].rect;
      const bool on_row = std::any_of(
          order.begin() + static_cast<std::ptrdiff_t>(row_begin),
          order.begin() + static_cast<std::ptrdiff_t>(row_end),
          [&](std::size_t member) { return is_same_line(lines[member].rect, candidate, horizontal); });
      if (!on_row) {
        break;
      }
      ++row_end;
    }
    if (row_end - row_begin > 1) {
      std::stable_sort(order.begin() + static_cast<std::ptrdiff_t>(row_begin),
                       order.begin() + static_cast<std::ptrdiff_t>(row_end),
                       [&](std::size_t a, std::size_t b) { return sort_key(along(a)) < sort_key(along(b)); });
    }
    row_begin = row_end;
  }
  return order;
}

bool may_join(const TextLine& prev, const TextLine& line, bool limit_gap) {
  if (prev.spans.empty() || prev.horizontal != line.horizontal) {
    return false;
  }
  if (limit_gap && line.horizontal && line.rect.left - prev.rect.right > kMaxJoinGap) {
    return false;
  }
  return is_same_line(line.rect, prev.rect, line.horizontal) && !prev.spans.front().style.join_barrier;
}

// Each line absorbs its predecessor when both lie on one row, so a row collapses into its last line.
void join_lines_on_one_row(std::vector<TextLine>& lines, bool limit_gap) {
  for (std::size_t i = 1; i < lines.size(); ++i) {
    TextLine& prev = lines[i - 1];
    TextLine& line = lines[i];
    if (!may_join(prev, line, limit_gap)) {
      continue;
    }
    line.spans.insert(line.spans.begin(), std::make_move_iterator(prev.spans.begin()),
                      std::make_move_iterator(prev.spans.end()));
    line.cleanup(true);
    prev.spans.clear();
    prev.rect = Rect{};
  }
}

float largest_line_height(const std::vector<TextLine>& lines) {
  float largest = 0.0f;
  for (const TextLine& line : lines) {
    for (const TextSpan& span : line.spans) {
      largest = std::max(largest, span.style.line_height);
    }
  }
  return largest;
}

Rect union_of_lines(const std::vector<TextLine>& lines) {
  return text_geometry::union_of_boxes(lines, [](const TextLine& line) { return line.rect; });
}

// The first line of this block that q continues: same direction, one row, same rotation.
TextLine* matching_line(std::vector<TextLine>& lines, const TextLine& q) {
  for (TextLine& p : lines) {
    p.horizontal = text_geometry::resolve_line_is_horizon(p);
    if (p.horizontal == q.horizontal && is_same_line(q.rect, p.rect, p.horizontal) &&
        std::fabs(p.rotation - q.rotation) <= nimbel::common::kRotationTolerance) {
      return &p;
    }
  }
  return nullptr;
}

bool is_source_free_whitespace(uint32_t cp) {
  return cp == 0x09 || cp == 0x0A || cp == 0x0D || cp == 0x20 || cp == 0xA0 || cp == 0x200B || cp == 0x3000;
}

}  // namespace

void TextObject::cleanup(bool limit_gap) {
  remove_dead_lines(lines);
  for (TextLine& line : lines) {
    line.horizontal = text_geometry::resolve_line_is_horizon(line);
  }
  text_geometry::apply_order(lines, reading_order(lines, block_is_horizontal(lines, rect)));
  join_lines_on_one_row(lines, limit_gap);
  remove_dead_lines(lines);
  const float line_height = largest_line_height(lines);
  if (line_height > 0.0f) {
    line_spacing = line_height;
  }
  rect = union_of_lines(lines);
}

void TextObject::merge(TextObject* other, bool by_line) {
  if (other == nullptr || other == this) {
    return;
  }
  if (rect.valid() && !lines.empty()) {
    if (!by_line) {
      lines.insert(lines.end(), std::make_move_iterator(other->lines.begin()),
                   std::make_move_iterator(other->lines.end()));
    } else {
      for (TextLine& q : other->lines) {
        q.horizontal = text_geometry::resolve_line_is_horizon(q);
        if (TextLine* p = matching_line(lines, q)) {
          // other's lines are cleared below, so lines and spans are moved rather than copied.
          p->spans.insert(p->spans.end(), std::make_move_iterator(q.spans.begin()),
                          std::make_move_iterator(q.spans.end()));
          p->cleanup(true);
        } else {
          lines.push_back(std::move(q));
        }
      }
    }
  } else {
    std::swap(lines, other->lines);
  }
  rect = union_of_lines(lines);
  recompute_source_paint_order();
  other->rect = Rect{};
  other->lines.clear();
}

void TextObject::remove_chars_in_rect(const Rect& area) {
  if (!area.valid()) {
    return;
  }
  for (TextLine& line : lines) {
    for (auto span = line.spans.begin(); span != line.spans.end();) {
      if (!span->rect.intersect(area, 0.0f)) {
        ++span;
        continue;
      }
      std::vector<Char>& glyphs = span->chars;
      glyphs.erase(std::remove_if(glyphs.begin(), glyphs.end(),
                                  [&area](const Char& glyph) { return centre_lies_in(glyph.box, area); }),
                   glyphs.end());
      span->cleanup(true);
      span = span->chars.empty() ? line.spans.erase(span) : std::next(span);
    }
  }
}

bool TextObject::is_no_chars() const {
  return std::all_of(lines.begin(), lines.end(), [](const TextLine& line) {
    return std::all_of(line.spans.begin(), line.spans.end(),
                       [](const TextSpan& span) { return span.chars.empty(); });
  });
}

std::string TextObject::get_text(bool newline) const {
  std::size_t size = newline ? lines.size() : 0;
  for (const TextLine& line : lines) size += line_text::text_size(line);
  std::string text;
  text.reserve(size);
  for (const TextLine& line : lines) {
    line_text::append_text(line, text);
    if (newline) {
      text += '\n';
    }
  }
  return text;
}

std::wstring TextObject::get_wtext(bool newline) const {
  std::size_t size = newline ? lines.size() : 0;
  for (const TextLine& line : lines) size += line_text::glyph_count(line);
  std::wstring text;
  text.reserve(size);
  for (const TextLine& line : lines) {
    line_text::append_wtext(line, text);
    if (newline) {
      text += L'\n';
    }
  }
  return text;
}

void TextObject::recompute_source_paint_order() {
  bool valid = !lines.empty();
  bool contributed = false;
  int32_t smallest = 0;
  int32_t largest = 0;
  for (const TextLine& line : lines) {
    for (const TextSpan& span : line.spans) {
      if (span.chars.empty() && !span.text.empty()) {
        valid = false;
      }
      for (const Char& glyph : span.chars) {
        if (glyph.code_point == 0) {
          continue;
        }
        if (glyph.has_source_flow_identity()) {
          smallest = contributed ? std::min(smallest, glyph.source_order) : glyph.source_order;
          largest = contributed ? std::max(largest, glyph.source_order) : glyph.source_order;
          contributed = true;
        } else if (!is_source_free_whitespace(glyph.code_point)) {
          valid = false;
        }
      }
    }
  }
  source_order_valid = valid && contributed;
  min_source_order = source_order_valid ? smallest : -1;
  max_source_order = source_order_valid ? largest : -1;
}

}  // namespace nimbel::common
