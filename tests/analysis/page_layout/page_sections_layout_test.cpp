/*
 * Takes a generated PDF page through reading, paragraph layout and section detection, then spreads
 * its paragraphs over the columns found. The page is written to a scratch folder, loaded, turned
 * into plain page objects and closed again before the layout steps run. Sections must be found
 * before objects are distributed, since distribution fills the columns of those sections.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/layout/loaded_page_layout.h"
#include "analysis/page_layout/page_layout.h"
#include "api/scratch_folder.h"
#include "fixtures/layout_page_fixtures.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::core {
namespace {

using base::PDFManager;
using nimbel::common::ConvertType;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Section;

// The loaded page's paragraphs, laid out without a model, as the page's objects.
Page loaded_page() {
  Page page;
  page.page_width = PDFManager::get_page_width();
  page.page_height = PDFManager::get_page_height();
  for (const auto& paragraph : testing::lay_out_loaded_page().paragraphs) {
    // Only the paragraph's box is passed on, so the sections here are found from geometry without
    // any text.
    page.objects.emplace_back(ObjectType::kParagraph, paragraph.rect, 1.0f, 0);
  }
  return page;
}

Page generated_page(fixtures::LayoutPage kind) {
  const testing::ScratchFolder scratch;
  const std::string path = scratch.file("page.pdf");
  Page page;
  if (!fixtures::write_layout_page(path, kind) || PDFManager::load_document(path, "") != base::kReaderSuccess) {
    // A function that returns a value cannot use the fatal assertions of GoogleTest, so the
    // failure is recorded and an empty page returned.
    ADD_FAILURE() << "cannot write or read " << path;
    return page;
  }
  if (PDFManager::load_page(0) != nullptr) page = loaded_page();
  // The document is closed even if its page did not load. The page returned is then empty, and the
  // caller's check of the object count fails.
  PDFManager::close_document();
  return page;
}

std::vector<std::size_t> column_counts(const Page& page) {
  std::vector<std::size_t> counts;
  for (const Section& section : page.sections) counts.push_back(section.columns.size());
  return counts;
}

class PageSectionsLayoutTest : public base::testing::ReaderTest {};

// Two columns of two paragraphs each (72..282 and 313..523): one section, split between them.
TEST_F(PageSectionsLayoutTest, GeneratedTwoColumnPageGivesOneTwoColumnSection) {
  Page page = generated_page(fixtures::LayoutPage::kTwoColumns);
  ASSERT_EQ(page.objects.size(), 4u);
  PageLayout::get_page_sections(ConvertType::kDocx, page);
  ASSERT_EQ(column_counts(page), std::vector<std::size_t>{2});
  // This refers to the columns inside the page, so the objects distributed below show up in it
  // without fetching it again.
  const auto& columns = page.sections[0].columns;
  // The bounds leave some room around the text edges at 282 and 313 but still require a gap of at
  // least 15 between the columns.
  EXPECT_LE(columns[0].rect.right, 290);
  EXPECT_GE(columns[1].rect.left, 305);
  PageLayout::distribute_objects_to_columns(page);
  EXPECT_EQ(columns[0].objects.size(), 2u);
  EXPECT_EQ(columns[1].objects.size(), 2u);
  EXPECT_TRUE(page.objects.empty());
}

}  // namespace
}  // namespace morvent::core
