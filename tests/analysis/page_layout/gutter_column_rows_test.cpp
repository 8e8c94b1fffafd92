#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/page_layout_builders.h"
#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core::gutter_column_rows {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using testing::text_line;
using testing::text_object;

// 45 glyphs 5 pt wide: a line 225 pt wide, as wide as a column of the page below.
const std::u32string kColumnLine(45, U'x');

// A paragraph of `lines` 10 pt lines, 12 pt apart, from (left, top).
PageObject paragraph(float left, float top, int lines) {
  std::vector<TextLine> rows;
  for (int i = 0; i < lines; ++i) rows.push_back(text_line(kColumnLine, left, top + 12.0f * i, 10, 5));
  return text_object(std::move(rows));
}

// One 10 pt line in the named font family.
PageObject piece(const std::u32string& text, float left, float top, const char* family) {
  PageObject object = testing::text_at(text, left, top, 10, 5);
  for (auto& span : object.get_text()->lines[0].spans) span.style.font_family = family;
  return object;
}

TEST(GutterColumnRows, ColumnsNeedAGutterAndRunningTextOnTwoSides) {
  struct Case {
    const char* name;
    std::vector<PageObject> objects;
    std::vector<std::pair<float, float>> expected;  // left and right of each column
  };
  // Left column 72..297, right column 314..539: a 17 pt gutter.
  std::vector<Case> cases;
  cases.push_back({"two columns of paragraphs", {paragraph(72, 100, 3), paragraph(314, 100, 3)}, {{72, 297}, {314, 539}}});
  cases.push_back({"a title across the gutter",
                   {testing::text_at(std::u32string(93, U'T'), 72, 80, 10, 5), paragraph(72, 100, 3),
                    paragraph(314, 100, 3)},
                   {}});
  cases.push_back({"short pieces beside the paragraph", {paragraph(72, 100, 3), paragraph(314, 100, 2)}, {}});
  cases.push_back({"a 3 pt gap is no gutter", {paragraph(72, 100, 3), paragraph(300, 100, 3)}, {}});
  cases.push_back({"a margin column of numbers beside two text columns",
                   {piece(U"12", 41, 100, "Serif"), paragraph(72, 100, 3), paragraph(314, 100, 3)},
                   {{72, 297}, {314, 539}}});
  for (const Case& c : cases) {
    const std::vector<Rect> columns = PageLayoutPasses::page_gutter_columns(c.objects);
    ASSERT_EQ(columns.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      EXPECT_FLOAT_EQ(columns[i].left, c.expected[i].first) << c.name << " column " << i;
      EXPECT_FLOAT_EQ(columns[i].right, c.expected[i].second) << c.name << " column " << i;
    }
  }
}

// A two-column page whose left column holds a listing: names in a serif face, their commands in a
// typewriter face 70 pt to the right, on the rows 140 and 152.
Page two_column_page_with_listing() {
  Page page = testing::blank_page(612, 792);
  page.objects.push_back(paragraph(72, 100, 3));
  page.objects.push_back(piece(U"Plain", 72, 140, "Serif"));
  page.objects.push_back(piece(U"\\disable", 182, 140, "Mono"));
  page.objects.push_back(piece(U"Other", 72, 152, "Serif"));
  page.objects.push_back(piece(U"\\setup{stop}", 182, 152, "Mono"));
  page.objects.push_back(paragraph(72, 170, 3));
  page.objects.push_back(paragraph(314, 100, 9));
  return page;
}

std::u32string line_text(const TextLine& line) {
  std::u32string text;
  for (const auto& span : line.spans) {
    for (const auto& c : span.chars) text.push_back(static_cast<char32_t>(c.code_point));
  }
  return text;
}

TEST(GutterColumnRows, DocxListingInOneColumnKeepsThePageInTwoColumns) {
  Page page = two_column_page_with_listing();
  PageLayout::process_page_layout(ConvertType::kDocx, page, false, nullptr, nullptr);
  // One two-column section: the listing's names and commands share lines behind a tab instead
  // of cutting the page into bands of three columns.
  for (const auto& section : page.sections) EXPECT_LE(section.columns.size(), 2u);
  bool joined = false;
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) {
      for (const PageObject& object : column.objects) {
        const auto* text = object.get_text();
        if (text == nullptr) continue;
        for (const TextLine& line : text->lines) {
          if (line_text(line) == U"Plain\\disable") joined = line.spans.back().tab_count == 1;
        }
      }
    }
  }
  EXPECT_TRUE(joined);
}

}  // namespace
}  // namespace morvent::core::gutter_column_rows
