/*
 * Counts the visual rows formed from two words while position, source object, paint order and
 * rules vary. Each case changes the second word or adds a rule, and passes no path context.
 */
#include "analysis/rows/source_flow_visual_rows.h"

#include <gtest/gtest.h>

#include <vector>

#include "analysis/rows/row_builders.h"
#include "analysis/rows/source_flow_breaks.h"
#include "pdf/paths/path_builders.h"

namespace morvent::utils {
namespace {

using nimbel::common::PathObject;
using nimbel::common::TextSpan;
using testing::span_of;
using testing::word;

TEST(SourceFlowVisualRows, SpansShareARowUnlessTheRowOrTheSourceFlowBreaks) {
  struct Case {
    const char* name;
    float second_left;
    float second_top;
    uint32_t second_id;
    int32_t second_order;
    std::vector<PathObject> paths;
    std::size_t rows;
  };
  // "ab" (object 1, paint orders 1 and 2) spans x 0 to 10; a second word follows it.
  const Case cases[] = {
      {"one object, 3 pt apart", 13, 100, 1, 3, {}, 1},
      {"vertical rule in the gap", 13, 100, 1, 3, {test::rule(11.5f, 95, 11.5f, 115, 0.5f)}, 2},
      {"next object painted next", 13, 100, 2, 3, {}, 1},
      {"text painted between the objects", 13, 100, 2, 9, {}, 2},
      {"next line", 0, 112, 1, 3, {}, 2},
  };
  for (const Case& c : cases) {
    const std::vector<TextSpan> spans = {
        span_of(word("ab", 0, 100, 10, 5, 1, 1)),
        span_of(word("cd", c.second_left, c.second_top, 10, 5, c.second_id, c.second_order))};
    // "cd" takes orders 3 and 4, or 9 and 10 in the interrupted case, where 3, 4 and 5 then lie
    // after "ab" and before it. The rule at 11.5 falls between the end of "ab" at 10 and the start
    // of "cd" at 13.
    const std::vector<uint32_t> orders = {1, 2, 3, 4, 5, 9, 10};
    EXPECT_EQ(group_source_continuous_visual_rows(spans, orders, &c.paths, nullptr).size(), c.rows)
        << c.name;
  }
}

}  // namespace
}  // namespace morvent::utils
