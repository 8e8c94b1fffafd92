#include "pdf/text/garbled_codes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "api/scratch_folder.h"
#include "fixtures/unmapped_text_fixtures.h"
#include "model/result_type.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base {
namespace {

const int kFont = 0;  // stands in for a font handle

// The code points of `text` drawn alike in one font at 12 points, each with a 6 x 8 point glyph
// box, set 6.5 points apart; a gap in the text (U+0000 here) sets the next char 4 points further.
std::vector<CodeGlyph> glyphs_of(const std::u32string& text) {
  std::vector<CodeGlyph> glyphs;
  float left = 0.0f;
  for (const char32_t c : text) {
    if (c == 0) {
      left += 4.0f;
      continue;
    }
    glyphs.push_back({c, &kFont, 12.0f, 1, 0, 0, 1, left, left + 6.0f, 8.0f, 12.0f});
    left += 6.5f;
  }
  return glyphs;
}

TEST(GarbledCodesTest, TellsCodesThatCannotBeTextFromRealText) {
  struct Case {
    const char* name;
    std::u32string text;
    bool garbled;
  };
  const Case cases[] = {
      {"English", U"Quarterly report of the warehouse", false},
      {"Korean", U"한국어 문서 인식", false},
      {"Korean with Hanja", U"한국(韓國)의 역사", false},
      {"Korean with Latin", U"KBS뉴스 보도", false},
      {"Chinese", U"文字识别测试", false},
      {"Chinese with Latin", U"使用PDF文件", false},
      {"Japanese", U"日本語のテキストです", false},
      {"Russian with Latin", U"USB-кабель", false},
      {"Arabic", U"اللغة العربية", false},
      {"Thai with Latin", U"iPhoneของฉัน", false},
      {"mathematics", U"x∈ℝ α+β≤γ", false},
      {"Latin, Hangul and Han in one word", U"Ã한中æ글▒", true},
      {"Hangul and kana in one word", U"한カ", true},
      {"Hangul and kana a word gap apart", std::u32string(U"한국어") + U'\0' + U"カタカナ", false},
      {"two scripts besides Latin", U"Աא", true},
      {"a control character", U"AB\u0001C", true},
      {"private-use code points", U"\uE001\uE002", true},
      {"the replacement character", U"ab\uFFFDcd", true},
      {"an unassigned code point", U"ab\u0378", true},
  };
  for (const Case& c : cases) EXPECT_EQ(codes_are_not_text(glyphs_of(c.text)), c.garbled) << c.name;
}

TEST(GarbledCodesTest, OneCodeInARowForTwoGlyphsIsNotText) {
  struct Case {
    const char* name;
    std::u32string text;
    float last_width;  // of the last char; the others are 6 points wide
    const void* last_font;
    bool garbled;
  };
  const int other_font = 0;
  const Case cases[] = {
      {"one glyph twice", U"all", 6.0f, &kFont, false},
      {"two glyphs for one letter", U"all", 4.0f, &kFont, true},
      {"two glyphs for one ideograph", U"中中", 9.0f, &kFont, true},
      {"the letter in another font", U"all", 4.0f, &other_font, false},
      {"the letter not in a row", U"lal", 4.0f, &kFont, false},
      {"Arabic letters take contextual forms", U"لل", 4.0f, &kFont, false},
      {"punctuation", U"a--", 4.0f, &kFont, false},
  };
  for (const Case& c : cases) {
    std::vector<CodeGlyph> glyphs = glyphs_of(c.text);
    glyphs.back().right = glyphs.back().left + c.last_width;
    glyphs.back().font = c.last_font;
    EXPECT_EQ(codes_are_not_text(glyphs), c.garbled) << c.name;
  }
}

// A heading in a CJK subset without a ToUnicode map whose character map claims codes that
// are not its characters, above real Korean and Chinese lines in the same face, mapped.
class ClaimedCodeHeadingTest : public testing::ReaderTest {
 protected:
  void SetUp() override {
    testing::ReaderTest::SetUp();
    if (IsSkipped()) return;
    if (!std::filesystem::exists(fixtures::kCjkFontPath)) GTEST_SKIP() << "needs " << fixtures::kCjkFontPath;
    const std::string pdf = folder_.file("claimed-codes.pdf");
    ASSERT_TRUE(fixtures::write_claimed_code_heading_pdf(pdf, U"文字识别测试", U"Ã한中æ글▒",
                                                         {U"한국어 문서 인식", U"中文文本的识别"}));
    ASSERT_EQ(PDFManager::load_document(pdf, ""), kReaderSuccess);
    ASSERT_NE(PDFManager::load_page(0), nullptr);
    PDFManager::get_page_text(page_, document_);
  }

  morvent::testing::ScratchFolder folder_;
  nimbel::common::Page page_;
  nimbel::common::Document document_;
};

TEST_F(ClaimedCodeHeadingTest, OnlyTheHeadingGoesToBeReadFromItsPixels) {
  std::string garbled;
  std::string read;
  for (const nimbel::common::TextSpan& span : page_.spans) (span.unmapped_text ? garbled : read) += span.text + "|";
  EXPECT_EQ(garbled, "Ã한中æ글▒|") << "the heading's codes, as its character map claims them";
  EXPECT_EQ(read, "한국어 문서 인식|中文文本的识别|");
}

}  // namespace
}  // namespace morvent::base
