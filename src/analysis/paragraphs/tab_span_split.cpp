#include "analysis/paragraphs/tab_span_split.h"

#include <cmath>
#include <iterator>
#include <utility>

#include "analysis/paragraphs/span_pieces.h"
#include "analysis/paragraphs/tab_boundaries.h"

namespace morvent::core {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

// A jump: origins more than this many font sizes apart ...
constexpr float kJumpOriginEm = 1.5f;
// ... and boxes more than this many apart.
constexpr float kJumpBoxEm = 1.2f;
// Stops closer than this to an existing one are not added.
constexpr float kStopProximity = 2.0f;

// The two chars the gap test looks back at.
struct LookBack {
  const Char* last_solid = nullptr;  // last char that is not ignorable
  const Char* last_boxed = nullptr;  // last non-space char with a valid box

  void note(const Char& c) {
    if (!is_tab_ignorable(c.code_point)) last_solid = &c;
    if (is_non_space(c.code_point) && c.box.valid()) last_boxed = &c;
  }

  bool gap_before(const Char& c, float em) const {
    if (last_solid != nullptr && is_layout_space(last_solid->code_point)) return false;
    if (!is_non_space(c.code_point) || last_boxed == nullptr || !c.box.valid()) return false;
    const float origin_distance = c.origin.x - last_boxed->origin.x;
    return std::isfinite(origin_distance) && origin_distance > kJumpOriginEm * em &&
           c.box.left - last_boxed->box.right > kJumpBoxEm * em;
  }
};

// The piece being built.
struct Piece {
  TextSpan span;
  LookBack back;

  void append(const Char& c) {
    span.chars.push_back(c);
    back.note(c);
  }
};

// Whether the span holds a gap at all: up to the first gap, the pieces look back as one
// walk over the span does.
bool has_gap(const TextSpan& span, float em) {
  LookBack back;
  for (const Char& c : span.chars) {
    if (back.gap_before(c, em)) return true;
    back.note(c);
  }
  return false;
}

void flush(TextSpan& piece, std::vector<TextSpan>& pieces) {
  while (!piece.chars.empty() && is_space_char(piece.chars.back().code_point)) piece.chars.pop_back();
  if (piece.chars.empty()) return;
  seal_span_piece(piece);
  pieces.push_back(std::move(piece));
}

}  // namespace

std::vector<TextSpan> split_span_on_internal_tab_gaps(const TextSpan& span) {
  const float em = span.style.font_size;
  if (!(std::isfinite(em) && em > 0.0f) || !has_gap(span, em)) return {};
  TextSpan tabbed = empty_span_copy(span, true);
  tabbed.is_split_piece = true;
  tabbed.tab_count = 1;
  std::vector<TextSpan> pieces;
  Piece current{empty_span_copy(span, false), {}};
  bool gap_found = false;
  // The piece keeps pointers into the span's chars, which outlive it.
  for (const Char& c : span.chars) {
    if (current.back.gap_before(c, em)) {
      flush(current.span, pieces);
      current = Piece{tabbed, {}};
      gap_found = true;
    }
    current.append(c);
  }
  flush(current.span, pieces);
  if (!gap_found || pieces.size() < 2) return {};
  return pieces;
}

void add_tab_stop(std::set<float>& stops, float x) {
  const float r = std::round(x);
  if (!(r >= 1.0f)) return;
  auto above = stops.lower_bound(r);
  if (above != stops.end() && *above - r <= kStopProximity) return;
  if (above != stops.begin() && r - *std::prev(above) <= kStopProximity) return;
  stops.insert(r);
}

}  // namespace morvent::core
