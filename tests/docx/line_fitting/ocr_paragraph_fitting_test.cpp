#include "docx/line_fitting/ocr_paragraph_fitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "docx/line_fitting/docx_paragraph_line_fitting.h"
#include "docx/line_fitting/line_fitting_test_support.h"
#include "fixtures/installed_faces.h"
#include "pdf/reader_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::line_of;
using testing::run_of;

// A recognised run in Liberation Sans, dark grey, marked superscript by recognition.
TextSpan recognised(const std::u32string& text, float x, std::uint64_t line) {
  TextSpan span = run_of(text, x, 5.5f, 10.0f);
  span.is_ocr = true;
  span.source_line_id = line;
  span.source_font = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(line));
  span.style.font_family = "Liberation Sans";
  span.style.color = {20, 22, 25};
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
  LineFittingServices services;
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
  const nimbel::common::FontInfo* face = fixtures::installed_face(lines.front().spans.front());
  if (face == nullptr) GTEST_SKIP() << "Liberation Sans is not installed";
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
      EXPECT_GE(span.style.horizontal_scale, 1);
      EXPECT_LE(span.style.horizontal_scale, 600);
    }
  }
  std::string words;
  for (const TextLine& line : lines) {
    for (const TextSpan& span : line.spans) words += span.text;
  }
  EXPECT_NE(words.find("Deliveries rose by twelve percent in"), std::string::npos);
  EXPECT_NE(words.find("spring across the northern sites"), std::string::npos);
}

}  // namespace
}  // namespace morvent::common
