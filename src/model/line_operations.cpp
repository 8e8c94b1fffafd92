#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <utility>

#include "model/line_text.h"
#include "model/text_geometry.h"
#include "model/text_model.h"

namespace nimbel::common {

namespace {

using text_geometry::sort_key;

struct SpanKey {
  float primary = 0.0f;
  float secondary = 0.0f;
};

// Smallest finite value of key over the span's glyphs, or NaN when there is none.
template <typename Key>
float smallest_glyph_key(const TextSpan& span, Key key) {
  float smallest = std::numeric_limits<float>::quiet_NaN();
  for (const Char& glyph : span.chars) {
    const float value = key(glyph);
    if (std::isfinite(value) && !(value >= smallest)) {
      smallest = value;
    }
  }
  return smallest;
}

// Position of a span along its own rotated baseline.
float projected_key(const TextSpan& span) {
  const float cos_t = std::cos(span.rotation);
  const float sin_t = std::sin(span.rotation);
  const float smallest =
      smallest_glyph_key(span, [&](const Char& g) { return g.origin.x * cos_t + g.origin.y * sin_t; });
  if (std::isfinite(smallest)) {
    return smallest;
  }
  const float centre_x = (span.rect.left + span.rect.right) * 0.5f;
  const float centre_y = (span.rect.top + span.rect.bottom) * 0.5f;
  return centre_x * cos_t + centre_y * sin_t;
}

// One key per span, so the order is a strict weak ordering. A line holding a rotated span orders
// every span by its baseline projection; a horizontal line by the leftmost glyph key, falling back
// to the box's left edge for a span without a finite one; a vertical line by the box's top.
SpanKey span_order_key(const TextSpan& span, bool any_rotated, bool horizontal) {
  if (any_rotated) {
    return {projected_key(span), span.rect.left};
  }
  if (horizontal) {
    const float leftmost = smallest_glyph_key(span, text_geometry::horizontal_key);
    return {std::isfinite(leftmost) ? leftmost : span.rect.left, span.rect.left};
  }
  return {span.rect.top, 0.0f};
}

// Orders the spans by their keys, ties in their present order. A line of one span, or one
// already in order, keeps its spans where they are.
void sort_spans(TextLine& line) {
  if (line.spans.size() < 2) {
    line.spans.shrink_to_fit();
    return;
  }
  const bool any_rotated = std::any_of(line.spans.begin(), line.spans.end(), [](const TextSpan& s) {
    return text_geometry::is_rotated(s.rotation);
  });
  std::vector<SpanKey> keys;
  keys.reserve(line.spans.size());
  for (const TextSpan& span : line.spans) {
    const SpanKey key = span_order_key(span, any_rotated, line.horizontal);
    keys.push_back({sort_key(key.primary), sort_key(key.secondary)});
  }
  const auto before = [](const SpanKey& a, const SpanKey& b) {
    return a.primary < b.primary || (a.primary == b.primary && a.secondary < b.secondary);
  };
  if (std::is_sorted(keys.begin(), keys.end(), before)) {
    line.spans.shrink_to_fit();
    return;
  }
  std::vector<std::size_t> order(line.spans.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return before(keys[a], keys[b]); });
  text_geometry::apply_order(line.spans, order);
}

// Number of spans from the start whose box centre lies left of x.
std::size_t leading_spans_below(const std::vector<TextSpan>& spans, float x) {
  std::size_t end = 0;
  while (end < spans.size() && (spans[end].rect.left + spans[end].rect.right) * 0.5f < x) {
    ++end;
  }
  return end;
}

}  // namespace

void TextLine::cleanup(bool /*keep_blanks*/) {
  spans.erase(std::remove_if(spans.begin(), spans.end(),
                             [](const TextSpan& span) { return !span.rect.valid() || span.chars.empty(); }),
              spans.end());
  horizontal = text_geometry::resolve_line_is_horizon(*this);
  for (TextSpan& span : spans) {
    if (span.orientation == Orientation::kUnset) {
      span.orientation = horizontal ? Orientation::kHorizontal : Orientation::kVertical;
    }
    span.cleanup(true);
  }
  sort_spans(*this);
  if (spans.empty()) {
    rect = Rect{};
  } else {
    rotation = spans.front().rotation;
    rect = text_geometry::union_of_boxes(spans, [](const TextSpan& span) { return span.rect; });
  }
  layout_mark = 0;
}

bool TextLine::split_x(float x0, float x1, std::vector<TextLine>* out) {
  if (!rect.valid() || spans.size() < 2 || std::max(x0, rect.left) >= std::min(x1, rect.right) ||
      (x0 <= rect.left && x1 >= rect.right)) {
    return false;
  }
  std::vector<float> limits;
  if (x0 <= rect.left) {
    limits = {x1};
  } else if (x1 >= rect.right) {
    limits = {x0};
  } else {
    limits = {x0, x1};
  }
  bool appended = false;
  for (float limit : limits) {
    const std::size_t end = leading_spans_below(spans, limit);
    if (end == 0) {
      continue;
    }
    TextLine piece;
    piece.spans.assign(std::make_move_iterator(spans.begin()),
                       std::make_move_iterator(spans.begin() + static_cast<std::ptrdiff_t>(end)));
    for (std::size_t i = 0; i < end; ++i) {
      spans[i].chars.clear();  // moved out: the cleanup below drops it
    }
    piece.cleanup(true);
    out->push_back(std::move(piece));
    cleanup(true);
    appended = true;
  }
  return appended;
}

std::string TextLine::get_text() const {
  std::string text;
  text.reserve(line_text::text_size(*this));
  line_text::append_text(*this, text);
  return text;
}

std::wstring TextLine::get_wtext() const {
  std::wstring text;
  line_text::append_wtext(*this, text);
  return text;
}

bool TextLine::empty() const { return spans.empty() || spans.front().chars.empty(); }

}  // namespace nimbel::common
