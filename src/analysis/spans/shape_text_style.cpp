/*
 * Turns the fills, strokes and links that overlap a text line into style fields of its spans. One
 * template walk serves all three kinds: it runs for fills, then strokes, then links, each time
 * with its own styling function, and the line is cleaned after the last run. The walk cuts spans
 * inside the line's own list, so later shapes and later runs work on the pieces that earlier ones
 * left. It does not keep the order of the spans.
 */
#include "analysis/spans/shape_text_style.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "analysis/spans/link_bookmark_name.h"
#include "model/span_text.h"
#include "model/text_code_points.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Fill;
using nimbel::common::Hyperlink;
using nimbel::common::ShapeType;
using nimbel::common::Stroke;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Control characters that mark a span no stroke may decorate.
constexpr std::uint32_t kDecorationBarrierA = 0x05;
constexpr std::uint32_t kDecorationBarrierB = 0x06;

// std::all_of is true for an empty range, so without the size test a span with no characters would
// count as blank.
bool is_all_blank(const TextSpan& piece) {
  return !piece.chars.empty() &&
         std::all_of(piece.chars.begin(), piece.chars.end(), [](const Char& c) {
           return is_blank_code_point(c.code_point, BlankSet::kWordSpaces);
         });
}

// Moves the characters of `from` into `into` and tidies `into`.
void absorb(TextSpan& into, TextSpan& from) {
  into.chars.insert(into.chars.end(), from.chars.begin(), from.chars.end());
  into.cleanup(true);
  // The text is set last, from the characters as cleanup leaves them.
  set_span_text(into);
}

// A split may leave a piece of blanks only: it joins the piece after it (the first piece) or
// before it (every later piece). A lone blank piece stays.
void fold_blank_pieces(std::vector<TextSpan>& pieces) {
  // The merged front piece can be blank too, so the test repeats until the front holds something
  // else or stands alone.
  while (pieces.size() >= 2 && is_all_blank(pieces.front())) {
    absorb(pieces[1], pieces.front());
    pieces.erase(pieces.begin());
  }
  // After an erase the next piece has moved into slot i, so i advances only when nothing was
  // removed.
  for (std::size_t i = 1; i < pieces.size();) {
    if (is_all_blank(pieces[i])) {
      absorb(pieces[i - 1], pieces[i]);
      pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

// Width of the part of the span that the shape covers; 0 when they do not overlap.
float covered_width(const TextSpan& span, const nimbel::common::Rect& shape) {
  return span.rect.get_intersect_rect(shape).width();
}

void style_fill(TextSpan& span, const Fill& fill) {
  span.style.has_background = true;
  span.style.background_color = fill.color;
}

void style_stroke(TextSpan& span, const Stroke& stroke) {
  // One barrier character anywhere in the span keeps the whole span undecorated.
  const bool barred = std::any_of(span.chars.begin(), span.chars.end(), [](const Char& c) {
    return c.code_point == kDecorationBarrierA || c.code_point == kDecorationBarrierB;
  });
  if (barred) return;
  nimbel::common::Style& style = span.style;
  switch (stroke.type) {
    case ShapeType::kUnderline:
      style.underline = true;
      // Assigned, not combined: when several underlines cover a span, the last one decides both
      // doubling and colour.
      style.double_underline = stroke.doubled;
      style.underline_color = stroke.color;
      break;
    case ShapeType::kStrikeOut:
      style.strike_through = true;
      style.double_strike = stroke.doubled;
      style.decoration_color = stroke.color;
      break;
    case ShapeType::kSquiggly:
      style.overline = true;
      style.overline_color = stroke.color;
      break;
    default:
      break;
  }
}

void style_link(TextSpan& span, const Hyperlink& link) {
  // A link with a URI is external, any other internal. Neither branch clears the other's fields,
  // so a span under one link of each kind carries both.
  if (!link.uri.empty()) {
    span.style.hyperlink = true;
    span.style.link_target = link.uri;
  } else {
    span.style.internal_link = true;
    span.style.bookmark_link = internal_link_bookmark_name(link);
  }
}

}  // namespace

template <typename T>
void parse_shape_to_text_line(TextLine& line, std::vector<T>& shapes,
                              const std::function<void(TextSpan&, const T&)>& style) {
  std::vector<TextSpan>& spans = line.spans;
  for (const T& shape : shapes) {
    if (!shape.rect.intersect(line.rect, 0.0f)) continue;
    std::size_t k = 0;
    while (k < spans.size()) {
      const float covered = covered_width(spans[k], shape.rect);
      if (covered <= ShapeTextStyle::kMinShapeOverlap) {
        ++k;
        continue;
      }
      std::vector<TextSpan> pieces = spans[k].split(shape.rect);
      if (pieces.size() >= 2) fold_blank_pieces(pieces);
      // Folding blanks can bring a split back to one piece, so the count is tested again here. The
      // span in the list then stays whole.
      if (pieces.size() < 2) {
        TextSpan& span = spans[k];
        // An uncut span is styled only if less than one font size of its width is uncovered. At
        // size 12 and width 60, a shape covering 50 leaves 10 and styles it; one covering 45
        // leaves 15 and does not.
        if (pieces.size() == 1 && std::fabs(span.rect.width() - covered) < span.style.font_size) {
          style(span, shape);
        }
        ++k;
        continue;
      }
      // The pieces go to the end of the line; the last takes the split span's place and is
      // examined next, the others when the walk reaches the end.
      for (TextSpan& piece : pieces) {
        set_span_text(piece);
        spans.push_back(std::move(piece));
      }
      // With spans A, B and A cut into p1, p2, p3, the list becomes p3, B, p1, p2. k stays, so p3
      // is tested next; the walk moves on only past a span that is barely covered or no longer
      // divides.
      spans[k] = std::move(spans.back());
      spans.pop_back();
    }
  }
}

// The header only declares the template, so other sources link against these instances; a further
// shape type needs its own line here.
template void parse_shape_to_text_line<Fill>(TextLine&, std::vector<Fill>&,
                                             const std::function<void(TextSpan&, const Fill&)>&);
template void parse_shape_to_text_line<Stroke>(
    TextLine&, std::vector<Stroke>&, const std::function<void(TextSpan&, const Stroke&)>&);
template void parse_shape_to_text_line<Hyperlink>(
    TextLine&, std::vector<Hyperlink>&, const std::function<void(TextSpan&, const Hyperlink&)>&);

void ShapeTextStyle::parse_shapes_to_text_style(std::vector<TextLine>& lines,
                                                std::vector<Fill>& fills,
                                                std::vector<Stroke>& strokes,
                                                std::vector<Hyperlink>& links) {
  if (fills.empty() && strokes.empty() && links.empty()) return;
  for (TextLine& line : lines) {
    parse_shape_to_text_line<Fill>(line, fills, style_fill);
    parse_shape_to_text_line<Stroke>(line, strokes, style_stroke);
    parse_shape_to_text_line<Hyperlink>(line, links, style_link);
    line.cleanup();
  }
}

}  // namespace morvent::utils
