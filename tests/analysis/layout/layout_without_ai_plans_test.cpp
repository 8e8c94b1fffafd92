#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/layout/loaded_page_layout.h"
#include "api/scratch_folder.h"
#include "fixtures/layout_page_fixtures.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::core {
namespace {

using base::PDFManager;
using fixtures::LayoutPage;
using fixtures::LayoutPagePlan;
using fixtures::PlanBox;
using nimbel::common::Object;
using nimbel::common::Rect;

// The plan drawn to a scratch file, read back and laid out without a model.
testing::PageLayout lay_out(LayoutPage kind) {
  const testing::ScratchFolder scratch;
  const std::string path = scratch.file("page.pdf");
  if (!fixtures::write_layout_page(path, kind) || PDFManager::load_document(path, "") != base::kReaderSuccess) {
    ADD_FAILURE() << "cannot write or read " << path;
    return {};
  }
  testing::PageLayout layout;
  if (PDFManager::load_page(0) != nullptr) layout = testing::lay_out_loaded_page();
  PDFManager::close_document();
  return layout;
}

// `box` grown by 2 pt each way: glyph boxes may stand a little outside the frame they were set in.
bool holds(const PlanBox& box, const Rect& rect) {
  constexpr float kSlack = 2.0f;
  return rect.left >= box.left - kSlack && rect.top >= box.top - kSlack && rect.right <= box.right + kSlack &&
         rect.bottom <= box.bottom + kSlack;
}

std::string describe(const std::vector<Object>& objects) {
  std::string text;
  for (const Object& o : objects) {
    text += " [" + std::to_string(o.rect.left) + " " + std::to_string(o.rect.top) + " " + std::to_string(o.rect.right) +
            " " + std::to_string(o.rect.bottom) + "]";
  }
  return text;
}

std::string page_name(const ::testing::TestParamInfo<LayoutPage>& info) {
  constexpr const char* kNames[] = {"HeadingAndBody", "TwoColumns",    "BoxedNote",    "CaptionedFigure",
                                    "RuledTable",     "LabelledTable", "OffsetColumns"};
  return kNames[static_cast<int>(info.param)];
}

class LayoutPlanTest : public base::testing::ReaderTest, public ::testing::WithParamInterface<LayoutPage> {};

// Every paragraph object lies in one planned block or inside the ruled table: headings, columns, a
// boxed note and a caption never merge with the text around them.
TEST_P(LayoutPlanTest, ParagraphsStayInsideThePlannedBlocks) {
  const LayoutPagePlan plan = fixtures::layout_page_plan(GetParam());
  const testing::PageLayout layout = lay_out(GetParam());
  ASSERT_FALSE(layout.paragraphs.empty());
  for (const Object& paragraph : layout.paragraphs) {
    bool placed = plan.grid_rows > 0 && holds(plan.grid, paragraph.rect);
    for (const fixtures::PlanText& block : plan.blocks) placed = placed || holds(block.frame, paragraph.rect);
    EXPECT_TRUE(placed) << "a paragraph outside every planned block:" << describe({paragraph});
  }
}

// Every planned text block is exactly one paragraph object.
TEST_P(LayoutPlanTest, EachPlannedBlockIsOneParagraph) {
  const LayoutPagePlan plan = fixtures::layout_page_plan(GetParam());
  const testing::PageLayout layout = lay_out(GetParam());
  SCOPED_TRACE("paragraphs:" + describe(layout.paragraphs));
  for (const fixtures::PlanText& block : plan.blocks) {
    int held = 0;
    for (const Object& paragraph : layout.paragraphs) held += holds(block.frame, paragraph.rect) ? 1 : 0;
    EXPECT_EQ(held, 1) << block.text;
  }
}

// A ruled grid is one table object on its drawn lines (1 pt wide, so within 1 pt of the grid); a page
// without one has no table.
TEST_P(LayoutPlanTest, RuledGridIsTheOnlyTable) {
  const LayoutPagePlan plan = fixtures::layout_page_plan(GetParam());
  const testing::PageLayout layout = lay_out(GetParam());
  if (plan.grid_rows == 0) {
    EXPECT_TRUE(layout.tables.empty()) << describe(layout.tables);
    return;
  }
  ASSERT_EQ(layout.tables.size(), 1u) << describe(layout.tables);
  EXPECT_NEAR(layout.tables[0].rect.left, plan.grid.left, 1.0f);
  EXPECT_NEAR(layout.tables[0].rect.top, plan.grid.top, 1.0f);
  EXPECT_NEAR(layout.tables[0].rect.right, plan.grid.right, 1.0f);
  EXPECT_NEAR(layout.tables[0].rect.bottom, plan.grid.bottom, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Pages, LayoutPlanTest,
                         ::testing::Values(LayoutPage::kHeadingAndBody, LayoutPage::kTwoColumns, LayoutPage::kBoxedNote,
                                           LayoutPage::kCaptionedFigure, LayoutPage::kRuledTable,
                                           LayoutPage::kOffsetColumns),
                         page_name);

}  // namespace
}  // namespace morvent::core
