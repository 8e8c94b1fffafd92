/*
 * Checks how VELAlgorithm::resolve_document_text_language picks one language for a whole document
 * by counting votes from its text. text_of turns short UTF-8 samples into lines, object_of wraps
 * them as a page object and document puts that on a single page. The first test varies script,
 * span language, OCR flag and default language, the second leaves nothing to count, and the third
 * moves the same Korean text to different places on the page. The samples are sized so that the
 * winner shows how a text was counted.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"

namespace morvent::utils::document_language_cases {
namespace {

using nimbel::common::FontLanguage;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

struct SpanText {
  std::string utf8;
  FontLanguage style_language = FontLanguage::kLatin;
  bool ocr = false;
};

// One line per span; the spans carry their text as UTF-8 without characters.
TextObject text_of(const std::vector<SpanText>& spans) {
  TextObject text;
  for (const SpanText& s : spans) {
    TextSpan span;
    span.text = s.utf8;
    span.style.language = s.style_language;
    span.is_ocr = s.ocr;
    TextLine line;
    line.spans.push_back(span);
    text.lines.push_back(line);
  }
  return text;
}

PageObject object_of(TextObject text) {
  PageObject object(ObjectType::kParagraph, {0, 0, 100, 20}, 1.0f, 0);
  object.payload = std::make_unique<TextObject>(std::move(text));
  return object;
}

std::vector<Page> document(const std::vector<SpanText>& spans) {
  std::vector<Page> pages(1);
  pages[0].objects.push_back(object_of(text_of(spans)));
  return pages;
}

TEST(DocumentLanguageTest, VotesByScriptAndSpanLanguage) {
  // The equal halves let the span language decide: the kanji vote either against the kana, 4 to 4,
  // or with them, 8 to 0.
  const std::string kJapanese = "\u3072\u3089\u304C\u306A\u6F22\u5B57\u6587\u5B57";  // 4 kana, 4 kanji
  const std::string kHan = "\u6F22\u5B57\u6587";
  struct Case {
    const char* name;
    std::vector<SpanText> spans;
    FontLanguage default_language;
    FontLanguage expected;
  };
  // The two Han cases differ in the OCR flag alone: extracted text follows its span, OCR text the
  // CJK default. The combining mark case relies on the tie rule: if the accent split the run,
  // Latin would have 2 votes against 2 and win as the default, so Korean shows that the run
  // counted once. Thai must likewise beat one Latin run outright, as a tie would go to the
  // default.
  const Case cases[] = {
      // 4 kana vote 4, 4 kanji vote 0 without a CJK style language: the tie goes to 0.
      {"kana and kanji, span language latin", {{kJapanese}}, FontLanguage::kLatin, FontLanguage::kSimplifiedChinese},
      {"kana and kanji, span language 4", {{kJapanese, FontLanguage::kJapanese}}, FontLanguage::kLatin,
       FontLanguage::kJapanese},
      {"ocr han follows a CJK default", {{kHan, FontLanguage::kSimplifiedChinese, true}},
       FontLanguage::kTraditionalChinese, FontLanguage::kTraditionalChinese},
      {"extracted han follows its span", {{kHan, FontLanguage::kSimplifiedChinese}}, FontLanguage::kTraditionalChinese,
       FontLanguage::kSimplifiedChinese},
      // Two Latin runs against two Hangul letters: the default 2 holds the top count.
      {"tie kept by the default", {{"ab cd"}, {"\uD55C\uAE00"}}, FontLanguage::kLatin, FontLanguage::kLatin},
      // The same tie with default 4 (no votes): the smaller value, Latin.
      {"tie to the smaller value", {{"ab, cd"}, {"\uD55C\uAE00"}}, FontLanguage::kJapanese, FontLanguage::kLatin},
      // One Latin run (e, a combining acute, t) against two Hangul letters.
      {"combining mark keeps the run", {{"e\u0301t"}, {"\uD55C\uAE00"}}, FontLanguage::kLatin, FontLanguage::kKorean},
      {"thai", {{"\u0E44\u0E17\u0E22"}, {"latin"}}, FontLanguage::kLatin, FontLanguage::kThai},
  };
  for (const Case& c : cases) {
    bool has_text = false;
    EXPECT_EQ(VELAlgorithm::resolve_document_text_language(document(c.spans), c.default_language, &has_text),
              c.expected)
        << c.name;
    EXPECT_TRUE(has_text) << c.name;
  }
}

TEST(DocumentLanguageTest, WithoutTextTheDefaultStays) {
  // Digits, blanks and punctuation cast no vote, and the page added next has no objects at all.
  std::vector<Page> pages = document({{"12 34 !?"}});
  pages.emplace_back();
  // Starts as true because the call has to write false, not just leave the flag alone. The default
  // kLatinLike comes back as kLatin, so it is mapped even when nothing was counted.
  bool has_text = true;
  EXPECT_EQ(VELAlgorithm::resolve_document_text_language(pages, FontLanguage::kLatinLike, &has_text),
            FontLanguage::kLatin);
  EXPECT_FALSE(has_text);
  // A document without pages returns the default as well, and the flag pointer may be null.
  EXPECT_EQ(VELAlgorithm::resolve_document_text_language({}, FontLanguage::kKorean, nullptr), FontLanguage::kKorean);
}

TEST(DocumentLanguageTest, CountsColumnsFatObjectsAndCaptionsOnlyWithoutCells) {
  const std::string kKorean = "\uD55C\uAE00";
  // Latin in the body (1 vote) against Korean placed elsewhere on the page (2 votes).
  auto page_with_korean_in = [&](auto place) {
    std::vector<Page> pages = document({{"latin"}});
    place(pages[0], text_of({{kKorean}}));
    return pages;
  };
  auto in_column = [](Page& page, TextObject text) {
    page.sections.emplace_back();
    page.sections[0].columns.emplace_back();
    page.sections[0].columns[0].objects.push_back(object_of(std::move(text)));
  };
  auto in_fat_object = [](Page& page, TextObject text) {
    page.fat_objects.emplace_back();
    page.fat_objects[0].members.push_back(object_of(std::move(text)));
  };
  // The flow_objects of a section are left out of the count, unlike the objects in its columns, so
  // Latin is expected for this place.
  auto in_loose_section_object = [](Page& page, TextObject text) {
    page.sections.emplace_back();
    page.sections[0].flow_objects.push_back(object_of(std::move(text)));
  };
  auto table_with = [](bool cells, TextObject caption) {
    auto table = std::make_unique<nimbel::common::TableObject>();
    table->caption = std::move(caption);
    if (cells) table->cell_texts = {{text_of({{"12"}})}};
    PageObject object(ObjectType::kStandardTable, {0, 0, 100, 20}, 1.0f, 0);
    object.payload = std::move(table);
    return object;
  };
  auto in_caption_of_empty_table = [&](Page& page, TextObject text) {
    page.objects.push_back(table_with(false, std::move(text)));
  };
  auto in_caption_of_filled_table = [&](Page& page, TextObject text) {
    page.objects.push_back(table_with(true, std::move(text)));
  };
  const FontLanguage latin = FontLanguage::kLatin;
  const FontLanguage korean = FontLanguage::kKorean;
  EXPECT_EQ(VELAlgorithm::resolve_document_text_language(page_with_korean_in(in_column), latin, nullptr), korean);
  EXPECT_EQ(VELAlgorithm::resolve_document_text_language(page_with_korean_in(in_fat_object), latin, nullptr), korean);
  EXPECT_EQ(VELAlgorithm::resolve_document_text_language(page_with_korean_in(in_loose_section_object), latin, nullptr),
            latin);
  EXPECT_EQ(VELAlgorithm::resolve_document_text_language(page_with_korean_in(in_caption_of_empty_table), latin, nullptr),
            korean);
  // A cell without letters still hides the caption.
  EXPECT_EQ(
      VELAlgorithm::resolve_document_text_language(page_with_korean_in(in_caption_of_filled_table), latin, nullptr),
      latin);
}

}  // namespace
}  // namespace morvent::utils::document_language_cases
