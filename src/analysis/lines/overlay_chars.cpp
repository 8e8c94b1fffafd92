#include "analysis/lines/overlay_chars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;

constexpr float kCoveredShare = 0.8f;
// Near misses: centres and sizes within a share of the smaller extent, at least kMinSlack.
constexpr float kCentreXShare = 0.65f;
constexpr float kNearShare = 0.35f;
constexpr float kMinSlack = 0.8f;

float overlap_area(const Rect& a, const Rect& b) {
  const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const float h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

bool within(float a, float b, float share, float extent) {
  return std::fabs(a - b) <= std::max(share * extent, kMinSlack);
}

constexpr std::size_t kChains = 64;

std::size_t chain_of(std::uint32_t code_point, std::int64_t column) {
  const std::uint32_t mixed = code_point * 0x9E3779B1u + static_cast<std::uint32_t>(column) * 0x85EBCA77u;
  return mixed >> 26;
}

// Columns of the line for the repaint search. A repaint's centre lies within the wider glyph's
// width, or the near-miss slack, of its original's, so with columns twice the widest glyph (and
// some room for rounding) the two lie in the same column or neighbouring ones. Coordinates out
// of the plain range round by more than that room: then every glyph is in one column, as are
// the glyphs of a short span, whose chains are short anyway.
class OverlayColumns {
 public:
  explicit OverlayColumns(const std::vector<Char>& chars) {
    constexpr std::size_t kColumnsFrom = 32;  // glyphs
    constexpr float kPlainCoordinate = 1.0e5f;
    if (chars.size() < kColumnsFrom) return;
    float widest = 0.0f;
    for (const Char& c : chars) {
      if (!c.box.valid()) continue;
      if (!(std::fabs(c.box.left) <= kPlainCoordinate && std::fabs(c.box.right) <= kPlainCoordinate)) return;
      widest = std::max(widest, c.box.width());
    }
    per_width_ = 1.0f / (2.0f * (widest + 2.0f * kMinSlack));
  }

  // The column of a glyph with a valid box; 0 when there are no columns. Truncation is as good
  // as flooring here: it too moves centres closer than a column apart by one column at most.
  std::int64_t of(const Char& c) const {
    return static_cast<std::int64_t>((c.box.left + c.box.right) * 0.5f * per_width_);
  }
  // How many columns on either side a repaint may lie in.
  std::int64_t reach() const { return per_width_ > 0.0f ? 1 : 0; }

 private:
  float per_width_ = 0.0f;  // columns per point
};

}  // namespace

bool is_duplicate_overlay_char(const Char& a, const Char& b) {
  if (a.code_point == 0 || a.code_point != b.code_point || !a.box.valid() || !b.box.valid()) return false;
  if (a.char_index >= 0 && b.char_index >= 0 && std::abs(a.char_index - b.char_index) == 1) return false;
  const float wa = a.box.width(), wb = b.box.width();
  const float ha = a.box.height(), hb = b.box.height();
  if (!(wa * ha > 0.0f) || !(wb * hb > 0.0f)) return false;
  if (overlap_area(a.box, b.box) / std::min(wa * ha, wb * hb) >= kCoveredShare) return true;
  const float w = std::min(wa, wb);
  const float h = std::min(ha, hb);
  return within((a.box.left + a.box.right) * 0.5f, (b.box.left + b.box.right) * 0.5f, kCentreXShare, w) &&
         within((a.box.top + a.box.bottom) * 0.5f, (b.box.top + b.box.bottom) * 0.5f, kNearShare, h) &&
         within(wa, wb, kNearShare, w) && within(ha, hb, kNearShare, h);
}

void remove_duplicate_overlay_chars(std::vector<Char>& chars) {
  // Only a glyph of the same code point whose centre lies near enough can be repainted, so the
  // kept glyphs are chained by code point and column, and each test walks the chains of the
  // glyph's column and its two neighbours. The kept glyphs gather in place at the front; until
  // the first repaint nothing moves.
  const OverlayColumns columns(chars);
  std::array<std::ptrdiff_t, kChains> last_kept;
  last_kept.fill(-1);
  std::vector<std::ptrdiff_t> earlier_kept(chars.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const Char& c = chars[i];
    // A glyph without code point or box neither repaints nor is repainted: kept, not chained.
    const bool comparable = c.code_point != 0 && c.box.valid();
    const std::int64_t column = comparable ? columns.of(c) : 0;
    bool repaint = false;
    const std::int64_t last = column + columns.reach();
    for (std::int64_t near = column - columns.reach(); comparable && !repaint && near <= last; ++near) {
      for (std::ptrdiff_t k = last_kept[chain_of(c.code_point, near)]; k >= 0 && !repaint;
           k = earlier_kept[static_cast<std::size_t>(k)]) {
        repaint = is_duplicate_overlay_char(chars[static_cast<std::size_t>(k)], c);
      }
    }
    if (repaint) continue;
    if (i != kept) chars[kept] = std::move(chars[i]);
    if (comparable) {
      const std::size_t chain = chain_of(chars[kept].code_point, column);
      earlier_kept[kept] = last_kept[chain];
      last_kept[chain] = static_cast<std::ptrdiff_t>(kept);
    }
    ++kept;
  }
  chars.erase(chars.begin() + static_cast<std::ptrdiff_t>(kept), chars.end());
}

}  // namespace morvent::utils
