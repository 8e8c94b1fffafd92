/*
 * Builds small pages with one-line headers or footers, runs normalize_ocr_running_margin_text over
 * them, and reads the margin text and boxes back. The pages are changed in place and compared as a
 * group, so what happens to one line depends on the lines of the other pages. One test follows a
 * missing space being put back, down to glyph boxes and counts; the other lists groups that must
 * come out unchanged.
 */
#include "analysis/page_numbers/running_margin_spacing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/lines/line_builders.h"

namespace morvent::conversion::common {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// An OCR span of `text` in glyphs 10 wide from `left` on the row 760..770.
TextSpan ocr_span(const std::u32string& text, float left) {
  TextSpan span = morvent::testing::text_span(text, left, 760, 10, 10);
  span.is_ocr = true;
  // The cast comes first because shifting a plain int by 32 bits is undefined. The id is nonzero,
  // unlike the native spans below, which clear both it and is_ocr.
  span.source_line_id = (std::uint64_t{1} << 32) | 1;
  std::u32string copy = text;
  // Narrows each code point to one byte, which gives valid UTF-8 for ASCII text only; keep the
  // inputs ASCII.
  span.text = std::string(copy.begin(), copy.end());
  return span;
}

// A margin object holding one line of the spans.
PageObject margin_line(std::vector<TextSpan> spans) {
  // The object starts with an empty rect and is typed as a footer even when it goes into a header
  // list; the list it is put in is what differs.
  PageObject object(ObjectType::kFooter, {}, 1.0f, 1);
  auto text = std::make_unique<nimbel::common::TextObject>();
  TextLine line;
  line.spans = std::move(spans);
  text->lines.push_back(std::move(line));
  object.payload = std::move(text);
  return object;
}

std::string line_text(const PageObject& object) {
  std::string text;
  for (const TextSpan& span : object.get_text()->lines.front().spans) text += span.text;
  return text;
}

// Pages whose footers (or headers, with `header`) hold one line each, made by `lines`.
std::vector<Page> pages_with(const std::vector<std::vector<TextSpan>>& lines, bool header = false) {
  std::vector<Page> pages(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    (header ? pages[i].header_objects : pages[i].footer_objects).push_back(margin_line(lines[i]));
  }
  return pages;
}

TEST(RunningMarginSpacingTest, TheOddSpacingTakesTheCommonOne) {
  const std::vector<TextSpan> spaced = {ocr_span(U"Annual Report 2024", 100)};
  // Two pages against one have the space. On the odd page "Annual" covers 100 to 160 and "Report
  // 2024" starts at 170, leaving a gap one glyph wide.
  std::vector<Page> pages = pages_with({spaced, {ocr_span(U"Annual", 100), ocr_span(U"Report 2024", 170)}, spaced});
  normalize_ocr_running_margin_text(pages);
  const PageObject& repaired = pages[1].footer_objects.front();
  EXPECT_EQ(line_text(repaired), "Annual Report 2024");
  const TextSpan& second = repaired.get_text()->lines.front().spans[1];
  // Eleven glyphs plus the inserted space. Stopping here on a mismatch keeps the indexing below
  // within bounds.
  ASSERT_EQ(second.chars.size(), 12u);
  EXPECT_EQ(second.chars[0].code_point, ' ');
  EXPECT_TRUE(second.chars[0].keep);
  EXPECT_EQ(second.chars[0].box, (nimbel::common::Rect{160, 760, 170, 770})) << "between the words' boxes";
  // Index 7 is the original space after "Report", still at 230 to 240: the insertion shifts
  // indexes but moves no existing glyph.
  EXPECT_EQ(second.chars[7].box, (nimbel::common::Rect{230, 760, 240, 770}));
  // The span grows left from 170 to 160 to take in the new space, and its right edge stays at 170
  // + 11 * 10 = 280.
  EXPECT_EQ(second.rect, (nimbel::common::Rect{160, 760, 280, 770}));
  EXPECT_EQ(second.char_count, 12);
  EXPECT_EQ(repaired.rect, (nimbel::common::Rect{100, 760, 280, 770}));
  EXPECT_EQ(line_text(pages[0].footer_objects.front()), "Annual Report 2024");
}

TEST(RunningMarginSpacingTest, NoClearLeaderChangesNothing) {
  struct Case {
    const char* name;
    std::vector<Page> pages;
    std::vector<std::string> texts;
  };
  std::vector<Page> apart = pages_with({{ocr_span(U"Annual Report", 100)}}, true);
  std::vector<Page> footers = pages_with({{ocr_span(U"AnnualReport", 100)}});
  apart.push_back(std::move(footers.front()));
  // Native lines do not vote: two spaced native pages leave the single unspaced OCR page as it is,
  // though they outnumber it.
  std::vector<TextSpan> native = {ocr_span(U"Annual Report", 100)};
  native.front().is_ocr = false;
  native.front().source_line_id = 0;
  Case cases[] = {
      {"a tie", pages_with({{ocr_span(U"Annual Report", 100)}, {ocr_span(U"AnnualReport", 100)}}),
       {"Annual Report", "AnnualReport"}},
      {"headers and footers apart", std::move(apart), {"Annual Report", "AnnualReport"}},
      {"native text", pages_with({native, native, {ocr_span(U"AnnualReport", 100)}}),
       {"Annual Report", "Annual Report", "AnnualReport"}},
      {"the common spacing kept as it stands",
       pages_with({{ocr_span(U"Annual  Report", 100)}, {ocr_span(U"Annual Report", 100)}, {ocr_span(U"Annual Report", 100)}}),
       {"Annual  Report", "Annual Report", "Annual Report"}},
  };
  // Taken by non-const reference because the call rewrites the pages of the case.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    normalize_ocr_running_margin_text(c.pages);
    std::vector<std::string> texts;
    for (const Page& page : c.pages) {
      // Headers are read before footers on each page, which fixes the order of the expected texts.
      for (const auto* list : {&page.header_objects, &page.footer_objects}) {
        for (const PageObject& object : *list) texts.push_back(line_text(object));
      }
    }
    EXPECT_EQ(texts, c.texts);
  }
}

}  // namespace
}  // namespace morvent::conversion::common
