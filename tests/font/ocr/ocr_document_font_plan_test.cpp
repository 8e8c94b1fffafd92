#include "font/ocr/ocr_document_font_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "api/scratch_folder.h"
#include "font/font_data_base.h"
#include "font/ocr/ocr_language_detection.h"
#include "font/shaping/face_records.h"
#include "font/substitution/substitution_test_support.h"

namespace font {
namespace {

using nimbel::common::FontInfo;
using testing::ScopedCatalogue;

OcrCodePointWeights weights_of(const std::u32string& text, float weight = 1.0f) {
  OcrCodePointWeights weights;
  for (char32_t cp : text) weights[cp] += weight;
  return weights;
}

OcrCodePointWeights merged(OcrCodePointWeights a, const OcrCodePointWeights& b) {
  for (const auto& [cp, w] : b) a[cp] += w;
  return a;
}

TEST(OcrLanguageDetectionTest, ScriptWeightsChooseTheLanguage) {
  struct Case {
    const char* name;
    OcrCodePointWeights weights;
    int32_t language;
  };
  const Case cases[] = {
      {"Latin letters", weights_of(U"Invoice"), 3},
      {"digits and punctuation", weights_of(U"12.30 %"), 0},
      {"nothing", {}, 0},
      {"Han 10 and Hangul 1", merged({{U'中', 10.0f}}, {{U'한', 1.0f}}), 4},
      {"Han 10 and kana 1", merged({{U'中', 10.0f}}, {{U'か', 1.0f}}), 5},
      {"equal kana and Hangul: Han goes to Japanese", merged(weights_of(U"中か"), {{U'한', 1.0f}}), 5},
      {"Han only", weights_of(U"中文"), 1},
      {"Latin and Cyrillic equal: Cyrillic first", weights_of(U"abcабв"), 8},
      {"Greek", weights_of(U"αβγ"), 14},
      {"zero and NaN weights count as one", {{U'a', 0.0f}, {U'b', NAN}, {U'中', 1.5f}}, 3},
      {"simplified characters", weights_of(U"国学说这"), 1},
      {"traditional characters", weights_of(U"國學說這"), 2},
  };
  for (const Case& c : cases) EXPECT_EQ(detect_ocr_language(c.weights), c.language) << c.name;
}

class OcrDocumentFontPlanTest : public ::testing::Test {
 protected:
  static FontInfo sans() { return testing::face_record(testing::kLiberationSans); }
};

TEST_F(OcrDocumentFontPlanTest, DetectedKoreanTakesTheConfiguredFace) {
  ScopedCatalogue catalogue({testing::renamed(testing::face_record(testing::kNotoSansCjk, 1), "Malgun Gothic"), sans()});
  const OcrDocumentFontPlan plan = resolve_ocr_document_font_plan(16, merged({{U'中', 10.0f}}, {{U'한', 1.0f}}));
  EXPECT_EQ(plan.requested_language, 16);
  EXPECT_EQ(plan.resolved_language, 4);
  EXPECT_EQ(plan.configured_family, "Malgun Gothic");
  EXPECT_EQ(plan.family, "Malgun Gothic");
  EXPECT_TRUE(plan.has_face);
  EXPECT_EQ(plan.reason, "");
  EXPECT_FLOAT_EQ(plan.coverage, 1.0f);
  EXPECT_EQ(plan.required_codepoints.size(), 2u);
}

TEST_F(OcrDocumentFontPlanTest, MissingConfiguredFaceTakesThePlatformFallback) {
  // Every installed face except those answering for the configured family.
  nimbel::font::FontDataBase::load_font_info();
  std::vector<FontInfo> faces;
  for (const FontInfo& face : nimbel::font::FontDataBase::get_font_info()) {
    if (face.normalized_family != "malgungothic") faces.push_back(face);
  }
  ScopedCatalogue catalogue(std::move(faces));
  const OcrDocumentFontPlan plan = resolve_ocr_document_font_plan(16, merged({{U'中', 10.0f}}, weights_of(U"한국")));
  EXPECT_EQ(plan.resolved_language, 4);
  EXPECT_EQ(plan.configured_family, "Malgun Gothic");
  ASSERT_TRUE(plan.has_face);
  EXPECT_EQ(plan.reason, "configured_font_missing");
  EXPECT_FALSE(plan.font_path.empty());
  EXPECT_NE(plan.family, "Malgun Gothic");
  EXPECT_GT(plan.coverage, 0.0f);
}

TEST_F(OcrDocumentFontPlanTest, PlanFaceKeepsItsFamilyAmongAliasesOfOneFile) {
  // Two families answered by one installed face, as the catalogue's CJK aliases are.
  ScopedCatalogue catalogue({testing::renamed(sans(), "FangSong"), testing::renamed(sans(), "SimSun")});
  const OcrDocumentFontPlan plan = resolve_ocr_document_font_plan(1, weights_of(U"abc"));
  ASSERT_TRUE(plan.has_face);
  EXPECT_EQ(plan.family, "SimSun");
  ASSERT_NE(ocr_plan_face(plan), nullptr);
  EXPECT_EQ(ocr_plan_face(plan)->family, "SimSun");
}

TEST_F(OcrDocumentFontPlanTest, NoFaceAtAll) {
  ScopedCatalogue catalogue({});
  const OcrDocumentFontPlan plan = resolve_ocr_document_font_plan(3, weights_of(U"abc"));
  EXPECT_FALSE(plan.has_face);
  EXPECT_EQ(plan.reason, "no_document_font_face");
  EXPECT_FLOAT_EQ(plan.coverage, 0.0f);
  EXPECT_TRUE(plan.required_codepoints.empty());
}

TEST_F(OcrDocumentFontPlanTest, PartialCoverageKeepsTheConfiguredFace) {
  ScopedCatalogue catalogue({testing::renamed(sans(), "Microsoft JhengHei")});
  const OcrDocumentFontPlan plan = resolve_ocr_document_font_plan(2, weights_of(U"ab國"));
  EXPECT_EQ(plan.family, "Microsoft JhengHei");
  EXPECT_EQ(plan.reason, "configured_font_partial_coverage");
  EXPECT_NEAR(plan.coverage, 2.0f / 3.0f, 1e-5);
}

TEST_F(OcrDocumentFontPlanTest, CompatibilityUnitsDecomposeOnlyWhenThePartsAreShown) {
  // Liberation Sans has the degree sign and C but no U+2103; a face without the degree sign
  // keeps U+2103.
  const FontInfo face = sans();
  OcrCompatibilitySubstitutions substitutions;
  const OcrCodePointWeights requirements =
      ocr_font_requirements_for_face(&face, {{0x2103, 3.0f}, {U'C', 1.0f}}, &substitutions);
  EXPECT_EQ(requirements.count(0x2103), 0u);
  EXPECT_FLOAT_EQ(requirements.at(0x00B0), 3.0f);
  EXPECT_FLOAT_EQ(requirements.at(U'C'), 4.0f);
  ASSERT_EQ(substitutions.count(0x2103), 1u);
  EXPECT_EQ(substitutions.at(0x2103), (std::vector<uint32_t>{0x00B0, U'C'}));

  const FontInfo without_file;  // shows nothing
  const OcrCodePointWeights kept = ocr_font_requirements_for_face(&without_file, {{0x2103, 3.0f}}, &substitutions);
  EXPECT_EQ(kept.count(0x2103), 1u);
  EXPECT_TRUE(substitutions.empty());
}

TEST_F(OcrDocumentFontPlanTest, CatalogueLookUps) {
  FontInfo bold = testing::face_record(testing::kLiberationSansBold);
  bold = testing::renamed(bold, "Arial");
  bold.path = "/a/first.ttf";  // sorts before the regular face's path
  ScopedCatalogue catalogue({bold, testing::renamed(sans(), "Arial")});
  const FontInfo* arial = catalog_font_for_family("Arial");
  ASSERT_NE(arial, nullptr);
  EXPECT_FALSE(arial->bold);
  EXPECT_EQ(catalog_font_for_family("Nope"), nullptr);

  const morvent::testing::ScratchFolder scratch;
  const std::filesystem::path link = scratch.file("link.ttf");
  std::filesystem::create_symlink(testing::kLiberationSans, link);
  const int32_t index = find_font_in_catalog(link.string(), 0);
  ASSERT_GE(index, 0);
  EXPECT_EQ(ScopedCatalogue::faces()[static_cast<std::size_t>(index)].path, testing::kLiberationSans);
  EXPECT_EQ(find_font_in_catalog(link.string(), 3), -1);
}

}  // namespace
}  // namespace font
