#include "pdf/text/span_font.h"

#include "font/font_data_base.h"

#include <gtest/gtest.h>

namespace morvent::base {
namespace {

using nimbel::common::FontLanguage;
using nimbel::common::TextSpan;
using nimbel::font::FontDataBase;

class SpanFontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { FontDataBase::load_font_info(); }
  static void TearDownTestSuite() { FontDataBase::get_instance().clear(); }

  static TextSpan span_keyed(const std::string& identity) {
    TextSpan span;
    span.source_font_identity = identity;
    span.style.font_family = "arial";
    span.style.language = FontLanguage::kJapanese;
    return span;
  }
};

// A fresh manager holds no document fonts, so the lookup falls through to the installed
// faces, whose normalised family the key names.
// The family written is the Word family the face is metric-compatible with.
TEST_F(SpanFontTest, RecordWithANameReplacesTheFamilyAndKeepsTheSourceName) {
  font::FontManager fonts;
  TextSpan span = span_keyed("liberationsans");
  apply_document_font(span, "Helvetica", fonts);
  EXPECT_EQ(span.style.font_family, "Arial");
  EXPECT_EQ(span.style.matched_font_name, "Liberation Sans");
  EXPECT_EQ(span.style.source_font_name, "Helvetica");
  EXPECT_EQ(span.style.language, FontLanguage::kLatin);
}

// The source name is kept either way: the DOCX writer names a font no face matches by it.
TEST_F(SpanFontTest, LookupWithoutANameKeepsOnlyTheSourceName) {
  font::FontManager fonts;
  TextSpan span = span_keyed("pdf-font-object:7|name:NoSuchFont");
  apply_document_font(span, "NoSuchFont", fonts);
  EXPECT_EQ(span.style.font_family, "arial");
  EXPECT_TRUE(span.style.matched_font_name.empty());
  EXPECT_EQ(span.style.source_font_name, "NoSuchFont");
  EXPECT_EQ(span.style.language, FontLanguage::kJapanese);
}

}  // namespace
}  // namespace morvent::base
