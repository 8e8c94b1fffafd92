#include "font/ocr/ocr_block_fontsize.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "font/ocr/ocr_face_fixtures.h"
#include "font/ocr/weighted_median.h"
#include "font/substitution/substitution_test_support.h"

namespace font {
namespace {

using testing::kFlowingText;
using testing::kInvisibleTextLayer;
using testing::kWordProcessor;
using nimbel::common::TextLine;
using testing::ocr_line;
using testing::ocr_span;

TEST(WeightedMedianPositiveTest, Cases) {
  struct Case {
    const char* name;
    morvent::utils::WeightedSizes samples;
    float median;
  };
  const Case cases[] = {
      {"nothing usable", {{0.0f, 5}, {NAN, 2}, {3.0f, 0}}, 0.0f},
      {"equal weights take the first", {{5.0f, 1}, {2.0f, 1}}, 2.0f},
      {"heavier second", {{1.0f, 1}, {2.0f, 2}}, 2.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(morvent::utils::weighted_median_positive(c.samples), c.median) << c.name;
}

// One line per (size, visible characters), stacked down the page, single-row.
std::vector<TextLine> block(const std::vector<std::pair<float, int>>& lines, const std::string& family_key = "") {
  std::vector<TextLine> result;
  float top = 100.0f;
  for (const auto& [size, count] : lines) {
    const nimbel::common::Rect box{0, top, 5.0f * static_cast<float>(count), top + 12};
    TextLine line = ocr_line({ocr_span(std::u32string(static_cast<std::size_t>(count), U'a'), box, size)}, box);
    line.spans[0].style.matched_font_name = family_key;
    line.spans[0].style.char_spacing = 0.7f;
    result.push_back(std::move(line));
    top += 14.0f;
  }
  return result;
}

std::vector<float> first_sizes(const std::vector<TextLine>& lines) {
  std::vector<float> sizes;
  for (const TextLine& line : lines) sizes.push_back(line.spans.front().style.font_size);
  return sizes;
}

TEST(OcrBlockFontsizeTest, SourceSizesWithoutFittedSamples) {
  testing::ScopedCatalogue catalogue({});
  struct Case {
    const char* name;
    OcrTextTarget target;
    std::vector<std::pair<float, int>> lines;
    float expected;
  };
  const Case cases[] = {
      {"weighted source median", kFlowingText, {{10, 40}, {10, 40}, {14, 5}}, 10.0f},
      {"DOCX rounds up from 11.26", kWordProcessor, {{11.26f, 10}}, 11.5f},
      {"DOCX never below half a point", kWordProcessor, {{0.2f, 10}}, 0.5f},
  };
  for (const Case& c : cases) {
    std::vector<TextLine> lines = block(c.lines);
    unify_ocr_block_fontsize(lines, c.target, {}, 0.5f, std::nullopt);
    for (const TextLine& line : lines) {
      EXPECT_NEAR(line.spans[0].style.font_size, c.expected, 1e-4) << c.name;
      EXPECT_FLOAT_EQ(line.spans[0].style.char_spacing, 0.0f) << c.name;
      EXPECT_FALSE(line.spans[0].style.has_char_spacing) << c.name;
    }
  }
}

TEST(OcrBlockFontsizeTest, CellHeightCapsTheSize) {
  // Ascent + descent 90 at 72 pt: three lines in a 30 pt cell allow 30 / 3 x 72 / 90 = 8.
  testing::ScopedCatalogue catalogue({testing::metric_face("Cell Face", 70, 20, U"a", 40, 50, 0)});
  std::vector<TextLine> lines = block({{11, 1}, {11, 1}, {11, 1}}, "cellface");
  unify_ocr_block_fontsize(lines, kWordProcessor, {}, 0.5f, OcrBlockContainerBounds{0.0f, 30.0f});
  EXPECT_EQ(first_sizes(lines), (std::vector<float>{8, 8, 8}));
  // The line box height (12) is the line height, being above the size.
  EXPECT_FLOAT_EQ(lines[0].spans[0].style.line_height, 12.0f);
}

TEST(OcrBlockFontsizeTest, SearchablePdfSnapsToTheCharacterMedian) {
  testing::ScopedCatalogue catalogue({});
  // Counts 50, 20, 5: half = 37, the median is 10; 10.4 and 14 lie within 0.5 x 10 of it.
  std::vector<TextLine> lines = block({{10, 50}, {10.4f, 20}, {14, 5}});
  unify_ocr_block_fontsize(lines, kInvisibleTextLayer, {}, 0.5f, std::nullopt);
  EXPECT_EQ(first_sizes(lines), (std::vector<float>{10, 10, 10}));
  std::vector<TextLine> far = block({{10, 50}, {16, 20}});
  unify_ocr_block_fontsize(far, kInvisibleTextLayer, {}, 0.5f, std::nullopt);
  EXPECT_EQ(first_sizes(far), (std::vector<float>{10, 16}));
}

}  // namespace
}  // namespace font
