/*
 * Checks which rules are exempted from cutting lines of text, and how glyphs are gathered into the
 * runs and rows behind that choice. The main test follows the full path: collect paint orders,
 * build the context from the uncut spans, then split with both. The others cover missing paths,
 * the widest gap inside a run and the looser row tolerance for OCR.
 */
#include "analysis/rows/source_flow_path_context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/rows/row_builders.h"
#include "analysis/rows/source_flow_breaks.h"
#include "analysis/rows/source_flow_char_rows.h"
#include "pdf/paths/path_builders.h"

namespace morvent::utils {
namespace {

using nimbel::common::PathObject;
using nimbel::common::TextSpan;
using testing::joined;
using testing::span_of;
using testing::texts;
using testing::word;

// Three lines of text, 12 pt apart: "ab", a 4 pt gap at x 10 to 14, then "cd". Every line is
// painted by one source object; `right_id` and `right_order` name the object and first paint
// order of "cd" on line k (0 keeps it with "ab").
std::vector<TextSpan> three_lines(uint32_t right_id, int32_t right_order) {
  std::vector<TextSpan> lines;
  for (int k = 0; k < 3; ++k) {
    const float top = 100.0f + 12.0f * static_cast<float>(k);
    const int32_t order = 1 + 4 * k;
    const uint32_t id = right_id == 0 ? 1 : right_id;
    lines.push_back(span_of(
        joined(word("ab", 0, top, 10, 5, 1, order),
               word("cd", 14, top, 10, 5, id, right_id == 0 ? order + 2 : right_order + 2 * k))));
  }
  return lines;
}

TEST(SourceFlowPathContext, RuleThroughTheGapsOfConsecutiveLinesDoesNotSeparateThem) {
  struct Case {
    const char* name;
    std::vector<TextSpan> lines;
    PathObject rule;
    std::size_t exempt;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"rule through three consecutive lines",
       three_lines(0, 0),
       test::rule(12, 98, 12, 134),
       3,
       {"abcd", "abcd", "abcd"}},
      {"rule through one line",
       three_lines(0, 0),
       test::rule(12, 98, 12, 111),
       0,
       {"ab", "cd", "abcd", "abcd"}},
      {"table rule between unrelated text",
       three_lines(2, 40),
       test::rule(12, 98, 12, 134),
       0,
       {"ab", "cd", "ab", "cd", "ab", "cd"}},
  };
  for (const Case& c : cases) {
    std::vector<TextSpan> spans = c.lines;
    // The context is built from this vector and used with it again in the split, so it has to
    // outlive both calls.
    const std::vector<PathObject> paths = {c.rule};
    const std::vector<uint32_t> orders = collect_text_paint_orders(spans);
    const SourceFlowPathContext context = build_source_flow_path_context(spans, &paths, orders);
    EXPECT_EQ(context.crossings.size(), c.exempt) << c.name;
    split_spans_by_discontinuous_source_flow(spans, orders, &paths, &context);
    EXPECT_EQ(texts(spans), c.pieces) << c.name;
  }
}

// A null pointer and an empty vector must give the same result, so callers need not tell them
// apart.
TEST(SourceFlowPathContext, NoPathsGiveAnEmptyContext) {
  const std::vector<TextSpan> spans = three_lines(0, 0);
  const std::vector<PathObject> none;
  EXPECT_TRUE(build_source_flow_path_context(spans, nullptr, {1}).crossings.empty());
  EXPECT_TRUE(build_source_flow_path_context(spans, &none, {1}).crossings.empty());
}

TEST(SourceFlowPathContext, RunsBreakAtGapsWiderThanTheAdjacencyLimit) {
  struct Case {
    const char* name;
    float gap;
    std::size_t runs;
  };
  const Case cases[] = {{"6 pt apart", 6.0f, 2}, {"4 pt apart", 4.0f, 1}};
  for (const Case& c : cases) {
    const std::vector<TextSpan> spans = {
        span_of(joined(word("a", 0, 100, 10, 2, 1, 1), word("b", 2 + c.gap, 100, 10, 2, 1, 2)))};
    // "a" ends at x 2 and "b" starts at 2 plus the gap, with one object and adjacent orders, so
    // distance alone decides the number of runs.
    EXPECT_EQ(build_source_flow_path_rows(spans, {}, {1, 2}).size(), c.runs) << c.name;
  }
}

TEST(SourceFlowPathContext, OcrGlyphsUseTheLooserCentreTolerance) {
  // Glyph centres 5 pt apart: beyond max(0.35 x 10, 2) between baselines, within
  // max(0.65 x 10, 3) between centres.
  TextSpan upper = span_of(word("ab", 0, 100, 10, 5, 1, 1));
  // Starts at x 10, exactly where the upper word ends, which leaves the 5 pt vertical offset as
  // the only thing that can separate the two.
  TextSpan lower = span_of(word("cd", 10, 105, 10, 5, 1, 3));
  EXPECT_EQ(build_source_flow_char_rows({upper, lower}).size(), 2u);
  upper.is_ocr = true;
  lower.is_ocr = true;
  EXPECT_EQ(build_source_flow_char_rows({upper, lower}).size(), 1u);
}

}  // namespace
}  // namespace morvent::utils
