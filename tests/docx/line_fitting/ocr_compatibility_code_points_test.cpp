/*
 * Checks that normalize_page_ocr_compatibility_units replaces single compatibility characters in
 * OCR spans by the substitutes of a given map and shares the glyph's box among them. Spans are
 * changed in place, whether they lie in the page's spans, its rotated spans or the text of a page
 * object. Code points, boxes, text and char_count have to stay in step, so the tests look at each
 * of them.
 */
#include "docx/line_fitting/ocr_compatibility_code_points.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "analysis/lines/line_builders.h"

namespace morvent::common {
namespace {

using nimbel::common::Page;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// An OCR span of `text` in glyphs 30 wide from x = 100 on the row 50..80.
TextSpan ocr_span(const std::u32string& text, bool ocr = true) {
  // The first glyph has the box 100..130 by 50..80, whose thirds are whole tens; a second glyph
  // would start at 130.
  TextSpan span = morvent::testing::text_span(text, 100, 50, 30, 30);
  span.is_ocr = ocr;
  return span;
}

// Reads the glyphs and not span.text, so the two can be checked apart.
std::u32string code_points(const TextSpan& span) {
  std::u32string out;
  for (const nimbel::common::Char& c : span.chars) out.push_back(static_cast<char32_t>(c.code_point));
  return out;
}

// The entries have two, three and one substitutes, which covers splitting as well as plain
// replacement.
const OcrCompatibilitySubstitutions kUnits = {{0x2103, {0xB0, 'C'}}, {0x3392, {'M', 'H', 'z'}}, {0x2126, {0x3A9}}};

TEST(OcrCompatibilityCodePointsTest, CompatibilityCharactersBecomeTheirSubstitutes) {
  struct Case {
    const char* name;
    TextSpan span;
    std::u32string expected;
    std::vector<float> lefts;
  };
  TextSpan vertical = ocr_span(U"\u3392");
  vertical.orientation = nimbel::common::Orientation::kVertical;
  // In the first case a degree sign already stands before U+2103, so only the C is written. It
  // takes the whole box and starts at 130; had the box been halved for two parts, the C would
  // start at 145. In the vertical case the cut runs along y, so all left edges stay at 100.
  const Case cases[] = {
      {"degree sign not doubled", ocr_span(U"\u00B0\u2103"), U"\u00B0C", {100, 130}},
      {"one to three, box cut in thirds", ocr_span(U"\u3392"), U"MHz", {100, 110, 120}},
      {"vertical span cut top to bottom", vertical, U"MHz", {100, 100, 100}},
      {"one to one keeps the box", ocr_span(U"\u2126"), U"\u03A9", {100}},
      {"text that is not OCR is kept", ocr_span(U"\u3392", false), U"\u3392", {100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    // A copy, since the cases are const and the call rewrites the span.
    page.spans.push_back(c.span);
    normalize_page_ocr_compatibility_units(page, kUnits);
    const TextSpan& span = page.spans.front();
    EXPECT_EQ(code_points(span), c.expected);
    std::vector<float> lefts;
    for (const nimbel::common::Char& ch : span.chars) lefts.push_back(ch.box.left);
    EXPECT_EQ(lefts, c.lefts);
    EXPECT_EQ(span.char_count, static_cast<int>(c.expected.size()));
  }
}

TEST(OcrCompatibilityCodePointsTest, CutBoxesAndOriginsFollowTheWritingDirection) {
  Page page;
  page.spans.push_back(ocr_span(U"\u3392"));
  TextSpan vertical = ocr_span(U"\u3392");
  vertical.orientation = nimbel::common::Orientation::kVertical;
  page.rotated_spans.push_back(vertical);
  normalize_page_ocr_compatibility_units(page, kUnits);
  const TextSpan& across = page.spans.front();
  EXPECT_EQ(across.chars[2].box, (Rect{120, 50, 130, 80})) << "the last part ends at the right edge";
  // Across, a part's origin is at its left edge: 100 + 30 / 3 = 110.
  EXPECT_EQ(across.chars[1].origin.x, 110);
  EXPECT_TRUE(across.chars[1].keep);
  EXPECT_EQ(across.text, "MHz");
  // The parts fill the old glyph box exactly, so the span's box stays as it was.
  EXPECT_EQ(across.rect, (Rect{100, 50, 130, 80}));
  const TextSpan& down = page.rotated_spans.front();
  // Downwards the row 50..80 is cut at 60 and 70, and each part keeps the full width.
  EXPECT_EQ(down.chars[1].box, (Rect{100, 60, 130, 70}));
  EXPECT_EQ(down.chars[1].origin.y, 70) << "origin on the part's bottom";
}

TEST(OcrCompatibilityCodePointsTest, SpansOfPageObjectsAreVisited) {
  Page page;
  nimbel::common::PageObject footer(nimbel::common::ObjectType::kFooter, {}, 1.0f, 1);
  auto text = std::make_unique<nimbel::common::TextObject>();
  text->lines.emplace_back();
  text->lines.back().spans.push_back(ocr_span(U"\u3392"));
  // The footer owns its text from here on, so the test reaches the span through the page alone.
  footer.payload = std::move(text);
  page.footer_objects.push_back(std::move(footer));
  // Runs first on the same page: the second call can only find U+3392 to replace if this one left
  // it in place.
  normalize_page_ocr_compatibility_units(page, {});
  EXPECT_EQ(code_points(page.footer_objects.front().get_text()->lines.front().spans.front()), U"\u3392")
      << "an empty map changes nothing";
  normalize_page_ocr_compatibility_units(page, kUnits);
  EXPECT_EQ(code_points(page.footer_objects.front().get_text()->lines.front().spans.front()), U"MHz");
}

}  // namespace
}  // namespace morvent::common
