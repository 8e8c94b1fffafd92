#include "docx/line_fitting/docx_width_predictors.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../../analysis/text_builders.h"
#include "font/font_data_base.h"
#include "font/word_target_profile.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::common::DocxWidthPredictors;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

class DocxWidthPredictorsTest : public morvent::base::testing::ReaderTest {};

TextSpan word(const char* family) {
  TextSpan span = morvent::testing::span({100, 100, 140, 112}, 12.0f, 4);
  span.style.font_family = family;
  span.style.matched_font_name = family;
  return span;
}

TextSpan zero_width_tab() {
  TextSpan span = morvent::testing::span({100, 100, 100, 112}, 12.0f, 1);
  span.chars.front().code_point = '\t';
  span.chars.front().keep = true;
  return span;
}

// The span with its font plan naming an installed catalogue face.
TextSpan on_catalogue_face(TextSpan span) {
  const auto& faces = nimbel::font::FontDataBase::get_font_info();
  const auto face = std::find_if(faces.begin(), faces.end(), [](const auto& f) { return !f.path.empty(); });
  if (face != faces.end()) span.font_plan.physical_id = font::make_resolved_face_id(*face).physical_id();
  return span;
}

TEST_F(DocxWidthPredictorsTest, UnknownFacesAndEmptySpansGiveNoWidth) {
  const auto span_width = DocxWidthPredictors::span_width_predictor(nullptr);
  const auto line_width = DocxWidthPredictors::line_width_predictor(nullptr);
  const TextSpan unknown = word("NoSuchFamilyAnywhere");
  EXPECT_EQ(span_width(unknown), -1.0f);
  EXPECT_EQ(span_width(zero_width_tab()), 0.0f);
  EXPECT_EQ(line_width(morvent::testing::line({unknown}, unknown.rect)), 0.0f);
  TextSpan empty = on_catalogue_face(word("x"));
  empty.chars.clear();
  EXPECT_EQ(line_width(morvent::testing::line({empty}, empty.rect)), 0.0f);
  EXPECT_EQ(line_width(TextLine{}), 0.0f);
}

TEST_F(DocxWidthPredictorsTest, ALineOfATabAndAWordMeasuresTheWord) {
  const TextSpan known = on_catalogue_face(word("x"));
  ASSERT_FALSE(known.font_plan.physical_id.empty()) << "no installed face";
  const float word_width = DocxWidthPredictors::span_width_predictor(nullptr)(known);
  EXPECT_GT(word_width, 0.0f);
  const TextLine line = morvent::testing::line({zero_width_tab(), known}, known.rect);
  EXPECT_EQ(DocxWidthPredictors::line_width_predictor(nullptr)(line), word_width);
}

}  // namespace
