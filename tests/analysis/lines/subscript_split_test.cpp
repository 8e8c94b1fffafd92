/*
 * Checks how a text line's spans are cut where small lowered glyphs follow a full-size host, so
 * that "H2O" becomes "H", a subscript "2" and "O". The tests build one span with formula, put it
 * in a TextLine and call split_mixed_baseline_subscripts, which replaces the line's spans in
 * place. Most cases then compare the pieces as strings or count them, where one piece means the
 * span was left whole. The last test calls the character check on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lines/subscript_split.h"
#include "analysis/lines/line_builders.h"

namespace morvent::utils {
namespace {

using morvent::testing::formula;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Reads the glyphs rather than each span's text, because a split leaves the text of its pieces
// empty. The cast to char limits this to ASCII glyphs.
std::vector<std::string> pieces(const TextLine& line) {
  std::vector<std::string> out;
  for (const TextSpan& s : line.spans) {
    std::string text;
    for (const auto& c : s.chars) text += static_cast<char>(c.code_point);
    // The parentheses matter: without them a subscript piece would yield just "_" and lose its
    // letters.
    out.push_back((s.style.subscript ? "_" : "") + text);
  }
  return out;
}

std::vector<std::string> split(TextSpan s) {
  TextLine line;
  line.spans.push_back(std::move(s));
  split_mixed_baseline_subscripts(line);
  return pieces(line);
}

// Each letter of kinds describes the glyph at the same place in text: for "FFss" and "CO12", C and
// O are full size and 1 and 2 form a single lowered run.
TEST(SubscriptSplitTest, SmallLoweredGlyphsAfterAHostBecomeSubscriptPieces) {
  struct Case {
    const char* name;
    std::string kinds, text;
    std::vector<std::string> expected;
  } cases[] = {
      {"water", "FsF", "H2O", {"H", "_2", "O"}},
      {"one run after one host", "FFss", "CO12", {"CO", "_12"}},
      {"space ends the run", "FFs s", "CO1 2", {"CO", "_1", " 2"}},
      {"small on the baseline", "FrF", "H2O", {"H2O"}},
      {"first glyph never starts a run", "sFF", "2HO", {"2HO"}},
      {"small host", "Frs", "Hx2", {"Hx2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(split(formula(c.kinds, c.text)), c.expected) << c.name;
  }
}

TEST(SubscriptSplitTest, PiecesCarryTheirOwnSourceIndexAndDropStalePlans) {
  TextSpan s = formula("FsF", "H2O");
  for (int i = 0; i < 3; ++i) s.chars[static_cast<std::size_t>(i)].char_index = 10 + i;
  // Text and font plan are filled in first, so finding them empty below shows that the split
  // cleared them.
  s.text = "H2O";
  s.font_plan.present = true;
  s.style.superscript = false;
  TextLine line;
  line.spans.push_back(s);
  split_mixed_baseline_subscripts(line);
  ASSERT_EQ(line.spans.size(), 3u);
  EXPECT_EQ(line.spans[1].source_index, 11);
  EXPECT_TRUE(line.spans[1].text.empty());
  EXPECT_FALSE(line.spans[1].font_plan.present);
  EXPECT_FALSE(line.spans[0].style.subscript);
  // The subscript piece's box is its own glyph's.
  EXPECT_FLOAT_EQ(line.spans[1].rect.left, 7.0f);
  EXPECT_FLOAT_EQ(line.spans[1].rect.right, 11.0f);
}

// Unchanged, this "H2O" splits into three, so a single piece shows that the one change blocks the
// split.
TEST(SubscriptSplitTest, IneligibleSpansStayWhole) {
  struct Case {
    const char* name;
    void (*change)(TextSpan&);
  } cases[] = {
      {"superscript", [](TextSpan& s) { s.style.superscript = true; }},
      {"subscript", [](TextSpan& s) { s.style.subscript = true; }},
      {"baseline shift", [](TextSpan& s) { s.style.baseline_shift = 0.02f; }},
      {"overlay", [](TextSpan& s) { s.overlays.emplace_back(); }},
      {"rotated", [](TextSpan& s) { s.rotation = 0.002f; }},
      {"vertical", [](TextSpan& s) { s.orientation = nimbel::common::Orientation::kVertical; }},
      {"ocr", [](TextSpan& s) { s.is_ocr = true; }},
      {"arabic letter", [](TextSpan& s) { s.chars.back().code_point = 0x0628; }},
      {"zero-width joiner", [](TextSpan& s) { s.chars.back().code_point = 0x200D; }},
      {"skin-tone modifier", [](TextSpan& s) { s.chars.back().code_point = 0x1F3FC; }},
      {"tag character", [](TextSpan& s) { s.chars.back().code_point = 0xE0041; }},
      {"gap after host",  // 3 > max(0.25 x 10, 0.5)
       [](TextSpan& s) {
         // Box and origin move together, leaving size and baseline alone and widening just the
         // gap.
         s.chars[1].box.left += 3;
         s.chars[1].box.right += 3;
         s.chars[1].origin.x += 3;
       }},
      {"one metric height",
       [](TextSpan& s) {
         // Starts at 1 so that the host alone keeps its metric height.
         for (std::size_t i = 1; i < s.chars.size(); ++i) s.chars[i].ascent = s.chars[i].descent = 0;
       }},
  };
  for (const Case& c : cases) {
    TextSpan s = formula("FsF", "H2O");
    c.change(s);
    EXPECT_EQ(split(s).size(), 1u) << c.name;
  }
}

// 0x1F3FB and 0x1F3FF are the two ends of the skin-tone modifiers; 0x1F400 lies just past them and
// must stay splittable.
TEST(SubscriptSplitTest, UnsafeCharacterClasses) {
  struct Case {
    wchar_t cp;
    bool unsafe;
  } cases[] = {{L'A', false}, {L'2', false}, {0x0E01, true}, {0x05D0, true}, {0x0915, true},
               {0x0301, true}, {0x200C, true}, {0x2060, true}, {0xFEFF, true}, {0x1F3FB, true},
               {0x1F3FF, true}, {0x1F400, false}, {0xE007F, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(is_unsafe_subscript_split_character(c.cp), c.unsafe) << std::hex << static_cast<unsigned>(c.cp);
  }
}

}  // namespace
}  // namespace morvent::utils
