/*
 * Checks the helpers that turn PDF character codes, font sizes and span characters into readable
 * text, first on hand-made values and then on generated PDFs. The table tests run their cases in
 * one loop, where SCOPED_TRACE names the case that fails. The page tests load a document and then
 * a page through PDFManager, whose current page is the shared state that the later calls read.
 * Direct engine calls run under engine_mutex, taken after loading.
 */
#include "pdf/pdf_text_utils.h"

#include "fixtures/named_font_fixtures.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/page_char_records.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <mutex>

namespace morvent::utils {
namespace {

using base::EngineCharInfo;
using base::PDFManager;
using base::testing::ReaderTest;

// The two font families select a glyph differently. In the CMSY cases the glyph name is empty and
// the character code picks the entry. In the CMEX cases a name made of C and a decimal number
// takes precedence over the code: C80 and C080 both mean 80 (0x50), although the codes passed are
// 0 and 7.
TEST(ComputerModernTest, DecodesSymbolAndExtensionGlyphs) {
  struct Case {
    const char* name;
    const char* font;
    const char* glyph;
    std::uint32_t code;
    std::optional<std::uint32_t> expected;
  };
  // The summationdisplay case passes code 0x50, the same position as C80, yet expects nothing: a
  // name that is present but not of the C form must not fall back to the code. The empty name
  // given with CMMathExtension does let code 0x7F through.
  const Case cases[] = {
      {"cmsy code 0 is minus", "ABCDEF+CMSY10", "", 0, 0x2212},
      {"cmsy code 0x40 is aleph", "ABCDEF+CMSY10", "", 0x40, 0x2135},
      {"cmsy code 0x41 is script A", "CMSY7", "", 0x41, 0x1D49C},
      {"cmsy code 200 has no entry", "ABCDEF+CMSY10", "", 200, std::nullopt},
      {"cmex glyph C80 is summation", "XYZ+CMEX10", "C80", 0, 0x2211},
      {"cmex leading zeros", "cmex10", "C080", 7, 0x2211},
      {"bare C", "CMEX10", "C", 0, std::nullopt},
      {"C128 is out of range", "CMEX10", "C128", 0, std::nullopt},
      {"other glyph names", "CMEX10", "summationdisplay", 0x50, std::nullopt},
      {"one-letter name", "CMEX10", "a", 0, std::nullopt},
      {"long extension name", "CMMathExtension", "", 0x7F, 0x21D3},
      {"long symbol name", "CMMathSymbols", "", 0x7F, 0x2660},
      {"not a TeX font", "Helvetica", "", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decode_computer_modern_glyph(c.font, c.glyph, c.code), c.expected);
  }
}

TEST(HanyangTest, DecomposesPrivateUseSyllablesOfHanyangFonts) {
  struct Case {
    const char* name;
    const char* font;
    std::uint32_t code;
    std::optional<std::u32string> expected;
  };
  // A case can end in nullopt at either step: the font name is rejected, or the name passes and
  // the code has no entry. 0x1E0BC shares its low 16 bits with the valid 0xE0BC, so a lookup that
  // cut codes to 16 bits would fail here.
  const Case cases[] = {
      {"HYGothic syllable", "HYGothic-Medium", 0xE0BC, U"\u115F\u1161\u11AE"},
      {"subset prefix", "ABCDEF+HYGothic-Medium", 0xF66E, U"\u1159\u11A1\u11F0"},
      {"two jamo", "HYMyeongJo", 0xE0C6, U"\u115F\u11A3"},
      {"single initial", "Haansoft Batang", 0xF800, U"\uA97C"},
      {"single final", "hancom gothic", 0xF8F7, U"\u11F9"},
      {"Korean name", "\xED\x95\x9C\xEC\x96\x91\xEC\x8B\xA0\xEB\xAA\x85\xEC\xA1\xB0", 0xF86B,
       U"\u11A8"},
      {"lower-case hy is no Hanyang name", "hygothic", 0xE0BC, std::nullopt},
      {"HY with a lower-case third letter", "HYgothic", 0xE0BC, std::nullopt},
      {"above U+FFFF", "HYGothic-Medium", 0x1E0BC, std::nullopt},
      {"a code outside the table", "HYGothic-Medium", 0x0041, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The font decides first because private use codes have no fixed meaning: 0xE0BC stands for a
    // syllable in HYGothic-Medium but must stay undecoded for hygothic.
    EXPECT_EQ(is_hanyang_font(c.font) ? decode_hanyang_pua(c.code) : std::nullopt, c.expected);
  }
}

// A character record with a text object (the handle is only tested for null here).
EngineCharInfo char_of_size(float object_font_size, double b = 0, double d = 1) {
  EngineCharInfo info;
  info.text_object = reinterpret_cast<base::engine::FPDF_PAGEOBJECT>(&info);
  info.object_font_size = object_font_size;
  // Both b and d matter to the size: 10 with d = 2 gives 20, while 8 with b = 1 and d = 0 stays 8.
  // A scale read from d alone would make text turned by 90 degrees size 0.
  info.matrix = {1, b, 0, d, 0, 0};
  return info;
}

TEST(FontSizeTest, RoundsDownToHalfPointsUnlessCloseToTheNext) {
  struct Case {
    const char* name;
    EngineCharInfo info;
    float expected;
  };
  // Counted in half points, 11.7, 11.9 and 11.95 are 23.4, 23.8 and 23.9. The first two drop to 23
  // (11.5) and the last rises to 24 (12), so the limit for rounding up lies between 0.8 and 0.9 of
  // a half point.
  const Case cases[] = {
      {"11.7 gives 11.5", char_of_size(11.7f), 11.5f},
      {"11.9 gives 11.5", char_of_size(11.9f), 11.5f},
      {"11.95 gives 12", char_of_size(11.95f), 12.0f},
      {"negative size", char_of_size(-12.0f), 12.0f},
      {"matrix scale", char_of_size(10.0f, 0.0, 2.0), 20.0f},
      {"rotated 90 degrees", char_of_size(8.0f, 1.0, 0.0), 8.0f},
      {"no text object", EngineCharInfo{}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PDFUtils::get_font_size(c.info), c.expected);
  }
}

// Neither record has a text object, so there is no font to look up and the code must come back
// unchanged, even 0xE0BC, which a Hanyang font would split into three jamo.
TEST(UnicodeRepairTest, CharactersWithoutFontKeepTheEngineValue) {
  EngineCharInfo piece;
  piece.char_type = EngineCharInfo::kPiece;
  piece.unicode = 0xE0BC;
  // The braces build a string holding the one character 0xE0BC; parentheses would not mean the
  // same.
  EXPECT_EQ(PDFUtils::normalized_text_unicodes(piece), std::u32string{0xE0BC});
  EngineCharInfo no_object;
  no_object.unicode = 0x41;
  EXPECT_EQ(PDFUtils::normalized_text_unicode(no_object), 0x41u);
}

// The default code is an ordinary one, so a char counts as generated only when a test passes
// kGeneratedCode.
nimbel::common::Char char_of(std::uint32_t code_point, std::uint32_t code = 0x41) {
  nimbel::common::Char c;
  c.code_point = code_point;
  c.char_code = code;
  return c;
}

std::u32string code_points(const std::vector<nimbel::common::Char>& chars) {
  std::u32string out;
  for (const auto& c : chars) out += static_cast<char32_t>(c.code_point);
  return out;
}

TEST(CleanupSpanCharsTest, TrimsGeneratedAndBlankEnds) {
  const std::vector<nimbel::common::Char> chars = {
      char_of(0, EngineCharInfo::kGeneratedCode), char_of(' '), char_of('a'), char_of(0x3000),
      char_of('\n')};
  struct Case {
    const char* name;
    bool trim_leading, trim_trailing, keep_blanks;
    std::u32string expected;
  };
  // The generated first char goes in all four cases, even in the last, where trim_leading is
  // false. The flags therefore govern just the blanks: the space in front, and U+3000 and the
  // newline behind. A generated char left in place would show, because code_points keeps code
  // point 0 as a character.
  const Case cases[] = {
      {"generated start goes even when blanks are kept", true, true, true, U" a\u3000\n"},
      {"both ends", true, true, false, U"a"},
      {"leading only", true, false, false, U"a\u3000\n"},
      {"trailing only", false, true, false, U" a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cleanup edits the vector in place, so each case starts from its own copy.
    std::vector<nimbel::common::Char> trimmed = chars;
    PDFUtils::cleanup_span_chars(trimmed, c.trim_leading, c.trim_trailing, c.keep_blanks);
    EXPECT_EQ(code_points(trimmed), c.expected);
  }
}

TEST(SetSpanTextTest, EncodesCodePointsAsUtf8) {
  nimbel::common::TextSpan span;
  span.text = "old";
  PDFUtils::set_span_text(span);
  EXPECT_EQ(span.text, "old") << "no chars keep the text";
  // The chars cover the UTF-8 lengths of one to four bytes. Code point 0 and 0x110000, one past
  // the last Unicode value, must add no bytes at all, and the result replaces "old" instead of
  // extending it.
  span.chars = {char_of('A'), char_of(0), char_of(0xE9), char_of(0x20AC), char_of(0x1D49C),
                char_of(0x110000)};
  PDFUtils::set_span_text(span);
  EXPECT_EQ(span.text, "A\xC3\xA9\xE2\x82\xAC\xF0\x9D\x92\x9C");
}

TEST(HexStringTest, ReadsHexDigitsAndSkipsOthers) {
  EXPECT_EQ(hexstr2long("1F"), 31);
  // 'x' counts 33: ((0 x 16 + 33) x 16 + 1) x 16 + 15.
  EXPECT_EQ(hexstr2long("0x1f"), 8479);
  // The hyphen is dropped without shifting the value: 10, then 10 x 16 + 11 = 171.
  EXPECT_EQ(hexstr2long("a-b"), 0xab);
  EXPECT_EQ(hexstr2long(""), 0);
}

// Converts the characters of the page currently loaded in PDFManager, so load_page must have
// succeeded before. The lock is held for the whole walk, which keeps the text page and its
// character indexes stable between calls.
std::vector<nimbel::common::Char> page_chars() {
  std::lock_guard lock(base::engine::engine_mutex());
  std::vector<nimbel::common::Char> chars;
  base::engine::FPDF_TEXTPAGE text_page = PDFManager::get_text_page();
  const int count = base::engine::pdfium_api()->FPDFText_CountChars(text_page);
  const base::TextMatrix matrix = PDFManager::get_page_matrix();
  for (int i = 0; i < count; ++i) {
    const base::EngineCharInfo info = base::read_char_info(text_page, i);
    chars.push_back(PDFUtils::get_text_char(matrix, info, PDFManager::get_page_height(),
                                            info.char_box.transformed(matrix)));
  }
  return chars;
}

TEST_F(ReaderTest, CharRecordsCarryPositionSizeAndMetrics) {
  ASSERT_EQ(PDFManager::load_document(fixtures::sample_pdf(), ""), base::kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  const std::vector<nimbel::common::Char> chars = page_chars();
  // Fatal, because the checks below index chars[0].
  ASSERT_GT(chars.size(), 10u);
  // "Morvent sample document" in Helvetica-Bold 20 pt, baseline 90 pt below the top, x 72.
  const nimbel::common::Char& m = chars[0];
  EXPECT_EQ(m.code_point, static_cast<std::uint32_t>('M'));
  EXPECT_EQ(m.char_index, 0);
  EXPECT_NEAR(m.origin.x, 72.0f, 0.01f);
  EXPECT_NEAR(m.origin.y, 90.0f, 0.01f);
  // Display coordinates grow downwards, so the top of a box has the smaller y.
  EXPECT_LT(m.box.top, 90.0f);
  EXPECT_NEAR(m.box.bottom, 90.0f, 0.5f) << "M sits on the baseline";
  // 20 x 0.718 is 14.36, which puts the top of the M near 75.64.
  EXPECT_NEAR(m.box.top, 90.0f - 20.0f * 0.718f, 0.5f) << "cap height of Helvetica-Bold";
  EXPECT_GT(m.ascent, 10.0f);
  EXPECT_LT(m.descent, 0.0f);
  EXPECT_GT(m.char_value, m.box.left);
  EXPECT_FALSE(m.hyphen);
  const auto space = std::find_if(chars.begin(), chars.end(),
                                  [](const auto& c) { return c.code_point == ' '; });
  ASSERT_NE(space, chars.end());
}

TEST_F(ReaderTest, RotatedPageCharsAreInDisplaySpace) {
  ASSERT_EQ(PDFManager::load_document(fixtures::rotated_pdf(), ""), base::kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  // The quarter turn swaps the sides, so the width reported is the longer one.
  EXPECT_FLOAT_EQ(PDFManager::get_page_width(), 792.0f);
  EXPECT_FLOAT_EQ(PDFManager::get_page_height(), 612.0f);
  const std::vector<nimbel::common::Char> chars = page_chars();
  ASSERT_EQ(chars.size(), 1u);
  // User (72, 700) turned a quarter clockwise: x = 700, y from the top = 72.
  EXPECT_NEAR(chars[0].origin.x, 700.0f, 0.01f);
  EXPECT_NEAR(chars[0].origin.y, 72.0f, 0.01f);
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
  EXPECT_EQ(PDFManager::get_transform_page_rect(), (PDFManager::PageRect{0, 0, 792, 612}));
}

TEST_F(ReaderTest, PrivateUseCodesOfAHanyangFontBecomeJamo) {
  ASSERT_EQ(PDFManager::load_document(fixtures::hanyang_pua_font_pdf(), ""), base::kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  std::lock_guard lock(base::engine::engine_mutex());
  base::engine::FPDF_TEXTPAGE text_page = PDFManager::get_text_page();
  ASSERT_EQ(base::engine::pdfium_api()->FPDFText_CountChars(text_page), 1);
  const base::EngineCharInfo info = base::char_record(text_page, 0);
  // The record must still hold the raw private use code; otherwise the checks below would not
  // prove that the helpers did the decoding.
  ASSERT_EQ(info.unicode, 0xE0BCu);
  EXPECT_EQ(PDFUtils::normalized_text_unicodes(info), (std::u32string{0x115F, 0x1161, 0x11AE}));
  // The single-value form can return just one code point and gives the first jamo.
  EXPECT_EQ(PDFUtils::normalized_text_unicode(info), 0x115Fu);
}

TEST_F(ReaderTest, ClipVisibilityOfTextObjects) {
  ASSERT_EQ(PDFManager::load_document(fixtures::clipped_text_pdf(), ""), base::kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  const base::engine::PdfiumApi* api = base::engine::pdfium_api();
  std::lock_guard lock(base::engine::engine_mutex());
  base::engine::FPDF_PAGE page = PDFManager::get_page();
  // Fatal, because the loop pairs object i with expected[i] and needs exactly three objects.
  ASSERT_EQ(api->FPDFPage_CountObjects(page), 3);
  const bool expected[] = {false, true, true};  // Cut, Free, Kept
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(PDFUtils::is_visible_text(api->FPDFPage_GetObject(page, i)), expected[i]);
  }
}

}  // namespace
}  // namespace morvent::utils
