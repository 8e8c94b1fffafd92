#include "pdf/pdf_font.h"

#include "fixtures/pdf_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

namespace font {
namespace {

using morvent::base::PDFManager;
using morvent::base::testing::ReaderTest;
using nimbel::common::FontInfo;

FontInfo style(bool bold, bool italic) {
  FontInfo record;
  record.bold = bold;
  record.italic = italic;
  return record;
}

TEST_F(ReaderTest, SyntheticBoldGivesOneGroupWithTwoRecords) {
  ASSERT_EQ(PDFManager::load_document(morvent::fixtures::synthetic_bold_pdf(), ""), morvent::base::kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  PDFManager::finalize_fonts();
  FontManager fonts = PDFManager::get_font_manager();
  ASSERT_EQ(fonts.pdf_fonts().size(), 1u);
  const auto& [identity, group] = *fonts.pdf_fonts().begin();
  // The font dictionary is the first the document draws with.
  EXPECT_EQ(identity, "pdf-font-object:1|name:Helvetica");
  ASSERT_EQ(group.size(), 2u);
  EXPECT_FALSE(group[0].bold);
  EXPECT_TRUE(group[1].bold) << "fill-then-stroke text is bold";
  EXPECT_TRUE(group[1].source_bold);
  EXPECT_EQ(group[0].source_font_name, "Helvetica");
  // "Regular" and "Bold": R e g u l a r / B o l d.
  EXPECT_EQ(group[0].code_point_counts.at('e'), 1.0f);
  EXPECT_EQ(group[1].code_point_counts.at('B'), 1.0f);
  EXPECT_FALSE(group[1].code_point_counts.contains('R'));
  EXPECT_TRUE(group[0].char_metrics.contains('R')) << "nominal width from the PDF font";
  EXPECT_EQ(fonts.get_language(), nimbel::common::FontLanguage::kLatin);

  EXPECT_TRUE(fonts.get_font_info(style(true, false), identity).bold);
  EXPECT_FALSE(fonts.get_font_info(style(false, true), identity).bold) << "first record";
  EXPECT_TRUE(fonts.exist_font(style(true, false), identity));
  EXPECT_FALSE(fonts.exist_font(style(true, true), identity));
  EXPECT_EQ(fonts.get_font_index(style(true, false), identity), 1);
  EXPECT_TRUE(PDFManager::get_font_manager().pdf_fonts().empty()) << "handed out once";
}

TEST_F(ReaderTest, RunRecordsCountTheRunsCodePoints) {
  ASSERT_EQ(PDFManager::load_document(morvent::fixtures::synthetic_bold_pdf(), ""), morvent::base::kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  FontManager fonts = PDFManager::get_font_manager();
  const std::string identity = fonts.pdf_fonts().begin()->first;
  std::vector<nimbel::common::Char> chars(4);
  const std::uint32_t code_points[] = {'a', '\t', 'a', '\n'};
  for (int i = 0; i < 4; ++i) chars[i].code_point = code_points[i];
  const FontInfo run = fonts.resolve_font_for_run(style(false, false), identity, chars, nullptr);
  EXPECT_EQ(run.code_point_counts.size(), 1u) << "tabs and line feeds are not counted";
  EXPECT_EQ(run.code_point_counts.at('a'), 2.0f);
  EXPECT_EQ(run.source_font_identity, identity);

  const FontInfo unknown = fonts.get_font_info(style(false, false), "no such family");
  EXPECT_TRUE(unknown.path.empty());
  EXPECT_EQ(unknown.weight_class, 400);
  EXPECT_EQ(unknown.language, nimbel::common::FontLanguage::kLatin);
  int face_index = -1;
  EXPECT_EQ(FontManager::get_system_font_path("NO SUCH FAMILY", face_index), "");
  EXPECT_EQ(face_index, 0);
}

TEST(ParseFontDataTest, RejectsBytesThatAreNoFont) {
  FontInfo record;
  const std::uint8_t garbage[] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(FontManager::parse_font_data(nullptr, 0, record));
  EXPECT_FALSE(FontManager::parse_font_data(garbage, sizeof garbage, record));
}

}  // namespace
}  // namespace font
