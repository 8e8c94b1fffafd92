// Word output: a narrow merged cell of stacked upright East Asian OCR glyphs becomes one
// centred paragraph.
#include <gtest/gtest.h>

#include <vector>

#include "analysis/tables/table_parser.h"
#include "model/text_object.h"

namespace upright_vertical_cells {
namespace {

using morvent::core::TableParser;
using nimbel::common::AlignmentType;
using nimbel::common::CellPosition;
using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

constexpr uint32_t kHan = 0x4E2D;
const Rect kCell{100, 100, 110, 160};  // 10 pt wide, 60 pt high
const CellPosition kMerged{1, 2, 1, 1};

// One OCR paragraph of one line holding one 8 pt glyph whose box starts at (`left`, `top`),
// after a space.
TextObject glyph_paragraph(uint32_t code_point, float left, float top, bool ocr = true) {
  const Rect box{left, top, left + 8, top + 8};
  TextSpan span;
  span.is_ocr = ocr;
  span.style.font_size = 10.0f;
  span.rect = box;
  Char space;
  space.code_point = ' ';
  space.box = {left - 2, top, left, top + 8};
  Char glyph;
  glyph.code_point = code_point;
  glyph.box = box;
  glyph.origin = {left, top + 8};
  span.chars = {space, glyph};
  span.char_count = 2;
  TextObject paragraph;
  paragraph.rect = box;
  paragraph.horizontal_alignment = AlignmentType::kLeft;
  auto& line = paragraph.lines.emplace_back();
  line.rect = box;
  line.spans.push_back(span);
  return paragraph;
}

// Glyphs centred on x 105, at a 12 pt pitch from 106: 6 pt above the first, 10 pt below the last.
std::vector<TextObject> column(int count) {
  std::vector<TextObject> paragraphs;
  for (int i = count - 1; i >= 0; --i) paragraphs.push_back(glyph_paragraph(kHan, 101, 106.0f + 12.0f * static_cast<float>(i)));
  return paragraphs;
}

TEST(UprightVerticalCellsTest, StackedGlyphsBecomeOneCentredParagraph) {
  std::vector<TextObject> paragraphs = column(4);
  paragraphs[1].lines[0].spans[0].tab_count = 1;  // a tab the paragraph layout found
  ASSERT_TRUE(TableParser::reconstruct_docx_upright_vertical_cell_text(kMerged, kCell, &paragraphs));
  ASSERT_EQ(paragraphs.size(), 1u);
  const TextObject& p = paragraphs[0];
  EXPECT_EQ(p.horizontal_alignment, AlignmentType::kCenter);
  ASSERT_EQ(p.lines.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    ASSERT_EQ(p.lines[i].spans.size(), 1u);
    EXPECT_EQ(p.lines[i].spans[0].chars.size(), 1u) << "space dropped, line " << i;
    EXPECT_EQ(p.lines[i].spans[0].tabs_before(), 0) << "no tab before a centred glyph, line " << i;
    EXPECT_FLOAT_EQ(p.lines[i].rect.top, 106.0f + 12.0f * static_cast<float>(i)) << "top to bottom, line " << i;
  }
  EXPECT_EQ(p.line_spacing_type, nimbel::common::TextLineSpacingType::kExact);
  EXPECT_FLOAT_EQ(p.line_spacing, 12.0f);  // max(10 pt size, 12 pt step)
  EXPECT_FLOAT_EQ(p.space_before, 6.0f);   // (60 - 4 x 12) / 2
  EXPECT_EQ(p.rect, (Rect{101, 106, 109, 150}));
}

TEST(UprightVerticalCellsTest, AnythingElseIsLeftUnchanged) {
  struct Case {
    const char* name;
    std::vector<TextObject> paragraphs;
    CellPosition position;
  };
  std::vector<TextObject> latin = column(4);
  latin[1] = glyph_paragraph('A', 101, 130);
  std::vector<TextObject> off_column = column(4);
  off_column[2] = glyph_paragraph(kHan, 104, 118);  // 3 pt off, over max(0.25 x 8, 1.5)
  std::vector<TextObject> source = column(4);
  source[0] = glyph_paragraph(kHan, 101, 142, false);
  std::vector<TextObject> uneven = column(4);
  uneven[0] = glyph_paragraph(kHan, 101, 146);  // a 16 pt step among 12 pt ones
  std::vector<TextObject> column_tab = column(4);
  column_tab[3].lines[0].spans[0].leading_tab = 1;
  column_tab[3].lines[0].spans[0].leading_tab_count = 1;
  const Case cases[] = {
      {"three glyphs", column(3), kMerged},       {"a Latin letter", latin, kMerged},
      {"a glyph off the column", off_column, kMerged}, {"text from the document", source, kMerged},
      {"uneven pitch", uneven, kMerged},          {"a single-row cell", column(4), {1, 1, 1, 1}},
      {"a column-tab mark", column_tab, kMerged},
  };
  for (const Case& c : cases) {
    std::vector<TextObject> paragraphs = c.paragraphs;
    EXPECT_FALSE(TableParser::reconstruct_docx_upright_vertical_cell_text(c.position, kCell, &paragraphs)) << c.name;
    EXPECT_EQ(paragraphs.size(), c.paragraphs.size()) << c.name;
  }
}

}  // namespace
}  // namespace upright_vertical_cells
