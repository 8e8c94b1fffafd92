/*
 * Checks PunctuationHanging::source_line_end_punctuation_hanging_decision, which judges from a
 * document's line ends whether closing punctuation stands outside the right margin. It returns 1
 * for hanging, 0 for flush and -1 when the lines give no evidence. line_ending builds a line from
 * the position of its last character, paragraph and one_page wrap such lines, and each case
 * compares the decision for one document.
 */
#include "analysis/page/punctuation_hanging.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace punctuation_hanging {
namespace {

using morvent::utils::PunctuationHanging;
using nimbel::common::Char;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

constexpr uint32_t kIdeographicFullStop = 0x3002;
constexpr uint32_t kIdeographicSpace = 0x3000;

struct LineEnd {
  uint32_t code_point;
  float left;
  float right;
};

// One line whose last character is the given one, optionally followed by blanks.
TextLine line_ending(const LineEnd& end, bool trailing_blanks = false) {
  TextLine line;
  line.spans.emplace_back();
  Char letter;
  letter.code_point = 'a';
  letter.box = {100.0f, 0.0f, 110.0f, 10.0f};
  letter.origin = {100.0f, 10.0f};
  Char last;
  last.code_point = end.code_point;
  last.box = {end.left, 0.0f, end.right, 10.0f};
  last.origin = {end.left, 10.0f};
  line.spans.front().chars = {letter, last};
  if (trailing_blanks) {
    Char space;
    // The blanks go into a span of their own, so finding the last real character means stepping
    // back over a span boundary as well as over both kinds of blank.
    space.code_point = ' ';
    space.box = {end.right, 0.0f, end.right + 5.0f, 10.0f};
    Char wide = space;
    wide.code_point = kIdeographicSpace;
    line.spans.emplace_back().chars = {space, wide};
  }
  return line;
}

PageObject paragraph(const std::vector<TextLine>& lines) {
  PageObject object(ObjectType::kParagraph, {0.0f, 0.0f, 600.0f, 100.0f}, 1.0f, 0);
  object.get_text()->lines = lines;
  return object;
}

std::vector<Page> one_page(std::vector<PageObject> objects, bool in_section = false) {
  std::vector<Page> pages(1);
  if (in_section) {
    pages[0].sections.emplace_back().columns.emplace_back().objects = std::move(objects);
  } else {
    pages[0].objects = std::move(objects);
  }
  return pages;
}

// All three are placed around a margin at 500: the letter ends there and sets it, the outside stop
// starts there, and the inside stop ends there.
const LineEnd kLetterAtMargin{'x', 490.0f, 500.0f};
const LineEnd kStopOutside{kIdeographicFullStop, 500.0f, 510.0f};
const LineEnd kStopInside{kIdeographicFullStop, 490.0f, 500.0f};

TEST(PunctuationHangingTest, DecidesFromTheLineEndsAgainstTheParagraphMargin) {
  struct Case {
    const char* name;
    std::vector<Page> pages;
    int32_t expected;
  };
  const TextLine margin = line_ending(kLetterAtMargin);
  std::vector<Case> cases;
  // The stop and the letter are in different paragraphs, so the margin at 500 from one is not
  // applied to the other.
  cases.push_back({"one-line paragraphs give no evidence",
                   one_page({paragraph({line_ending(kStopOutside)}), paragraph({margin})}), -1});
  cases.push_back({"stop starting at the margin hangs",
                   one_page({paragraph({margin, margin, line_ending(kStopOutside)})}), 1});
  cases.push_back({"stop ending at the margin is flush",
                   one_page({paragraph({margin, margin, line_ending(kStopInside)})}), 0});
  // One hanging stop against one flush stop, each measured in its own paragraph, is a 1 to 1 draw,
  // so hanging needs the higher count.
  cases.push_back({"equal counts are flush",
                   one_page({paragraph({margin, line_ending(kStopOutside)}),
                             paragraph({margin, line_ending(kStopInside)})}),
                   0});
  cases.push_back({"trailing blanks are skipped",
                   one_page({paragraph({margin, line_ending(kStopOutside, true)})}), 1});
  // Stops do not set the margin themselves: both lines end at 510, but without a letter at a line
  // end there is nothing to measure them against.
  cases.push_back({"no margin without a plain line end",
                   one_page({paragraph({line_ending(kStopOutside), line_ending(kStopOutside)})}), -1});
  cases.push_back({"section columns count too",
                   one_page({paragraph({margin, line_ending(kStopOutside)})}, true), 1});
  for (const Case& c : cases) {
    EXPECT_EQ(PunctuationHanging::source_line_end_punctuation_hanging_decision(c.pages), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace punctuation_hanging
