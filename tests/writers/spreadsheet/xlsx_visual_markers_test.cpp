/*
 * Checks how small drawings in front of a text line, such as bullets, are recognised and placed in
 * the sheet. Recognition takes a path group and the page and returns the line it marks with the
 * gap between them. Placement takes a text with the known markers, records a row, column and pixel
 * offsets for each marker it claims, and returns the indent level that keeps the text clear. The
 * context ties these together, and its placement map carries claims from one call to the next.
 */
#include "writers/spreadsheet/xlsx_visual_markers.h"

#include <gtest/gtest.h>

#include "sheet_test_support.h"

namespace morvent::conversion::xlsx {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Rect;
using nimbel::common::TextObject;

nimbel::common::PathGroup group_at(const Rect& box) {
  nimbel::common::PathGroup group;
  group.bbox = box;
  group.paths.resize(1);
  return group;
}

TEST(VisualTextMarkersTest, SmallGroupJustBeforeALineMarksIt) {
  // A 10 pt high line starting at x = 100.
  const nimbel::common::Page page =
      morvent::testing::page_of(1, {{morvent::testing::text_page_object("Item", {100, 100, 200, 110})}});
  struct Case {
    const char* name;
    Rect group;
    bool marks;
    float gap;
  };
  // The gap is the line's left edge minus the group's right edge: 100 - 97 = 3. The touching group
  // ends 0.5 past the line's start and its gap is held at 0. The 30 pt square has the same 3 pt
  // gap as the first case, so its size alone rules it out; the next one fails with a gap of 20.
  const Case cases[] = {
      {"6 pt square 3 pt before", {91, 102, 97, 108}, true, 3},
      {"touching the line", {94, 102, 100.5f, 108}, true, 0},
      {"30 pt square is a picture", {67, 90, 97, 120}, false, 0},
      {"too far left", {74, 102, 80, 108}, false, 0},
      {"off the line", {91, 130, 97, 136}, false, 0},
  };
  for (const Case& c : cases) {
    const auto target = VisualTextMarkers::find_xlsx_text_marker_target(page, group_at(c.group));
    ASSERT_EQ(target.has_value(), c.marks) << c.name;
    // Cases that expect no target stop here, since reading an empty optional is undefined.
    if (!target) continue;
    EXPECT_EQ(target->line_rect, (Rect{100, 100, 200, 110})) << c.name;
    EXPECT_FLOAT_EQ(target->gap, c.gap) << c.name;
  }
}

TEST(VisualTextMarkersTest, LayoutObjectsAreSearchedWhenThePageHasNoColumns) {
  nimbel::common::Page page;
  page.objects.push_back(morvent::testing::text_page_object("Item", {100, 100, 200, 110}));
  EXPECT_TRUE(VisualTextMarkers::find_xlsx_text_marker_target(page, group_at({91, 102, 97, 108})));
}

TEST(VisualTextMarkersTest, LineRectFallsBackToSpansWithText) {
  nimbel::common::TextLine line;
  // Right and bottom lie before left and top, which makes the box invalid and forces the fallback.
  // The result is the union of the first and third spans; counting the blank second one would pull
  // the left edge to 0.
  line.rect = {5, 5, 1, 1};
  line.spans.resize(3);
  line.spans[0].text = "a";
  line.spans[0].rect = {10, 0, 20, 10};
  line.spans[1].rect = {0, 0, 5, 5};  // no text
  line.spans[2].text = "b";
  line.spans[2].rect = {30, 2, 40, 12};
  EXPECT_EQ(VisualTextMarkers::xlsx_text_line_rect(line), (Rect{10, 0, 40, 12}));
}

// A one-column text whose lines are 10 pt type in boxes of the given height.
TextObject text_lines(const Rect& first_line, int count) {
  std::vector<std::string> lines(static_cast<std::size_t>(count), "text");
  TextObject text = morvent::testing::lines_text_object(lines, first_line);
  // The type size matters apart from the box height, because it sets the least height a line is
  // given in pixels.
  for (nimbel::common::TextLine& line : text.lines) line.spans[0].style.font_size = 10;
  return text;
}

XlsxVisualTextMarker marker(const Rect& image, const Rect& line) {
  XlsxVisualTextMarker out;
  out.image.rect = image;
  out.line_rect = line;
  return out;
}

TEST(VisualTextMarkersTest, IndentLevelClearsTheMarker) {
  const Rect line{112, 100, 200, 110};  // starts 12 pt right of the boundary at 100
  struct Case {
    const char* name;
    Rect image;
    int level;
    int x_offset;
  };
  // Distances are in pixels at 1.5 per point. The marker's left edge gives a, and its right edge
  // plus 2 gives d: 6 x 1.5 + 2 = 11 and 10 x 1.5 + 2 = 17. The text starts 12 pt in, hence the
  // goal of 18. Of the multiples of 15 that reach d, the one nearest the goal wins.
  const Case cases[] = {
      // a = 0, d = 11, unit 15, goal 18: 15 is nearest.
      {"at the boundary", {100, 102, 106, 108}, 1, 0},
      // a = 6, d = 17: 15 does not clear it, 30 does.
      {"4 pt right", {104, 102, 110, 108}, 2, 6},
  };
  for (const Case& c : cases) {
    const std::vector<float> heights{10};
    const std::vector<XlsxVisualTextMarker> markers{marker(c.image, line)};
    std::unordered_map<const XlsxVisualTextMarker*, XlsxTextMarkerPlacement> placements;
    XlsxTextMarkerContext context{heights, markers, placements};
    const TextObject text = text_lines(line, 1);
    EXPECT_EQ(
        VisualTextMarkers::place_text_markers(text, 3, 3, 2, AlignmentType::kTop, 100, context),
        c.level)
        << c.name;
    ASSERT_EQ(placements.size(), 1u) << c.name;
    const XlsxTextMarkerPlacement& placed = placements.begin()->second;
    EXPECT_EQ(placed.row, 3) << c.name;
    EXPECT_EQ(placed.col, 2) << c.name;
    EXPECT_EQ(placed.x_offset, c.x_offset) << c.name;
  }
}

TEST(VisualTextMarkersTest, MarkerOfALaterLineSitsBelowTheLinesAbove) {
  // Three 12 pt lines: each 18 px high, at least 2 x 10 = 20 px; the marker is 9 px high.
  const TextObject text = text_lines({112, 100, 200, 112}, 3);
  // Read back from the text so that the marker's line rectangle equals the second line's box,
  // which is how the two are matched.
  const Rect second = text.lines[1].rect;
  const std::vector<float> heights{40};
  const std::vector<XlsxVisualTextMarker> markers{marker({100, 115, 106, 121}, second)};
  std::unordered_map<const XlsxVisualTextMarker*, XlsxTextMarkerPlacement> placements;
  XlsxTextMarkerContext context{heights, markers, placements};
  VisualTextMarkers::place_text_markers(text, 0, 0, 0, AlignmentType::kTop, 100, context);
  ASSERT_EQ(placements.size(), 1u);
  EXPECT_EQ(placements.begin()->second.y_offset, 28);  // 20 + 2 + (20 - 9) / 2 = 27.5

  // Bottom-aligned in a 40 pt (60 px) cell: base 60 - 60 - 2 clamps to 0.
  placements.clear();
  // The map is emptied first because a marker already in it counts as claimed, and the top-aligned
  // result would otherwise remain. The half pixel rounds up here too, from 25.5 to 26.
  VisualTextMarkers::place_text_markers(text, 0, 0, 0, AlignmentType::kBottom, 100, context);
  EXPECT_EQ(placements.begin()->second.y_offset, 26);  // 20 + 0 + 5.5
}

TEST(VisualTextMarkersTest, FirstTextClaimsAMarkerAndOthersGetNoIndent) {
  const Rect line{112, 100, 200, 110};
  const std::vector<float> heights{10};
  const std::vector<XlsxVisualTextMarker> markers{marker({100, 102, 106, 108}, line),
                                                  marker({0, 0, 0, 0}, line)};  // invalid image
  std::unordered_map<const XlsxVisualTextMarker*, XlsxTextMarkerPlacement> placements;
  XlsxTextMarkerContext context{heights, markers, placements};
  const TextObject first = text_lines(line, 1);
  EXPECT_EQ(
      VisualTextMarkers::place_text_markers(first, 1, 1, 4, AlignmentType::kTop, 100, context), 1);
  // The same text at row 5 finds its marker taken, so it gets no indent and the stored row stays
  // 1. The marker with the empty image is never placed.
  EXPECT_EQ(
      VisualTextMarkers::place_text_markers(first, 5, 5, 0, AlignmentType::kTop, 100, context), 0);
  ASSERT_EQ(placements.size(), 1u);
  // Placements are keyed by the address of the marker, so the marker vector must not be changed or
  // reallocated while the map is in use.
  EXPECT_EQ(placements.at(&markers[0]).row, 1);
  const TextObject elsewhere = text_lines({112, 300, 200, 310}, 1);
  // Frees the marker again, so the 0 below is due to the text lying on another line and not to an
  // earlier claim.
  placements.clear();
  EXPECT_EQ(
      VisualTextMarkers::place_text_markers(elsewhere, 0, 0, 0, AlignmentType::kTop, 100, context),
      0);
  EXPECT_TRUE(placements.empty());
}

}  // namespace
}  // namespace morvent::conversion::xlsx
