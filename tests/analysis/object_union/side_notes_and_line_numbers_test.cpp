/*
 * Covers two kinds of text beside the main text: a narrow column of side notes at the right and
 * line numbers at the left. partition_docx_ocr_side_note_column divides spans, and
 * try_split_margin_line_numbers divides finished lines; both return false when the pattern does
 * not hold. For each, direct calls check the conditions, and a run of the full object_union pass
 * shows which target formats make use of it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/object_union/margin_line_numbers.h"
#include "analysis/object_union/object_union.h"
#include "analysis/object_union/side_note_column.h"
#include "union_builders.h"

namespace morvent::core::side_notes_and_line_numbers {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::layout;
using testing::object_texts;
using testing::word;

// The block is 500 points wide, so notes starting near 400 lie in its last fifth.
const Rect kBlock{0, 0, 500, 200};

// A span recognised by OCR on source line `line_id`.
TextSpan ocr_word(const std::string& text, Rect box, std::uint64_t line_id) {
  TextSpan span = word(text, box);
  span.is_ocr = true;
  span.source_line_id = line_id;
  return span;
}

// Three main rows on the left, and side-note rows at the right edge with their left edges and
// row tops given.
std::vector<TextSpan> block_with_notes(const std::vector<Rect>& notes, int main_rows = 3) {
  std::vector<TextSpan> spans;
  // Main rows have their tops at 20, 60, 100 and so on. Notes given the same tops stand beside a
  // main row, which is what the pass could wrongly read as one line.
  for (int row = 0; row < main_rows; ++row) {
    const float top = 20.0f + 40.0f * static_cast<float>(row);
    spans.push_back(ocr_word("main text", {10, top, 300, top + 12}, 100 + static_cast<std::uint64_t>(row)));
  }
  // Note ids start at 200 and main ids at 100, so no note shares an OCR source line with a main
  // row.
  std::uint64_t id = 200;
  for (const Rect& note : notes) spans.push_back(ocr_word("note", note, id++));
  return spans;
}

std::vector<std::string> span_texts(const std::vector<TextSpan>& spans) {
  std::vector<std::string> texts;
  for (const TextSpan& span : spans) texts.push_back(span.text);
  return texts;
}

TEST(SideNoteColumnTest, NarrowRightColumnOfShortRowsIsSplitOff) {
  std::vector<TextSpan> spans =
      block_with_notes({{400, 20, 460, 32}, {404, 60, 470, 72}, {402, 100, 450, 112}});
  // A main line reaching into the column (boundary 400): "g" (390..405) stays by its centre.
  spans.push_back(ocr_word("abcdefgh", {300, 140, 420, 152}, 103));
  std::vector<TextSpan> main;
  std::vector<TextSpan> side;
  ASSERT_TRUE(partition_docx_ocr_side_note_column(layout(ObjectType::kParagraph, kBlock), spans, &main, &side));
  // A successful split empties the input, since its spans now live in the two outputs.
  EXPECT_TRUE(spans.empty());
  EXPECT_EQ(span_texts(main), (std::vector<std::string>{"main text", "main text", "main text", "abcdefg"}));
  EXPECT_EQ(span_texts(side), (std::vector<std::string>{"note", "note", "note", "h"}));
  // Cutting a span has to bring its character count down as well as its text: 8 less the "h" is 7.
  EXPECT_EQ(main.back().char_count, 7);
}

TEST(SideNoteColumnTest, ObjectStaysWholeWithoutAClearColumn) {
  struct Case {
    const char* name;
    std::vector<Rect> notes;
    int main_rows;
  };
  // The first two cases use the same two notes. Three main rows make five spans, four make six, so
  // the second is refused for its note rows and not for the number of spans. In the same way the
  // case with two main rows has four notes to reach six spans.
  const std::vector<Case> cases = {
      {"five spans", {{400, 20, 460, 32}, {404, 60, 470, 72}}, 3},
      {"two note rows", {{400, 20, 460, 32}, {404, 60, 470, 72}}, 4},
      {"left edges spread past the tolerance", {{370, 20, 420, 32}, {420, 60, 470, 72}, {470, 100, 495, 112}}, 3},
      {"three notes on one row", {{400, 20, 430, 32}, {432, 24, 460, 36}, {462, 22, 490, 34}}, 3},
      {"only two main rows", {{400, 20, 460, 32}, {404, 60, 470, 72}, {402, 100, 450, 112}, {402, 150, 450, 162}}, 2},
      {"notes starting left of the right band", {{350, 20, 420, 32}, {352, 60, 420, 72}, {354, 100, 420, 112}}, 3},
  };
  for (const Case& c : cases) {
    std::vector<TextSpan> spans = block_with_notes(c.notes, c.main_rows);
    const std::size_t count = spans.size();
    std::vector<TextSpan> main;
    std::vector<TextSpan> side;
    EXPECT_FALSE(partition_docx_ocr_side_note_column(layout(ObjectType::kParagraph, kBlock), spans, &main, &side))
        << c.name;
    // After a refusal the caller still has to analyse the object as a whole, so the spans must all
    // be there and neither output may hold a part of them.
    EXPECT_EQ(spans.size(), count) << c.name;
    EXPECT_TRUE(main.empty() && side.empty()) << c.name;
  }
}

TEST(SideNoteColumnTest, OnlyOcrParagraphsAreConsidered) {
  // These are the notes that split in the first test, so each refusal below comes from the one
  // condition changed.
  const std::vector<Rect> notes = {{400, 20, 460, 32}, {404, 60, 470, 72}, {402, 100, 450, 112}};
  std::vector<TextSpan> main;
  std::vector<TextSpan> side;
  std::vector<TextSpan> native = block_with_notes(notes);
  for (TextSpan& span : native) span.is_ocr = false;
  EXPECT_FALSE(partition_docx_ocr_side_note_column(layout(ObjectType::kParagraph, kBlock), native, &main, &side));
  std::vector<TextSpan> spans = block_with_notes(notes);
  EXPECT_FALSE(partition_docx_ocr_side_note_column(layout(ObjectType::kCatalogue, kBlock), spans, &main, &side));
  // The spans are used again after the refused call before, which has to have left them in place.
  // Without a side output the split is refused.
  EXPECT_FALSE(partition_docx_ocr_side_note_column(layout(ObjectType::kParagraph, kBlock), spans, &main, nullptr));
}

TEST(SideNoteColumnTest, ObjectUnionAnalysesBothPartsForDocxOnly) {
  for (const ConvertType type : {ConvertType::kDocx, ConvertType::kText}) {
    Page page;
    page.is_ocr_page = true;
    page.spans = block_with_notes({{400, 20, 460, 32}, {404, 60, 470, 72}, {402, 100, 450, 112}});
    std::vector<Object> objects = {layout(ObjectType::kParagraph, kBlock)};
    ObjectUnion::object_union(objects, type, utils::AnalysisOptions{}, page, nullptr, nullptr, "", {});
    std::string joined;
    // Brackets mark where each object ends. "main textnote" can then be found just where both
    // spans were put into one line, not where two objects follow each other.
    for (const std::string& text : object_texts(page.objects)) joined += "[" + text + "]";
    if (type == ConvertType::kDocx) {
      EXPECT_EQ(joined.find("main textnote"), std::string::npos) << joined;
      // The side column is analysed as a block of its own, so its three notes form one object of
      // three lines.
      EXPECT_NE(joined.find("note|note|note"), std::string::npos) << joined;
    } else {
      EXPECT_NE(joined.find("main textnote"), std::string::npos) << joined;
    }
  }
}

// Lines whose first span is "<number> <text>", one per row.
std::vector<TextLine> numbered_lines(const std::vector<std::string>& firsts) {
  std::vector<TextLine> lines;
  float top = 10.0f;
  for (const std::string& first : firsts) {
    TextLine line;
    // Each character takes 10 points, so "7 alpha" runs from 10 to 80.
    line.spans.push_back(word(first, {10, top, 10 + 10.0f * static_cast<float>(first.size()), top + 10}));
    line.rect = line.spans.back().rect;
    lines.push_back(line);
    top += 14.0f;
  }
  return lines;
}

TEST(MarginLineNumbersTest, ConsecutiveNumbersSetOffFromTheTextPass) {
  struct Case {
    const char* name;
    std::vector<std::string> firsts;
    bool numbered;
  };
  const std::vector<Case> cases = {
      {"7 to 10", {"7 alpha", "8 beta", "9 gamma", "10 delta"}, true},
      {"leading blanks", {"  7 alpha", "8 beta", "9 gamma", "10 delta"}, true},
      {"a gap in the numbers", {"7 alpha", "8 beta", "10 gamma", "11 delta"}, false},
      {"three lines", {"7 alpha", "8 beta", "9 gamma"}, false},
      {"eight digits", {"12345678 alpha", "12345679 beta", "12345680 gamma", "12345681 delta"}, false},
      {"no space after the digits", {"12a alpha", "13 beta", "14 gamma", "15 delta"}, false},
      {"number only, no other span", {"12", "13 beta", "14 gamma", "15 delta"}, false},
      {"nothing visible after the number", {"7  ", "8 beta", "9 gamma", "10 delta"}, false},
  };
  // A run needs at least four lines with numbers rising by one. Blanks before a number are passed
  // over, but "12a" is no number because a letter follows the digits.
  for (const Case& c : cases) {
    const std::vector<TextLine> lines = numbered_lines(c.firsts);
    std::vector<TextLine> numbers;
    std::vector<TextLine> texts;
    EXPECT_EQ(try_split_margin_line_numbers(lines, &numbers, &texts), c.numbered) << c.name;
    if (c.numbered) {
      // The size has to be asserted first, as the checks below read the fourth line of both
      // outputs.
      ASSERT_EQ(numbers.size(), lines.size());
      // "10 delta" is cut into "10" and "delta"; the blank between them goes to neither part.
      EXPECT_EQ(numbers[3].spans[0].text, "10");
      EXPECT_EQ(texts[3].spans[0].text, "delta");
      EXPECT_EQ(lines[3].spans[0].text, "10 delta") << "input untouched";
    } else {
      EXPECT_TRUE(numbers.empty() && texts.empty()) << c.name;
    }
  }
}

TEST(MarginLineNumbersTest, NumberAloneInItsSpanNeedsTextSetOffToItsRight) {
  // Numbers 10 points wide: the text must start at least max(6, 5) points to their right.
  for (const float text_left : {26.0f, 25.0f}) {
    std::vector<TextLine> lines;
    for (int i = 0; i < 4; ++i) {
      const float top = 10.0f + 14.0f * static_cast<float>(i);
      TextLine line;
      line.spans.push_back(word(std::to_string(12 + i), {10, top, 20, top + 10}));
      line.spans.push_back(word("text", {text_left, top, 80, top + 10}));
      lines.push_back(line);
    }
    // Both outputs may be null when just the answer is wanted.
    EXPECT_EQ(try_split_margin_line_numbers(lines, nullptr, nullptr), text_left == 26.0f) << text_left;
  }
}

TEST(MarginLineNumbersTest, ObjectUnionMakesEveryNumberedLineAParagraph) {
  for (const ConvertType type : {ConvertType::kDocx, ConvertType::kPptx, ConvertType::kText}) {
    Page page;
    for (const TextLine& line : numbered_lines({"1 The party of", "2 the first part", "3 agrees that", "4 it"})) {
      // Just the spans are taken over, so the pass has to rebuild the four lines from their
      // positions before it can see the numbers.
      page.spans.push_back(line.spans[0]);
    }
    // The box holds the four rows, whose tops run from 10 to 52, so no span is left over to add a
    // paragraph to the count.
    std::vector<Object> objects = {layout(ObjectType::kParagraph, {0, 0, 300, 80})};
    ObjectUnion::object_union(objects, type, utils::AnalysisOptions{}, page, nullptr, nullptr, "", {});
    // DOCX and PPTX give one paragraph for each numbered line, four in all; plain text keeps the
    // block as one.
    const bool per_line = type != ConvertType::kText;
    EXPECT_EQ(object_texts(page.objects).size(), per_line ? 4u : 1u) << static_cast<int>(type);
  }
}

}  // namespace
}  // namespace morvent::core::side_notes_and_line_numbers
