/*
 * Checks that a list marker can be lifted off a text line by geometry and byte offset. A
 * MatchResult gives the byte where the body starts; removeListPrefixWithMatcher moves the
 * characters before it into a marker object and returns their right edge. The remaining tests
 * cover the tab gap check on span positions, the comparison of line results and the UTF-8 encoder.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lists/list_marker_basics.h"
#include "analysis/lists/marker_removal.h"
#include "list_lines.h"

namespace morvent::utils {
namespace {

using nimbel::common::TextLine;
using nimbel::common::TextObject;
using testing::list_line;
using testing::list_span;
using testing::text_line;

// Sets just the fields these tests depend on; the start counts bytes, so it includes the marker
// and the space behind it.
MatchResult body_at(int body_start) {
  MatchResult m;
  m.matched = true;
  m.format = LevelNumFmt::kDecimal;
  m.bodyStart = body_start;
  return m;
}

TEST(MarkerRemovalTest, MovesTheMarkerCharactersAndReturnsTheirRightEdge) {
  TextLine line = text_line("1. Text", 72, 100);
  TextObject marker;
  // Three characters of 5 points each move from 72, so their right edge is 87, which is also where
  // the remaining text now begins.
  EXPECT_FLOAT_EQ(removeListPrefixWithMatcher(line, body_at(3), marker), 87.0f);
  EXPECT_EQ(line.get_text(), "Text");
  ASSERT_EQ(marker.lines.size(), 1u);
  EXPECT_EQ(marker.lines.front().get_text(), "1. ");
  EXPECT_FLOAT_EQ(marker.rect.left, 72.0f);
  EXPECT_FLOAT_EQ(line.rect.left, 87.0f);
}

TEST(MarkerRemovalTest, TakesTheLeftmostCharactersWhateverTheirStoredOrder) {
  // Stored as "Text" then "1. ", painted the other way round.
  TextLine line = list_line({list_span("Text", 87, 100), list_span("1. ", 72, 100)});
  TextObject marker;
  // Characters are taken by horizontal position: the span at 72 goes although it is stored second.
  removeListPrefixWithMatcher(line, body_at(3), marker);
  EXPECT_EQ(line.get_text(), "Text");
  ASSERT_EQ(marker.lines.size(), 1u);
  EXPECT_EQ(marker.lines.front().get_text(), "1. ");
}

TEST(MarkerRemovalTest, ByteOffsetsCoverWholeCharacters) {
  // "一、" is two three-byte characters: offset 4 lies inside the second one.
  TextLine cjk = text_line("\xE4\xB8\x80\xE3\x80\x81Text", 72, 100);
  TextObject marker;
  // A character that is only partly covered goes as a whole, so offset 4 removes all six bytes.
  removeListPrefixWithMatcher(cjk, body_at(4), marker);
  EXPECT_EQ(cjk.get_text(), "Text");

  TextLine whole = text_line("1. a", 72, 100);
  // An offset past the end takes the entire line. The marker object still holds the previous
  // result, and its first line must now be the new text.
  removeListPrefixWithMatcher(whole, body_at(40), marker);
  EXPECT_TRUE(whole.spans.empty());
  EXPECT_EQ(marker.lines.front().get_text(), "1. a");
}

TEST(MarkerRemovalTest, NothingToRemoveLeavesTheLineAlone) {
  TextLine line = text_line("1. Text", 72, 100);
  TextObject marker;
  MatchResult unmatched = body_at(3);
  unmatched.matched = false;
  // A match that failed, or a body start of zero or less, must leave both the line and the marker
  // object untouched.
  for (const MatchResult& m : {unmatched, body_at(0), body_at(-1)}) {
    EXPECT_EQ(removeListPrefixWithMatcher(line, m, marker), 0.0f);
    EXPECT_EQ(line.get_text(), "1. Text");
    EXPECT_TRUE(marker.lines.empty());
  }
  TextLine left_of_page = text_line("1. Text", -40, 100);
  // Three characters from -40 end at -25, yet the result is 0, so callers cannot receive a
  // negative edge here.
  EXPECT_EQ(removeListPrefixWithMatcher(left_of_page, body_at(3), marker), 0.0f) << "negative right edges";
}

TEST(MarkerRemovalTest, TabGapsBetweenSpans) {
  struct Case {
    float size_a, size_b, gap;
    bool tab;
  };
  // A gap of 24 is exactly twice the larger size of 12 and is not enough; 24.5 is. For 4 point
  // text a gap of 10 exceeds twice the size and still does not count, so tiny text needs more than
  // that ratio.
  for (const Case& c : {Case{10, 12, 24, false}, Case{10, 12, 24.5f, true}, Case{4, 4, 10, false}}) {
    nimbel::common::TextSpan a = list_span("ab", 72, 100, c.size_a);
    nimbel::common::TextSpan b = list_span("cd", a.rect.right + c.gap, 100, c.size_b);
    EXPECT_EQ(lineHasTabPositionedGap(list_line({a, b}), nullptr), c.tab) << c.gap;
  }
  // A numbered marker set 30 pt before its body: the gap behind it does not count, a bullet's does.
  const TextLine numbered = list_line({list_span("1.", 72, 100), list_span("Body", 112, 100)});
  MatchResult m = body_at(2);
  EXPECT_FALSE(lineHasTabPositionedGap(numbered, &m));
  EXPECT_TRUE(lineHasTabPositionedGap(numbered, nullptr));
  m.format = LevelNumFmt::kBullet;
  EXPECT_TRUE(lineHasTabPositionedGap(numbered, &m));
}

TEST(MarkerRemovalTest, LineResultsCompareFlagsAndText) {
  const ListLineProcessResult base{true, false, 12.0f, "Body"};
  ListLineProcessResult moved = base;
  moved.body_start = 30.0f;
  EXPECT_EQ(base, moved) << "the body start is not compared";
  // Each row changes one compared field; the last differs by a trailing space, so the text must be
  // equal to the byte.
  for (const auto& other : {ListLineProcessResult{false, false, 12.0f, "Body"},
                            ListLineProcessResult{true, true, 12.0f, "Body"},
                            ListLineProcessResult{true, false, 12.0f, "Body "}}) {
    EXPECT_FALSE(base == other) << other.text;
  }
}

TEST(MarkerRemovalTest, Utf8Encoding) {
  EXPECT_EQ(unicode_to_utf8(0x20AC), "\xE2\x82\xAC");
  EXPECT_EQ(unicode_to_utf8(0x41), "A");
  EXPECT_EQ(unicode_to_utf8(0x1F600), "\xF0\x9F\x98\x80");
  // A lone surrogate is encoded as three bytes like its neighbours, whereas a value above U+10FFFF
  // yields an empty string.
  EXPECT_EQ(unicode_to_utf8(0xD800), "\xED\xA0\x80");
  EXPECT_EQ(unicode_to_utf8(0x110000), "");
}

}  // namespace
}  // namespace morvent::utils
