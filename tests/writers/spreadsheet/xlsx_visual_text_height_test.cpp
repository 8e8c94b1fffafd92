/*
 * Computes the least height a cell's texts need, from the metrics of their fonts or, when no font
 * is found, from the font size alone. The resolver caches the outcome per style, including a
 * failed lookup, so the tests read its cache to see which way a height was found.
 */
#include "writers/spreadsheet/xlsx_visual_text_height.h"

#include <gtest/gtest.h>

#include "fixtures/fixture_paths.h"
#include "font/font_data_base.h"
#include "font/font_scanner.h"
#include "sheet_test_support.h"

namespace morvent::conversion::xlsx {
namespace {

using nimbel::common::TextObject;

// One line per entry, one 10 pt span each, named by the given family strings.
TextObject text_in(const std::string& family, const std::string& source_name, int lines = 1) {
  TextObject text =
      morvent::testing::lines_text_object(std::vector<std::string>(static_cast<std::size_t>(lines), "x"));
  for (nimbel::common::TextLine& line : text.lines) {
    line.spans[0].style.font_size = 10;
    line.spans[0].style.font_family = family;
    line.spans[0].style.source_font_name = source_name;
  }
  return text;
}

TEST(VisualTextHeightTest, UnmeasurableFontsFallBackToTheSize) {
  VisualFontMetricsResolver resolver;
  EXPECT_EQ(VisualTextHeights::visual_text_minimum_height(resolver, {}), 0.0f);
  // max(10 x 4/3, 10 x 0.95 x 1.5) = 14.25 per line, / 1.5.
  EXPECT_FLOAT_EQ(VisualTextHeights::visual_text_minimum_height(resolver, {text_in("Qzxwvq", "")}),
                  9.5f);
  // The lines of all texts in the list add up: (2 + 1) x 9.5 = 28.5.
  EXPECT_FLOAT_EQ(VisualTextHeights::visual_text_minimum_height(
                      resolver, {text_in("Qzxwvq", "", 2), text_in("Qzxwvq", "")}),
                  28.5f);
  ASSERT_EQ(resolver.cache.size(), 1u);  // one style, looked up once
  // The failed lookup is kept as an entry without a value, so the same unknown font is not
  // searched for again.
  EXPECT_FALSE(resolver.cache.begin()->second.has_value());

  TextObject blank = text_in("Qzxwvq", "");
  blank.lines[0].spans[0].text.clear();  // no text and no characters: ignored
  EXPECT_EQ(VisualTextHeights::visual_text_minimum_height(resolver, {blank}), 0.0f);
}

// The installed faces, catalogued for the suite.
class VisualTextHeightFontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { nimbel::font::FontDataBase::load_font_info(); }
  // The catalogue is shared by the whole process, so it is emptied once the suite is done.
  static void TearDownTestSuite() { nimbel::font::FontDataBase::get_instance().clear(); }
};

TEST_F(VisualTextHeightFontTest, SecondFontNameIsMeasuredWhenTheFamilyIsEmpty) {
  const auto& faces = nimbel::font::FontDataBase::get_font_info();
  const auto face = std::find_if(faces.begin(), faces.end(), [](const nimbel::common::FontInfo& f) {
    return f.normalized_family == "dejavusans" && !f.bold && !f.italic;
  });
  if (face == faces.end()) GTEST_SKIP() << fixtures::missing_face_message("DejaVu Sans");
  float ascent = 0;
  float descent = 0;
  float gap = 0;
  // Without the face or its metrics there is nothing to compare with, so the test skips instead of
  // failing.
  if (!base::FontScanner::resolve_font_line_metrics(*face, 10, ascent, descent, gap)) {
    GTEST_SKIP() << "no cached metrics for DejaVu Sans";
  }
  VisualFontMetricsResolver resolver;
  const float height =
      VisualTextHeights::visual_text_minimum_height(resolver, {text_in("", "ABCDEF+DejaVu Sans")});
  // The face's own sum, on the row scale: x 4/3 / 1.5.
  EXPECT_NEAR(height, std::max((ascent + descent + gap) * 4 / 3, 0.0f) / 1.5f, 1e-4);
  // A cached value shows that the height came from the face and not from the fallback on the size.
  EXPECT_TRUE(resolver.cache.begin()->second.has_value());
}

}  // namespace
}  // namespace morvent::conversion::xlsx
