/*
 * Runs the whole page layout on small built pages and checks where each object ends up: in a
 * column of a section, in a header or footer, or in a floating frame. Objects start in the page's
 * flat list, and the layout removes unusable ones, finds sections unless the page brings its own,
 * and moves the rest into columns. DOCX and HTML share this path but differ in two ways tested
 * here: contents leave their frames for DOCX, and DOCX pages that are too wide are scaled down.
 * The page is changed in place, so expectations are read from the page passed in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_builders.h"

namespace morvent::core::page_layout_driver {
namespace {

using nimbel::common::Column;
using nimbel::common::ConvertType;
using nimbel::common::FatObject;
using nimbel::common::ImageWrapType;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::Section;
using testing::blank_page;

// "word" in 10 pt glyphs 5 wide: 20 wide, 10 high.
PageObject word(float left, float top) { return testing::text_at(U"word", left, top, 10, 5); }

// The sides are compared one by one with float tolerance, since margins come from arithmetic such
// as 612 - 63.6, and a failure then names the side that is off.
void expect_rect(const Rect& r, const Rect& expected, const std::string& what) {
  EXPECT_FLOAT_EQ(r.left, expected.left) << what;
  EXPECT_FLOAT_EQ(r.top, expected.top) << what;
  EXPECT_FLOAT_EQ(r.right, expected.right) << what;
  EXPECT_FLOAT_EQ(r.bottom, expected.bottom) << what;
}

TEST(PageLayoutDriverTest, EmptyPageGetsOneSectionInsideTheDefaultMargins) {
  for (ConvertType type : {ConvertType::kDocx, ConvertType::kHtml}) {
    Page page = blank_page(612, 792);
    PageLayout::process_page_layout(type, page, false, nullptr, nullptr);
    // A page with nothing on it still needs a section with a column, because the later checks,
    // like any reader of the result, index the first of each.
    ASSERT_EQ(page.sections.size(), 1u);
    ASSERT_EQ(page.sections[0].columns.size(), 1u);
    // 63.6 pt at the sides, 50.8 pt at top and bottom.
    const Rect body{63.6f, 50.8f, 612 - 63.6f, 792 - 50.8f};
    expect_rect(page.sections[0].rect, body, "section");
    expect_rect(page.sections[0].columns[0].rect, body, "column");
    EXPECT_FLOAT_EQ(page.left_margin, 63.6f);
    EXPECT_FLOAT_EQ(page.bottom_margin, 50.8f);
    // The section value equals the column count in these tests: 1 here, and 2 for the sections
    // with two columns further down.
    EXPECT_EQ(page.sections[0].section_value, 1);
    EXPECT_EQ(page.sections[0].export_state, nimbel::common::SectionExportState::kUntouched);
    EXPECT_FALSE(page.sections[0].section_break_after);
  }
}

TEST(PageLayoutDriverTest, RemovesEmptyObjectsButKeepsImages) {
  Page page = blank_page(612, 792);
  page.objects.push_back(word(100, 100));
  // Two kinds of empty object follow: a text without lines, and a paragraph whose right and bottom
  // (5) lie before its left and top (10). Neither may reach a column.
  page.objects.push_back(testing::text_object({}));
  page.objects.push_back(PageObject(ObjectType::kParagraph, Rect{10, 10, 5, 5}, 1.0f, -1));
  page.objects.push_back(testing::image_at(Rect{}, ImageWrapType::kBehindText));
  PageLayout::process_page_layout(ConvertType::kHtml, page, false, nullptr, nullptr);
  ASSERT_EQ(page.sections.size(), 1u);
  // Of the three text objects only the word is left in the column.
  EXPECT_EQ(page.sections[0].columns[0].objects.size(), 1u);
  // The image with no rectangle overlaps no column and floats in a frame of its own.
  ASSERT_EQ(page.fat_objects.size(), 1u);
  EXPECT_NE(page.fat_objects[0].members[0].get_image(), nullptr);
  EXPECT_EQ(page.fat_objects[0].group_value, 1);
}

TEST(PageLayoutDriverTest, ObjectOnASharedColumnEdgeGoesToTheFirstColumn) {
  Page page = blank_page(612, 792);
  // The section is set up beforehand so that both columns meet exactly at x = 300, an edge that
  // detection could not be relied on to give.
  Section section;
  section.rect = {63.6f, 50.8f, 548.4f, 741.2f};
  section.columns = {Column{{63.6f, 50.8f, 300, 741.2f}, {}}, Column{{300, 50.8f, 548.4f, 741.2f}, {}}};
  page.sections.push_back(std::move(section));
  page.objects.push_back(word(290, 300));  // 20 wide: centre x = 300
  page.objects.push_back(word(400, 300));
  PageLayout::process_page_layout(ConvertType::kHtml, page, false, nullptr, nullptr);
  ASSERT_EQ(page.sections[0].columns.size(), 2u);
  // The centre 290 + 20 / 2 = 300 lies on the edge of both columns. The first match takes the
  // object, and the counts of 1 and 1 show that it is not placed twice.
  EXPECT_EQ(page.sections[0].columns[0].objects.size(), 1u);
  EXPECT_EQ(page.sections[0].columns[1].objects.size(), 1u);
  EXPECT_EQ(page.sections[0].columns[0].objects[0].rect.left, 290);
  EXPECT_EQ(page.sections[0].section_value, 2);
}

TEST(PageLayoutDriverTest, MarginObjectsAsParagraphsStayInTheBody) {
  for (bool as_paragraphs : {false, true}) {
    Page page = blank_page(612, 792);
    page.objects.push_back(word(100, 100));
    page.objects.push_back(testing::text_at(U"7", 300, 760, 10, 5, ObjectType::kPageNumber));
    PageLayout::process_page_layout(ConvertType::kDocx, page, as_paragraphs, nullptr, nullptr);
    // The number near the bottom goes to the footer by default. With the flag set it has to stay
    // in the flow, so the footer is empty and the columns hold two objects.
    EXPECT_EQ(page.footer_objects.size(), as_paragraphs ? 0u : 1u) << as_paragraphs;
    // Counting over all sections keeps the test independent of whether the number shares a section
    // with the word or gets its own.
    std::size_t in_columns = 0;
    for (const Section& section : page.sections) {
      for (const Column& column : section.columns) in_columns += column.objects.size();
    }
    EXPECT_EQ(in_columns, as_paragraphs ? 2u : 1u) << as_paragraphs;
  }
}

// Puts one item in each place that holds coordinates of its own, the body, the header list and a
// frame, so a single layout run shows whether scaling reaches all of them. At x = 600 the word
// fits on both page widths used.
Page page_with_body_header_and_frame(float width) {
  Page page = blank_page(width, 1000);
  page.objects.push_back(word(600, 400));
  page.header_objects.push_back(word(600, 20));
  page.fat_objects.push_back(FatObject{1, Rect{100, 100, 200, 200}, Rect{}, {}});
  return page;
}

// The first letters of the objects' texts, section by section and column by column.
std::u32string reading_order(const Page& page) {
  std::u32string order;
  for (const Section& section : page.sections) {
    for (const Column& column : section.columns) {
      // Each object in a column must be a text with at least one glyph, as nothing here checks for
      // images or empty lines.
      for (const PageObject& object : column.objects) order.push_back(object.get_text()->lines[0].spans[0].chars[0].code_point);
    }
  }
  return order;
}

TEST(PageLayoutDriverTest, FullWidthHeadingOverTwoColumnsGivesTwoSections) {
  Page page = blank_page(612, 792);
  // A 60-letter heading over the body, then two columns (72..282 and 313..523) of two
  // paragraphs each, added in an order that is not the reading order.
  page.objects.push_back(testing::text_at(std::u32string(40, U'R'), 313, 200, 10, 5));
  page.objects.push_back(testing::text_at(std::u32string(40, U'L'), 72, 200, 10, 5));
  page.objects.push_back(testing::text_at(std::u32string(40, U'l'), 72, 120, 10, 5));
  page.objects.push_back(testing::text_at(std::u32string(40, U'r'), 313, 120, 10, 5));
  // The heading runs from 72 to 72 + 60 * 7.5 = 522 and so covers the gap between the columns. It
  // is added last although it is topmost, so the order of insertion cannot produce the expected
  // result by chance.
  page.objects.push_back(testing::text_at(std::u32string(60, U'H'), 72, 72, 14, 7.5f));
  PageLayout::process_page_layout(ConvertType::kDocx, page, false, nullptr, nullptr);
  ASSERT_EQ(page.sections.size(), 2u);
  EXPECT_EQ(page.sections[0].columns.size(), 1u);
  EXPECT_EQ(page.sections[1].columns.size(), 2u);
  EXPECT_EQ(page.sections[0].section_value, 1);
  EXPECT_EQ(page.sections[1].section_value, 2);
  // The heading's section comes first, then the left column from top to bottom (120 before 200),
  // then the right column in the same way.
  EXPECT_EQ(reading_order(page), U"HlLrR");
  // Objects are moved into the columns and not copied, so the flat list ends up empty.
  EXPECT_TRUE(page.objects.empty());
}

// Contents that page analysis framed are written in the flow for DOCX: they join the column, the
// frame keeps its other members, and a frame left empty goes.
TEST(PageLayoutDriverTest, DocxContentsLeaveTheirFramesForTheFlow) {
  const auto contents = [](float top) {
    PageObject object(ObjectType::kCatalogue, Rect{72, top, 300, top + 10}, 1.0f, -1);
    auto& entry = object.get_catalogue()->entries.emplace_back();
    entry.page_text = L"3";
    entry.text = testing::text_block({testing::text_line(U"entry", 72, top, 10, 5)});
    return object;
  };
  Page page = blank_page(612, 792);
  FatObject pictured;
  pictured.group_value = 1;
  pictured.rect = {72, 100, 300, 300};
  pictured.members.push_back(contents(100));
  pictured.members.push_back(testing::image_at(Rect{72, 200, 300, 300}, ImageWrapType::kInFrontOfText));
  FatObject alone;
  // The frames have group values 1 and 0, so the test covers contents leaving either kind.
  alone.group_value = 0;
  alone.rect = {72, 400, 300, 410};
  alone.members.push_back(contents(400));
  page.fat_objects = {pictured, alone};
  PageLayout::process_page_layout(ConvertType::kDocx, page, false, nullptr, nullptr);

  // The contents are counted over all columns, because the test does not depend on which section
  // receives them.
  std::size_t flowing = 0;
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) {
      flowing += static_cast<std::size_t>(std::count_if(column.objects.begin(), column.objects.end(),
                                                        [](const auto& o) { return o.get_catalogue() != nullptr; }));
    }
  }
  EXPECT_EQ(flowing, 2u);
  ASSERT_EQ(page.fat_objects.size(), 1u);
  ASSERT_EQ(page.fat_objects[0].members.size(), 1u);
  EXPECT_NE(page.fat_objects[0].members[0].get_image(), nullptr);
}

TEST(PageLayoutDriverTest, ScalesOversizedDocxPagesWithEverythingOnThem) {
  struct Case {
    // Only the first case is both DOCX and wider than the limit of about 1583.9. The others change
    // one condition each, and their scale of 1 means the page must match the reference unchanged.
    std::string name;
    ConvertType type;
    float width;
    float scale;
  };
  // 1583.9146 / 2000 = 0.79196.
  const Case cases[] = {{"oversized docx", ConvertType::kDocx, 2000, 1583.91455078125f / 2000},
                        {"fitting docx", ConvertType::kDocx, 1500, 1},
                        {"oversized html", ConvertType::kHtml, 2000, 1}};
  for (const Case& c : cases) {
    // The same page laid out for a format that never scales.
    Page reference = page_with_body_header_and_frame(c.width);
    PageLayout::process_page_layout(ConvertType::kHtml, reference, false, nullptr, nullptr);
    Page page = page_with_body_header_and_frame(c.width);
    PageLayout::process_page_layout(c.type, page, false, nullptr, nullptr);
    // Every expected value is the unscaled one times this factor. For the oversized page the
    // word's left edge goes from 600 to about 475.2, the header's top from 20 to 15.8 and the
    // frame's right edge from 200 to 158.4.
    const float s = c.scale;
    EXPECT_FLOAT_EQ(page.page_width, c.width * s) << c.name;
    EXPECT_FLOAT_EQ(page.page_height, 1000 * s) << c.name;
    // Margins have to shrink by the same factor as the page, otherwise the section box and the
    // margins around it would no longer add up to the page size.
    EXPECT_FLOAT_EQ(page.left_margin, reference.left_margin * s) << c.name;
    EXPECT_FLOAT_EQ(page.bottom_margin, reference.bottom_margin * s) << c.name;
    const Rect& r = reference.sections[0].rect;
    expect_rect(page.sections[0].rect, {r.left * s, r.top * s, r.right * s, r.bottom * s}, c.name);
    EXPECT_FLOAT_EQ(page.sections[0].columns[0].objects[0].rect.left, 600 * s) << c.name;
    EXPECT_FLOAT_EQ(page.header_objects[0].rect.top, 20 * s) << c.name;
    EXPECT_FLOAT_EQ(page.fat_objects[0].rect.right, 200 * s) << c.name;
  }
  EXPECT_NEAR(cases[0].scale, 0.79196f, 0.00001f);
}

}  // namespace
}  // namespace morvent::core::page_layout_driver
