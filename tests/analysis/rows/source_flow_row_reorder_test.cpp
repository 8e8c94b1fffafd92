/*
 * Compares a reordering pass with a plain swap-by-swap version of the same rule. Both get copies
 * of the same random page, and the resulting sequences are compared through a unique code point
 * carried by each span. A small hand-made page then shows the two effects that matter most: spans
 * without baselines pass each other across rows, and a rotated span blocks movement.
 */
#include "analysis/rows/source_flow_row_reorder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "analysis/rows/source_flow_row_tests.h"
#include "model/span_measures.h"

namespace morvent::utils::source_flow_row_reorder {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The pass as literally stated: swap each span forward while it stands before its predecessor.
void literal_pass(std::vector<TextSpan>& spans) {
  // Rotated spans and spans with an invalid box neither move nor let others pass.
  auto movable = [](const TextSpan& s) { return !has_nonzero_rotation(s) && s.rect.valid(); };
  for (std::size_t i = 1; i < spans.size(); ++i) {
    for (std::size_t j = i; j > 0; --j) {
      const TextSpan& c = spans[j];
      const TextSpan& p = spans[j - 1];
      // The walk stops at the first predecessor that fails, even if spans further ahead would
      // qualify. The strict comparison keeps spans with equal left edges in their incoming order.
      if (!(movable(c) && movable(p) && source_flow_spans_share_visual_row(p, c) && c.rect.left < p.rect.left)) break;
      std::swap(spans[j], spans[j - 1]);
    }
  }
}

// Rows on a 14 pt pitch, OCR words (no baseline) among native words (pens on the baseline), a
// few rotated, NaN, upside-down or page-tall boxes; the first glyph's code point names the span.
std::vector<TextSpan> mixed_page(uint32_t seed, int count, double ocr_share) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  std::vector<TextSpan> spans;
  for (int i = 0; i < count; ++i) {
    TextSpan span;
    const float left = 500.0f * unit(random);
    // Picks one of 40 rows and adds up to 3 pt of jitter: a draw of 0.5 gives row 20, so the top
    // lies between 280 and 283.
    const float top = 14.0f * static_cast<float>(static_cast<int>(40.0f * unit(random))) + 3.0f * unit(random);
    float bottom = top + 10.0f;
    span.is_ocr = unit(random) < ocr_share;
    // A single draw with separate bands, so a span gets at most one oddity: 3% rotated, 2% 700 pt
    // taller, 1% upside-down, 1% with a NaN left edge.
    const float odd = unit(random);
    if (odd < 0.03f) span.rotation = 90.0f;
    if (odd >= 0.03f && odd < 0.05f) bottom = top + 700.0f;
    if (odd >= 0.05f && odd < 0.06f) bottom = top - 5.0f;
    span.rect = {odd >= 0.06f && odd < 0.07f ? kNaN : left, top, left + 20.0f, bottom};
    Char c;
    // Unique within the page, so equal name lists mean equal order.
    c.code_point = static_cast<uint32_t>(0x4E00 + i);
    c.box = span.rect;
    // The pen sits 2 pt above the box bottom, which agrees with the ascent of 8 and descent of -2
    // for a 10 pt box.
    c.origin = {left, bottom - 2.0f};
    c.ascent = 8.0f;
    c.descent = -2.0f;
    span.chars.push_back(c);
    spans.push_back(std::move(span));
  }
  return spans;
}

std::vector<uint32_t> names(const std::vector<TextSpan>& spans) {
  std::vector<uint32_t> out;
  for (const TextSpan& s : spans) out.push_back(s.chars.front().code_point);
  return out;
}

TEST(SourceFlowRowReorder, OrdersAsTheLiteralPass) {
  struct Case {
    const char* name;
    double ocr_share;
  };
  // With 300 spans, a share of 0.995 leaves one or two native words on an average page.
  const Case cases[] = {{"OCR only", 1.0}, {"native only", 0.0}, {"mixed", 0.5}, {"one native among OCR", 0.995}};
  for (const Case& c : cases) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      std::vector<TextSpan> fast = mixed_page(seed, 300, c.ocr_share);
      std::vector<TextSpan> literal = fast;
      move_row_mates_forward_by_left(fast);
      literal_pass(literal);
      ASSERT_EQ(names(fast), names(literal)) << c.name << ", seed " << seed;
    }
  }
}

TEST(SourceFlowRowReorder, SpansWithoutBaselinesOrderByLeftEdgeAcrossRowsButNotPastAFixedSpan) {
  auto word = [](uint32_t name, float left, float top, float rotation) {
    TextSpan span;
    span.is_ocr = true;
    span.rotation = rotation;
    span.rect = {left, top, left + 10.0f, top + 10.0f};
    Char c;
    c.code_point = name;
    c.box = span.rect;
    span.chars.push_back(c);
    return span;
  };
  // "b" passes "a" because 20 is less than 30, although it stands 50 pt lower. "e" passes "d" but
  // stops at the rotated "c", so it never reaches "a" or "b" despite having the smallest left
  // edge.
  std::vector<TextSpan> spans = {word('a', 30, 0, 0), word('b', 20, 50, 0), word('c', 40, 0, 45),
                                 word('d', 10, 90, 0), word('e', 0, 0, 0)};
  move_row_mates_forward_by_left(spans);
  EXPECT_EQ(names(spans), (std::vector<uint32_t>{'b', 'a', 'c', 'e', 'd'}));
}

}  // namespace
}  // namespace morvent::utils::source_flow_row_reorder
