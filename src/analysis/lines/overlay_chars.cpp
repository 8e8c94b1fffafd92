#include "analysis/lines/overlay_chars.h"

#include <algorithm>
#include <array>
#include <cmath>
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
  // Only a glyph of the same code point can be repainted, so the kept glyphs are chained by the
  // low bits of their code point and each test walks one chain. The kept glyphs gather in place
  // at the front; until the first repaint nothing moves.
  constexpr std::size_t kChains = 64;
  std::array<std::ptrdiff_t, kChains> last_kept;
  last_kept.fill(-1);
  std::vector<std::ptrdiff_t> earlier_kept(chars.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::size_t chain = chars[i].code_point % kChains;
    bool repaint = false;
    for (std::ptrdiff_t k = last_kept[chain]; k >= 0 && !repaint; k = earlier_kept[static_cast<std::size_t>(k)]) {
      repaint = is_duplicate_overlay_char(chars[static_cast<std::size_t>(k)], chars[i]);
    }
    if (repaint) continue;
    if (i != kept) chars[kept] = std::move(chars[i]);
    earlier_kept[kept] = last_kept[chain];
    last_kept[chain] = static_cast<std::ptrdiff_t>(kept);
    ++kept;
  }
  chars.erase(chars.begin() + static_cast<std::ptrdiff_t>(kept), chars.end());
}

}  // namespace morvent::utils
