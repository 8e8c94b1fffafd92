#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "analysis/merging/merge_builders.h"
#include "analysis/page_layout/flow_text_split.h"

namespace morvent::core::flow_text_split {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextLineSpacingType;

// A 10-letter line of glyphs 6 wide from `left`, `size` high from `top`.
TextLine row(float left, float top, float size = 12) {
  return testing::text_line(U"abcdefghij", left, top, size, 6);
}

TextLine ocr_row(float left, float top) {
  TextLine line = row(left, top);
  line.spans[0].is_ocr = true;
  return line;
}

// The line tops of every object, in list order.
std::vector<std::vector<float>> line_tops(const std::vector<PageObject>& objects) {
  std::vector<std::vector<float>> tops;
  for (const PageObject& object : objects) {
    tops.emplace_back();
    for (const TextLine& line : object.get_text()->lines) tops.back().push_back(line.rect.top);
  }
  return tops;
}

struct Case {
  std::string name;
  std::vector<TextLine> lines;
  std::vector<std::vector<float>> expected;
};

TEST(FlowTextSplitTest, CutsBlocksAtParagraphStartsAndTallLines) {
  const std::vector<Case> cases = {
      // Pitches 14, 14, 26, 14 with 12 pt lines: 26 - 14 >= 0.75 x 12 before the fourth line.
      {"paragraph gap", {row(50, 0), row(50, 14), row(50, 28), row(50, 54), row(50, 68)}, {{0, 14, 28}, {54, 68}}},
      // Two lines on one row count as one row: no gap, and they are ordered left to right.
      {"same row", {row(50, 14), row(200, 0), row(50, 0), row(50, 28)}, {{0, 0, 14, 28}}},
      // OCR lines returning from the inner edge (70) to the outer one (50) start paragraphs.
      {"ocr hanging",
       {ocr_row(50, 0), ocr_row(70, 14), ocr_row(50, 28), ocr_row(70, 42), ocr_row(50, 56), ocr_row(70, 70)},
       {{0, 14}, {28, 42}, {56, 70}}},
      // Native paragraphs with indented first lines: cut before each indented line after an
      // outdented one.
      {"indented first lines",
       {row(70, 0), row(50, 14), row(50, 28), row(70, 42), row(50, 56), row(50, 70), row(70, 84), row(50, 98),
        row(50, 112)},
       {{0, 14, 28}, {42, 56, 70}, {84, 98, 112}}},
      // A lone indented line (within four font sizes) that runs to the block's right edge opens a
      // paragraph: after flush lines, after a first line indented alike, or after a first line
      // indented further. Lines at 50 end at 110, at 60 at 120, at 70 at 130.
      {"indented paragraph after a flush one",
       {row(50, 0), row(50, 14), row(70, 28), row(50, 42), row(50, 56)},
       {{0, 14}, {28, 42, 56}}},
      {"two indented paragraphs",
       {row(70, 0), row(50, 14), row(50, 28), row(70, 42), row(50, 56), row(50, 70)},
       {{0, 14, 28}, {42, 56, 70}}},
      {"a line indented further above",
       {testing::text_line(U"abc", 80, 0, 12, 6), row(60, 14), row(50, 28), row(50, 42), row(50, 56)},
       {{0}, {14, 28, 42, 56}}},
      // No cut: an indent of 60 pt, an indented line short of the right edge (a code line), an
      // indented last line, two paragraphs whose indents differ.
      {"60 pt indents",
       {row(110, 0), row(50, 14), row(50, 28), row(110, 42), row(50, 56), row(50, 70)},
       {{0, 14, 28, 42, 56, 70}}},
      {"short indented line",
       {row(70, 0), row(50, 14), row(50, 28), testing::text_line(U"abc", 70, 42, 12, 6), row(50, 56), row(50, 70)},
       {{0, 14, 28, 42, 56, 70}}},
      {"indented last line", {row(70, 0), row(50, 14), row(50, 28), row(50, 42), row(70, 56)}, {{0, 14, 28, 42, 56}}},
      {"different indents",
       {row(70, 0), row(50, 14), row(50, 28), row(60, 42), row(50, 56), row(50, 70)},
       {{0, 14, 28, 42, 56, 70}}},
      // A 24 pt line among 12 pt ones (median 12, 24 - 12 > 6) stands alone; its wider pitch
      // (28 - 14 < 0.75 x 24) is no paragraph gap.
      {"tall line", {row(50, 0), row(50, 14), row(50, 28, 24), row(50, 56), row(50, 70)}, {{0, 14}, {28}, {56, 70}}},
      {"even block", {row(50, 0), row(50, 14), row(50, 28), row(50, 42), row(50, 56)}, {{0, 14, 28, 42, 56}}},
  };
  for (const Case& c : cases) {
    std::vector<PageObject> objects;
    objects.push_back(testing::text_object(c.lines, ObjectType::kTitle, 4));
    const bool split = split_docx_flow_text_objects(objects, nullptr);
    EXPECT_EQ(split, c.expected.size() > 1) << c.name;
    EXPECT_EQ(line_tops(objects), c.expected) << c.name;
    for (const PageObject& piece : objects) {
      EXPECT_EQ(piece.type, ObjectType::kTitle) << c.name;
      EXPECT_EQ(piece.num, 4) << c.name;
      EXPECT_EQ(piece.get_text()->space_before, 0) << c.name;
    }
  }
}

// Rows 20 apart whose lines sit up to 5 above or below the row: within 9.6 of each other on
// one row, so a line 5 up and one 5 down each share the row with a line between them but not
// with each other (sharing a row is not transitive).
std::vector<TextLine> jittered_rows(std::mt19937& random) {
  std::uniform_real_distribution<float> left(0, 400);
  std::uniform_real_distribution<float> jitter(-5, 5);
  std::vector<TextLine> lines;
  for (int i = 0; i < 24; ++i) {
    const std::u32string text = {U'a', static_cast<char32_t>(U'a' + i % 26), static_cast<char32_t>(U'0' + i / 10),
                                 static_cast<char32_t>(U'0' + i % 10)};
    lines.push_back(testing::text_line(text, left(random), 20.0f * static_cast<float>(i % 6) + jitter(random), 12, 6));
  }
  return lines;
}

// The same rows with one line whose box is NaN, as a damaged file can give.
std::vector<TextLine> rows_with_a_nan_box(std::mt19937& random) {
  std::vector<TextLine> lines = jittered_rows(random);
  lines[5].rect.top = std::numeric_limits<float>::quiet_NaN();
  return lines;
}

std::vector<std::string> texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& line : lines) out.push_back(line.get_text());
  return out;
}

TEST(FlowTextSplitTest, LineOrderDoesNotDependOnInputOrder) {
  std::mt19937 random(71);
  for (int set = 0; set < 50; ++set) {
    std::vector<TextLine> lines = set % 10 == 9 ? rows_with_a_nan_box(random) : jittered_rows(random);
    std::vector<TextLine> sorted = lines;
    sort_lines_for_paragraph_split(sorted);
    const std::vector<std::string> expected = texts(sorted);
    for (std::size_t i = 1; i < sorted.size() && set % 10 != 9; ++i) {
      // Rows come from the top: a line never sits a row's height (10) above the line before it.
      EXPECT_GT(sorted[i].rect.top, sorted[i - 1].rect.top - 10.0f) << "set " << set << " line " << i;
    }
    for (int shuffle = 0; shuffle < 20; ++shuffle) {
      std::shuffle(lines.begin(), lines.end(), random);
      std::vector<TextLine> again = lines;
      sort_lines_for_paragraph_split(again);
      ASSERT_EQ(texts(again), expected) << "set " << set << " shuffle " << shuffle;
    }
  }
}

TEST(FlowTextSplitTest, LeavesUnsplittableBlocksUntouched) {
  std::vector<PageObject> objects;
  objects.push_back(testing::text_object({row(50, 0)}));
  objects.push_back(testing::text_object({row(50, 14), row(50, 0)}));
  objects.back().get_text()->images.emplace_back();
  objects.push_back(testing::text_object({row(50, 54), row(50, 28), row(50, 14), row(50, 0)}));
  objects.back().get_text()->lines[0].rotation = 0.01f;
  EXPECT_FALSE(split_docx_flow_text_objects(objects, nullptr));
  // Lines of blocks that are passed through keep their order.
  EXPECT_EQ(line_tops(objects), (std::vector<std::vector<float>>{{0}, {14, 0}, {54, 28, 14, 0}}));
}

TEST(FlowTextSplitTest, SingleLinePieceTakesItsLineHeightExactly) {
  TextLine last = row(50, 54, 16);
  last.spans[0].style.font_size = 14;
  std::vector<PageObject> objects;
  objects.push_back(testing::text_object({row(50, 0), row(50, 14), row(50, 28), last}));
  objects.front().get_text()->line_spacing = 1.2f;
  ASSERT_TRUE(split_docx_flow_text_objects(objects, nullptr));
  ASSERT_EQ(objects.size(), 2u);
  const auto& block = *objects[0].get_text();
  EXPECT_EQ(block.line_spacing, 0);
  const auto& piece = *objects[1].get_text();
  EXPECT_EQ(piece.line_spacing_type, TextLineSpacingType::kExact);
  EXPECT_EQ(piece.line_spacing, 16);
  EXPECT_EQ(piece.lines[0].spans[0].style.line_height, 16);
  EXPECT_EQ(piece.lines[0].spans[0].max_font_value, -1);
  EXPECT_EQ(objects[1].rect.top, 54);
  EXPECT_EQ(objects[1].rect.bottom, 70);
}

TEST(FlowTextSplitTest, UnnumberedBlocksTakeTheNextFreeNumber) {
  const std::vector<TextLine> gapped = {row(50, 0), row(50, 14), row(50, 28), row(50, 54), row(50, 68)};
  std::vector<PageObject> objects;
  objects.push_back(testing::text_object(gapped, ObjectType::kParagraph, -1));
  objects.push_back(testing::text_object({row(50, 200)}, ObjectType::kParagraph, 7));
  objects.push_back(testing::text_object(gapped, ObjectType::kParagraph, -1));
  ASSERT_TRUE(split_docx_flow_text_objects(objects, nullptr));
  std::vector<int> numbers;
  for (const PageObject& object : objects) numbers.push_back(object.num);
  EXPECT_EQ(numbers, (std::vector<int>{8, 8, 7, 9, 9}));
}

TEST(FlowTextSplitTest, OcrInkHeightsFindTallLines) {
  std::vector<TextLine> lines = {ocr_row(50, 0), ocr_row(50, 14), ocr_row(50, 28), ocr_row(50, 42)};
  utils::OcrInkRects ink;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    lines[i].spans[0].source_line_id = i + 1;
    const float top = 14.0f * static_cast<float>(i);
    ink[i + 1] = {50, top, 110, top + (i == 2 ? 30.0f : 10.0f)};
  }
  EXPECT_EQ(get_tall_line_marks(lines, &ink), (LineMarks{0, 0, 1, 0}));
  EXPECT_EQ(get_tall_line_marks(lines, nullptr), (LineMarks{0, 0, 0, 0}));
}

}  // namespace
}  // namespace morvent::core::flow_text_split
