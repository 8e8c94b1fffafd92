/*
 * Checks the single size chosen for a set of evidence records picked by index, and the weighted
 * median on its own. Members of one container whose sizes lie close together are averaged by
 * weight; otherwise a median over admissible members or the caller's fallback decides. The chosen
 * size is rounded to half points.
 */
#include "font/ocr/ocr_shared_source_size.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvent::utils {
namespace {

// Container 5 is the default, so records belong together unless a case passes 0, which also clears
// the grouped flag.
OcrFontSizeEvidence member(float source_size, int32_t weight, uint64_t container = 5,
                           std::optional<OcrSizeInterval> fit = {}) {
  OcrFontSizeEvidence record;
  record.source_size = source_size;
  record.weight = weight;
  record.container_id = container;
  record.container_grouped = container != 0;
  record.fit_size_range = fit;
  return record;
}

TEST(OcrSharedSourceSizeTest, GroupSizes) {
  OcrFontSizeEvidence boxed = member(10.2f, 3);
  boxed.line_box_usable = true;
  boxed.fit_size_range = OcrSizeInterval{9, 12};
  struct Case {
    const char* name;
    std::vector<OcrFontSizeEvidence> evidence;
    std::vector<uint64_t> indices;
    float fallback;
    float size;
  };
  // With a usable line box the fallback 12.2 wins, as 24.4 half points, hence 12. In the third
  // case 11.5 lies outside its own range 9..11 and drops out despite weight 3, leaving 10.
  // Skipping index 7 leaves one member, so the fallback 11 applies.
  const Case cases[] = {
      // Quantised 10 and 11, weights 3 and 1: mean 10.25, 20.5 half points round up to 21.
      {"one container within a point", {member(10.2f, 3), member(11.1f, 1)}, {0, 1}, 14.0f, 10.5f},
      {"a usable line box keeps the group's own size", {boxed, member(11.1f, 1)}, {0, 1}, 12.2f, 12.0f},
      {"1.5 apart: median of the members whose ranges admit them",
       {member(10, 1, 5, OcrSizeInterval{9, 10}), member(11.5f, 3, 5, OcrSizeInterval{9, 11})}, {0, 1}, 14.0f, 10.0f},
      {"a single member falls back", {member(10, 1)}, {0}, 13.2f, 13.0f},
      {"no container: not uniform", {member(10, 1, 0), member(10.5f, 1, 0)}, {0, 1}, 9.0f, 9.0f},
      {"indices beyond the evidence are skipped", {member(10, 1)}, {0, 7}, 11.0f, 11.0f},
      {"nothing at all", {}, {}, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(resolve_docx_ocr_shared_source_style_font_size(c.evidence, c.indices, c.fallback), c.size) << c.name;
  }
}

// NaN is dropped together with its weight 5, so -4 holds 2 of the remaining 3 and wins. In the
// second call 0 holds only 1 of 4, so the median moves on to 2. Without positive weight the result
// is 0.
TEST(OcrSharedSourceSizeTest, WeightedMedianFiniteKeepsNegativeValues) {
  EXPECT_FLOAT_EQ(weighted_median_finite({{-4.0f, 2}, {3.0f, 1}, {NAN, 5}}), -4.0f);
  EXPECT_FLOAT_EQ(weighted_median_finite({{0.0f, 1}, {2.0f, 3}}), 2.0f);
  EXPECT_FLOAT_EQ(weighted_median_finite({{1.0f, 0}}), 0.0f);
}

}  // namespace
}  // namespace morvent::utils
