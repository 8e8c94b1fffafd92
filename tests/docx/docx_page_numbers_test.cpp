#include "fixtures/docx_page_numbers.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../api/processing_converter.h"
#include "../api/scratch_folder.h"
#include "docx_conversion_support.h"
#include "fixtures/corpus_text.h"
#include "fixtures/page_number_fixtures.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::fixtures::word_page_numbers;
using morvent::fixtures::WordPageNumber;
using morvent::testing::ScratchFolder;
using nimbel::common::PageObject;

class DocxPageNumbersTest : public morvent::base::testing::ReaderTest {};

std::vector<WordPageNumber> converted_page_numbers(const std::string& input, const char* page_ranges = "") {
  const ScratchFolder scratch;
  CConvertOptions options = morvent::testing::host_docx_options();
  std::strncpy(options.page_ranges, page_ranges, sizeof(options.page_ranges) - 1);
  return word_page_numbers(morvent::testing::convert_to_docx(input, scratch.file("pages.docx"), options));
}

// Front matter in Roman numerals, a body that starts at 1 or later, and pages whose lines are
// numbered in the margin: every page's PAGE field shows the number the source prints there.
TEST_F(DocxPageNumbersTest, EveryPageFieldShowsThePrintedNumber) {
  const struct {
    const char* name;
    const char* fixture;
    std::vector<std::string> printed;
    bool margin_line_numbers;
  } cases[] = {
      {"front matter i to iv, body from 1", "roman_then_1.pdf", {"i", "ii", "iii", "iv", "1", "2", "3"}, false},
      {"front matter, body from 5", "roman_then_5.pdf", {"i", "ii", "iii", "iv", "5", "6", "7"}, false},
      {"margin line numbers 1 to 40", "margin_line_numbers.pdf", {"12", "13", "14"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string input = morvent::fixtures::printed_page_numbers_pdf(c.fixture, c.printed, c.margin_line_numbers);
    ASSERT_FALSE(input.empty());
    const std::vector<WordPageNumber> pages = converted_page_numbers(input);
    ASSERT_EQ(pages.size(), c.printed.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      EXPECT_TRUE(pages[p].shows_field) << "page " << p + 1;
      EXPECT_EQ(pages[p].text, c.printed[p]) << "page " << p + 1;
    }
  }
}

// The words of each line: a word may run over several spans.
void add_words(const nimbel::common::TextObject& text, std::set<std::string>& words) {
  for (const auto& line : text.lines) {
    std::string line_text;
    for (const auto& span : line.spans) line_text += span.text;
    std::string word;
    for (const char ch : line_text + " ") {
      if (std::isalnum(static_cast<unsigned char>(ch)) != 0) {
        word.push_back(ch);
      } else if (!word.empty()) {
        words.insert(word);
        word.clear();
      }
    }
  }
}

// The words the library reads in the page's header and footer bands and in any text object
// whose centre lies in the top or bottom eighth of the page.
std::set<std::string> margin_words(const nimbel::common::Page& page) {
  constexpr float kEdgeFraction = 0.125f;
  std::set<std::string> words;
  const auto add = [&](const std::vector<PageObject>& objects, bool band) {
    for (const PageObject& object : objects) {
      const nimbel::common::TextObject* text = object.get_text();
      if (text == nullptr) continue;
      const float centre = (text->rect.top + text->rect.bottom) / 2.0f;
      const bool at_edge = centre < kEdgeFraction * page.page_height || centre > (1 - kEdgeFraction) * page.page_height;
      if (band || at_edge) add_words(*text, words);
    }
  };
  add(page.header_objects, true);
  add(page.footer_objects, true);
  add(page.objects, false);
  for (const nimbel::common::Section& section : page.sections) {
    for (const nimbel::common::Column& column : section.columns) add(column.objects, false);
  }
  for (const nimbel::common::FatObject& fat : page.fat_objects) add(fat.members, false);
  return words;
}

std::vector<std::set<std::string>> printed_margin_words(const std::string& input, const char* page_ranges) {
  const ScratchFolder output;
  morvent::base::InternalConvertOptions options{};
  options.layout_mode = 1;
  std::strncpy(options.page_ranges, page_ranges, sizeof(options.page_ranges) - 1);
  morvent::testing::ProcessingConverter converter(input, output.path(), nimbel::common::ConvertType::kDocx, options);
  EXPECT_EQ(converter.extract(), morvent::base::kSuccess);
  EXPECT_EQ(converter.process_pages(), morvent::base::kSuccess);
  std::vector<std::set<std::string>> pages;
  for (const nimbel::common::Page& page : converter.pages()) pages.push_back(margin_words(page));
  return pages;
}

// Real documents: wherever a page shows a PAGE field, it shows a number printed at that page's
// top or foot; the pages from `first_field` to `last_field` (0: the last page) all show one.
TEST_F(DocxPageNumbersTest, CorpusPageFieldsShowTheNumbersTheSourcePrints) {
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(morvent::fixtures::corpus_dir());
  const struct {
    const char* file;
    const char* pages;        // a range keeps a long document quick
    std::size_t first_field;  // 1-based
    std::size_t last_field;
  } cases[] = {
      // Section numbers of headings mid-page are no page numbers.
      {"hmtrump.pdf", "", 1, 0},
      // The title page prints none; "Page N" from page 2.
      {"reportlab-userguide.pdf", "1-12", 2, 0},
      // The last two pages, of another article, print 341 and 342 on opposite sides.
      {"tb133chernoff-widows.pdf", "", 2, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::filesystem::path path = morvent::fixtures::corpus_dir() / c.file;
    if (!std::filesystem::exists(path)) continue;
    const std::vector<std::set<std::string>> printed = printed_margin_words(path.string(), c.pages);
    const std::vector<WordPageNumber> pages = converted_page_numbers(path.string(), c.pages);
    ASSERT_EQ(pages.size(), printed.size());
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const std::size_t page = p + 1;
      if (page >= c.first_field && (c.last_field == 0 || page <= c.last_field)) {
        EXPECT_TRUE(pages[p].shows_field) << "page " << page;
      }
      if (pages[p].shows_field) {
        EXPECT_TRUE(printed[p].contains(pages[p].text)) << "page " << page << ": " << pages[p].text;
      }
    }
  }
}

}  // namespace
