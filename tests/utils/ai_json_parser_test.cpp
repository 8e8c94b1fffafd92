#include "utils/ai_json_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Rect;

struct Expected {
  ObjectType type;
  int num;
  float confidence;
  Rect rect;
};

// Documents that are no layout result give false; an accepted one appends its kept items only.
TEST(AIJsonParserTest, LayoutResult) {
  struct Case {
    const char* name;
    const char* json;
    bool parsed;
    std::vector<Expected> objects;
  };
  const Case cases[] = {
      {"null text", nullptr, false, {}},
      {"not JSON", "{\"objects\": [", false, {}},
      {"trailing comma", R"({"objects": [],})", false, {}},
      {"root is an array", "[]", false, {}},
      {"no objects member", R"({"items": []})", false, {}},
      {"objects is no array", R"({"objects": {}})", false, {}},
      {"empty array", R"({"objects": []})", true, {}},
      {"full item", R"({"objects": [{"type": "figure", "confidence": 0.8, "num": 7,
                      "rect": {"left": 1, "top": 2, "right": 30, "bottom": 40}}]})",
       true, {{ObjectType::kFigure, 7, 0.8f, {1, 2, 30, 40}}}},
      {"table is a ruled table", R"({"objects": [{"type": "table", "confidence": 1}]})", true,
       {{ObjectType::kStandardTable, 0, 1.0f, {}}}},
      {"confidence at and below the floor",
       R"({"objects": [{"type": "title", "confidence": 0.44}, {"type": "title", "confidence": 0.45}]})",
       true, {{ObjectType::kTitle, 1, 0.45f, {}}}},
      {"missing or mistyped members drop the item",
       R"({"objects": [{"type": "title"}, {"type": "title", "confidence": "1"}, {"confidence": 1},
                       {"type": 3, "confidence": 1}, {"type": "unknown", "confidence": 1},
                       {"type": "Title", "confidence": 1}, {"type": "header", "confidence": 1}]})",
       true, {{ObjectType::kHeader, 6, 1.0f, {}}}},
      {"skipped elements still count for the position",
       R"({"objects": [1, "x", null, {"type": "code", "confidence": 1}]})", true,
       {{ObjectType::kCode, 3, 1.0f, {}}}},
      {"num outside 32 bits or fractional falls back to the position",
       R"({"objects": [{"type": "code", "confidence": 1, "num": 2147483648},
                       {"type": "code", "confidence": 1, "num": 1.5},
                       {"type": "code", "confidence": 1, "num": -4}]})",
       true, {{ObjectType::kCode, 0, 1.0f, {}}, {ObjectType::kCode, 1, 1.0f, {}},
              {ObjectType::kCode, -4, 1.0f, {}}}},
      {"missing rect sides are zero, first of a repeated member counts",
       R"({"objects": [{"type": "formula", "confidence": 1, "confidence": 0.1,
                        "rect": {"right": 5, "bottom": "7"}}]})",
       true, {{ObjectType::kFormula, 0, 1.0f, {0, 0, 5, 0}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Object> objects(1, Object(ObjectType::kParagraph, {1, 1, 2, 2}, 0.5f, 99));
    EXPECT_EQ(AIJsonParser::parse_layout_result(c.json, objects), c.parsed);
    ASSERT_EQ(objects.size(), c.objects.size() + 1);
    EXPECT_EQ(objects[0].num, 99) << "an object already in the list stays";
    for (std::size_t i = 0; i < c.objects.size(); ++i) {
      const Object& o = objects[i + 1];
      EXPECT_EQ(o.type, c.objects[i].type) << i;
      EXPECT_EQ(o.num, c.objects[i].num) << i;
      EXPECT_FLOAT_EQ(o.confidence, c.objects[i].confidence) << i;
      EXPECT_EQ(o.rect, c.objects[i].rect) << i;
    }
  }
}

}  // namespace
}  // namespace morvent::utils
