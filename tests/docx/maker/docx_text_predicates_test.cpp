/*
 * Table-driven checks of the predicates that decide how page text reaches Word: in which kind of
 * frame, at which anchor height, as an inline image or as an overlay frame. The factories set just
 * the fields a test varies and leave the rest at their defaults. The heights of single texts and
 * of fat objects are tested with members built by the same text_from_sources, so both tests rest
 * on the same rule of base plus 1024 per source order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "docx/maker/docx_text_predicates.h"

namespace morvent::conversion::docx::docx_text_predicates_cases {
namespace {

using nimbel::common::FatObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextInlineOverlay;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Height expected for source order 0. Order 5, for example, gives 0x0F000000 + 5120 = 0x0F001400.
constexpr int32_t kOverlayBase = 0x0F000000;

// The default span makes the line count as non-empty; the case that clears it expects no frame at
// all.
TextLine line_of(bool horizontal) {
  TextLine line;
  line.horizontal = horizontal;
  line.spans.emplace_back();
  return line;
}

TextObject text_with(Rect rect, float rotation, std::vector<bool> horizontal_lines) {
  TextObject text;
  text.rect = rect;
  text.rotation = rotation;
  for (const bool horizontal : horizontal_lines) text.lines.push_back(line_of(horizontal));
  return text;
}

TEST(DocxTextPredicatesTest, FramePlacement) {
  struct Case {
    const char* name;
    TextObject text;
    bool main_frame;
    bool vertical_frame;
  };
  const Rect box{10, 10, 50, 200};
  TextObject empty_line_only = text_with(box, 0.0f, {false});
  empty_line_only.lines.front().spans.clear();
  // One vertical line out of two is enough for the vertical frame. A rotation of 0.0005 already
  // selects the main frame, yet still lets vertical lines use the vertical one, while 0.5 does
  // not. The rectangle with left 50 and right 10 stops vertical lines from getting a frame but
  // does not stop rotated text.
  const Case cases[] = {
      {"horizontal, rotation exactly 0", text_with(box, 0.0f, {true, true}), false, false},
      {"half of the lines vertical", text_with(box, 0.0f, {true, false}), true, true},
      {"tiny rotation, vertical lines", text_with(box, 0.0005f, {false, false}), true, true},
      {"tiny rotation, horizontal lines", text_with(box, 0.0005f, {true}), true, false},
      {"rotated with an invalid rectangle", text_with(Rect{50, 10, 10, 20}, 0.5f, {true}), true, false},
      {"vertical lines, invalid rectangle", text_with(Rect{50, 10, 10, 20}, 0.0f, {false}), false, false},
      {"rotated vertical lines", text_with(box, 0.5f, {false}), true, false},
      {"no non-empty line", empty_line_only, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(docx_text_uses_main_text_frame(c.text), c.main_frame) << c.name;
    EXPECT_EQ(docx_text_uses_vertical_text_frame(c.text), c.vertical_frame) << c.name;
  }
}

TextObject text_from_sources(int32_t first, int32_t last, bool valid) {
  TextObject text;
  text.min_source_order = first;
  text.max_source_order = last;
  text.source_order_valid = valid;
  return text;
}

TEST(DocxTextPredicatesTest, AnchorRelativeHeightNeedsOneSourceObject) {
  struct Case {
    const char* name;
    TextObject text;
    std::optional<int32_t> relative_height;
  };
  // The last case is the first order that no longer fits: 0x1C4000 x 1024 = 0x71000000, and adding
  // the base gives 0x80000000, one more than an int32_t can hold.
  const Case cases[] = {
      {"one source object", text_from_sources(5, 5, true), kOverlayBase + 5 * 1024},
      {"two source objects", text_from_sources(5, 6, true), std::nullopt},
      {"range not valid", text_from_sources(5, 5, false), std::nullopt},
      {"no source", text_from_sources(-1, -1, true), std::nullopt},
      {"paint order beyond the overlay range", text_from_sources(0x1C4000, 0x1C4000, true), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(docx_text_anchor_relative_height(c.text), c.relative_height) << c.name;
}

// A negative source also turns source_order_valid off, so such a member has no height of its own.
// The spacer mark has to be set after the text is assigned as a whole, or the assignment would
// overwrite it.
PageObject text_member(int32_t source, bool flow_spacer = false) {
  PageObject member(ObjectType::kParagraph, Rect{0, 0, 10, 10}, 1.0f, 0);
  TextObject* text = member.get_text();
  *text = text_from_sources(source, source, source >= 0);
  text->option_a = flow_spacer ? 1 : 0;  // the flow layout's spacer mark
  return member;
}

TEST(DocxTextPredicatesTest, FatRelativeHeightIsTheHighestMember) {
  struct Case {
    const char* name;
    std::vector<PageObject> members;
    std::optional<int32_t> relative_height;
  };
  // The highest member stands first in one case, so taking the last height would fail. A single
  // member without a height empties the whole result, unless it is a spacer: text_member(-1, true)
  // and text_member(-1) differ only in that mark and give opposite outcomes.
  const Case cases[] = {
      {"highest of two", {text_member(7), text_member(3)}, kOverlayBase + 7 * 1024},
      {"flow spacer skipped", {text_member(3), text_member(-1, true)}, kOverlayBase + 3 * 1024},
      {"member without a single source", {text_member(3), text_member(-1)}, std::nullopt},
      {"figure member", {text_member(3), PageObject(ObjectType::kFigure, Rect{0, 0, 5, 5}, 1.0f, 1)},
       std::nullopt},
      {"no member", {}, std::nullopt},
  };
  for (const Case& c : cases) {
    FatObject fat;
    fat.members = c.members;
    EXPECT_EQ(docx_fat_text_anchor_relative_height(fat), c.relative_height) << c.name;
  }
}

TEST(DocxTextPredicatesTest, InlineImageSpans) {
  TextObject text;
  // With one image, index 0 is the only valid one and 1 is the first past the end.
  text.images.resize(1);
  struct Case {
    const char* name;
    int32_t image_index;
    std::string span_text;
    bool link;
    bool inline_image;
  };
  // Each later row changes one field of the first, so a failing row names the condition that was
  // not applied.
  const Case cases[] = {
      {"image span", 0, "", false, true},
      {"span with text", 0, "x", false, false},
      {"index past the images", 1, "", false, false},
      {"no image", -1, "", false, false},
      {"linked span", 0, "", true, false},
  };
  for (const Case& c : cases) {
    TextSpan span;
    span.image_index = c.image_index;
    span.text = c.span_text;
    span.style.hyperlink = c.link;
    EXPECT_EQ(docx_text_span_emits_inline_image(span, text), c.inline_image) << c.name;
  }
}

TEST(DocxTextPredicatesTest, OverlayFrames) {
  struct Case {
    const char* name;
    int32_t kind;
    Rect rect;
    std::string text;
    bool frame;
  };
  const Rect box{10, 10, 30, 20};
  // Kind 0 gets a frame without text, kind 1 needs text, and kind 2 gets none even with text. Kind
  // 5 shows that an unlisted value with text is framed too. An invalid rectangle, here with left
  // 30 and right 10, rules the frame out even for kind 0.
  const Case cases[] = {
      {"empty box", 0, box, "", true},
      {"text box with text", 1, box, "x", true},
      {"text box without text", 1, box, "", false},
      {"fraction", 2, box, "1", false},
      {"box with an invalid rectangle", 0, Rect{30, 10, 10, 20}, "", false},
      {"unknown kind with text", 5, box, "x", true},
  };
  for (const Case& c : cases) {
    TextInlineOverlay overlay;
    overlay.kind = c.kind;
    overlay.rect = c.rect;
    overlay.text = c.text;
    EXPECT_EQ(docx_inline_overlay_emits_text_frame(overlay), c.frame) << c.name;
  }
}

}  // namespace
}  // namespace morvent::conversion::docx::docx_text_predicates_cases
