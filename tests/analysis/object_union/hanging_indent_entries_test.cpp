/*
 * Checks when OCR text with hanging indents is divided into entries, each starting at the left
 * edge with its later lines indented. ocr_lines() turns indents and right edges into marked text
 * lines, and try_split_ocr_hanging_indent_entries either takes them and adds paragraphs to the
 * page, or returns false and leaves them with the caller.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/object_union/hanging_indent_entries.h"
#include "union_builders.h"

namespace morvent::core::hanging_indent_entries {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::TextLine;
using testing::object_texts;
using testing::word;
using Texts = std::vector<std::string>;

struct Row {
  float indent;  // from the block's left edge at 100
  float right;   // the line's right edge; the block's right edge is 400
};

// OCR lines of 10-point text, one per row, 14 points apart, named a, b, c, ...
std::vector<TextLine> ocr_lines(const std::vector<Row>& rows) {
  std::vector<TextLine> lines;
  float top = 100.0f;
  char name = 'a';
  for (const Row& row : rows) {
    TextLine line;
    // Each row gets the next letter as its text, so "a|b" in an expected result means rows one and
    // two ended up in one paragraph.
    line.spans.push_back(word(std::string(1, name++), {100 + row.indent, top, row.right, top + 10}, 10));
    line.spans.back().is_ocr = true;
    // Cleanup has to follow the adding of the span, since the line's rectangle is not set by hand
    // here.
    line.cleanup(false);
    lines.push_back(std::move(line));
    top += 14.0f;
  }
  return lines;
}

// With 10-point text an indent of 15 is 1.5 font sizes and splits, while 30 is 3 and does not. In
// the first case "b" ends at 300, well short of 400, so the flush "c" opens a new entry; in the
// last case it ends at 395, which counts as full width.
TEST(HangingIndentEntriesTest, EntriesSplitOnlyWhenTheShapeHolds) {
  const struct {
    const char* name;
    std::vector<Row> rows;
    Texts paragraphs;  // empty: not split
  } cases[] = {
      {"flush, indented short, flush, indented", {{0, 400}, {15, 300}, {0, 400}, {15, 390}}, {"a|b", "c|d"}},
      {"first line indented", {{15, 400}, {0, 300}, {15, 400}}, {}},
      {"only one of three indented", {{0, 400}, {15, 300}, {0, 400}}, {}},
      {"indents of 3 font sizes", {{0, 400}, {30, 300}, {0, 400}, {30, 390}}, {}},
      {"flush after a full-width line", {{0, 400}, {15, 395}, {0, 400}, {15, 390}}, {}},
  };
  for (const auto& c : cases) {
    Page page;
    std::vector<TextLine> lines = ocr_lines(c.rows);
    const bool split = try_split_ocr_hanging_indent_entries(
        nimbel::common::Object(ObjectType::kReference, {100, 100, 400, 160}, 0.8f, 3), page, lines);
    EXPECT_EQ(split, !c.paragraphs.empty()) << c.name;
    EXPECT_EQ(object_texts(page.objects), c.paragraphs) << c.name;
    EXPECT_EQ(lines.empty(), split) << c.name << ": lines are taken only when split";
  }
}

TEST(HangingIndentEntriesTest, TextWithoutOcrMarksIsNeverSplit) {
  Page page;
  std::vector<TextLine> lines = ocr_lines({{0, 400}, {15, 300}, {0, 400}, {15, 390}});
  // The rows are those of the first case above; the third line alone loses its mark, so marks on
  // the other three are not enough.
  lines[2].spans[0].is_ocr = false;
  EXPECT_FALSE(try_split_ocr_hanging_indent_entries(
      nimbel::common::Object(ObjectType::kParagraph, {100, 100, 400, 160}, 0.8f, 3), page, lines));
}

}  // namespace
}  // namespace morvent::core::hanging_indent_entries
