#include "font/ocr/ocr_line_sampling.h"

#include <gtest/gtest.h>

#include "font/ocr/ocr_face_fixtures.h"
#include "font/substitution/substitution_test_support.h"

namespace font {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Glyphs of half an em whose ink runs from -10 to 50 units at 72 pt; ascent plus descent 90.
class OcrLineSamplingTest : public ::testing::Test {
 protected:
  static TextSpan span(const std::u32string& text, const Rect& box, float size = 12.0f, uint64_t source_line = 1) {
    TextSpan result = testing::ocr_span(text, box, size, source_line);
    result.style.matched_font_name = "bodyface";
    return result;
  }

  static TextObject paragraph(std::vector<nimbel::common::TextLine> lines) {
    TextObject text;
    text.lines = std::move(lines);
    return text;
  }

  std::vector<OcrLineRef> sample(TextObject& text, float pixel_size, OcrTextObjectRole role = {400, true, true, false, 1}) {
    OcrLineBuckets buckets;
    sample_ocr_text_object(text, role, {tables_, pixel_size, nullptr}, buckets);
    std::vector<OcrLineRef> all;
    for (auto& [key, refs] : buckets) all.insert(all.end(), refs.begin(), refs.end());
    return all;
  }

  testing::ScopedCatalogue catalogue_{{testing::metric_face("Body Face", 70, 20, U"abcdefghij", 36, 50, -10)}};
  OcrSourceLineTables::AxisTable axes_{{1, {1.0f, 0.0f}}, {2, {1.0f, 0.0f}}};
  OcrSourceLineTables tables_{nullptr, nullptr, &axes_, nullptr};
};

TEST_F(OcrLineSamplingTest, LinesLeftUnmeasured) {
  const Rect box{72, 100, 172, 112};
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    bool container_grouped = true;
    bool vertical = false;
  };
  TextSpan italic = span(U"def", {130, 100, 172, 112});
  italic.style.italic = true;
  TextSpan scaled = span(U"abc", box);
  scaled.style.horizontal_scale = 90;
  TextSpan spaced = span(U"abc", box);
  spaced.style.has_char_spacing = true;
  TextSpan tabbed = span(U"abc", box);
  tabbed.leading_tab = 1;
  std::vector<Case> cases = {
      {"one visible character", {span(U"a ", box)}},
      {"italic next to upright", {span(U"abc", {72, 100, 120, 112}), italic}},
      {"horizontal scale 90", {scaled}},
      {"spacing flag", {spaced}},
      {"no source line", {span(U"abc", box, 12.0f, 0)}},
      {"contents entry after a tab", {tabbed}, false},
      {"vertical line", {span(U"abc", box)}, true, true},
  };
  for (Case& c : cases) {
    TextObject text = paragraph({testing::ocr_line(c.spans, box)});
    text.lines[0].horizontal = !c.vertical;
    EXPECT_TRUE(sample(text, 1.0f, {400, true, c.container_grouped, false, 1}).empty()) << c.name;
  }
  TextObject entry = paragraph({testing::ocr_line({span(U"abc", box)}, box)});
  EXPECT_EQ(sample(entry, 1.0f, {400, true, false, false, 1}).size(), 1u) << "a contents entry without a tab";
}

// Five glyphs at 12 pt are 30 pt wide in Word. A line box 150 x 60 along its axis asks for
// v = 12 x 150 / 30 = 60 (below the ink cap 0.8 x 60 x 72 / 50 = 69.1); with 2 pt pixels the
// width range is 60 x (1 -+ 2 / 150) = 59.2 .. 60.8, in half points 59.5 .. 60.5. A box 2 pt
// wide leaves no width range (2 / 2 = 1): the line box decides, (60 -+ 2) x 72 / 90 =
// 46.4 .. 49.6, in half points 46.5 .. 49.5.
TEST_F(OcrLineSamplingTest, FitRangeFromWidthOrLineBox) {
  struct Case {
    const char* name;
    float box_width;
    float low;
    float high;
  };
  const Case cases[] = {{"axis extent 150", 150, 59.5f, 60.5f}, {"axis extent 2", 2, 46.5f, 49.5f}};
  for (const Case& c : cases) {
    const Rect box{72, 100, 72 + c.box_width, 160};
    // The characters sit 5 pt apart, under the natural advance of 6, so no expanded tracking.
    TextObject text = paragraph({testing::ocr_line({span(U"abcde", {72, 100, 97, 160})}, box)});
    const auto refs = sample(text, 2.0f);
    ASSERT_EQ(refs.size(), 1u) << c.name;
    ASSERT_TRUE(refs[0].fit_range) << c.name;
    EXPECT_FLOAT_EQ(refs[0].fit_range->low, c.low) << c.name;
    EXPECT_FLOAT_EQ(refs[0].fit_range->high, c.high) << c.name;
    EXPECT_TRUE(refs[0].line_box_usable) << c.name;
  }
}

// Left indent 10, right indent 5 in a 300 pt container: a first-line indent of 20 leaves the
// first line 300 - 30 - 5 = 265, the next ones 300 - 10 - 5 = 285.
TEST_F(OcrLineSamplingTest, AvailableWidthsFollowTheIndents) {
  const Rect first{72, 100, 172, 112};
  const Rect second{72, 114, 172, 126};
  TextObject text = paragraph({testing::ocr_line({span(U"abc", first)}, first),
                               testing::ocr_line({span(U"def", second, 12.0f, 2)}, second)});
  text.left_indent = 10;
  text.right_indent = 5;
  text.first_line_indent = 20;
  const auto refs = sample(text, 1.0f, {300, true, true, false, 1});
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_FLOAT_EQ(refs[0].available_width, 265.0f);
  EXPECT_FLOAT_EQ(refs[1].available_width, 285.0f);
  EXPECT_FLOAT_EQ(refs[0].axis_extent, 100.0f);
  EXPECT_EQ(refs[1].container_id, 1u);
}

}  // namespace
}  // namespace font
