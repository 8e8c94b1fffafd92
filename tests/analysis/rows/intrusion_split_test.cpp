/*
 * Checks that a span is cut around another span standing inside one of its wide spaces, as when a
 * word is painted into a gap left in a line. Each test passes a list holding a host and its
 * intruders to split_spans_by_internal_intrusion, which rewrites the list in place. The host's
 * pieces take its position, the space becomes a piece of its own, and the intruders follow
 * unchanged.
 */
#include "analysis/rows/intrusion_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/rows/row_builders.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::TextSpan;
using testing::joined;
using testing::placed;
using testing::run_with_wide_space;
using testing::span_of;
using testing::texts;
using testing::word;

// The run with a wide space, "ab" painted first and "cd" fifth and sixth by source object 1.
std::vector<Char> run_painted_around_gap() {
  std::vector<Char> chars = word("ab", 0, 100, 10, 5, 1, 1);
  chars.push_back(placed(' ', 10, 100, 10, 30));
  return joined(chars, word("cd", 40, 100, 10, 5, 1, 5));
}

// A space from x 0 to 20, then "bc"; and "bc" followed by such a space.
std::vector<Char> leading_space_host() {
  return joined({placed(' ', 0, 100, 10, 20)}, word("bc", 20, 100, 10));
}
// The space covers 10 to 30, so the host ends at 30. An intruder of two glyphs from 19.6 ends at
// 29.6, which is 0.4 inside that edge.
std::vector<Char> trailing_space_host() {
  return joined(word("bc", 0, 100, 10), {placed(' ', 10, 100, 10, 20)});
}

TEST(IntrusionSplit, HostIsCutAroundASpanInsideItsGap) {
  struct Case {
    const char* name;
    std::vector<Char> host;
    TextSpan intruder;
    std::vector<std::string> result;
  };
  std::vector<Char> host_with_glyph_in_gap = run_with_wide_space();
  // This glyph covers 22 to 27, inside the intruder's 20 to 30, so the gap is not free there. It
  // is stored last, so the text reads "ab cdm" although it stands before "cd".
  host_with_glyph_in_gap.push_back(placed('m', 22, 100, 10));
  // A word of the host's font size must cover at least half its height, and 4 of 10 fails. A
  // smaller font lifts that demand, and so does paint order: the low word with order 3 falls
  // between "ab" (1, 2) and "cd" (5, 6), while order 9 comes after both.
  const Case cases[] = {
      {"word painted into a wide space",
       run_with_wide_space(),
       span_of(word("xy", 20, 100, 10)),
       {"ab", " ", "cd", "xy"}},
      {"superscript of a smaller font",
       run_with_wide_space(),
       span_of(word("2", 20, 100, 4), 6.0f),
       {"ab", " ", "cd", "2"}},
      {"same-size word covering under half the host",
       run_with_wide_space(),
       span_of(word("xy", 20, 100, 4)),
       {"ab cd", "xy"}},
      {"0.4 inside the host's left edge",
       leading_space_host(),
       span_of(word("xy", 0.4f, 100, 10)),
       {" bc", "xy"}},
      {"0.6 inside the host's left edge",
       leading_space_host(),
       span_of(word("xy", 0.6f, 100, 10)),
       {" ", "bc", "xy"}},
      {"0.4 inside the host's right edge",
       trailing_space_host(),
       span_of(word("xy", 19.6f, 100, 10)),
       {"bc ", "xy"}},
      {"0.6 inside the host's right edge",
       trailing_space_host(),
       span_of(word("xy", 19.4f, 100, 10)),
       {"bc", " ", "xy"}},
      {"low word painted inside the gap", run_painted_around_gap(),
       span_of(word("x", 20, 106, 4, 5, 2, 3)), {"ab", " ", "cd", "x"}},
      {"low word painted after the run", run_painted_around_gap(),
       span_of(word("x", 20, 106, 4, 5, 2, 9)), {"ab cd", "x"}},
      {"host glyph under the intruder",
       host_with_glyph_in_gap,
       span_of(word("xy", 20, 100, 10)),
       {"ab cdm", "xy"}},
  };
  for (const Case& c : cases) {
    std::vector<TextSpan> spans = {span_of(c.host), c.intruder};
    IntrusionSplit::split_spans_by_internal_intrusion(spans);
    EXPECT_EQ(texts(spans), c.result) << c.name;
  }
}

// The gaps are 5 to 25 and 30 to 50. After a cut at one of them, a remaining piece still holds the
// other gap, so the pieces have to be looked at again.
TEST(IntrusionSplit, HostWithTwoIntrudedGapsIsCutInTwoPasses) {
  std::vector<Char> host = word("a", 0, 100, 10);
  host.push_back(placed(' ', 5, 100, 10, 20));
  host = joined(host, word("b", 25, 100, 10));
  host.push_back(placed(' ', 30, 100, 10, 20));
  host = joined(host, word("c", 50, 100, 10));
  std::vector<TextSpan> spans = {span_of(host), span_of(word("x", 12, 100, 10)),
                                 span_of(word("y", 37, 100, 10))};
  IntrusionSplit::split_spans_by_internal_intrusion(spans);
  EXPECT_EQ(texts(spans), (std::vector<std::string>{"a", " ", "b", " ", "c", "x", "y"}));
}

TEST(IntrusionSplit, SpaceRunningUnderTheNextGlyphEndsWhereItBegins) {
  std::vector<Char> host = word("a", 0, 100, 10);
  host.push_back(placed(' ', 5, 100, 10, 40));
  host = joined(host, word("b", 12, 100, 10));
  std::vector<TextSpan> alone = {span_of(host)};
  IntrusionSplit::split_spans_by_internal_intrusion(alone);
  EXPECT_FLOAT_EQ(alone[0].chars[1].box.right, 45.0f) << "a list of one span is untouched";

  // The second span lies far off on another row and intrudes on nothing; it only makes the list
  // long enough to be processed. The space from 5 to 45 is then cut back to 12, where "b" starts,
  // and the span's box is measured again and ends with "b" at 17.
  std::vector<TextSpan> spans = {span_of(host), span_of(word("z", 100, 0, 10))};
  IntrusionSplit::split_spans_by_internal_intrusion(spans);
  EXPECT_FLOAT_EQ(spans[0].chars[1].box.right, 12.0f);
  EXPECT_FLOAT_EQ(spans[0].rect.right, 17.0f);
}

}  // namespace
}  // namespace morvent::utils
