#include "analysis/lines/span_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/rows/row_builders.h"
#include "analysis/text/object_text.h"
#include "pdf/paths/path_builders.h"

namespace morvent::utils::span_lines {
namespace {

using nimbel::common::PathObject;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;
using testing::joined;
using testing::run_with_wide_space;
using testing::span_of;
using testing::word;

// Each line's text as the writers read it (a word gap between two spans is a space).
std::vector<std::string> line_texts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& l : lines) {
    out.emplace_back();
    for (const std::string& piece : line_span_texts(l)) out.back() += piece;
  }
  return out;
}

std::vector<TextLine> lines_of(std::vector<TextSpan> spans, bool source_flow,
                               const std::vector<PathObject>* paths = nullptr) {
  return SpanLines::merge_pdf_spans_to_text_lines(spans, source_flow, paths, nullptr);
}

TEST(SpanLines, BothModesBuildLinesOfVisualRows) {
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty", {}, {}},
      // 3 pt between the ink boxes is more than 0.2 x 10 pt: a word gap, kept as a space.
      {"3 pt gap on one baseline", {span_of(word("ab", 0, 100, 10)), span_of(word("cd", 13, 100, 10))}, {"ab cd"}},
      {"6 pt gap between 2 pt glyphs",
       {span_of(word("ab", 0, 100, 10, 2)), span_of(word("cd", 10, 100, 10, 2))},
       {"ab", "cd"}},
      {"rows given bottom first",
       {span_of(word("cd", 0, 114, 10)), span_of(word("ab", 0, 100, 10))},
       {"ab", "cd"}},
      // One extracted span holding glyphs of two rows.
      {"span over two rows", {span_of(joined(word("ab", 0, 95, 10), word("cd", 20, 107, 10)))}, {"ab", "cd"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line_texts(lines_of(c.spans, false)), c.lines) << c.name << ", plain";
    EXPECT_EQ(line_texts(lines_of(c.spans, true)), c.lines) << c.name << ", source flow";
  }
}

TEST(SpanLines, SourceFlowKeepsRulesAndSourceBreaksBetweenNeighbours) {
  struct Case {
    const char* name;
    uint32_t second_id;
    int32_t second_order;
    std::vector<PathObject> paths;
    std::size_t source_flow_lines;
  };
  // "ab" (object 1, paint orders 1 and 2) and "cd" 3 pt after it; plain mode always joins them.
  const Case cases[] = {
      {"painted next", 2, 3, {}, 1},
      {"vertical rule in the gap", 1, 3, {test::rule(11.5f, 95, 11.5f, 115, 0.5f)}, 2},
      {"other text painted between the objects", 2, 9, {}, 2},
  };
  for (const Case& c : cases) {
    const std::vector<TextSpan> page = {span_of(word("ab", 0, 100, 10, 5, 1, 1)),
                                        span_of(word("cd", 13, 100, 10, 5, c.second_id, c.second_order)),
                                        span_of(word("zz", 0, 300, 10, 5, 3, 5))};
    std::vector<TextSpan> spans(page.begin(), page.begin() + 2);
    EXPECT_EQ(SpanLines::merge_pdf_spans_to_text_lines(spans, true, &c.paths, &page).size(),
              c.source_flow_lines)
        << c.name;
    spans.assign(page.begin(), page.begin() + 2);
    EXPECT_EQ(SpanLines::merge_pdf_spans_to_text_lines(spans, false, &c.paths, &page).size(), 1u) << c.name;
  }
}

// The caller's spans come back cut at internal rows and around a word painted into a wide
// space, in reading order; the line reads the word where it stands.
TEST(SpanLines, CallersSpansAreLeftSplitAndOrdered) {
  std::vector<TextSpan> spans = {span_of(word("ef", 0, 125, 10)),
                                 span_of(joined(word("ab", 0, 95, 10), word("cd", 20, 107, 10)))};
  SpanLines::merge_pdf_spans_to_text_lines(spans, false, nullptr, nullptr);
  EXPECT_EQ(testing::texts(spans), (std::vector<std::string>{"ab", "cd", "ef"}));

  spans = {span_of(run_with_wide_space()), span_of(word("xy", 20, 100, 10))};
  EXPECT_EQ(line_texts(SpanLines::merge_pdf_spans_to_text_lines(spans, false, nullptr, nullptr)),
            (std::vector<std::string>{"ab xycd"}));
  EXPECT_EQ(testing::texts(spans), (std::vector<std::string>{"ab", " ", "xy", "cd"}));
}

}  // namespace
}  // namespace morvent::utils::span_lines
