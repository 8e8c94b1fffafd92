#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/lines/object_lines.h"
#include "analysis/paragraphs/catalogue_parser.h"
#include "fixtures/corpus_text.h"
#include "fixtures/shell_command.h"
#include "fixtures/word_f1.h"
#include "model/page.h"
#include "model/result_type.h"
#include "model/string_utils.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base {
namespace {

using nimbel::common::TextLine;

using Entry = std::pair<std::string, int>;  // title, page number

// The title without the leader dots and spaces that end it: the entry pattern's leader is the
// run of dots right before the page label, so dots spaced out by blanks stay in the title.
std::string without_leader(std::string title) {
  while (!title.empty() && (title.back() == '.' || title.back() == ' ')) title.pop_back();
  return title;
}

// The dotted entries of pdftotext's text of one page: a title, spaced dots and a page number.
std::vector<Entry> reference_entries(const std::string& document, int page) {
  std::size_t start = 0;
  for (int p = 0; p < page && start != std::string::npos; ++p) {
    start = document.find('\f', start);
    if (start != std::string::npos) ++start;
  }
  std::istringstream in(document.substr(start, document.find('\f', start) - start));
  std::vector<Entry> entries;
  for (std::string line; std::getline(in, line);) {
    const std::size_t label = line.rfind(' ');
    if (label == std::string::npos || line.find(" . .") == std::string::npos) continue;
    const std::string number = line.substr(label + 1);
    if (number.empty() || !std::all_of(number.begin(), number.end(), ::isdigit)) continue;
    entries.emplace_back(without_leader(line.substr(0, label)), std::stoi(number));
  }
  return entries;
}

bool has_dot_leader(const TextLine& line) { return line.get_text().find(". . .") != std::string::npos; }

class CorpusCatalogueTest : public testing::ReaderTest {};

// The contents pages of the user guide: the layout object runs from the first to the last
// dotted line of the page, and every dotted entry comes out with its title and page number.
TEST_F(CorpusCatalogueTest, ContentsPagesGiveEveryEntryWithItsPage) {
  const std::string path = (fixtures::corpus_dir() / "reportlab-userguide.pdf").string();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(path);
  MORVENT_SKIP_WITHOUT_TOOLS("pdftotext");
  const std::optional<std::string> reference = fixtures::pdftotext(path);
  ASSERT_TRUE(reference) << "pdftotext cannot read " << path;
  for (int page_index : {1, 2, 3}) {
    ASSERT_EQ(PDFManager::load_document(path, ""), kReaderSuccess);
    ASSERT_NE(PDFManager::load_page(page_index), nullptr);
    nimbel::common::Page page;
    nimbel::common::Document document;
    PDFManager::get_page_text(page, document);
    PDFManager::close_document();

    std::vector<TextLine> lines = utils::ObjectLines::merge_pdf_spans_to_text_lines_by_object(page.spans, false);
    const auto first = std::find_if(lines.begin(), lines.end(), has_dot_leader);
    const auto last = std::find_if(lines.rbegin(), lines.rend(), has_dot_leader).base();
    ASSERT_LT(first, last) << page_index;
    const std::vector<TextLine> object_lines(first, last);
    const nimbel::common::Object object(nimbel::common::ObjectType::kCatalogue, nimbel::common::Rect{}, 1.0f, 0);
    nimbel::common::Page out;
    ASSERT_TRUE(core::CatalogueParser::parse(object, out, object_lines)) << page_index;
    const auto* catalogue = out.objects.at(0).get_catalogue();
    ASSERT_EQ(catalogue->entries.size(), object_lines.size()) << page_index;

    std::vector<Entry> found;
    for (const auto& entry : catalogue->entries) {
      if (entry.page_number < 0) continue;
      found.emplace_back(without_leader(utils::StringUtils::wide_to_utf8(entry.title)), entry.page_number);
      EXPECT_EQ(entry.leader_kind, 2) << found.back().first;
    }
    const std::vector<Entry> expected = reference_entries(*reference, page_index);
    EXPECT_GT(expected.size(), 5u) << page_index;
    EXPECT_EQ(found, expected) << page_index;
  }
}

}  // namespace
}  // namespace morvent::base
