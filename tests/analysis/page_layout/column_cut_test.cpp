/*
 * Checks how cut_and_remove_object divides page objects at the bottom edge of a column block. A
 * test puts objects on a page, runs the cut against the shared block and reads the outcome from
 * that same page: split pieces take the original's place in page.objects, while objects moved into
 * frames turn up in page.fat_objects. Text, lists and contents are divided by where their lines
 * lie, whereas tables and pictured formulas move whole. The helpers give lines exact boxes, so
 * each expected edge can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/lines/line_builders.h"
#include "analysis/page_layout/column_cut.h"

namespace morvent::core::column_cut {
namespace {

using nimbel::common::Column;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

// The block ends at S = 300: upper pieces end at 299, lower ones start at 300.
const Column kBlock{{0, 0, 600, 300}, {}};

TextLine line_at(float top, const std::u32string& text = U"word") {
  TextLine line;
  line.spans.push_back(testing::text_span(text, 72, top, 10, 5));
  line.rect = {72, top, 72 + 5.0f * static_cast<float>(text.size()), top + 10};
  return line;
}

// Needs at least one top, in ascending order, because the object's box runs from the first top to
// the last top plus 10. The type must be one whose payload is text. The number 4 differs from the
// -1 expected on a piece, so a piece that kept it would be noticed.
PageObject text_block(ObjectType type, const std::vector<float>& tops) {
  PageObject object(type, Rect{72, tops.front(), 540, tops.back() + 10}, 0.9f, 4);
  for (float top : tops) object.get_text()->lines.push_back(line_at(top));
  return object;
}

// Narrows each code point to a char, so it suits ASCII text only. Characters are joined span after
// span, which makes the result show the order of the spans as well.
std::string text_of(const TextLine& line) {
  std::string text;
  for (const auto& span : line.spans) {
    for (const auto& c : span.chars) text.push_back(static_cast<char>(c.code_point));
  }
  return text;
}

// One title carries every layout property the cut has to hand on: those that go to both pieces,
// those that belong only to the paragraph's start, and images whose indices must be renumbered.
TEST(ColumnCutTest, TextCrossingTheEdgeSplitsIntoParagraphsKeepingItsLayout) {
  Page page;
  // Ten lines from 250: four are centred above the gap, five below it, and the fifth line
  // (294.6..304.6) is centred inside the 1 pt gap between 299 and 300.
  PageObject title = text_block(ObjectType::kTitle, {250, 262, 274, 286, 294.6f, 310, 322, 334, 346, 358});
  TextObject& text = *title.get_text();
  text.tab_stops = {36.0f};
  text.left_indent = 10;
  text.first_line_indent = 5;
  text.has_first_line_indent = true;
  text.images.resize(2);
  // The width serves as a mark that tells this image from the other one after the cut.
  text.images[1].width = 7;
  text.lines[6].spans[0].image_index = 1;  // the lower piece's only image
  page.objects.push_back(title);
  cut_and_remove_object(page.objects, kBlock, &page);

  // Stops the test here if the split failed, since both elements are indexed next.
  ASSERT_EQ(page.objects.size(), 2u);
  const PageObject& upper = page.objects[0];
  const PageObject& lower = page.objects[1];
  EXPECT_EQ(upper.type, ObjectType::kParagraph);
  EXPECT_EQ(upper.num, -1);
  EXPECT_EQ(upper.rect, (Rect{72, 250, 540, 299}));
  // The lower box starts at the edge and keeps the original bottom, 358 + 10 = 368.
  EXPECT_EQ(lower.rect, (Rect{72, 300, 540, 368}));
  EXPECT_EQ(upper.get_text()->lines.size(), 4u);
  // The fifth line's middle is 294.6 + 5 = 299.6. That is past 299, so the line goes down, and it
  // keeps its own top although the box of its piece starts at 300.
  EXPECT_EQ(lower.get_text()->lines.size(), 6u);
  EXPECT_FLOAT_EQ(lower.get_text()->lines[0].rect.top, 294.6f);
  for (const PageObject* piece : {&upper, &lower}) {
    EXPECT_EQ(piece->get_text()->tab_stops, std::set<float>{36.0f});
    EXPECT_EQ(piece->get_text()->left_indent, 10);
  }
  EXPECT_EQ(upper.get_text()->first_line_indent, 5);
  // The lower piece begins in the middle of the paragraph, so it must not repeat the first-line
  // indent.
  EXPECT_EQ(lower.get_text()->first_line_indent, 0);
  ASSERT_EQ(lower.get_text()->images.size(), 1u);
  EXPECT_EQ(lower.get_text()->images[0].width, 7);
  EXPECT_EQ(lower.get_text()->lines[2].spans[0].image_index, 0);
  EXPECT_EQ(upper.get_text()->images.size(), 1u);  // the unreferenced image stays with the top
}

// Items at 250 and 270 lie above the edge, those at 310 and 330 below it. The list's parallel
// vectors must all be shortened to the same two items, or markers and bodies would no longer
// match.
TEST(ColumnCutTest, ListKeepsItemsAboveTheEdgeAndHandsTheRestToAParagraph) {
  Page page;
  PageObject object(ObjectType::kOrderedList, Rect{60, 250, 540, 340}, 0.8f, 2);
  auto& list = *object.get_list();
  const float tops[] = {250, 270, 310, 330};
  for (int i = 0; i < 4; ++i) {
    TextObject marker;
    marker.lines.push_back(line_at(tops[i], std::u32string(1, U'1' + i) + U"."));
    marker.lines[0].spans[0].rect.left = marker.lines[0].rect.left = 60;
    // Shifts the characters by the same 12 pt as the boxes, 72 - 60, so that the marker's glyphs
    // begin to the left of the body's.
    for (auto& c : marker.lines[0].spans[0].chars) c.box.left -= 12, c.box.right -= 12, c.origin.x -= 12;
    list.marker_objects.push_back(marker);
    TextObject body;
    body.lines.push_back(line_at(tops[i], U"item"));
    list.item_objects.push_back(body);
    // Distinct values show which items survive: a 2 at index 1 means that the first two were kept
    // in order.
    list.items.emplace_back().first_marker_value = i + 1;
    list.marker_positions.push_back(static_cast<float>(i));
  }
  page.objects.push_back(object);
  cut_and_remove_object(page.objects, kBlock, &page);

  ASSERT_EQ(page.objects.size(), 2u);
  const PageObject& kept = page.objects[0];
  EXPECT_EQ(kept.type, ObjectType::kOrderedList);
  EXPECT_EQ(kept.rect.bottom, 299);
  EXPECT_EQ(kept.get_list()->item_objects.size(), 2u);
  EXPECT_EQ(kept.get_list()->marker_objects.size(), 2u);
  EXPECT_EQ(kept.get_list()->items.size(), 2u);
  EXPECT_EQ(kept.get_list()->items[1].first_marker_value, 2);
  EXPECT_EQ(kept.get_list()->marker_positions, (std::vector<float>{0, 1}));
  const TextObject& rest = *page.objects[1].get_text();
  EXPECT_EQ(page.objects[1].rect.top, 300);
  ASSERT_EQ(rest.lines.size(), 2u);
  // Marker and body were separate text objects. Here they share one line, marker first, because a
  // paragraph has no markers of its own to hold the number.
  EXPECT_EQ(text_of(rest.lines[0]), "3.item");
  EXPECT_EQ(text_of(rest.lines[1]), "4.item");
}

// A table or a pictured formula that clearly crosses the edge leaves the page's objects for a
// frame with its box unchanged. Overlapping by 0.5 pt, as 300.5 against 300, still counts as
// ending at the edge.
TEST(ColumnCutTest, UnsplittableObjectsMoveIntoFramesAndOthersStay) {
  struct Case {
    const char* name;
    ObjectType type;
    Rect box;
    std::size_t objects_left;
    int frame;  // -1: no frame, else the frame's single-column value
    bool pictured = false;  // a formula holding its picture
  };
  const Case cases[] = {
      {"table", ObjectType::kStandardTable, {72, 250, 540, 400}, 0, 0},
      {"image", ObjectType::kFigure, {72, 250, 540, 400}, 1, -1},
      {"ending at the edge", ObjectType::kStandardTable, {72, 250, 540, 300.5f}, 1, -1},
      {"below the block", ObjectType::kStandardTable, {72, 310, 540, 400}, 1, -1},
      {"formula picture", ObjectType::kFormula, {72, 250, 540, 400}, 0, 1, true},
      {"formula text", ObjectType::kFormula, {72, 250, 540, 400}, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.objects.emplace_back(c.type, c.box, 0.5f, 1);
    if (c.pictured) page.objects.back().get_text()->images.emplace_back();
    cut_and_remove_object(page.objects, kBlock, &page);
    EXPECT_EQ(page.objects.size(), c.objects_left);
    if (c.frame < 0) {
      EXPECT_TRUE(page.fat_objects.empty());
      // The checks below index the first frame, so cases without one end here.
      continue;
    }
    ASSERT_EQ(page.fat_objects.size(), 1u);
    const auto& frame = page.fat_objects[0];
    EXPECT_EQ(frame.group_value, c.frame);
    EXPECT_EQ(frame.rect, c.box);
    ASSERT_EQ(frame.members.size(), 1u);
    EXPECT_EQ(frame.members[0].type, c.type);
    EXPECT_EQ(frame.members[0].num, -1);
    EXPECT_NE(frame.members[0].payload, nullptr);
  }
}

// Contents entries stay in the flow on both sides of the edge: the block keeps its heading and
// the entries above, the entries below (by their first lines) form a block that starts at the edge.
TEST(ColumnCutTest, ContentsKeepTheEntriesAboveTheEdgeAndHandTheRestToContentsOfTheirOwn) {
  struct Piece {
    std::size_t entries;
    bool upper;
  };
  struct Case {
    const char* name;
    std::vector<float> tops;  // one entry per top; a negative top is an entry without lines below
    bool heading;
    std::vector<Piece> pieces;
  };
  // A heading is enough to keep an upper block even with no entries left in it. Without a heading
  // that block would be empty, so only the lower one is expected.
  const Case cases[] = {
      {"entries on both sides", {250, 270, 294.6f, 310, 330}, true, {{2, true}, {3, false}}},
      {"heading above, every entry below", {310, 330}, true, {{0, true}, {2, false}}},
      {"no heading, every entry below", {310, 330}, false, {{2, false}}},
      {"an entry without lines goes by its box", {250, -1}, false, {{1, true}, {1, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    PageObject object(ObjectType::kCatalogue, Rect{72, 240, 540, 345}, 0.8f, 3);
    auto& catalogue = *object.get_catalogue();
    catalogue.rect = object.rect;
    catalogue.catalogue_flag_a = true;
    if (c.heading) catalogue.heading.lines.push_back(line_at(240, U"Contents"));
    for (float top : c.tops) {
      auto& entry = catalogue.entries.emplace_back();
      if (top < 0) {
        // With no first line to go by, the box at 320..330 decides, and it lies below 300.
        entry.text.rect = {72, 320, 540, 330};
      } else {
        entry.text.lines.push_back(line_at(top));
      }
    }
    // The local object is still read after the cut: its entries are the reference for the line
    // counts.
    page.objects.push_back(object);
    cut_and_remove_object(page.objects, kBlock, &page);

    EXPECT_TRUE(page.fat_objects.empty()) << "no frame";
    ASSERT_EQ(page.objects.size(), c.pieces.size());
    // Counts the entries seen in earlier pieces, so entry e of a piece is compared with original
    // entry first + e. In the first case the lower piece starts at entry 2.
    std::size_t first = 0;
    for (std::size_t i = 0; i < page.objects.size(); ++i) {
      const PageObject& piece = page.objects[i];
      const auto* part = piece.get_catalogue();
      ASSERT_NE(part, nullptr);
      ASSERT_EQ(part->entries.size(), c.pieces[i].entries);
      const bool upper = c.pieces[i].upper;
      EXPECT_EQ(piece.rect, (Rect{72, upper ? 240 : 300.0f, 540, upper ? 299 : 345.0f}));
      // The payload has a rectangle of its own, which must follow the object's.
      EXPECT_EQ(part->rect, piece.rect);
      EXPECT_EQ(part->heading.lines.empty(), !upper || !c.heading) << "the heading stays on top";
      EXPECT_TRUE(part->catalogue_flag_a);
      for (std::size_t e = 0; e < part->entries.size(); ++e) {
        EXPECT_EQ(part->entries[e].text.lines.size(), catalogue.entries[first + e].text.lines.size());
      }
      first += part->entries.size();
    }
  }
}

}  // namespace
}  // namespace morvent::core::column_cut
