#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "analysis/geometry/span_baseline.h"
#include "analysis/geometry/visual_rows.h"
#include "analysis/text_builders.h"

namespace morvent::utils::visual_rows {
namespace {

using morvent::testing::span;

TEST(SpanBaselineTest, BaselineIsMedianPenOfCharsWithMetrics) {
  auto s = span({0, 0, 30, 10}, 10, 3);  // pens on y = 10
  s.chars[1].origin.y = 11;               // upper median of 10, 10, 11
  float y = 0;
  ASSERT_TRUE(get_span_baseline_y(s, &y));
  EXPECT_EQ(y, 10.0f);
  EXPECT_FALSE(get_span_baseline_y(s, nullptr));
  auto shared = span({0, 0, 30, 10}, 10, 3);
  shared.chars[0].origin.y = 40;  // beyond the box by more than the size: not counted
  ASSERT_TRUE(get_span_baseline_y(shared, &y));
  EXPECT_EQ(y, 10.0f);

  bool has_baseline = false;
  auto ocr = s;
  ocr.is_ocr = true;
  EXPECT_FALSE(get_span_baseline_y(ocr, &y));
  ASSERT_TRUE(get_span_axis_y(ocr, &y, &has_baseline));
  EXPECT_FALSE(has_baseline);
  EXPECT_EQ(y, 5.0f);

  auto no_metrics = s;
  for (auto& c : no_metrics.chars) c.ascent = c.descent = 0;
  EXPECT_FALSE(get_span_baseline_y(no_metrics, &y));
  ASSERT_TRUE(get_span_axis_y(no_metrics, &y, &has_baseline));
  EXPECT_FALSE(has_baseline);
}

// The baseline as documented, every character tested: the upper median of the pens that count.
bool reference_baseline(const nimbel::common::TextSpan& s, float* out) {
  if (s.is_ocr || s.chars.empty()) return false;
  const float band = std::max(s.style.font_size, 2.0f);
  std::vector<float> pens;
  for (const nimbel::common::Char& c : s.chars) {
    const bool blank = c.code_point == ' ' || c.code_point == 0x3000;
    const bool near = !s.rect.valid() || (c.origin.y >= s.rect.top - band && c.origin.y <= s.rect.bottom + band);
    if (!blank && std::isfinite(c.origin.y) && (c.ascent != 0.0f || c.descent != 0.0f) && near) {
      pens.push_back(c.origin.y);
    }
  }
  if (pens.empty()) return false;
  std::sort(pens.begin(), pens.end());
  *out = pens[pens.size() / 2];
  return true;
}

// Random spans whose pens mostly share one height, with blanks, characters without metrics,
// stray and non-finite pens, against the reference.
TEST(SpanBaselineTest, BaselineOfRandomSpansMatchesEveryPenTested) {
  std::mt19937 random(81);
  std::uniform_int_distribution<int> count(1, 12);
  std::uniform_int_distribution<int> percent(0, 99);
  for (int round = 0; round < 3000; ++round) {
    auto s = span({0, 20, 60, 30}, 10, count(random));
    if (percent(random) < 10) s.rect = {};
    for (auto& c : s.chars) {
      const int p = percent(random);
      if (p < 10) c.code_point = percent(random) < 50 ? ' ' : 0x3000;
      if (p >= 10 && p < 18) c.ascent = c.descent = 0;
      if (p >= 18 && p < 26) c.origin.y = 30.0f + static_cast<float>(percent(random) % 30);
      if (p >= 26 && p < 30) c.origin.y = std::numeric_limits<float>::quiet_NaN();
      if (p >= 30 && p < 32) c.origin.y = std::numeric_limits<float>::infinity();
    }
    float expected = -1;
    float got = -1;
    const bool has = reference_baseline(s, &expected);
    ASSERT_EQ(get_span_baseline_y(s, &got), has) << round;
    if (has) {
      ASSERT_EQ(got, expected) << round;
    }
  }
}

// Groups of up to 40 spans (short and long ones are gathered in different buffers), some without
// a baseline or a valid box, against the upper median of the reference baselines, else of the
// box centres.
TEST(SpanBaselineTest, GroupAxisIsTheUpperMedianOfItsSpans) {
  std::mt19937 random(19);
  std::uniform_int_distribution<int> count(1, 40);
  std::uniform_int_distribution<int> percent(0, 99);
  for (int round = 0; round < 600; ++round) {
    std::vector<nimbel::common::TextSpan> spans;
    std::vector<float> baselines;
    std::vector<float> centres;
    const int without_baseline = percent(random);
    for (int i = count(random); i > 0; --i) {
      const float top = static_cast<float>(percent(random) % 7);
      auto s = span({0, top, 20, top + 10}, 10, 2);
      if (percent(random) < without_baseline) s.is_ocr = true;
      if (percent(random) < 5) s.rect = {};
      float y = 0;
      if (s.rect.valid() && reference_baseline(s, &y)) baselines.push_back(y);
      if (s.rect.valid()) centres.push_back((s.rect.top + s.rect.bottom) / 2);
      spans.push_back(s);
    }
    const std::vector<float>& used = baselines.empty() ? centres : baselines;
    if (used.empty()) continue;
    std::vector<float> ordered = used;
    std::sort(ordered.begin(), ordered.end());
    float got = -1;
    bool has_baseline = false;
    ASSERT_TRUE(get_spans_axis_y(spans, {}, &got, &has_baseline)) << round;
    EXPECT_EQ(has_baseline, !baselines.empty()) << round;
    EXPECT_EQ(got, ordered[ordered.size() / 2]) << round << ", " << spans.size() << " spans";
  }
}

TEST(VisualRowTest, OcrSpansUseBoxCentresAndTheWiderTolerance) {
  // Size 5, boxes 10 tall on one line; pens and centres both 3.5 apart. Two baselines allow
  // max(0.8 x 5, 2.5) = 4; box centres allow max(0.65 x 5, 3) = 3.25.
  const auto a = span({0, 0, 10, 10}, 5);
  const auto b = span({12, 3.5f, 22, 13.5f}, 5);
  EXPECT_TRUE(is_same_horizontal_visual_row(a, b));

  auto ocr_a = a;
  auto ocr_b = b;
  ocr_a.is_ocr = ocr_b.is_ocr = true;
  EXPECT_FALSE(is_same_horizontal_visual_row(ocr_a, ocr_b));

  EXPECT_TRUE(is_same_horizontal_visual_row({a}, a.rect, {b}, b.rect));
  EXPECT_TRUE(is_same_horizontal_visual_row({&a, 1}, a.rect, b));
  EXPECT_FALSE(is_same_horizontal_visual_row({&ocr_a, 1}, a.rect, ocr_b));
}

TEST(VisualRowTest, DocxOcrSpansMustHaveCompatibleHeights) {
  auto a = span({0, 10, 10, 20}, 10);
  a.is_ocr = true;
  auto b = span({12, 9, 22, 23}, 10);  // height 14: within half of 10
  b.is_ocr = true;
  EXPECT_TRUE(docx_ocr_spans_can_share_visual_row(a, b));
  b.rect = {12, 8, 22, 24};  // height 16
  EXPECT_FALSE(docx_ocr_spans_can_share_visual_row(a, b));
  b.rect = {12, 9, 22, 23};
  b.is_ocr = false;
  EXPECT_FALSE(docx_ocr_spans_can_share_visual_row(a, b));
}

}  // namespace
}  // namespace morvent::utils::visual_rows
