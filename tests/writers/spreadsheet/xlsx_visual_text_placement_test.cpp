#include "writers/spreadsheet/xlsx_visual_text_placement.h"

#include <gtest/gtest.h>

#include <regex>

#include "../../api/scratch_folder.h"
#include "fixtures/zip_reader.h"
#include "morvent/error_code.h"
#include "sheet_test_support.h"

namespace morvent::conversion::xlsx::xlsx_visual_text_placement {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using Cells = std::map<std::string, std::string>;

// A one-line text of 10 pt type, its glyphs side by side across the rectangle.
PageObject label(const std::string& text, const Rect& rect, int z_order = -1) {
  PageObject object = morvent::testing::text_page_object(text, rect);
  nimbel::common::TextSpan& span = object.get_text()->lines[0].spans[0];
  span.style.font_size = 10;
  const float width = rect.width() / static_cast<float>(std::max<std::size_t>(text.size(), 1));
  for (std::size_t i = 0; i < text.size(); ++i) {
    nimbel::common::Char glyph;
    glyph.code_point = static_cast<unsigned char>(text[i]);
    glyph.box = {rect.left + width * static_cast<float>(i), rect.top,
                 rect.left + width * static_cast<float>(i + 1), rect.bottom};
    glyph.origin = {glyph.box.left, rect.bottom};
    span.chars.push_back(glyph);
  }
  object.tag = z_order;
  return object;
}

std::vector<PageObject*> pointers(std::vector<PageObject>& objects) {
  std::vector<PageObject*> out;
  for (PageObject& object : objects) out.push_back(&object);
  return out;
}

TEST(VisualTextPlacementTest, SideBySideLabelsOfOneRowJoinWithSpacesForTheGap) {
  struct Case {
    const char* name;
    Rect first;
    Rect second;
    int second_z_order;
    const char* joined;  // null: not joined
  };
  const Case cases[] = {
      // Gap 3 pt, 10 pt type: round(3 / 5) = 1 space.
      {"3 pt apart", {100, 100, 140, 110}, {143, 100, 183, 110}, -1, "Name Value"},
      // Gap 30 pt: round(30 / 5) = 6 spaces; the second text reaches into the next column.
      {"30 pt apart", {0, 100, 200, 110}, {230, 100, 430, 110}, -1, "Name      Value"},
      // Overlap 10 pt > 0.2 x 40.
      {"overlapping", {100, 100, 140, 110}, {130, 100, 180, 110}, -1, nullptr},
      {"other z-order", {100, 100, 140, 110}, {143, 100, 183, 110}, 4, nullptr},
  };
  const morvent::testing::ScratchFolder scratch;
  velxlsx::VELXlsx writer(scratch.file("join.xlsx"));
  for (const Case& c : cases) {
    std::vector<PageObject> objects{label("Name", c.first), label("Value", c.second, c.second_z_order)};
    VisualPageGrid grid(writer, 0);
    grid.columns = {0, 300, 600};
    grid.rows = {0, 100, 110, 800};
    const VisualJoinedTexts joined =
        VisualTextPlacement::join_row_texts(pointers(objects), {}, {&objects[0]}, grid);
    if (c.joined == nullptr) {
      EXPECT_FALSE(joined.merged[0] || joined.merged[1]) << c.name;
      EXPECT_FALSE(joined.merged_away[1]) << c.name;
      continue;
    }
    ASSERT_TRUE(joined.merged[0]) << c.name;
    EXPECT_EQ(joined.merged[0]->get_text(false), c.joined) << c.name;
    EXPECT_EQ(joined.merged[0]->horizontal_alignment, AlignmentType::kLeft)
        << c.name << ": the first label belongs to a stable block";
    EXPECT_TRUE(joined.merged_away[1]) << c.name;
    EXPECT_FALSE(joined.merged_away[0]) << c.name;
  }
}

TEST(VisualTextPlacementTest, SpacesStandForTheGapAtHalfTheTypeSize) {
  EXPECT_EQ(VisualTextPlacement::join_space_count(3, 10), 1);
  EXPECT_EQ(VisualTextPlacement::join_space_count(1.5f, 10), 1);   // rounds to 0
  EXPECT_EQ(VisualTextPlacement::join_space_count(30, 10), 6);
  EXPECT_EQ(VisualTextPlacement::join_space_count(200, 10), 12);  // at most 12
  EXPECT_EQ(VisualTextPlacement::join_space_count(8, 1), 4);      // spaces of at least 2 pt
}

// An attribute of the alignment of a cell's format in styles.xml; empty when it has none.
std::string alignment_of(const std::map<std::string, std::string>& parts, const std::string& ref,
                         const std::string& attribute) {
  const std::string& sheet = parts.at("xl/worksheets/sheet1.xml");
  std::smatch match;
  if (!std::regex_search(sheet, match, std::regex("<c r=\"" + ref + "\" s=\"(\\d+)\""))) return {};
  const std::string& styles = parts.at("xl/styles.xml");
  std::size_t at = styles.find("<cellXfs");
  for (int i = 0; i <= std::stoi(match.str(1)); ++i) at = styles.find("<xf ", at + 1);
  const std::string xf = styles.substr(at, styles.find("</xf>", at) - at);
  return std::regex_search(xf, match, std::regex(" " + attribute + "=\"(\\w+)\"")) ? match.str(1) : std::string();
}

int indent_of(const std::map<std::string, std::string>& parts, const std::string& ref) {
  const std::string indent = alignment_of(parts, ref, "indent");
  return indent.empty() ? 0 : std::stoi(indent);
}

TEST(VisualTextPlacementTest, TextsStartInTheirColumnStayOutOfTablesAndIndentFromTheColumnEdge) {
  const morvent::testing::ScratchFolder scratch;
  const std::string path = scratch.file("texts.xlsx");
  {
    velxlsx::VELXlsx writer(path);
    writer.AppendSheet("Page1");
    VisualPageGrid grid(writer, 0);
    grid.columns = {0, 100, 200, 300, 400};
    grid.rows = {0, 20, 40, 60, 80, 100, 120, 140, 160};
    grid.row_heights.assign(8, 20.0f);
    grid.table_spans.push_back({4, 6, 2, 3});
    const auto write = [&](const char* text, const Rect& rect, VisualCellSpan span,
                           AlignmentType alignment = AlignmentType::kLeft) {
      PageObject object = label(text, rect);
      object.get_text()->horizontal_alignment = alignment;
      VisualTextPlacement::write_text(grid, *object.get_text(), rect, span, false);
    };
    // 2 pt of the first column, at most a character: it starts in column B.
    write("moved", {98, 0, 180, 10}, {0, 0, 0, 1});
    // Begins above the table and reaches into it: its rows end above the table's first row.
    write("above", {100, 40, 290, 110}, {2, 5, 1, 2});
    // Left of the table inside its rows: its columns end before the table's first column.
    write("caption", {0, 80, 290, 110}, {4, 5, 0, 2});
    // 30 pt right of its column's boundary at 100, 10 pt type: round(45 / 15) = 3.
    write("indented", {130, 140, 190, 150}, {7, 7, 1, 1});
    // A label alone 50 pt into the column from 300: round(75 / 15) = 5, wherever the column is.
    write("alone", {350, 20, 390, 30}, {1, 1, 3, 3});
    // Centred on its cells (100 to 300): stays centred. Centred 70 pt left of its cells' centre
    // at 300: left aligned, indented round(15 / 15) = 1 from 200.
    write("title", {150, 160, 250, 170}, {8, 8, 1, 2}, AlignmentType::kCenter);
    write("off centre", {210, 0, 250, 10}, {0, 0, 2, 3}, AlignmentType::kCenter);
    ASSERT_EQ(writer.Close(), base::kSuccess);
  }
  auto parts = fixtures::zip_entries(path);
  const std::string& sheet = parts["xl/worksheets/sheet1.xml"];
  const std::vector<std::string> strings = morvent::testing::shared_strings(parts["xl/sharedStrings.xml"]);
  EXPECT_EQ(morvent::testing::string_cells(sheet, strings),
            (Cells{{"B1", "moved"},
                   {"C1", "off centre"},
                   {"D2", "alone"},
                   {"B3", "above"},
                   {"A5", "caption"},
                   {"B8", "indented"},
                   {"B9", "title"}}));
  EXPECT_NE(sheet.find("<mergeCell ref=\"B3:C4\"/>"), std::string::npos) << sheet;
  EXPECT_NE(sheet.find("<mergeCell ref=\"A5:B6\"/>"), std::string::npos) << sheet;
  EXPECT_EQ(sheet.find("<mergeCell ref=\"B1"), std::string::npos) << "one cell, no merge";
  EXPECT_EQ(indent_of(parts, "B8"), 3);
  EXPECT_EQ(indent_of(parts, "D2"), 5);
  EXPECT_EQ(indent_of(parts, "B3"), 0);
  EXPECT_EQ(indent_of(parts, "A5"), 0);
  EXPECT_EQ(alignment_of(parts, "B9", "horizontal"), "center");
  EXPECT_EQ(alignment_of(parts, "C1", "horizontal"), "left");
  EXPECT_EQ(indent_of(parts, "C1"), 1);
}

}  // namespace
}  // namespace morvent::conversion::xlsx::xlsx_visual_text_placement
