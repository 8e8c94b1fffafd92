#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/page_layout/docx/docx_column_flow.h"
#include "analysis/page_layout/docx/docx_flow_builders.h"
#include "analysis/page_layout/docx/docx_flow_geometry.h"
#include "analysis/page_layout/page_layout.h"
#include "docx/maker/docx_table_test_support.h"
#include "model/page.h"

namespace morvent::core::docx_flow_spacers {
namespace {

using nimbel::common::Column;
using nimbel::common::ImageWrapType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::Section;
using nimbel::common::TextLineSpacingType;
using testing::docx_flow::freeze;
using testing::docx_flow::line_of;
using testing::docx_flow::paragraph;
using testing::docx_flow::run_at;
using testing::docx_flow::text_object;

// A one-line exact 12 pt paragraph of 12 pt type whose glyph ink starts at `ink_top`. Frozen:
// Word's line box is 180 twips above the baseline with the ink 140 above it, so the ink sits
// 40 twips below the top of the box.
PageObject line_block(float ink_top, bool frozen) {
  auto run = run_at("word", 72, ink_top + 9.6f, 12);
  if (frozen) freeze(run);
  return text_object(paragraph({line_of({run})}, TextLineSpacingType::kExact, 12));
}

// The same block in a box 3 pt taller than its glyph ink, as font boxes make it.
PageObject boxed_line_block(float ink_top) {
  PageObject object = line_block(ink_top, false);
  auto& text = *object.get_text();
  text.lines[0].rect.top -= 3;
  text.rect.top -= 3;
  object.rect = text.rect;
  return object;
}

PageObject with_before(PageObject object, float before) {
  set_docx_flow_before_space(object, before);
  return object;
}

PageObject in_flow_image(const Rect& box) {
  PageObject object(nimbel::common::ObjectType::kFigure, box, 1.0f, 3);
  auto* image = object.get_image();
  image->rect = box;
  image->placement_mode = 3;
  image->wrap_type = ImageWrapType::kTopAndBottom;
  return object;
}

Column column_of(std::vector<PageObject> objects) {
  Column column;
  column.rect = {72, 72, 540, 720};
  column.objects = std::move(objects);
  return column;
}

// Heights (points) of the column's spacers before its first object that is not one.
std::vector<float> leading_spacers(const Column& column) {
  std::vector<float> heights;
  for (const PageObject& object : column.objects) {
    const auto* text = object.get_text();
    if (text == nullptr || !is_docx_flow_spacer(*text)) break;
    heights.push_back(text->line_spacing);
  }
  return heights;
}

const PageObject& last_object(const Column& column) { return column.objects.back(); }

// Without a position the gap is the object's space before: whole 12 pt lines and the rest as
// the space before, except where the rest cannot be a space before.
TEST(DocxFlowSpacersTest, ColumnGapBecomesLineSpacersAndABeforeSpace) {
  nimbel::common::TableObject table = conversion::docx::testing::grid_table(1, 1);
  table.cell_texts[0][0].line_spacing_type = TextLineSpacingType::kExact;
  table.cell_texts[0][0].line_spacing = 12;
  struct Case {
    const char* name;
    PageObject object;
    std::vector<float> spacers;
    float before;
  };
  Case cases[] = {
      {"250 twips", with_before(line_block(100, false), 12.5f), {12}, 0.5f},
      {"10 twips", with_before(line_block(100, false), 0.5f), {}, 0.5f},
      {"ink below the box counts only with Word's box measured", with_before(boxed_line_block(100), 12.5f), {12},
       0.5f},
      {"a table takes the rest as a spacer",
       with_before(conversion::docx::testing::table_object(table), 12.5f), {12, 0.5f}, 0},
      {"no line height: one spacer", with_before(in_flow_image({72, 100, 200, 150}), 12.5f), {12.5f}, 0},
  };
  for (auto& c : cases) {
    std::vector<PageObject> objects;
    objects.push_back(std::move(c.object));
    Column column = column_of(std::move(objects));
    const auto carry = materialize_docx_column_flow_spacers(column, nullptr, {}, true, nullptr, nullptr);
    ASSERT_TRUE(carry.has_value()) << c.name;
    EXPECT_EQ(leading_spacers(column), c.spacers) << c.name;
    EXPECT_FLOAT_EQ(get_docx_flow_before_space(last_object(column)), c.before) << c.name;
    EXPECT_FLOAT_EQ(last_object(column).space_before, c.before) << c.name;
  }
}

TEST(DocxFlowSpacersTest, AfterALoneOcrGlyphTheGapStaysOneSpacer) {
  DocxFlowSpacerContext carried;
  carried.single_glyph_extra_twips = 40;
  carried.has_single_glyph_extra = true;
  std::vector<PageObject> objects;
  objects.push_back(with_before(line_block(100, false), 12.5f));
  Column column = column_of(std::move(objects));
  materialize_docx_column_flow_spacers(column, &carried, {}, true, nullptr, nullptr);
  EXPECT_EQ(leading_spacers(column), std::vector<float>{12.5f});
  EXPECT_FLOAT_EQ(get_docx_flow_before_space(last_object(column)), 0);
}

// The second of two images side by side shares the first one's row and moves the flow on only
// by what reaches below it: 1440 + 560 of spacer + 2000 of image, then 1200 more.
TEST(DocxFlowSpacersTest, ImagesSideBySideShareOneFlowRow) {
  std::vector<PageObject> objects;
  objects.push_back(in_flow_image({72, 100, 200, 200}));
  objects.push_back(in_flow_image({250, 120, 400, 260}));
  Column column = column_of(std::move(objects));
  int64_t position = 1440;
  materialize_docx_column_flow_spacers(column, nullptr, {}, true, nullptr, &position);
  ASSERT_EQ(column.objects.size(), 3u);
  EXPECT_EQ(leading_spacers(column), std::vector<float>{28});
  EXPECT_TRUE(column.objects[1].get_image()->new_paragraph);
  EXPECT_FALSE(column.objects[2].get_image()->new_paragraph);
  EXPECT_EQ(position, 5200);
}

TEST(DocxFlowSpacersTest, AColumnWithoutFlowObjectsCarriesNothing) {
  PageObject anchored = in_flow_image({72, 100, 200, 150});
  anchored.get_image()->placement_mode = 0;
  std::vector<PageObject> objects;
  objects.push_back(std::move(anchored));
  Column column = column_of(std::move(objects));
  EXPECT_FALSE(materialize_docx_column_flow_spacers(column, nullptr, {}, true, nullptr, nullptr).has_value());
  EXPECT_EQ(column.objects.size(), 1u);
}

Page letter_page(std::vector<std::vector<PageObject>> sections) {
  Page page;
  page.page_width = 612;
  page.page_height = 792;
  page.top_margin = page.bottom_margin = 72;
  for (auto& objects : sections) {
    Section& section = page.sections.emplace_back();
    section.rect = {72, 72, 540, 720};
    section.columns.push_back(column_of(std::move(objects)));
  }
  return page;
}

std::vector<float> spacers_of(const Column& column) {
  std::vector<float> heights;
  for (const PageObject& object : column.objects) {
    const auto* text = object.get_text();
    if (text != nullptr && is_docx_flow_spacer(*text)) heights.push_back(text->line_spacing);
  }
  return heights;
}

// Blocks whose ink starts at 100, 192 and 292 pt ask for line boxes at 1960, 3800 and 5800
// twips. From the body top at 1440: 520 = 2 x 240 + 40; from 2200: 1600 = 6 x 240 + 160; from
// 4040: 1760 = 7 x 240 + 80.
TEST(DocxFlowSpacersTest, SpacersPutEveryBlockAtItsSourceHeight) {
  std::vector<PageObject> blocks;
  for (float ink_top : {100.0f, 192.0f, 292.0f}) blocks.push_back(with_before(line_block(ink_top, true), 3));
  Page page = letter_page({});
  page.sections.emplace_back().columns.push_back(column_of(std::move(blocks)));
  PageLayout::materialize_docx_flow_spacers(page, {});

  EXPECT_FLOAT_EQ(page.top_margin, 72);
  const Column& column = page.sections[0].columns[0];
  ASSERT_EQ(column.objects.size(), 2u + 6u + 7u + 3u);
  std::vector<float> expected(15, 12.0f);
  EXPECT_EQ(spacers_of(column), expected);
  const float befores[] = {2, 8, 4};
  int block = 0;
  for (const PageObject& object : column.objects) {
    if (is_docx_flow_spacer(*object.get_text())) continue;
    EXPECT_FLOAT_EQ(get_docx_flow_before_space(object), befores[block]) << "block " << block;
    ++block;
  }
}

// A first line that Word would start above the top margin lowers the margin, and the first
// section's top with it.
TEST(DocxFlowSpacersTest, TheTopMarginMakesRoomForTheFirstLineBox) {
  std::vector<PageObject> blocks;
  blocks.push_back(line_block(60, true));  // line box at 1200 - 40
  Page page = letter_page({});
  page.sections.emplace_back().columns.push_back(column_of(std::move(blocks)));
  PageLayout::materialize_docx_flow_spacers(page, {});
  EXPECT_FLOAT_EQ(page.top_margin, 58);
  EXPECT_FLOAT_EQ(page.sections[0].rect.top, 58);
  EXPECT_FLOAT_EQ(page.sections[0].columns[0].rect.top, 58);
  EXPECT_TRUE(spacers_of(page.sections[0].columns[0]).empty());
}

// The first section fills its column to 5800 + 240 twips with 18 spacers of 240 and a before
// space of 40 (shrinkable by 18 x 220 + 40 = 4000). A second section whose ink starts higher
// takes its room back from them, last first, never below 1 pt a spacer.
TEST(DocxFlowSpacersTest, ALaterSectionStartingHigherShrinksTheEarlierSpacers) {
  struct Case {
    const char* name;
    float second_ink_top;
    int full_spacers;  // the others shrink to 1 pt
  };
  const Case cases[] = {
      {"2240 twips back: the before space and 10 spacers", 192, 8},  // 6040 - 3800
      {"4080 twips back: more than can shrink", 100, 0},             // 6040 - 1960
  };
  for (const auto& c : cases) {
    std::vector<std::vector<PageObject>> sections(2);
    sections[0].push_back(line_block(292, true));
    sections[1].push_back(line_block(c.second_ink_top, true));
    Page page = letter_page(std::move(sections));
    PageLayout::materialize_docx_flow_spacers(page, {});
    std::vector<float> expected(18, 1.0f);
    std::fill(expected.begin(), expected.begin() + c.full_spacers, 12.0f);
    EXPECT_EQ(spacers_of(page.sections[0].columns[0]), expected) << c.name;
    EXPECT_FLOAT_EQ(get_docx_flow_before_space(last_object(page.sections[0].columns[0])), 0) << c.name;
    EXPECT_TRUE(spacers_of(page.sections[1].columns[0]).empty()) << c.name;
  }
}

// A block below the page body: its gap is cut to what the body holds (3114 twips less its
// line), and nothing is taken from it twice.
TEST(DocxFlowSpacersTest, TheFlowStaysInsideThePageBody) {
  std::vector<PageObject> blocks;
  blocks.push_back(line_block(240, true));  // line box asked at 4760, the body ends at 4554
  Page page = letter_page({});
  page.page_height = 300;
  page.sections.emplace_back().columns.push_back(column_of(std::move(blocks)));
  PageLayout::materialize_docx_flow_spacers(page, {});
  const Column& column = page.sections[0].columns[0];
  EXPECT_EQ(spacers_of(column), std::vector<float>(11, 12.0f));  // 2874 = 11 x 240 + 234
  EXPECT_FLOAT_EQ(get_docx_flow_before_space(last_object(column)), 11.7f);
}

TEST(DocxFlowSpacersTest, APageWithoutSectionsKeepsItsMargins) {
  Page page = letter_page({});
  PageLayout::materialize_docx_flow_spacers(page, {});
  EXPECT_TRUE(page.sections.empty());
  EXPECT_FLOAT_EQ(page.top_margin, 72);
}

// List items: the source baseline distance less Word's box below the first line and above the
// next (60 + 180 twips of frozen 12 pt lines); without metrics, the space before loses what the
// 12 pt line adds to the 10 pt line box.
TEST(DocxFlowSpacersTest, ListItemsKeepTheirBaselineDistance) {
  struct Case {
    const char* name;
    bool frozen;
    float before;
  };
  const Case cases[] = {{"baselines 30 pt apart", true, 18}, {"fallback", false, 8}};
  for (const auto& c : cases) {
    nimbel::common::ListObject list;
    for (float baseline : {100.0f, 130.0f}) {
      auto run = run_at("item", 90, baseline, c.frozen ? 12.0f : 10.0f);
      if (c.frozen) freeze(run);
      list.item_objects.push_back(paragraph({line_of({run})}, TextLineSpacingType::kExact, 12));
    }
    list.item_objects[0].space_before = 5;
    list.item_objects[1].space_before = 10;
    respace_docx_list_items(list);
    EXPECT_FLOAT_EQ(list.item_objects[0].space_before, 5) << c.name;
    EXPECT_FLOAT_EQ(list.item_objects[1].space_before, c.before) << c.name;
  }
}

}  // namespace
}  // namespace morvent::core::docx_flow_spacers
