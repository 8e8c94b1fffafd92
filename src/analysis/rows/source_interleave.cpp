/*
 * Tests whether the characters of one span were painted inside a gap between two neighbouring
 * characters of another, by paint order and by position together. Both spans first go through the
 * collector, which accepts them only when paint order rises or stays level along x. That is why
 * the gap test needs just the guest's first and last characters for order and x, while baselines
 * are checked for each guest character. The test is one-way: swapping the arguments swaps host and
 * guest.
 */
#include "analysis/rows/source_interleave.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/layout_chars.h"
#include "model/span_measures.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

// Pen positions closer than this are the same x.
constexpr float kPenEpsilon = 0.001f;
// Baseline tolerance: max(kBaselineShare x the larger font size, kMinBaselineTolerance).
constexpr float kBaselineShare = 0.1f;
// The floor applies below font size 5: size 4 gives 0.4, raised to 0.5, while size 12 gives 1.2.
constexpr float kMinBaselineTolerance = 0.5f;

uint32_t paint_order(const Char* c) { return static_cast<uint32_t>(c->source_order); }

bool has_finite_pen(const Char& c) {
  return std::isfinite(c.origin.x) && std::isfinite(c.origin.y);
}

bool all_near_baseline(const std::vector<const Char*>& chars, float y, float tolerance) {
  return std::all_of(chars.begin(), chars.end(),
                     [&](const Char* c) { return std::fabs(c->origin.y - y) <= tolerance; });
}

}  // namespace

// On false, `out` may already hold some of the span's characters, so its contents are not to be
// used.
bool collect_monotonic_horizontal_source_chars(const TextSpan& span,
                                               std::vector<const Char*>& out) {
  if (span.is_ocr || span.is_split_piece || span.tab_count != 0 ||
      span.orientation == nimbel::common::Orientation::kVertical || has_nonzero_rotation(span) ||
      !span.overlays.empty()) {
    return false;
  }
  // Entries already in `out` stay put; only those appended from here are sorted and checked.
  const std::size_t start = out.size();
  for (const Char& c : span.chars) {
    if (is_layout_whitespace(c.code_point)) continue;
    // A NaN pen would break the ordering that the sort by x relies on.
    if (!c.has_source_flow_identity() || !has_finite_pen(c)) return false;
    out.push_back(&c);
  }
  if (out.size() == start) return false;
  const auto first = out.begin() + static_cast<std::ptrdiff_t>(start);
  std::stable_sort(first, out.end(),
                   [](const Char* a, const Char* b) { return a->origin.x < b->origin.x; });
  // Along x, paint orders 5, 5, 7 pass and 5, 7, 6 fail.
  return std::is_sorted(first, out.end(), [](const Char* a, const Char* b) {
    return paint_order(a) < paint_order(b);
  });
}

bool source_order_interleaves_horizontal_span_gap(const TextSpan& a, const TextSpan& b) {
  std::vector<const Char*> host;
  std::vector<const Char*> guest;
  if (!collect_monotonic_horizontal_source_chars(a, host) ||
      !collect_monotonic_horizontal_source_chars(b, guest) || host.size() < 2) {
    return false;
  }
  // The guest is not empty here, because the collector returns false when it appended nothing.
  const Char* first = guest.front();
  const Char* last = guest.back();
  const float tolerance = std::max(kBaselineShare * std::max(a.style.font_size, b.style.font_size),
                                   kMinBaselineTolerance);
  for (std::size_t i = 0; i + 1 < host.size(); ++i) {
    const Char* u = host[i];
    const Char* v = host[i + 1];
    // Hosts painted 3rd and 9th at x 10 and 40 enclose a guest painted 5th to 7th at x 20 to 30; a
    // paint order equal to a host's fails.
    if (paint_order(u) < paint_order(first) && paint_order(last) < paint_order(v) &&
        first->origin.x > u->origin.x + kPenEpsilon && last->origin.x < v->origin.x - kPenEpsilon &&
        all_near_baseline(guest, u->origin.y, tolerance) &&
        all_near_baseline(guest, v->origin.y, tolerance)) {
      return true;
    }
  }
  return false;
}

}  // namespace morvent::utils
