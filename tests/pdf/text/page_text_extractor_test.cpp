/*
 * Reads page 0 of small fixture PDFs through PDFManager and checks the spans that come back: their
 * text, boxes, chars, style and font identity. The tests get their spans from extract(), which
 * loads the document, then the page, then reads the text; get_page_text is given neither path nor
 * page number, so it depends on those two calls having run. Two tests also look at state left
 * behind by that read, through reader_state() and current_text_char_source_objects(). Texts are
 * mostly compared without their outer spaces, so a test that is about spaces inspects the chars as
 * well.
 */
#include "pdf/text/page_text_extractor.h"

#include "fixtures/named_font_fixtures.h"
#include "fixtures/spaced_script_fixtures.h"
#include "fixtures/text_extra_fixtures.h"
#include "fixtures/text_fixtures.h"
#include "fixtures/shell_command.h"
#include "fixtures/word_f1.h"
#include "model/result_type.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_state.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextSpan;
using testing::ReaderTest;

// Strips U+0020 from both ends and no other whitespace; a text of nothing but spaces comes back
// empty. Working on bytes cannot split a UTF-8 sequence, since no byte of a multi-byte character
// equals 0x20.
std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  return text;
}

std::vector<std::string> span_texts(const std::vector<TextSpan>& spans) {
  std::vector<std::string> texts;
  for (const TextSpan& s : spans) texts.push_back(trimmed(s.text));
  return texts;
}

class PageTextTest : public ReaderTest {
 protected:
  // Uses EXPECT rather than ASSERT because gtest's fatal assertions need a function returning
  // void. A failed load therefore does not stop here, and callers check the span count before they
  // index.
  std::vector<TextSpan> extract(const std::string& path) {
    EXPECT_EQ(PDFManager::load_document(path, ""), kReaderSuccess);
    EXPECT_NE(PDFManager::load_page(0), nullptr);
    nimbel::common::Page page;
    nimbel::common::Document document;
    PDFManager::get_page_text(page, document);
    return page.spans;
  }
};

// The two gaps lie on either side of the limit: 12 points split the line, 9 points leave one span
// with a space in it.
TEST_F(PageTextTest, WordsMoreThanTenPointsApartBecomeTwoSpans) {
  const std::vector<TextSpan> apart = extract(fixtures::word_gap_pdf(12));
  EXPECT_EQ(span_texts(apart), (std::vector<std::string>{"Hello", "World"}));
  // Fatal, because the box checks below index both spans. The expected left edge of the "W" is 72
  // + 27.336 + 12 + 0.156 = 111.492.
  ASSERT_EQ(apart.size(), 2u);
  // "Hello" is 5 glyphs starting at 72; the "W" starts 12 pt after the advance of "Hello"
  // (Helvetica widths H 722, e 556, l 222, l 222, o 556 = 2278/1000 x 12 = 27.336 pt).
  EXPECT_NEAR(apart[1].rect.left, 72.0f + 27.336f + 12.0f + 12.0f * 0.013f, 0.05f);
  // PDF measures y upwards from the page's bottom, span boxes downwards from its top: a baseline
  // at 700 on a page 792 points high lies 92 points down. "Hello" has no descender, so its box
  // ends at the baseline.
  EXPECT_NEAR(apart[0].rect.bottom, 792.0f - 700.0f, 0.5f);

  const std::vector<TextSpan> close = extract(fixtures::word_gap_pdf(9));
  ASSERT_EQ(close.size(), 1u);
  EXPECT_EQ(trimmed(close[0].text), "Hello World");
  EXPECT_EQ(close[0].source_index, 0);
}

TEST_F(PageTextTest, SpacesTheTextPageGeneratesAreMarkedAsGenerated) {
  const std::vector<TextSpan> spans = extract(fixtures::word_gap_pdf(9));
  ASSERT_EQ(spans.size(), 1u);
  // Index 5 is the place after the five letters of "Hello", so at least six chars are needed
  // before it can be read.
  ASSERT_GE(spans[0].chars.size(), 6u);
  // The 9 pt TJ shift has no glyph of its own: the text page puts a space there.
  const Char& gap = spans[0].chars[5];
  EXPECT_EQ(gap.code_point, 0x20u);
  EXPECT_EQ(gap.char_code, 0x20u);
  EXPECT_TRUE(gap.keep);
  EXPECT_TRUE(gap.generated);
  for (std::size_t k = 0; k < spans[0].chars.size(); ++k) {
    if (k != 5) {
      EXPECT_FALSE(spans[0].chars[k].generated) << "char " << k << " was drawn";
    }
  }
}

TEST_F(PageTextTest, NoGeneratedSpaceBetweenIdeographs) {
  const std::vector<TextSpan> spans = extract(fixtures::ideograph_gap_pdf());
  const std::string ideographs = "\xE4\xB8\xAD\xE6\x96\x87";  // U+4E2D U+6587
  // The gap in "ab cd" is the counterpart: a space between Latin letters must survive the rule
  // that drops it between ideographs.
  EXPECT_EQ(span_texts(spans), (std::vector<std::string>{ideographs, ideographs, ideographs, "ab cd"}));
  for (const TextSpan& s : spans) {
    if (s.text == ideographs) {
      EXPECT_EQ(s.chars.size(), 2u) << "no trailing space either";
    }
  }
}

// Hangul is set with spaces between words: the spaces the text page generates for gaps
// inside one text object stay, as between Latin words.
TEST_F(PageTextTest, GeneratedSpacesBetweenHangulWordsStay) {
  const std::vector<TextSpan> spans = extract(fixtures::korean_positioned_gaps_pdf());
  const std::vector<std::string> lines = fixtures::korean_lines();
  ASSERT_GE(spans.size(), 2u);
  EXPECT_EQ(trimmed(spans[0].text), lines[0]) << "TJ offsets";
  EXPECT_EQ(trimmed(spans[1].text), lines[1]) << "TJ offsets";
}

// The tolerance on the left edge tells the copies apart: the first "F" starts at 72 + 1.032 =
// 73.032 and the second at 73.432, well outside 0.05. A box taken from the second copy alone would
// fail.
TEST_F(PageTextTest, FakeBoldBecomesOneSpanCoveringBothCopies) {
  const std::vector<TextSpan> spans = extract(fixtures::fake_bold_pdf());
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(trimmed(spans[0].text), "Fake bold line");
  // "F" of Helvetica has its left bearing at 86/1000; the copy is 0.4 pt to the right.
  EXPECT_NEAR(spans[0].rect.left, 72.0f + 12.0f * 0.086f, 0.05f);
  const float width_of_text = spans[0].rect.right - spans[0].rect.left;
  EXPECT_GT(width_of_text, 15.0f);
}

TEST_F(PageTextTest, InvisibleTextGivesNoChars) {
  const std::vector<TextSpan> spans = extract(fixtures::invisible_text_pdf());
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(trimmed(spans[0].text), "Shown");
  for (const Char& c : spans[0].chars) EXPECT_NE(c.code_point, static_cast<std::uint32_t>('H'));
  // "Shown" has five letters, so a list of 11 or more must count chars that reached no span. It
  // follows the text page's chars, not those of the spans.
  EXPECT_GE(current_text_char_source_objects().size(), 11u) << "one entry per text-page char";
}

TEST_F(PageTextTest, SpanStyleMatchesWhatWasDrawn) {
  const std::vector<TextSpan> spans = extract(fixtures::styled_text_pdf());
  ASSERT_EQ(span_texts(spans), (std::vector<std::string>{"Styled", "Wide", "Skew"}));
  const nimbel::common::Style& styled = spans[0].style;
  EXPECT_TRUE(styled.bold);
  EXPECT_TRUE(styled.italic);
  EXPECT_FLOAT_EQ(styled.font_size, 14.0f);
  EXPECT_EQ(styled.color, (nimbel::common::Color{255, 0, 0, 128}));
  // Scales are whole percentages, 100 being the natural width. Stretching does not leak into the
  // font size, which stays at 14 here and at 10 for "Wide" at 200.
  EXPECT_EQ(styled.horizontal_scale, 150);
  EXPECT_EQ(styled.font_family, "Arial") << "Helvetica-BoldOblique's replacement, by its Word family";
  EXPECT_EQ(spans[0].extracted_horizontal_scale, 150);
  EXPECT_FLOAT_EQ(spans[0].extracted_font_size, 14.0f);

  const nimbel::common::Style& wide = spans[1].style;
  EXPECT_FALSE(wide.bold);
  EXPECT_FALSE(wide.italic);
  EXPECT_EQ(wide.horizontal_scale, 200);
  EXPECT_FLOAT_EQ(wide.font_size, 10.0f);
  EXPECT_EQ(wide.font_family, "Times New Roman");
  EXPECT_NEAR(spans[1].rect.left, 72.0f, 1.0f) << "x 36 doubled by the cm";

  const nimbel::common::Style& skew = spans[2].style;
  // The slant comes from the text's matrix, so italic does not depend on the font's name alone.
  EXPECT_TRUE(skew.italic) << "b + c = 0.2";
  EXPECT_FALSE(skew.bold);
  EXPECT_EQ(skew.color, (nimbel::common::Color{128, 128, 128, 255}));
}

TEST_F(PageTextTest, SpansCarryTheDocumentFontTheyWereDrawnWith) {
  const std::vector<TextSpan> spans = extract(fixtures::two_font_pdf());
  // Identities number the document's font dictionaries in the order the page first uses
  // them (Helvetica 1, Times-Roman 2) and name the font as its dictionary does; a second
  // text object in Helvetica keys the same font.
  struct Case {
    const char* text;
    const char* identity;
    const char* family;
  };
  // Each font's replacement face is written by its Word family.
  const Case cases[] = {
      {"Sans", "pdf-font-object:1|name:Helvetica", "Arial"},
      {"Serif", "pdf-font-object:2|name:Times-Roman", "Times New Roman"},
      {"Again", "pdf-font-object:1|name:Helvetica", "Arial"},
  };
  ASSERT_EQ(spans.size(), std::size(cases));
  // Looked up after extract(), so the table is the one belonging to the document just read.
  const font::FontManager::FontGroups& document_fonts = reader_state().font_manager.pdf_fonts();
  for (std::size_t k = 0; k < spans.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.text);
    EXPECT_EQ(trimmed(spans[k].text), c.text);
    EXPECT_EQ(spans[k].source_font_identity, c.identity);
    EXPECT_TRUE(document_fonts.contains(spans[k].source_font_identity)) << "keys the document's font table";
    EXPECT_EQ(spans[k].style.font_family, c.family);
    EXPECT_EQ(spans[k].style.language, nimbel::common::FontLanguage::kLatin);
  }
}

TEST_F(PageTextTest, LineEndHyphenIsShownAsAHyphenSpanOfItsOwn) {
  const std::vector<TextSpan> spans = extract(fixtures::line_end_hyphen_pdf());
  ASSERT_EQ(span_texts(spans), (std::vector<std::string>{"An exam", "-", "ple of text"}));
  const TextSpan& hyphen = spans[1];
  // One char exactly: neither a space nor a line break may be attached to the hyphen.
  ASSERT_EQ(hyphen.chars.size(), 1u);
  EXPECT_EQ(hyphen.chars[0].code_point, static_cast<std::uint32_t>('-')) << "not the engine's U+0002";
  EXPECT_TRUE(hyphen.chars[0].hyphen) << "marked as a line-end hyphen";
  EXPECT_TRUE(hyphen.style.trailing_flags[0]) << "the hyphen-span flag";
  EXPECT_GE(hyphen.rect.left, spans[0].rect.right) << "at the end of its line";
}

TEST_F(PageTextTest, GeneratedSpacesStayBetweenOneLetterWords) {
  const std::string path = fixtures::one_letter_words_pdf();
  const std::vector<TextSpan> spans = extract(path);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(trimmed(spans[0].text), "a b c word x y");
  // Placed after the fixed expectation, so the line is still checked on machines that lack the
  // tool.
  MORVENT_SKIP_WITHOUT_TOOLS("pdftotext");
  const std::optional<std::string> reference = fixtures::pdftotext(path);
  ASSERT_TRUE(reference) << "pdftotext cannot read " << path;
  // Keeps the first line of the tool's output; pdftotext ends a page with a form feed, which has
  // to be cut off too. Without either character, find_first_of gives npos and substr keeps
  // everything.
  std::string line = reference->substr(0, reference->find_first_of("\n\f"));
  EXPECT_EQ(trimmed(spans[0].text), trimmed(line)) << "as pdftotext reads the line";
}

TEST_F(PageTextTest, CodePointAboveTheBasicPlaneIsOneChar) {
  const std::vector<TextSpan> spans = extract(fixtures::non_bmp_text_pdf());
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].text, "x\xF0\x9D\x9C\x83y");  // U+1D703 in UTF-8
  // In UTF-16 the character is the pair D835 DF03; counting code units would give four chars
  // instead of three.
  ASSERT_EQ(spans[0].chars.size(), 3u) << "one char for the surrogate pair";
  EXPECT_EQ(spans[0].chars[1].code_point, 0x1D703u);
}

TEST_F(PageTextTest, HanyangCodeBecomesItsJamoBetweenTheCharsAroundIt) {
  // The code is placed in the middle, at the start and at the end, as one glyph growing into three
  // chars could shift or lose its neighbours. "BAC" has to give five code points: B, 115F, 1161,
  // 11AE, C.
  for (const std::string shown : {"BAC", "AB", "BA"}) {
    SCOPED_TRACE(shown);
    const std::vector<TextSpan> spans = extract(fixtures::hanyang_pua_font_pdf(shown));
    ASSERT_EQ(spans.size(), 1u);
    std::vector<uint32_t> code_points;
    for (const Char& c : spans[0].chars) code_points.push_back(c.code_point);
    std::vector<uint32_t> expected;
    for (const char letter : shown) {
      if (letter == 'A') {
        expected.insert(expected.end(), {0x115F, 0x1161, 0x11AE});
      } else {
        expected.push_back(static_cast<uint32_t>(letter));
      }
    }
    EXPECT_EQ(code_points, expected);
  }
}

TEST_F(PageTextTest, AccentGlyphOverALetterBecomesOneComposedLetter) {
  const std::vector<TextSpan> spans = extract(fixtures::spacing_accents_pdf());
  EXPECT_EQ(span_texts(spans), (std::vector<std::string>{"B\xC3\xA9zier", "na\xC3\xAFve", "it\xC2\xB4s"}))
      << "an accent beside its letter stays as drawn";
  ASSERT_FALSE(spans.empty());
  // Six letters in "Bézier", accent included: had the accent glyph stayed a char of its own, there
  // would be seven. char_count has to follow the merge as well.
  ASSERT_EQ(spans[0].chars.size(), 6u);
  EXPECT_EQ(spans[0].chars[1].code_point, 0xE9u);
  EXPECT_EQ(spans[0].char_count, 6);
}

}  // namespace
}  // namespace morvent::base
