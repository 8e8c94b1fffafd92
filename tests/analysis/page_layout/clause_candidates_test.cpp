/*
 * Checks how a numbered clause such as "1.2 Scope" is recognised in a text line and turned into a
 * candidate that records its number, marker edges and body. The tests go from the marker detectors
 * to the candidate built from page objects, including a marker that stands apart from its body.
 * They then cover the row, style and white-space checks on lines, and last the validation that
 * compares a rebuilt list with the candidates it came from. Glyphs have a fixed width of 5 points,
 * so the expected edges can be counted from the text.
 */
#include "analysis/page_layout/clause_candidates.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/merging/merge_builders.h"
#include "analysis/page_layout/page_layout_builders.h"

namespace morvent::core::clause_candidates {
namespace {

using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::TextLine;

// Glyphs 5 pt wide, 10 pt high.
TextLine line_at(const std::u32string& text, float left, float top = 100, float size = 10) {
  return testing::text_line(text, left, top, size, 5);
}

PageObject paragraph(const std::u32string& text, float left, float top = 100,
                     ObjectType type = ObjectType::kParagraph) {
  return testing::text_object({line_at(text, left, top)}, type);
}

TEST(ClauseCandidatesTest, MarkersOpenTheLineAfterWhiteSpaceOnly) {
  // A text matches at most one of the two detectors: "1.2 Scope" is dotted and must not also be
  // read as the single number 1. White space may come before the marker, including no-break and
  // ideographic spaces, but a letter or a word may not.
  const struct {
    const char* name;
    std::u32string text;
    std::vector<int> dotted;  // empty: no dotted marker
    int single;               // 0: no single decimal marker
  } cases[] = {
      {"dotted pair", U"1.2 Scope", {1, 2}, 0},
      {"after two spaces", U"  3.1.4 Terms", {3, 1, 4}, 0},
      {"after a word", U"See 3.1.4 Terms", {}, 0},
      {"single with a full stop", U"7. Scope", {}, 7},
      {"bare single", U"7 Scope", {}, 7},
      {"single after a no-break space", U"\u00A07. Scope", {}, 7},
      {"single after an ideographic space", U"\u30007. Scope", {}, 7},
      {"full-width bare single", U"\uFF17 Scope", {}, 7},
      {"single after a letter", U"a7. Scope", {}, 0},
      {"bullet", U"\u2022 Scope", {}, 0},
      // 2147483648 does not fit 32 bits: neither marker reads it.
      {"dotted overflow", U"2147483648.1 Scope", {}, 0},
      {"single overflow", U"2147483648. Scope", {}, 0},
      {"largest number", U"2147483647. Scope", {}, 2147483647},
  };
  // The same text goes through the detectors and through the candidate builder, which must agree
  // on whether there is a marker and on its numbers.
  for (const auto& c : cases) {
    const TextLine line = line_at(c.text, 40);
    const auto dotted = detect_docx_dotted_clause_marker(line);
    EXPECT_EQ(dotted.matched, !c.dotted.empty()) << c.name;
    const auto single = detect_docx_single_decimal_marker(line);
    EXPECT_EQ(single.matched, c.single != 0) << c.name;
    if (single.matched) {
      EXPECT_EQ(single.value, c.single) << c.name;
    }

    std::vector<PageObject> objects;
    objects.push_back(paragraph(c.text, 40));
    // The third argument allows single decimals; without it "7. Scope" would give no candidate.
    const auto candidate = make_docx_clause_candidate(objects, 0, true, false);
    const std::vector<int> segments = !c.dotted.empty() ? c.dotted : c.single != 0 ? std::vector<int>{c.single}
                                                                                    : std::vector<int>{};
    // A fatal check, since the candidate is read below only if it exists and a mismatch leaves
    // nothing to compare.
    ASSERT_EQ(candidate.has_value(), !segments.empty()) << c.name;
    if (candidate) {
      EXPECT_EQ(candidate->segments, segments) << c.name;
    }
  }
}

TEST(ClauseCandidatesTest, ACandidateRecordsItsMarkerAndBody) {
  std::vector<PageObject> objects;
  objects.push_back(paragraph(U"1.2 Scope", 40));
  // Single decimals are not allowed here, which shows that a dotted marker does not depend on that
  // flag.
  const auto dotted = make_docx_clause_candidate(objects, 0, false, false);
  ASSERT_TRUE(dotted.has_value());
  EXPECT_EQ(dotted->segments, (std::vector<int>{1, 2}));
  // The marker "1.2 " (its space included) covers 40..60; the body "Scope" starts at 60.
  EXPECT_FLOAT_EQ(dotted->marker_left, 40.0f);
  EXPECT_FLOAT_EQ(dotted->marker_right, 60.0f);
  EXPECT_FLOAT_EQ(dotted->body_left, 60.0f);
  EXPECT_FLOAT_EQ(dotted->font_size, 10.0f);
  EXPECT_FALSE(dotted->from_list);

  // A single decimal is a candidate only when allowed.
  objects.front() = paragraph(U"7. Scope", 40);
  EXPECT_FALSE(make_docx_clause_candidate(objects, 0, false, false).has_value());
  // Other object types hold no clause; an index past the end gives none.
  objects.front() = paragraph(U"1.2 Scope", 40, 100, ObjectType::kHeader);
  EXPECT_FALSE(make_docx_clause_candidate(objects, 0, true, false).has_value());
  // The vector holds one object, so index 5 must be refused before anything is read from it.
  EXPECT_FALSE(make_docx_clause_candidate(objects, 5, true, false).has_value());
}

// When a paragraph holds just a marker, its body is looked for in another object on the same row.
// The gap has a lower as well as an upper limit: 12 points joins, while 2 and 120 do not. An
// object that opens with its own dotted marker is a clause itself and can't serve as a body.
TEST(ClauseCandidatesTest, ALoneMarkerTakesTheNearestBodyOnItsRow) {
  const struct {
    const char* name;
    float body_left;  // the marker "4.2" covers 40..55
    std::u32string body;
    bool joined;
  } cases[] = {
      {"12 pt away", 67, U"Terms", true},
      // The limit is clamp(10 x 10, 30, 100) = 100 pt.
      {"120 pt away", 175, U"Terms", false},
      {"2 pt away", 57, U"Terms", false},
      {"its own dotted marker", 67, U"4.3 Terms", false},
  };
  for (const auto& c : cases) {
    std::vector<PageObject> objects;
    objects.push_back(paragraph(U"4.2", 40));
    objects.push_back(paragraph(c.body, c.body_left));
    const auto candidate = make_docx_clause_candidate(objects, 0, false, false);
    ASSERT_EQ(candidate.has_value(), c.joined) << c.name;
    if (!candidate) continue;
    // The two indexes differ for a joined candidate: 0 is the marker's object and 1 the body's.
    // Code that replaces the objects has to take account of both.
    EXPECT_EQ(candidate->object_index, 0u) << c.name;
    EXPECT_EQ(candidate->body_object_index, 1u) << c.name;
    EXPECT_FLOAT_EQ(candidate->body_left, c.body_left) << c.name;
    ASSERT_EQ(candidate->text.lines.size(), 1u) << c.name;
    // The joined line gets no space between marker and body, as neither text holds one.
    EXPECT_EQ(candidate->text.lines.front().get_text(), "4.2Terms") << c.name;
    EXPECT_FLOAT_EQ(candidate->rect.left, 40.0f) << c.name;
    // "Terms" is five glyphs of 5 points, so a body that starts at 67 ends at 92.
    EXPECT_FLOAT_EQ(candidate->rect.right, c.body_left + 25.0f) << c.name;
  }
}

TEST(ClauseCandidatesTest, RowsStylesAndWhiteSpace) {
  // 10 pt lines whose tops differ by 4 overlap by 6 >= 3.5; by 8, the overlap (2) and the centre
  // distance (8 > 3.5) both fail.
  EXPECT_TRUE(text_line_is_same_visual_row(line_at(U"a", 0, 100), line_at(U"b", 50, 104)));
  EXPECT_FALSE(text_line_is_same_visual_row(line_at(U"a", 0, 100), line_at(U"b", 50, 108)));

  // The size limit lies between these two: a difference of 1.6 points is refused and one of 1.5 is
  // accepted.
  TextLine ten = line_at(U"a", 0, 100, 10.0f);
  TextLine eleven_six = line_at(U"b", 50, 100, 11.6f);
  EXPECT_FALSE(text_lines_have_compatible_style(ten, eleven_six));
  TextLine eleven_five = line_at(U"b", 50, 100, 11.5f);
  EXPECT_TRUE(text_lines_have_compatible_style(ten, eleven_five));
  ten.spans.front().style.font_family = "Arial";
  EXPECT_TRUE(text_lines_have_compatible_style(ten, eleven_five));  // one family unknown
  // Family names are compared with case, so "arial" does not match "Arial" once both are known.
  eleven_five.spans.front().style.font_family = "arial";
  EXPECT_FALSE(text_lines_have_compatible_style(ten, eleven_five));

  // White space is Unicode's, whatever the bytes: a no-break and an ideographic space are blank.
  EXPECT_FALSE(has_non_space_text(""));
  EXPECT_FALSE(has_non_space_text(" \t\u00a0\u3000\u2003"));
  EXPECT_TRUE(has_non_space_text("\u00a0x"));
  EXPECT_TRUE(has_non_space_text("\u00e9"));
}

TEST(ClauseCandidatesTest, RebuiltListsAreCheckedAgainstTheirClauses) {
  nimbel::common::ListObject list;
  for (int last : {1, 2}) {
    ListItemInfo item;
    item.level = 1;
    // The number path decides the check, not the marker text: both markers read "3.x" and the list
    // still passes.
    item.number_path = {3, last};
    list.items.push_back(item);
    list.marker_objects.push_back(testing::text_block({line_at(U"3.x", 40)}));
    list.item_objects.push_back(testing::text_block({line_at(U"Body", 60)}));
  }
  std::vector<PageObject> objects;
  objects.push_back(paragraph(U"3.1 Body", 40, 100));
  objects.push_back(paragraph(U"3.2 Body", 40, 120));
  std::vector<DocxDottedClauseCandidate> run;
  // The dereference relies on both paragraphs opening with a dotted marker; a text without one
  // would leave an empty optional here.
  for (std::size_t i = 0; i < objects.size(); ++i) run.push_back(*make_docx_clause_candidate(objects, i, false, false));
  EXPECT_TRUE(validate_rebuilt_docx_clause_list(list, run));
  // The run now reads 3.1, 3.3 against the list's 3.1, 3.2, so equal lengths are not enough.
  run.back().segments = {3, 3};
  EXPECT_FALSE(validate_rebuilt_docx_clause_list(list, run));
  // What is left matches the list's first item, but one clause against two items must fail as
  // well.
  run.pop_back();
  EXPECT_FALSE(validate_rebuilt_docx_clause_list(list, run));

  // A decimal parent is one numbered item that is no bullet.
  ListItemInfo five;
  five.level = 0;
  // At level 0 without a number path, the first marker value is the whole number, hence {5}.
  five.first_marker_value = 5;
  EXPECT_EQ(resolve_docx_list_item_segments(five), (std::vector<int>{5}));
  list.items = {five};
  // Markers and items are cut to one along with `items`, so the three stay parallel and the check
  // turns on the number alone.
  list.marker_objects.resize(1);
  list.item_objects.resize(1);
  EXPECT_TRUE(validate_rebuilt_docx_decimal_parent(list, 5));
  EXPECT_FALSE(validate_rebuilt_docx_decimal_parent(list, 4));
  list.items.front().num_fmt = LevelNumFmt::kBullet;
  EXPECT_FALSE(validate_rebuilt_docx_decimal_parent(list, 5));
  // At a deeper level the value 5 says nothing of the parent numbers, so without a path no
  // segments can be given.
  five.level = 1;
  EXPECT_TRUE(resolve_docx_list_item_segments(five).empty());
}

}  // namespace
}  // namespace morvent::core::clause_candidates
