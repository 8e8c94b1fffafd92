/*
 * Runs the three static parse functions of AIJsonParser on small JSON texts and compares both the
 * returned bool and what was written to the output argument. The layout and table tests fill that
 * output beforehand, so a value the parser should leave alone can be told from one it cleared or
 * replaced. The OCR tests start from an empty list. Table-driven tests name the failing row
 * through SCOPED_TRACE, and list sizes are asserted before elements are indexed, because a short
 * list would otherwise be read past its end.
 */
#include "utils/ai_json_parser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace morvent::utils::ai_json_parser {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Color;
using nimbel::common::Orientation;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextSpan;

struct Expected {
  ObjectType type;
  int num;
  float confidence;
  Rect rect;
};

// Documents that are no layout result give false; an accepted one appends its kept items only.
TEST(AIJsonParserTest, LayoutResult) {
  // The objects member lists only what the parse must append, without the object the test puts in
  // the list first. Rows with parsed false leave it empty, so a refused document may not append
  // anything either.
  struct Case {
    const char* name;
    const char* json;
    bool parsed;
    std::vector<Expected> objects;
  };
  // An item without a usable num takes its index in the JSON array, not its place among the kept
  // items: with confidences 0.44 and 0.45 the first is dropped and the second still gets num 1.
  // The value 2147483648 is one more than a signed 32-bit integer holds, so that item falls back
  // to index 0, while -4 fits and is kept although it is negative.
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
    // The number 99 occurs in no case, so finding it at index 0 shows that the parser appended
    // behind the caller's object and did not clear or reorder the list.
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

// Documents that are no OCR result give false and append nothing.
TEST(AIJsonParserTest, OcrResultDocuments) {
  const std::pair<const char*, bool> cases[] = {
      {nullptr, false},           {"{}", false}, {R"({"text_spans": 3})", false},
      {"[]", false},              {R"({"text_spans": [)", false},
      {R"({"text_spans": []})", true},
  };
  for (const auto& [json, parsed] : cases) {
    // A new list for each document keeps the emptiness check below about this parse alone. It also
    // holds for the accepted document, whose array has no items.
    std::vector<TextSpan> spans;
    EXPECT_EQ(AIJsonParser::parse_ocr_result(json, spans), parsed) << (json ? json : "null");
    EXPECT_TRUE(spans.empty());
  }
}

TEST(AIJsonParserTest, OcrResultItems) {
  // Six items go in and the first is dropped for its confidence of 0.05, so spans[n] comes from
  // item n + 1. Unlike in a layout result, a missing or non-numeric confidence keeps the item. The
  // raw literal is interrupted for the \xff byte because raw strings do not process escapes; the
  // \t inside it therefore reaches the parser as a JSON escape and becomes a tab there.
  const char* json = R"({"text_spans": [
      {"text": "dropped", "confidence": 0.05},
      {"text": "ab"},
      {"text": "kept", "confidence": "high", "rotation": 1.5708,
       "rect": {"left": 10, "top": 20, "right": 110, "bottom": 40},
       "style": {"font_size": 18, "font_color": {"r": 300}}},
      {"text": "words", "rect": {"left": 0, "top": 0, "right": 100, "bottom": 20},
       "words": [{"text": "", "rect": {}}, {"text": "a\tb", "rect": {"left": 0, "top": 0, "right": 30, "bottom": 20}},
                 {"text": "norect"}, 7, {"text": "c", "rect": {"left": 50, "top": 0, "right": 60, "bottom": 20}}]},
      {"text": "none", "words": []},
      {"text": "bad )" "\xff" R"(", "rect": {"left": "x", "top": null, "right": 5, "bottom": 5}}]})";
  std::vector<TextSpan> spans;
  ASSERT_TRUE(AIJsonParser::parse_ocr_result(json, spans));
  ASSERT_EQ(spans.size(), 5u);
  // The pointer serves as a number and is only compared here: the item at index 1 carries 2, one
  // more than its index in the input array.
  EXPECT_EQ(spans[0].source_font, reinterpret_cast<const void*>(std::uintptr_t{2}))
      << "a dropped item still counts";
  // Characters come from the text even without a rect, one for each letter of "ab". The next lines
  // fix the style of an item that states none: size 12 and opaque black.
  EXPECT_EQ(spans[0].chars.size(), 2u);
  EXPECT_EQ(spans[0].style.font_size, 12.0f);
  EXPECT_EQ(spans[0].style.color, (Color{0, 0, 0, 255}));
  EXPECT_EQ(spans[0].orientation, Orientation::kUnset) << "the box is invalid";

  EXPECT_TRUE(spans[1].is_ocr);
  EXPECT_EQ(spans[1].font_name, "kept");
  EXPECT_FLOAT_EQ(spans[1].rotation, 1.5708f);
  EXPECT_EQ(spans[1].rect.right, 110.0f);
  EXPECT_EQ(spans[1].line_rect.bottom, 40.0f);
  EXPECT_EQ(spans[1].style.font_size, 18.0f);
  // Channels are stored as given, so 300 is not cut to 255. The missing g and b become 0 and the
  // missing alpha 255.
  EXPECT_EQ(spans[1].style.color, (Color{300, 0, 0, 255}));
  // The orientation stays horizontal for this box, 100 wide and 20 high, although the item also
  // states a rotation of about a quarter turn.
  EXPECT_EQ(spans[1].orientation, Orientation::kHorizontal);

  // "a\tb" gives three characters and "c" one. The word without a rect and the bare 7 give none
  // and do not advance char_group either, so "c" is in group 1. The item's own five-letter text is
  // not used.
  ASSERT_EQ(spans[2].chars.size(), 4u) << "characters from the words alone";
  EXPECT_TRUE(spans[2].chars[1].char_mark);
  EXPECT_FALSE(spans[2].chars[0].char_mark);
  EXPECT_EQ(spans[2].chars[0].char_group, 0) << "an empty word does not count";
  EXPECT_EQ(spans[2].chars[3].char_group, 1);
  EXPECT_EQ(spans[2].chars[3].origin.x, 50.0f);

  // The array counts as present even when empty, so the four letters of "none" are not used as a
  // fallback, unlike for "ab", which has no words member.
  EXPECT_TRUE(spans[3].chars.empty()) << "an empty words array";
  EXPECT_EQ(spans[4].rect.left, 0.0f) << "a string coordinate counts as 0";
  // Four characters from "bad " with its space, plus one replacement character for the single
  // invalid byte.
  ASSERT_EQ(spans[4].chars.size(), 5u);
  EXPECT_EQ(spans[4].chars[4].code_point, 0xFFFDu) << "invalid UTF-8 is replaced";
}

// A table starts as its caller built it; each member present replaces or extends one part.
TEST(AIJsonParserTest, TableResultMembers) {
  TableObject table;
  table.rect = {1, 2, 3, 4};
  table.table_type = "caller";
  // The row heights are extended, not replaced: the 5 stays in front, and the string "x" still
  // takes a place, as 0.
  table.height_of_rows = {5};
  const char* json = R"({"type": "TABLE_STD", "position": [10, 20, 110, 25, 111, 60, 10, 61],
      "rows": 2, "cols": 1, "angle": 0.5, "height_of_rows": [0, 20000, "x"], "width_of_cols": [90],
      "table_cells": [{"start_row": 1, "end_row": 1, "start_col": 0, "end_col": 0,
                       "position": [0, 30, 90, 30, 90, 55, 0, 55], "cell_background_color_r": 255},
                      7, {"end_col": 3, "position": [1, 2, 3]}]})";
  ASSERT_TRUE(AIJsonParser::parse_table_result(json, table));
  EXPECT_EQ(table.table_type, "TABLE_STD");
  EXPECT_EQ(table.type, ObjectType::kStandardTable);
  // The corners are deliberately uneven so that a wrong pick shows: element 3 as top would give
  // 25, element 4 as right 111 and element 7 as bottom 61.
  EXPECT_EQ(table.rect, (Rect{10, 20, 110, 60})) << "elements 0, 1, 2 and 5";
  EXPECT_EQ(table.rows, 2);
  EXPECT_EQ(table.cols, 1);
  EXPECT_FLOAT_EQ(table.angle, 0.5f);
  EXPECT_EQ(table.height_of_rows, (std::vector<int32_t>{5, 0, 20000, 0})) << "appended, unbounded";
  EXPECT_EQ(table.width_of_cols, (std::vector<int32_t>{90}));
  EXPECT_EQ(table.table_note_a, json);
  // The bare 7 among the cells is skipped in all three lists, so they keep equal lengths. The
  // object after it is kept although most of its members are missing.
  ASSERT_EQ(table.table_cells.size(), 2u);
  ASSERT_EQ(table.cell_rects.size(), 2u);
  ASSERT_EQ(table.cell_colors.size(), 2u);
  EXPECT_EQ(table.cell_colors[0], (Color{255, 0, 0, 255}));
  EXPECT_EQ(table.table_cells[0].first.start_row, 1);
  EXPECT_EQ(table.table_cells[0].second, (Rect{0, 30, 90, 55}));
  EXPECT_EQ(table.table_cells[1].first.end_col, 3);
  EXPECT_EQ(table.table_cells[1].second, Rect{}) << "a short position gives no box";
  // The cell's box is stored in table_cells only; its entry in cell_rects stays empty.
  EXPECT_EQ(table.cell_rects[0], Rect{});
}

TEST(AIJsonParserTest, TableResultDocumentsAndHostileValues) {
  struct Case {
    const char* name;
    const char* json;
    bool parsed;
    int rows;
    // Compared as a plain number: 2 is what a fresh table keeps when the document names no type,
    // and "table" turns it into 3.
    int type;
    Rect rect;
  };
  const Rect caller{1, 2, 3, 4};
  // The row count is taken only along with an angle: 3 rows without one leave 0, while a million
  // rows with angle 0 are accepted. A position of six elements is enough for a box, with a string
  // counting as 0, but three elements leave the caller's box.
  const Case cases[] = {
      {"null text", nullptr, false, 0, 2, caller},
      {"not JSON", "{\"rows\": ", false, 0, 2, caller},
      {"root is an array", "[1]", false, 0, 2, caller},
      {"empty object", "{}", true, 0, 2, caller},
      {"rows and cols without angle", R"({"rows": 3, "cols": 3})", true, 0, 2, caller},
      {"strings for numbers", R"({"rows": "3", "cols": 3, "angle": "x", "position": ["1", 2, 3, 4, 5, 6]})", true, 0,
       2, {0, 2, 3, 6}},
      {"short position", R"({"position": [10, 20, 30]})", true, 0, 2, caller},
      {"a million rows", R"({"rows": 1000000, "cols": 1000000, "angle": 0})", true, 1000000, 2, caller},
      {"plain table type", R"({"type": "table"})", true, 0, 3, caller},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TableObject table;
    table.rect = caller;
    EXPECT_EQ(AIJsonParser::parse_table_result(c.json, table), c.parsed);
    EXPECT_EQ(table.rows, c.rows);
    EXPECT_EQ(static_cast<int>(table.type), c.type);
    EXPECT_EQ(table.rect, c.rect);
    EXPECT_TRUE(table.height_of_rows.empty()) << "nothing is allocated for a claimed grid";
    // The source text is kept only after a successful parse; a refused document leaves the note
    // empty.
    EXPECT_EQ(table.table_note_a, c.parsed ? c.json : "");
  }
  TableObject hostile;
  AIJsonParser::parse_table_result("{\"type\": \"t\xff\"}", hostile);
  // The three bytes EF BF BD are the UTF-8 form of U+FFFD, which takes the place of the one bad
  // byte.
  EXPECT_EQ(hostile.table_type, "t\xEF\xBF\xBD") << "invalid UTF-8 is replaced";
}

}  // namespace
}  // namespace morvent::utils::ai_json_parser
