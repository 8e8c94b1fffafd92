/*
 * Checks where a span is cut because its source flow breaks, and which paint orders feed that
 * decision. Spans are built from words with known positions, object ids and paint orders, split in
 * place, and compared by their texts. The order table is written by hand for the split tests and
 * collected from spans in the last one.
 */
#include "analysis/rows/source_flow_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/rows/row_builders.h"
#include "pdf/paths/path_builders.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::PathObject;
using nimbel::common::TextSpan;
using testing::joined;
using testing::span_of;
using testing::texts;
using testing::word;

// Paint orders of the page: 1 to 3 for "abc", 4 for other text, 5 to 7 for "def".
const std::vector<uint32_t> kPaintOrders = {1, 2, 3, 4, 5, 6, 7};

TEST(SourceFlowBreaks, CharactersOfOneTextObjectStayContinuousUnlessARuleStandsBetween) {
  struct Case {
    const char* name;
    uint32_t second_id;
    int32_t second_first_order;
    std::vector<PathObject> paths;
    bool exempt;
    std::vector<std::string> pieces;
  };
  // Glyphs here run from y 100 to 110, so this rule crosses their full height, while the next one
  // ends at 90 and never reaches them.
  const PathObject rule_in_gap = test::rule(20, 95, 20, 115);
  const PathObject short_rule = test::rule(20, 80, 20, 90);
  const Case cases[] = {
      {"one text object", 7, 5, {}, false, {"abcdef"}},
      {"one text object across a rule", 7, 5, {rule_in_gap}, false, {"abc", "def"}},
      {"rule ending above the glyphs", 7, 5, {short_rule}, false, {"abcdef"}},
      {"rule exempted by the context", 7, 5, {rule_in_gap}, true, {"abcdef"}},
      {"objects painted one after the other", 8, 4, {}, false, {"abcdef"}},
      {"text painted between the objects", 8, 5, {}, false, {"abc", "def"}},
  };
  for (const Case& c : cases) {
    // "abc" ends at x 15 and "def" starts at x 25: the rule at x 20 stands in the gap.
    std::vector<TextSpan> spans = {
        span_of(joined(word("abc", 0, 100, 10, 5, 7, 1),
                       word("def", 25, 100, 10, 5, c.second_id, c.second_first_order)))};
    SourceFlowPathContext context;
    if (c.exempt) {
      // Names the glyphs on both sides of the gap, "c" and "d". The crossing holds the rule's
      // address, so it must point into the same vector that the split receives.
      context.crossings.push_back({&c.paths[0], source_flow_identity(spans[0].chars[2]),
                                   source_flow_identity(spans[0].chars[3])});
    }
    split_spans_by_discontinuous_source_flow(spans, kPaintOrders, &c.paths, &context);
    EXPECT_EQ(texts(spans), c.pieces) << c.name;
  }
}

TEST(SourceFlowBreaks, BlanksStayBeforeTheCutAndEmptySpansLeave) {
  std::vector<Char> chars = word("ab ", 0, 100, 10, 5, 7, 1);
  chars[2].source_object_id = 0;  // a generated space
  chars = joined(chars, word("cd", 15, 100, 10, 5, 9, 6));
  TextSpan empty;
  empty.text = "stale";
  std::vector<TextSpan> spans = {span_of(chars), empty, span_of(word("  ", 0, 120, 10, 5, 3, 1))};
  // Orders 4 and 5 lie between "ab " (1 to 3) and "cd" (6 and 7), which forces the cut. Null paths
  // and context are accepted, and the blank-only span survives although the empty one goes.
  split_spans_by_discontinuous_source_flow(spans, kPaintOrders, nullptr, nullptr);
  EXPECT_EQ(texts(spans), (std::vector<std::string>{"ab ", "cd", "  "}));
}

TEST(SourceFlowBreaks, PaintOrdersAreTheSortedOrdersOfNonBlankTextWithASource) {
  std::vector<Char> chars = word("b a", 0, 100, 10, 5, 7, 4);
  chars.push_back(testing::placed('x', 30, 100, 10));  // no source identity
  // "b a" takes orders 4, 5 and 6, and the blank drops 5. "d" repeats order 4 from another span,
  // yet 4 is listed once.
  chars = joined(chars, word("c", 40, 100, 10, 5, 8, 2));
  EXPECT_EQ(collect_text_paint_orders({span_of(chars), span_of(word("d", 0, 0, 10, 5, 9, 4))}),
            (std::vector<uint32_t>{2, 4, 6}));
}

}  // namespace
}  // namespace morvent::utils
