#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/layout/pdf_layout.h"

namespace morvent::core::formula_images {
namespace {

using nimbel::common::Char;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

constexpr Rect kFormula{100, 200, 300, 240};

// A text object of one line with one char per box (each box also the span's box).
PageObject text_object(ObjectType type, Rect rect, const std::vector<Rect>& glyphs) {
  PageObject object(type, rect, 0.9f, 7);
  object.tag = 3;
  auto text = std::make_unique<TextObject>();
  text->left_indent = 5.0f;
  if (!glyphs.empty()) {
    text->lines.emplace_back();
    for (const Rect& box : glyphs) {
      TextSpan span;
      span.rect = box;
      span.text = "x";
      span.style.font_size = 30.0f;
      span.style.hyperlink = true;
      span.style.internal_link = true;
      Char c;
      c.code_point = 'x';
      c.box = box;
      span.chars.push_back(c);
      text->lines[0].spans.push_back(span);
    }
  }
  object.payload = std::move(text);
  return object;
}

// A page of 800 x 1000 points rendered at 2 points per pixel: a 400 x 500 grey raster whose
// pixel (x, y) holds (x + y) mod 256.
Page page_with_raster() {
  Page page;
  page.page_width = 800;
  page.page_height = 1000;
  page.image_scale = 2.0f;
  page.page_image.width = 400;
  page.page_image.height = 500;
  page.page_image.channels = 1;
  page.page_image.pixels.resize(400 * 500);
  for (int y = 0; y < 500; ++y) {
    for (int x = 0; x < 400; ++x) page.page_image.pixels[y * 400 + x] = static_cast<uint8_t>((x + y) % 256);
  }
  return page;
}

TEST(FormulaImagesTest, FormulaBecomesAnImageParagraph) {
  Page page = page_with_raster();
  page.objects.push_back(text_object(ObjectType::kFormula, kFormula, {{100, 200, 300, 240}}));
  // A paragraph reaching into the formula loses the char there; one only touching it keeps its.
  page.objects.push_back(text_object(ObjectType::kParagraph, {90, 150, 320, 210}, {{90, 150, 95, 160}, {150, 195, 160, 210}}));
  page.objects.push_back(text_object(ObjectType::kParagraph, {100, 240, 300, 260}, {{120, 240, 130, 260}}));

  PDFLayout::prepare_formula_images(page);
  PDFLayout::prepare_formula_images(page);  // a formula with its picture is not cropped again
  TextObject* formula = page.objects[0].get_text();
  ASSERT_EQ(formula->images.size(), 1u);
  const auto& image = formula->images[0];
  // Cropped at (50, 100, 150, 120) in raster pixels.
  EXPECT_EQ(image.width, 100);
  EXPECT_EQ(image.height, 20);
  EXPECT_EQ(image.pixels.front(), 150);  // pixel (50, 100)
  EXPECT_EQ(image.pixels.back(), 12);    // pixel (149, 119): 268 mod 256
  EXPECT_EQ(image.rect.left, 100.0f);
  EXPECT_EQ(image.rect.bottom, 240.0f);
  EXPECT_EQ(image.placement_mode, 2);
  EXPECT_EQ(image.wrap_type, nimbel::common::ImageWrapType::kInline);  // it flows in its line

  // A formula of several lines may have been laid out centred with a first-line indent.
  formula->horizontal_alignment = nimbel::common::AlignmentType::kCenter;
  formula->first_line_indent = 8.0f;
  PDFLayout::process_formula_for_image(page);
  const PageObject& replaced = page.objects[0];
  EXPECT_EQ(replaced.type, ObjectType::kParagraph);
  EXPECT_EQ(replaced.num, 7);
  EXPECT_EQ(replaced.tag, 3);
  const TextObject* text = replaced.get_text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->line_spacing_type, nimbel::common::TextLineSpacingType::kExact);
  EXPECT_EQ(text->line_spacing, 43.0f);  // the formula's height and 3 points for the run's descent
  // One line starting at the formula's left.
  EXPECT_EQ(text->horizontal_alignment, nimbel::common::AlignmentType::kLeft);
  EXPECT_EQ(text->left_indent, 5.0f);
  EXPECT_EQ(text->first_line_indent, 0.0f);
  ASSERT_EQ(text->images.size(), 1u);
  EXPECT_EQ(text->images[0].width, 100);
  ASSERT_EQ(text->lines.size(), 1u);
  ASSERT_EQ(text->lines[0].spans.size(), 1u);
  const TextSpan& span = text->lines[0].spans[0];
  ASSERT_EQ(span.chars.size(), 1u);
  EXPECT_EQ(span.chars[0].code_point, 0u);
  EXPECT_EQ(span.image_index, 0);
  EXPECT_TRUE(span.text.empty());
  EXPECT_EQ(span.style.font_size, 1.0f);  // a run holding only the picture
  EXPECT_FALSE(span.style.hyperlink);  // the picture links nowhere
  EXPECT_FALSE(span.style.internal_link);
  // The formula's text follows in a hairline paragraph whose run is not seen.
  ASSERT_EQ(page.objects.size(), 4u);
  const TextObject* under = page.objects[1].get_text();
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(page.objects[1].type, ObjectType::kParagraph);
  EXPECT_EQ(under->line_spacing_type, nimbel::common::TextLineSpacingType::kExact);
  EXPECT_EQ(under->line_spacing, 0.75f);
  EXPECT_EQ(under->left_indent, 5.0f);
  EXPECT_TRUE(under->images.empty());
  ASSERT_EQ(under->lines.size(), 1u);
  ASSERT_EQ(under->lines[0].spans.size(), 1u);
  const TextSpan& characters = under->lines[0].spans[0];
  EXPECT_EQ(characters.text, "x");
  EXPECT_EQ(characters.image_index, -1);
  // In the picture's ground, the median of its corners (150, 249, 169 and 12).
  EXPECT_EQ(characters.style.color.a, 255);
  EXPECT_EQ(characters.style.color.r, 159);
  EXPECT_EQ(characters.style.color.g, 159);
  EXPECT_EQ(characters.style.color.b, 159);
  EXPECT_EQ(characters.style.font_size, 1.0f);
  EXPECT_FALSE(characters.style.hyperlink);
  EXPECT_EQ(page.objects[1].rect.top, 240.0f);

  const TextObject* above = page.objects[2].get_text();
  ASSERT_EQ(above->lines[0].spans.size(), 1u);
  EXPECT_EQ(above->lines[0].spans[0].rect.left, 90.0f);
  EXPECT_EQ(page.objects[3].get_text()->lines[0].spans.size(), 1u);
}

// Each line of the formula becomes a paragraph of its own under the picture, its pieces parted
// by a space where they stand a word gap apart; zero-width spaces are left out.
TEST(FormulaImagesTest, EachFormulaLineKeepsItsTextUnderThePicture) {
  Page page = page_with_raster();
  page.objects.push_back(text_object(ObjectType::kFormula, kFormula, {{100, 200, 110, 215}, {111, 200, 116, 215}, {160, 200, 170, 215}}));
  TextObject* formula = page.objects[0].get_text();
  const char* glyphs = "ab=";
  for (std::size_t i = 0; i < 3; ++i) {
    formula->lines[0].spans[i].chars[0].code_point = static_cast<uint32_t>(glyphs[i]);
    formula->lines[0].spans[i].chars[0].origin = {formula->lines[0].spans[i].rect.left, 215};
  }
  formula->lines.push_back(formula->lines[0]);
  formula->lines[1].spans.resize(1);
  std::vector<Char>& second = formula->lines[1].spans[0].chars;
  second[0].code_point = 'c';
  second.push_back(second[0]);
  second[1].code_point = 0x200B;
  second.push_back(second[0]);
  second[2].code_point = 'd';
  PDFLayout::prepare_formula_images(page);
  PDFLayout::process_formula_for_image(page);

  ASSERT_EQ(page.objects.size(), 3u);
  const char* expected[] = {"ab =", "cd"};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const PageObject& under = page.objects[i + 1];
    EXPECT_EQ(under.rect.top, 240.0f + 0.75f * static_cast<float>(i));
    const TextObject* text = under.get_text();
    ASSERT_EQ(text->lines.size(), 1u);
    ASSERT_EQ(text->lines[0].spans.size(), 1u);
    EXPECT_EQ(text->lines[0].spans[0].text, expected[i]);
  }
}

TEST(FormulaImagesTest, FramesColumnsAndMissingPictures) {
  Page page = page_with_raster();
  // Without lines the picture's span takes the default style.
  page.objects.push_back(text_object(ObjectType::kFormula, kFormula, {}));
  // Outside the raster: no crop, the formula stays.
  page.objects.push_back(text_object(ObjectType::kFormula, {900, 1100, 950, 1120}, {}));
  page.sections.emplace_back();
  page.sections[0].columns.emplace_back();
  page.sections[0].columns[0].objects.push_back(text_object(ObjectType::kFormula, kFormula, {}));
  PDFLayout::prepare_formula_images(page);
  EXPECT_TRUE(page.sections[0].columns[0].objects[0].get_text()->images.empty());
  // A picture already in place (as from an earlier pass) is used wherever the formula is.
  page.sections[0].columns[0].objects[0].get_text()->images.emplace_back();
  PDFLayout::process_formula_for_image(page);

  EXPECT_EQ(page.objects[0].type, ObjectType::kParagraph);
  EXPECT_EQ(page.objects[0].get_text()->lines[0].spans[0].style.font_size, 1.0f);
  EXPECT_EQ(page.objects[1].type, ObjectType::kFormula);
  EXPECT_EQ(page.sections[0].columns[0].objects[0].type, ObjectType::kParagraph);
}

}  // namespace
}  // namespace morvent::core::formula_images
