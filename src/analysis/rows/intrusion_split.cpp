#include "analysis/rows/intrusion_split.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <utility>

#include "analysis/geometry/inline_script.h"
#include "analysis/rows/source_interleave.h"
#include "analysis/rows/space_trim.h"
#include "analysis/rows/span_rebuild.h"
#include "model/layout_chars.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

constexpr int kMaxIntrusionPasses = 4;
// How far inside the host's edges an intruder must stay, and how far around it the host must
// have no glyph of its own.
constexpr float kIntrusionMargin = 0.5f;
// Boxes overlapping by this share of the lower height share a row.
constexpr float kMinRowOverlapShare = 0.5f;

bool is_candidate_host(const TextSpan& span) {
  return span.chars.size() >= 2 && span.rect.valid() &&
         span.orientation != nimbel::common::Orientation::kVertical;
}

bool lies_inside_horizontally(const Rect& host, const Rect& intruder) {
  return intruder.valid() && intruder.left > host.left + kIntrusionMargin &&
         intruder.right < host.right - kIntrusionMargin;
}

bool boxes_share_row(const Rect& a, const Rect& b) {
  const float overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  const float lower = std::min(a.height(), b.height());
  return overlap > 0.0f && lower > 0.0f && overlap / lower >= kMinRowOverlapShare;
}

bool is_inline_script_of(const TextSpan& host, const TextSpan& intruder) {
  return intruder.style.font_size < host.style.font_size &&
         spans_have_inline_script_relationship(host, intruder);
}

bool host_has_glyph_under(const TextSpan& host, const Rect& intruder) {
  for (const Char& c : host.chars) {
    if (is_layout_whitespace(c.code_point)) continue;
    const float centre = (c.box.left + c.box.right) * 0.5f;
    if (centre > intruder.left - kIntrusionMargin && centre < intruder.right + kIntrusionMargin) {
      return true;
    }
  }
  return false;
}

// The host cut around the intruder; nothing when the intruder does not qualify, and no pieces
// when it qualifies but the split leaves the host whole (the host then stays as it is).
std::optional<std::vector<TextSpan>> cut_around(const TextSpan& host, const TextSpan& intruder) {
  // A glyph of the host under the intruder rules the cut out whatever the row tests say.
  if (!lies_inside_horizontally(host.rect, intruder.rect) || host_has_glyph_under(host, intruder.rect)) {
    return std::nullopt;
  }
  const bool full_height = is_inline_script_of(host, intruder) ||
                           source_order_interleaves_horizontal_span_gap(host, intruder);
  if (!full_height && !boxes_share_row(host.rect, intruder.rect)) return std::nullopt;
  Rect cut = intruder.rect;
  if (full_height) {
    cut.top = host.rect.top;
    cut.bottom = host.rect.bottom;
  }
  std::vector<TextSpan> groups = host.split(cut);
  if (groups.size() < 2) return std::vector<TextSpan>{};
  std::vector<TextSpan> pieces;
  for (TextSpan& group : groups) {
    // The piece keeps every attribute of the host, not only those the split copies.
    TextSpan piece = make_rebuilt_piece(host, std::move(group.chars));
    if (is_retained_piece(piece)) pieces.push_back(std::move(piece));
  }
  return pieces;
}

// The spans with valid boxes ordered by left edge, to find those inside a host quickly.
std::vector<std::size_t> order_by_left(const std::vector<TextSpan>& spans) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (spans[i].rect.valid()) order.push_back(i);
  }
  std::stable_sort(order.begin(), order.end(), [&spans](std::size_t a, std::size_t b) {
    return spans[a].rect.left < spans[b].rect.left;
  });
  return order;
}

// The spans lying inside the host horizontally, in list order.
std::vector<std::size_t> spans_inside(const std::vector<TextSpan>& spans,
                                      const std::vector<std::size_t>& by_left, std::size_t host) {
  const Rect& box = spans[host].rect;
  auto it = std::upper_bound(by_left.begin(), by_left.end(), box.left + kIntrusionMargin,
                             [&spans](float x, std::size_t i) { return x < spans[i].rect.left; });
  std::vector<std::size_t> inside;
  for (; it != by_left.end() && spans[*it].rect.left < box.right - kIntrusionMargin; ++it) {
    if (*it != host && lies_inside_horizontally(box, spans[*it].rect)) inside.push_back(*it);
  }
  std::sort(inside.begin(), inside.end());
  return inside;
}

// The pieces of the host cut around the first intruder that cuts it; nothing when none does.
std::optional<std::vector<TextSpan>> cut_host(const std::vector<TextSpan>& spans,
                                              const std::vector<std::size_t>& by_left,
                                              std::size_t host) {
  if (!is_candidate_host(spans[host])) return std::nullopt;
  for (std::size_t i : spans_inside(spans, by_left, host)) {
    if (std::optional<std::vector<TextSpan>> pieces = cut_around(spans[host], spans[i])) {
      if (pieces->empty()) return std::nullopt;
      return pieces;
    }
  }
  return std::nullopt;
}

// One pass; true when it cut a span.
bool run_intrusion_pass(std::vector<TextSpan>& spans) {
  std::vector<std::optional<std::vector<TextSpan>>> cuts(spans.size());
  const std::vector<std::size_t> by_left = order_by_left(spans);
  bool cut_any = false;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    cuts[i] = cut_host(spans, by_left, i);
    cut_any = cut_any || cuts[i].has_value();
  }
  if (!cut_any) return false;
  std::vector<TextSpan> result;
  result.reserve(spans.size() + 2);
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (cuts[i]) {
      std::move(cuts[i]->begin(), cuts[i]->end(), std::back_inserter(result));
    } else {
      result.push_back(std::move(spans[i]));
    }
  }
  spans = std::move(result);
  return true;
}

}  // namespace

void IntrusionSplit::split_spans_by_internal_intrusion(std::vector<TextSpan>& spans) {
  if (spans.size() < 2) return;
  for (TextSpan& span : spans) trim_spaces_under_next_glyph(span);
  int passes = 0;
  while (passes < kMaxIntrusionPasses && run_intrusion_pass(spans)) ++passes;
}

}  // namespace morvent::utils
