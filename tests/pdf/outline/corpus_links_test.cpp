/*
 * Walks real documents and checks that bookmarks, links and collected link points refer to pages
 * that exist. The suite runs once per corpus file and records the bookmark and link counts as test
 * properties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/corpus_text.h"
#include "model/outline.h"
#include "model/page.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base {
namespace {

using nimbel::common::Outline;

class CorpusLinksTest : public testing::ReaderTest,
                        public ::testing::WithParamInterface<std::string> {};

// Every bookmark targets a page of the document or none (-1); returns the number of bookmarks.
int check_outline(const std::vector<Outline>& level, int page_count) {
  int count = 0;
  for (const Outline& item : level) {
    EXPECT_GE(item.page_index, -1) << item.title;
    EXPECT_LT(item.page_index, page_count) << item.title;
    // Counts the item itself plus its whole subtree, so a bookmark with two leaf children adds 3.
    count += 1 + check_outline(item.children, page_count);
  }
  return count;
}

TEST_P(CorpusLinksTest, OutlineAndLinkTargetsArePagesOfTheDocument) {
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(fixtures::corpus_dir() / GetParam());
  ASSERT_EQ(PDFManager::load_document((fixtures::corpus_dir() / GetParam()).string(), ""),
            kReaderSuccess);
  const int page_count = PDFManager::get_page_count();
  RecordProperty("bookmarks", check_outline(PDFManager::get_outlines(), page_count));
  // Declared outside the loop so that the points gathered from each page accumulate and can be
  // checked at the end.
  nimbel::common::Document document;
  int links = 0;
  for (int index = 0; index < page_count; ++index) {
    // get_page_annots takes no page index, so the page has to be loaded first.
    ASSERT_NE(PDFManager::load_page(index, false), nullptr);
    nimbel::common::Page page;
    PDFManager::get_page_annots(page, document);
    links += static_cast<int>(page.annotations.links.size());
    for (const nimbel::common::Hyperlink& link : page.annotations.links) {
      // A link with a URI leads outside the document, so its target page is not checked.
      if (!link.uri.empty()) continue;
      EXPECT_GE(link.target_page, 0) << "page " << index;
      EXPECT_LT(link.target_page, page_count) << "page " << index;
    }
  }
  RecordProperty("links", links);
  for (const auto& [target, points] : document.page_points) {
    // Unlike a bookmark, a link point has no -1 case: its key must be a real page.
    EXPECT_GE(target, 0);
    EXPECT_LT(target, page_count);
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusLinksTest, ::testing::ValuesIn(fixtures::corpus_files()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return fixtures::corpus_case_name(info.param);
                         });

}  // namespace
}  // namespace morvent::base
