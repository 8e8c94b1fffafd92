#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include "analysis/layout/display_formulas.h"
#include "analysis/layout/pdf_layout.h"
#include "fixtures/preloaded_face.h"
#include "font/caches/thread_font_caches.h"
#include "font/font_data_base.h"

namespace morvent::core::display_formulas {
namespace {

using morvent::fixtures::preloaded_face;
using nimbel::common::Char;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using nimbel::font::FontDataBase;

constexpr const char* kMathFace = "LatinModernMath-Regular";
constexpr const char* kTextFace = "LatinModernRoman-Regular";

// One line per entry of `lines`, each one span of `face` at 10 pt with one char per letter,
// each char 5 points wide.
PageObject paragraph(Rect rect, const std::vector<std::u32string>& lines, const char* face) {
  PageObject object(ObjectType::kParagraph, rect, 1.0f, 0);
  auto text = std::make_unique<TextObject>();
  text->rect = rect;
  const float pitch = rect.height() / static_cast<float>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    TextLine line;
    line.rect = {rect.left, rect.top + pitch * static_cast<float>(i), rect.right, rect.top + pitch * static_cast<float>(i + 1)};
    TextSpan span;
    span.rect = line.rect;
    span.style.font_size = 10.0f;
    span.style.font_family = face;
    float x = rect.left;
    for (char32_t cp : lines[i]) {
      Char c;
      c.code_point = cp;
      c.box = {x, line.rect.top, x + 5.0f, line.rect.bottom};
      x += 5.0f;
      span.chars.push_back(c);
    }
    line.spans.push_back(span);
    text->lines.push_back(line);
  }
  object.payload = std::move(text);
  return object;
}

// A page of 600 x 800 points: prose above and below a stacked fraction "x = (a+b)/2" of three
// math pieces, with an equation number in a text face far to its right.
Page fraction_page() {
  Page page;
  page.page_width = 600;
  page.page_height = 800;
  page.objects.push_back(paragraph({50, 100, 550, 130}, {U"Running text above the formula", U"and more of it"}, kTextFace));
  page.objects.push_back(paragraph({250, 150, 280, 160}, {U"a+b"}, kMathFace));  // numerator
  page.objects.push_back(paragraph({220, 157, 240, 167}, {U"x="}, kMathFace));
  page.objects.push_back(paragraph({260, 165, 270, 175}, {U"2"}, kMathFace));    // denominator
  page.objects.push_back(paragraph({420, 157, 440, 167}, {U"(1)"}, kTextFace));   // equation number
  page.objects.push_back(paragraph({50, 200, 550, 230}, {U"Running text below the formula", U"and the end"}, kTextFace));
  return page;
}

TEST(DisplayFormulasTest, FontNamesAndCodePointsOfMath) {
  struct Case {
    const char* name;
    bool math;
  };
  const Case cases[] = {{"FiraMath-Regular", true}, {"ABCDEF+lcmmi8", true}, {"CMSY10", true}, {"cmex10", true},
                        {"MSBM10", true},           {"STIXTwoMath", true},   {"FiraGO-Regular", false},
                        {"lcmss8", false},          {"Times-Roman", false},  {"MaTh", true},
                        {"mmath", true},            {"XYZ+RSFS", true},      {"Eufm10", true},
                        {"ABCmat", false},          {"", false},             {"\xC3\x89math", true},
                        {"m\xC3\xA1th", false}};
  for (const Case& c : cases) EXPECT_EQ(is_math_font_name(c.name), c.math) << c.name;
  EXPECT_TRUE(is_math_code_point(0x222B));   // integral
  EXPECT_TRUE(is_math_code_point(0x1D465));  // mathematical italic x
  EXPECT_TRUE(is_math_code_point(0x239B));   // left parenthesis upper hook
  EXPECT_FALSE(is_math_code_point(0x03C0));  // Greek pi of running text
  EXPECT_FALSE(is_math_code_point('='));
}

TEST(DisplayFormulasTest, PiecesOfOneFormulaBecomeOneFormulaObject) {
  Page page = fraction_page();
  const std::vector<std::size_t> made = group_display_formulas(page);
  ASSERT_EQ(made.size(), 1u);
  ASSERT_EQ(page.objects.size(), 3u);  // prose, formula, prose: in page order
  const PageObject& formula = page.objects[made.front()];
  EXPECT_EQ(made.front(), 1u);
  EXPECT_EQ(formula.type, ObjectType::kFormula);
  // The union of the pieces and the equation number, padded by 1 point.
  EXPECT_FLOAT_EQ(formula.rect.left, 219.0f);
  EXPECT_FLOAT_EQ(formula.rect.top, 149.0f);
  EXPECT_FLOAT_EQ(formula.rect.right, 441.0f);
  EXPECT_FLOAT_EQ(formula.rect.bottom, 176.0f);
  const TextObject* text = formula.get_text();
  ASSERT_EQ(text->lines.size(), 4u);
  EXPECT_EQ(text->lines.front().rect.top, 150.0f);  // lines top to bottom
  EXPECT_EQ(page.objects[0].get_text()->lines.size(), 2u);
  EXPECT_EQ(page.objects[2].type, ObjectType::kParagraph);
}

TEST(DisplayFormulasTest, WhatStaysText) {
  struct Case {
    const char* name;
    std::vector<PageObject> objects;
  };
  std::vector<Case> cases;
  // Inline math in a sentence: the words are running text.
  cases.push_back({"sentence with math", {}});
  cases.back().objects.push_back(paragraph({50, 100, 300, 130}, {U"Case n = 1", U"where x", U"holds"}, kTextFace));
  cases.back().objects.push_back(paragraph({100, 131, 120, 141}, {U"\U0001D465="}, kMathFace));
  // One row of math: Word sets it as a line of text well enough.
  cases.push_back({"one row", {}});
  cases.back().objects.push_back(paragraph({100, 100, 200, 110}, {U"x=y+1"}, kMathFace));
  cases.back().objects.push_back(paragraph({205, 100, 230, 110}, {U"z"}, kMathFace));
  cases.back().objects.push_back(paragraph({235, 100, 250, 110}, {U"w"}, kMathFace));
  // A stacked formula that prose reaches into is left alone.
  cases.push_back({"prose inside", {}});
  cases.back().objects.push_back(paragraph({250, 150, 280, 160}, {U"a+b"}, kMathFace));
  cases.back().objects.push_back(paragraph({220, 157, 240, 167}, {U"x="}, kMathFace));
  cases.back().objects.push_back(paragraph({260, 165, 270, 175}, {U"2"}, kMathFace));
  cases.back().objects.push_back(paragraph({50, 170, 550, 190}, {U"Running text that overlaps"}, kTextFace));
  // Short pieces without a math glyph (a column of numbers) are no formula.
  cases.push_back({"numbers only", {}});
  cases.back().objects.push_back(paragraph({100, 100, 120, 110}, {U"12"}, kTextFace));
  cases.back().objects.push_back(paragraph({100, 110, 120, 120}, {U"13"}, kTextFace));
  cases.back().objects.push_back(paragraph({100, 120, 120, 130}, {U"14"}, kTextFace));
  for (Case& c : cases) {
    Page page;
    page.page_width = 600;
    page.page_height = 800;
    const std::size_t count = c.objects.size();
    page.objects = std::move(c.objects);
    EXPECT_TRUE(group_display_formulas(page).empty()) << c.name;
    EXPECT_EQ(page.objects.size(), count) << c.name;
  }
}

// The fraction page with a white page image of one pixel per point to cut pictures from.
Page fraction_page_on_white() {
  Page page = fraction_page();
  page.image_scale = 1.0f;
  page.page_image.width = 600;
  page.page_image.height = 800;
  page.page_image.channels = 1;
  page.page_image.pixels.assign(600 * 800, 255);
  return page;
}

PathObject rule(Rect box) {
  PathObject path;
  path.bbox = box;
  return path;
}

TEST(DisplayFormulasTest, TheFormulaIsPicturedWithItsOwnRules) {
  Page page = fraction_page_on_white();
  page.paths.line_segments.push_back(rule({210, 162, 284, 163}));  // a bar reaching past the pieces
  page.paths.line_segments.push_back(rule({50, 300, 550, 301}));   // a rule elsewhere
  PDFLayout::picture_display_formulas(page);
  ASSERT_EQ(page.objects.size(), 3u);
  const TextObject* formula = page.objects[1].get_text();
  ASSERT_EQ(formula->images.size(), 1u);
  // The box widens over the bar (65 of its 74 points lie across the pieces), not over the rule
  // below the formula.
  EXPECT_FLOAT_EQ(page.objects[1].rect.left, 210.0f);
  EXPECT_FLOAT_EQ(page.objects[1].rect.bottom, 176.0f);
  EXPECT_EQ(formula->images.front().width, 231);  // 210 to 441 at one point per pixel

  // After line fitting the formula becomes one picture paragraph at its leftmost piece.
  PDFLayout::process_formula_for_image(page);
  const TextObject* picture = page.objects[1].get_text();
  EXPECT_EQ(page.objects[1].type, ObjectType::kParagraph);
  ASSERT_EQ(picture->lines.size(), 1u);
  EXPECT_EQ(picture->images.front().wrap_type, nimbel::common::ImageWrapType::kInline);
}

// The line "x=" of the fraction cut into pieces "x" in the math face, "=" in the text face and
// `code_point` in `font`, side by side.
void draw_in_other_fonts(TextLine& line, char32_t code_point, const char* font) {
  const TextSpan x = line.spans.front();
  line.spans.clear();
  const std::pair<char32_t, const char*> pieces[] = {{U'x', kMathFace}, {U'=', kTextFace}, {code_point, font}};
  for (const auto& [piece_code_point, family] : pieces) {
    TextSpan piece = x;
    piece.chars.resize(1);
    piece.chars.front().code_point = piece_code_point;
    piece.chars.front().box.left += 5.0f * static_cast<float>(line.spans.size());
    piece.chars.front().box.right = piece.chars.front().box.left + 5.0f;
    piece.rect.left = piece.chars.front().box.left;
    piece.rect.right = piece.chars.front().box.right;
    piece.style.font_family = family;
    line.spans.push_back(piece);
  }
}

// The single-line paragraphs of the formula's unseen text, each as its runs.
std::vector<std::vector<const TextSpan*>> unseen_lines(const Page& page) {
  std::vector<std::vector<const TextSpan*>> lines;
  for (const PageObject& object : page.objects) {
    const TextObject* text = object.get_text();
    if (text == nullptr || !text->images.empty() || text->lines.size() != 1) continue;
    std::vector<const TextSpan*> runs;
    for (const TextSpan& run : text->lines.front().spans) runs.push_back(&run);
    if (runs.front()->style.font_size == 1.0f) lines.push_back(runs);
  }
  return lines;
}

// The unseen text under the picture keeps a piece in the run before when that run's face shows
// it, and gives a piece the face lacks (a relation in a symbol font, a math italic letter) a run
// in its own font; the runs stand side by side, not over each other.
TEST(DisplayFormulasTest, TheUnseenTextKeepsCharactersInAFaceThatShowsThem) {
  struct Case {
    const char* name;
    char32_t code_point;
    const char* font;
    const char* text;
  };
  const Case cases[] = {{"element sign", 0x2208, "CMSY10", "\u2208"},
                        {"math italic a", 0x1D44E, "CMMI10", "\U0001D44E"}};
  for (const Case& c : cases) {
    font::release_thread_font_caches();
    FontDataBase::get_instance().set_font_info({preloaded_face(kMathFace, ' ', 'z')});
    Page page = fraction_page_on_white();
    draw_in_other_fonts(page.objects[2].get_text()->lines.front(), c.code_point, c.font);
    PDFLayout::picture_display_formulas(page);
    PDFLayout::process_formula_for_image(page);
    FontDataBase::get_instance().clear();
    font::release_thread_font_caches();

    const std::vector<std::vector<const TextSpan*>> lines = unseen_lines(page);
    ASSERT_EQ(lines.size(), 4u) << c.name;
    const auto is_mixed = [](const std::vector<const TextSpan*>& runs) { return runs.size() > 1; };
    ASSERT_EQ(std::count_if(lines.begin(), lines.end(), is_mixed), 1) << c.name;
    const std::vector<const TextSpan*>& runs = *std::find_if(lines.begin(), lines.end(), is_mixed);
    ASSERT_EQ(runs.size(), 2u) << c.name;
    EXPECT_EQ(runs[0]->text, "x=") << c.name;
    EXPECT_EQ(runs[0]->style.font_family, kMathFace) << c.name;
    EXPECT_EQ(runs[1]->text, c.text) << c.name;
    EXPECT_EQ(runs[1]->style.font_family, c.font) << c.name;
    EXPECT_FLOAT_EQ(runs[0]->rect.right, runs[1]->rect.left) << c.name;
    EXPECT_LT(runs[0]->rect.left, runs[0]->rect.right) << c.name;
    EXPECT_LT(runs[1]->rect.left, runs[1]->rect.right) << c.name;
  }
}

// The page raster is asked for only when a formula is pictured, once, with the formula's box in
// its pixels, and the picture is cut from the raster given, not from the page's own (empty) image.
TEST(DisplayFormulasTest, ThePageRasterIsDrawnOnlyForAPicturedFormula) {
  struct Case {
    const char* name;
    Page page;
    int draws;
  };
  Case cases[] = {{"formula", fraction_page(), 1}, {"prose", Page{}, 0}};
  cases[1].page.page_width = 600;
  cases[1].page.page_height = 800;
  cases[1].page.objects.push_back(paragraph({50, 100, 550, 120}, {U"Prose with x \u2208 A"}, kTextFace));
  for (Case& c : cases) {
    Page& page = c.page;
    page.image_scale = 2.0f;
    int draws = 0;
    std::vector<Rect> asked;
    PDFLayout::picture_display_formulas(page, [&](const std::vector<Rect>& crops) {
      ++draws;
      asked = crops;
      return cv::Mat(400, 300, CV_8UC1, cv::Scalar(7));
    });
    EXPECT_EQ(draws, c.draws) << c.name;
    const auto pictured = std::find_if(page.objects.begin(), page.objects.end(), [](const PageObject& o) {
      return o.get_text() != nullptr && !o.get_text()->images.empty();
    });
    ASSERT_EQ(pictured != page.objects.end(), c.draws > 0) << c.name;
    if (pictured == page.objects.end()) continue;
    const std::vector<uint8_t>& pixels = pictured->get_text()->images.front().pixels;
    ASSERT_FALSE(pixels.empty()) << c.name;
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t v) { return v == 7; })) << c.name;
    EXPECT_FALSE(page.page_image.has_data()) << c.name;
    ASSERT_EQ(asked.size(), 1u) << c.name;
    const Rect& box = pictured->rect;
    EXPECT_EQ(asked.front(), (Rect{box.left / 2, box.top / 2, box.right / 2, box.bottom / 2})) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core::display_formulas
