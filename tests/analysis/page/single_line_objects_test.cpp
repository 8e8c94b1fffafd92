/*
 * Checks which page objects count as a single line of text, which box the visible glyphs of that
 * line fill, and which objects yield anchor rectangles. A shared builder makes paragraphs of
 * 100-point-wide lines with four glyphs, and the tests change glyphs, spacing or placement before
 * they call the static functions. No state passes from one test to another.
 */
#include "analysis/page/single_line_objects.h"

#include <gtest/gtest.h>

#include "../text_builders.h"

namespace {

using morvent::utils::DocxAnchorRect;
using morvent::utils::SingleLineObjects;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// Line `i` starts 12 points below the one before and is 10 high, so two lines cover 10..20 and
// 22..32. The object's own box stays 10..40 whatever `line_count` is.
PageObject text_object(int line_count, float rotation = 0.0f) {
  PageObject object(ObjectType::kParagraph, {10.0f, 10.0f, 110.0f, 40.0f}, 1.0f, 0);
  for (int i = 0; i < line_count; ++i) {
    const float top = 10.0f + 12.0f * static_cast<float>(i);
    auto line = morvent::testing::line({morvent::testing::span({10.0f, top, 110.0f, top + 10.0f}, 10.0f, 4)},
                                       {10.0f, top, 110.0f, top + 10.0f});
    line.rotation = rotation;
    line.spans.front().text = "abcd";
    object.get_text()->lines.push_back(line);
  }
  return object;
}

TEST(SingleLineObjectsTest, OnlyUnrotatedOneLineTextIsASingleLine) {
  struct Case {
    const char* name;
    PageObject object;
    bool single;
  };
  // `spaced` is still one unrotated line, so its extra spacing alone must rule it out.
  PageObject spaced = text_object(1);
  spaced.get_text()->spacing_extra = 2.0f;
  const Case cases[] = {
      {"one line", text_object(1), true},
      {"two lines", text_object(2), false},
      {"rotated line", text_object(1, 0.5f), false},
      {"extra spacing", spaced, false},
      {"table", PageObject(ObjectType::kStandardTable, {0, 0, 10, 10}, 1.0f, 0), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SingleLineObjects::get_single_line_text_object(c.object) != nullptr, c.single) << c.name;
  }
}

TEST(SingleLineObjectsTest, VisibleTextRectSkipsBlankGlyphs) {
  PageObject object = text_object(1);
  auto& chars = object.get_text()->lines.front().spans.front().chars;
  chars.back().code_point = ' ';  // the last quarter, 85..110, is a space
  EXPECT_EQ(SingleLineObjects::get_single_line_visible_text_rect(*object.get_text()),
            (Rect{10.0f, 10.0f, 85.0f, 20.0f}));
  // With nothing but ideographic spaces there is no visible glyph to measure, and the full line
  // box comes back, not an empty one.
  for (auto& c : chars) c.code_point = 0x3000;
  EXPECT_EQ(SingleLineObjects::get_single_line_visible_text_rect(*object.get_text()),
            (Rect{10.0f, 10.0f, 110.0f, 20.0f}));
  EXPECT_EQ(SingleLineObjects::get_single_line_visible_text_rect(nimbel::common::TextObject{}), Rect{});
}

TEST(SingleLineObjectsTest, AnchorRectsTellContentFromEmptyTextAndPictures) {
  std::vector<PageObject> objects;
  objects.emplace_back(ObjectType::kParagraph, Rect{0, 0, 50, 10}, 1.0f, 0);  // no text
  objects.push_back(text_object(1));
  objects.emplace_back(ObjectType::kStandardTable, Rect{0, 50, 50, 90}, 1.0f, 0);
  objects.emplace_back(ObjectType::kFigure, Rect{60, 50, 90, 90}, 1.0f, 0);
  objects.emplace_back(ObjectType::kFigure, Rect{60, 50, 90, 90}, 1.0f, 0);
  objects.back().get_image()->placement_mode = 2;  // an inline image span
  objects.emplace_back(ObjectType::kParagraph, Rect{}, 1.0f, 0);  // no valid box
  std::vector<DocxAnchorRect> anchors;
  SingleLineObjects::collect_anchor_rects(objects, anchors);
  // The inline picture and the paragraph without a box give no anchor. They stand last, so
  // `anchors[i]` lines up with `objects[i]` in the loop below.
  ASSERT_EQ(anchors.size(), 4u);
  // The empty paragraph and the picture both count as without content; `is_image` is what tells
  // them apart.
  const bool expected_content[] = {false, true, true, false};
  const bool expected_image[] = {false, false, false, true};
  for (size_t i = 0; i < anchors.size(); ++i) {
    EXPECT_EQ(anchors[i].has_content, expected_content[i]) << i;
    EXPECT_EQ(anchors[i].is_image, expected_image[i]) << i;
    EXPECT_FALSE(anchors[i].label_host) << i;
    EXPECT_EQ(anchors[i].rect, objects[i].rect) << i;
  }
}

}  // namespace
