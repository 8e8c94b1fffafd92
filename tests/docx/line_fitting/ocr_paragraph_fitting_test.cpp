/*
 * Checks fit_ocr_paragraph_lines with no services, with a face alone, and with a full document
 * font plan. Without a face or plan the lines keep their recognised colour and sizes; with them
 * the runs get usable spacing and scale, and similar line sizes become one. LineFittingServices
 * only points at the plan and the face, so both must outlive the call. The paragraphs are fitted
 * in place and then inspected span by span.
 */
#include "docx/line_fitting/ocr_paragraph_fitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "docx/line_fitting/docx_paragraph_line_fitting.h"
#include "docx/line_fitting/line_fitting_test_support.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/installed_faces.h"
#include "font/ocr/ocr_document_font_plan.h"
#include "font/ocr/ocr_face_fixtures.h"
#include "font/shaping/face_records.h"
#include "font/substitution/substitution_test_support.h"
#include "pdf/reader_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::line_of;
using testing::run_of;

// A recognised run in Liberation Sans, dark grey, marked superscript by recognition.
TextSpan recognised(const std::u32string& text, float x, std::uint64_t line) {
  // The pitch of 5.5 points gives line widths that can be computed from the character count.
  TextSpan span = run_of(text, x, 5.5f, 10.0f);
  span.is_ocr = true;
  span.source_line_id = line;
  // Only an identity that differs from line to line. It is made from the line number and points at
  // no font, so it must never be dereferenced.
  span.source_font = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(line));
  span.style.font_family = "Liberation Sans";
  span.style.color = {20, 22, 25};
  // Set so that the tests can see it being cleared.
  span.style.superscript = true;
  return span;
}

std::vector<TextLine> two_line_paragraph() {
  std::vector<TextLine> lines = {line_of({recognised(U"Deliveries rose by twelve percent in", 72, 1)}),
                                 line_of({recognised(U"spring across the northern sites", 72, 2)})};
  for (TextLine& line : lines) line.rect = line.spans.front().rect;
  return lines;
}

TEST(OcrParagraphFittingTest, WithoutTheOcrFaceOnlyVerticalAlignmentGoes) {
  std::vector<TextLine> lines = two_line_paragraph();
  font::ParagraphContext context;
  context.available_width = 210;
  // Default services carry neither face nor plan, which is the condition under test.
  LineFittingServices services;
  // The left and right outputs may be null when the caller has no use for them.
  fit_ocr_paragraph_lines(lines, {72, 90, 282, 120}, context, nullptr, nullptr, services);
  for (const TextLine& line : lines) {
    for (const TextSpan& span : line.spans) {
      EXPECT_FALSE(span.style.superscript);
      EXPECT_EQ(span.style.color, (nimbel::common::Color{20, 22, 25})) << "left as recognised";
      EXPECT_EQ(span.style.char_spacing, 0.0f);
    }
  }
}

// The library started, so that the font catalogue holds the installed faces.
class OcrParagraphFittingWithFacesTest : public base::testing::ReaderTest {};

TEST_F(OcrParagraphFittingWithFacesTest, RunsAreFittedAndKeepTheirText) {
  std::vector<TextLine> lines = two_line_paragraph();
  // One lookup is enough for both lines, as they share family and style. The face depends on the
  // machine, so its absence skips the test and does not fail it.
  const nimbel::common::FontInfo* face = fixtures::installed_face(lines.front().spans.front());
  if (face == nullptr) GTEST_SKIP() << fixtures::missing_face_message("Liberation Sans");
  font::ParagraphContext context;
  context.available_width = 210;
  context.alignment = nimbel::common::AlignmentType::kLeft;
  LineFittingServices services;
  services.ocr_document_face = face;
  float left = 0.0f;
  float right = 0.0f;
  fit_ocr_paragraph_lines(lines, {72, 90, 282, 120}, context, &left, &right, services);
  for (const TextLine& line : lines) {
    for (const TextSpan& span : line.spans) {
      EXPECT_EQ(span.style.color, (nimbel::common::Color{0, 0, 0})) << "near-black grey written black";
      EXPECT_TRUE(std::isfinite(span.style.char_spacing));
      // The bounds are those of Word's character scale in percent.
      EXPECT_GE(span.style.horizontal_scale, 1);
      EXPECT_LE(span.style.horizontal_scale, 600);
    }
  }
  // Fitting may cut a line into several runs, so the text is joined over all spans before the
  // search. The lines are looked up one by one, which leaves open what stands between them.
  std::string words;
  for (const TextLine& line : lines) {
    for (const TextSpan& span : line.spans) words += span.text;
  }
  EXPECT_NE(words.find("Deliveries rose by twelve percent in"), std::string::npos);
  EXPECT_NE(words.find("spring across the northern sites"), std::string::npos);
}

// Five lines of one paragraph as OCR sizes them: 10.2 to 10.8 points, each line's glyph boxes
// spread over the width Arial needs at about 10.5 points.
std::vector<TextLine> recognised_paragraph() {
  const std::u32string words[] = {U"The quick brown fox jumps over", U"the lazy dog while seven",
                                  U"wizards quickly judge boxing", U"matches in the park before",
                                  U"supper on a quiet evening."};
  // The sizes average 10.5 points and differ by at most 0.6, close enough to be one size read with
  // some noise.
  const float sizes[] = {10.2f, 10.8f, 10.4f, 10.6f, 10.5f};
  std::vector<TextLine> lines;
  for (int i = 0; i < 5; ++i) {
    // Tops run from 100 to 152 in steps of 13, so the last line ends at 162.5, inside the
    // rectangle ending at 170 that the tests pass.
    const float top = 100.0f + 13.0f * static_cast<float>(i);
    // Half an em per character: the first line has 30 characters, giving 30 x 5.25 = 157.5 points.
    const float width = 0.5f * 10.5f * static_cast<float>(words[i].size());
    const nimbel::common::Rect box{72, top, 72 + width, top + 10.5f};
    lines.push_back(font::testing::ocr_line({font::testing::ocr_span(words[i], box, sizes[i], 10 + i)}, box));
  }
  return lines;
}

TEST(OcrParagraphFittingTest, SimilarLineSizesBecomeOneSize) {
  // Offers the Liberation Sans record under the name Arial, so the plan can choose Arial whether
  // or not it is installed. The catalogue has to stay in scope for both the plan and the fitting.
  font::testing::ScopedCatalogue catalogue(
      {font::testing::renamed(font::testing::face_record(font::testing::kLiberationSans), "Arial")});
  std::vector<TextLine> lines = recognised_paragraph();
  font::OcrCodePointWeights weights;
  for (const TextLine& line : lines) {
    // Each occurrence adds one, so a code point weighs as much as it is used in the paragraph.
    // Every line has a single span at this stage.
    for (const auto& c : line.spans[0].chars) weights[c.code_point] += 1.0f;
  }
  const font::OcrDocumentFontPlan plan = font::resolve_ocr_document_font_plan(3, weights);
  ASSERT_TRUE(plan.has_face);
  LineFittingServices services;
  // Points at the local plan, which is declared before the services and so outlives them.
  services.ocr_plan = &plan;
  services.ocr_document_face = font::ocr_plan_face(plan);
  fit_ocr_paragraph_lines(lines, {72, 100, 400, 170}, font::ParagraphContext{}, nullptr, nullptr, services);
  const float size = lines[0].spans[0].style.font_size;
  EXPECT_GE(size, 9.0f);
  EXPECT_LE(size, 11.0f);
  // The size must be a whole number of half points: 10.5 doubles to 21 and leaves 0, while an
  // unrounded 10.2 would give 20.4 and leave 0.4.
  EXPECT_FLOAT_EQ(std::fmod(size * 2.0f, 1.0f), 0.0f) << size;
  for (const TextLine& line : lines) {
    for (const auto& span : line.spans) {
      EXPECT_FLOAT_EQ(span.style.font_size, size);
      EXPECT_EQ(span.style.font_family, "Arial");
      EXPECT_TRUE(std::isfinite(span.style.char_spacing));
      EXPECT_TRUE(span.font_plan.finalised) << span.font_plan.reason;
      // The cast loses nothing, because the size was just found to be a whole number of half
      // points; 10.5 gives 21.
      EXPECT_EQ(span.font_plan.half_points, static_cast<int32_t>(size * 2));
    }
  }
}

TEST(OcrParagraphFittingTest, WithoutPlanTheLinesStay) {
  std::vector<TextLine> lines = recognised_paragraph();
  fit_ocr_paragraph_lines(lines, {72, 100, 400, 170}, font::ParagraphContext{}, nullptr, nullptr,
                          LineFittingServices{});
  // 10.8 is the largest of the five sizes and no whole half point, so either unifying or rounding
  // would have changed it.
  EXPECT_FLOAT_EQ(lines[1].spans[0].style.font_size, 10.8f);
}

}  // namespace
}  // namespace morvent::common
