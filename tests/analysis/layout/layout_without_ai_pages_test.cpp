/*
 * Loads a generated page and corpus pages, lays them out without a model, and checks the tables
 * found and that no text line is lost. PDFManager is used through static calls on one current
 * document, so each test loads a document, then a page, takes the layout, and closes the document
 * when its pages are done. The layout is held by value, and checks on it may run after the close.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "analysis/layout/loaded_page_layout.h"
#include "fixtures/corpus_text.h"
#include "fixtures/pdf_fixtures.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::core::layout_without_ai_pages {
namespace {

using base::PDFManager;
using nimbel::common::Object;
using nimbel::common::Rect;
using testing::lay_out_loaded_page;
using testing::PageLayout;

// Line boxes that no paragraph holds.
int lost_lines(const PageLayout& layout) {
  int lost = 0;
  for (const Rect& line : layout.lines) {
    bool held = false;
    // One paragraph must contain the whole line. A line that straddles two paragraphs counts as
    // lost, even if together they cover it.
    for (const Object& paragraph : layout.paragraphs) held = held || paragraph.rect.contain_rect(line);
    lost += held ? 0 : 1;
  }
  return lost;
}

class LayoutWithoutAITest : public base::testing::ReaderTest {};

TEST_F(LayoutWithoutAITest, GeneratedPageGivesItsTableAndKeepsItsText) {
  ASSERT_EQ(PDFManager::load_document(fixtures::sample_pdf(), ""), base::kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  const PageLayout layout = lay_out_loaded_page();
  PDFManager::close_document();
  // The ruled 3 x 3 table of 120 x 24 pt cells at (72, 200) in top-left page coordinates.
  ASSERT_EQ(layout.tables.size(), 1u);
  EXPECT_NEAR(layout.tables[0].rect.left, 72, 1.5);
  EXPECT_NEAR(layout.tables[0].rect.top, 200, 1.5);
  // Three columns of 120 put the right edge at 72 + 360 = 432, and three rows of 24 put the bottom
  // at 200 + 72 = 272.
  EXPECT_NEAR(layout.tables[0].rect.right, 72 + 3 * 120, 1.5);
  EXPECT_NEAR(layout.tables[0].rect.bottom, 200 + 3 * 24, 1.5);
  EXPECT_FALSE(layout.paragraphs.empty());
  EXPECT_EQ(lost_lines(layout), 0);
}

TEST_F(LayoutWithoutAITest, CorpusRuledTablesAreOneObjectEach) {
  struct Case {
    const char* file;
    int page;  // 0-based
    std::size_t tables;
  };
  const Case cases[] = {
      {"exam_with_sexam_ar-DZ.pdf", 0, 1},  // the 2 x 8 full-grid data table
      {"eskdx.pdf", 7, 2},                  // two option tables; the drawing frame round the page is none
      {"reportlab-userguide.pdf", 50, 4},   // four full-grid encoding charts
  };
  for (const Case& c : cases) {
    const std::string path = (fixtures::corpus_dir() / c.file).string();
    MORVENT_SKIP_WITHOUT_CORPUS_FILE(path);
    ASSERT_EQ(PDFManager::load_document(path, ""), base::kReaderSuccess) << path;
    ASSERT_NE(PDFManager::load_page(c.page), nullptr) << c.file;
    const PageLayout layout = lay_out_loaded_page();
    // Closed before the checks, so the next case starts with no document open.
    PDFManager::close_document();
    EXPECT_EQ(layout.tables.size(), c.tables) << c.file << " page " << c.page + 1;
  }
}

class CorpusLayoutWithoutAITest : public base::testing::ReaderTest,
                                  public ::testing::WithParamInterface<std::string> {};

TEST_P(CorpusLayoutWithoutAITest, EveryLineLandsInAParagraph) {
  const std::string path = (fixtures::corpus_dir() / GetParam()).string();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(path);
  ASSERT_EQ(PDFManager::load_document(path, ""), base::kReaderSuccess) << path;
  std::string tables_per_page;
  for (int p = 0; p < PDFManager::get_page_count(); ++p) {
    // A page that does not load is passed over, and the remaining pages are still checked.
    if (PDFManager::load_page(p) == nullptr) continue;
    const PageLayout layout = lay_out_loaded_page();
    EXPECT_EQ(lost_lines(layout), 0) << GetParam() << " page " << p + 1;
    // lost_lines is also 0 when there are no lines at all, so this adds the other direction: a
    // page without lines must have no paragraphs.
    EXPECT_EQ(layout.lines.empty(), layout.paragraphs.empty()) << GetParam() << " page " << p + 1;
    for (const Object& paragraph : layout.paragraphs) EXPECT_TRUE(paragraph.rect.valid()) << p + 1;
    // Table counts are collected only for the printed summary, such as " p3:2" for two tables on
    // the third page. No expectation depends on them.
    if (!layout.tables.empty()) tables_per_page += " p" + std::to_string(p + 1) + ":" + std::to_string(layout.tables.size());
  }
  PDFManager::close_document();
  std::printf("%-28s ruled tables:%s\n", GetParam().c_str(), tables_per_page.c_str());
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusLayoutWithoutAITest, ::testing::ValuesIn(fixtures::corpus_files()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // googletest accepts only letters, digits and underscores in these
                           // names and needs them unique, so a raw file name with dots or hyphens
                           // would not do.
                           return fixtures::corpus_case_name(info.param);
                         });

}  // namespace
}  // namespace morvent::core::layout_without_ai_pages
