/*
 * Feeds small blocks of text lines to emit_detected_list_items_as_text and checks which paragraphs
 * come back. Rows pass through block() and line_of() into emit(), which hands them over with an
 * ordered-list layout object and reads the texts of the resulting page objects. In those texts "|"
 * stands between the lines of one object, so a missing "|" means a new paragraph.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "analysis/object_union/detected_list_items.h"
#include "union_builders.h"

namespace morvent::core::detected_list_items {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using testing::layout;
using testing::object_texts;
using testing::word;
using Texts = std::vector<std::string>;

TextLine line_of(const std::string& text, Rect box) {
  TextLine line;
  line.spans.push_back(word(text, box, 10.0f));
  // The rectangle is set by hand because no cleanup runs on these lines; it has to equal the
  // span's box, which carries the edges the cases vary.
  line.rect = box;
  return line;
}

// Lines 14 points apart, each given its text and left and right edges.
std::vector<TextLine> block(const std::vector<std::pair<std::string, std::pair<float, float>>>& rows) {
  std::vector<TextLine> lines;
  float top = 10.0f;
  for (const auto& [text, edges] : rows) {
    lines.push_back(line_of(text, {edges.first, top, edges.second, top + 10}));
    top += 14.0f;
  }
  return lines;
}

Texts emit(std::vector<TextLine> lines) {
  Page page;
  emit_detected_list_items_as_text(layout(ObjectType::kOrderedList, {0, 0, 400, 200}), page, std::move(lines));
  return object_texts(page.objects);
}

TEST(DetectedListItemsTest, EveryMarkedLineStartsAParagraph) {
  const Texts texts = emit(block({{"1. First item", {10, 300}},
                                  {"continues here", {30, 300}},
                                  {"2. Second item", {10, 300}},
                                  {"continues too", {30, 300}}}));
  EXPECT_EQ(texts, (Texts{"1. First item|continues here", "2. Second item|continues too"}));
}

TEST(DetectedListItemsTest, WithoutTwoMarkersRaggedShortLinesStandAlone) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::pair<float, float>>> rows;
    std::size_t paragraphs;
  };
  // Lefts of 20, 40 and 60 give three paragraphs, while 20, 22 and 25 spread over 5 points and
  // stay one.
  const std::vector<Case> cases = {
      {"one numbered line among plain lines", {{"1. Only item", {10, 300}}, {"plain", {10, 300}}, {"text", {10, 300}}}, 1},
      {"left edges 20 apart, right edges aligned", {{"alpha", {20, 200}}, {"beta", {40, 201}}, {"gamma", {60, 202}}}, 3},
      {"left edges within 5 points", {{"alpha", {20, 200}}, {"beta", {22, 201}}, {"gamma", {25, 202}}}, 1},
      {"a single line", {{"alpha", {20, 200}}}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(emit(block(c.rows)).size(), c.paragraphs) << c.name;
}

}  // namespace
}  // namespace morvent::core::detected_list_items
