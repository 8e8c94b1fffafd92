#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/maker/docx_text_frame_geometry.h"

namespace morvent::conversion::docx::docx_text_frame_geometry {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using razizov::model::RectEmu;

constexpr float kQuarterLeft = 4.712389f;  // 3 pi / 2: clockwise angle 90 degrees

TextObject text_with(Rect rect, float rotation, std::vector<std::string> lines, float font_size) {
  TextObject text;
  text.rect = rect;
  text.rotation = rotation;
  for (const auto& content : lines) {
    nimbel::common::TextLine line;
    nimbel::common::TextSpan span;
    span.text = content;
    span.style.font_size = font_size;
    line.spans.push_back(span);
    text.lines.push_back(line);
  }
  return text;
}

// Frames are compared to the EMU, with one EMU for float rounding of scaled margins.
void expect_rect(const RectEmu& actual, const RectEmu& expected, const char* name) {
  EXPECT_NEAR(actual.left, expected.left, 1) << name;
  EXPECT_NEAR(actual.top, expected.top, 1) << name;
  EXPECT_NEAR(actual.right, expected.right, 1) << name;
  EXPECT_NEAR(actual.bottom, expected.bottom, 1) << name;
}

TEST(DocxTextFrameGeometryTest, ClockwiseAngleAndFrameRotation) {
  struct Case {
    const char* name;
    float rotation;
    double degrees;
    int32_t frame_rotation;
  };
  const Case cases[] = {
      {"negative rotation", -0.5f, 0.0, 21600000},
      {"zero", 0.0f, 0.0, 21600000},
      {"quarter turn left", 1.5707963f, 270.0, 5400000},
      {"quarter turn right", kQuarterLeft, 90.0, 16200000},
      {"full turn clamps to 0", 6.2831853f, 0.0, 21600000},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(DocxTextFrameGeometry::clockwise_degrees(c.rotation), c.degrees, 1e-4) << c.name;
    EXPECT_NEAR(DocxTextFrameGeometry::frame_rotation(c.rotation), c.frame_rotation, 2) << c.name;
  }
}

TEST(DocxTextFrameGeometryTest, VerticalFrameMargins) {
  // Size 10: every margin at its minimum, 2 pt left and top, 8 pt right and bottom.
  expect_rect(DocxTextFrameGeometry::vertical_frame_rect(text_with({100, 100, 120, 300}, 0, {"a"}, 10)),
              {98 * 12700, 98 * 12700, 128 * 12700, 308 * 12700}, "small type");
  // Size 50: 6, 4, 27.5 and 17.5 pt; the left edge stops at 0.
  expect_rect(DocxTextFrameGeometry::vertical_frame_rect(text_with({3, 100, 120, 300}, 0, {"a"}, 50)),
              {0, 96 * 12700, 1873250, 4032250}, "large type");
}

TEST(DocxTextFrameGeometryTest, RotatedFrames) {
  // Clockwise 30 degrees: one font size (12 pt) high around the centre 225 pt, as long as
  // 100 / cos 30 = 115.47 pt from the left edge.
  const TextObject thirty = text_with({100, 200, 200, 250}, 5.7595865f, {"label"}, 12);
  expect_rect(DocxTextFrameGeometry::rotated_frame_rect(thirty), {1270000, 219 * 12700, 2736469, 231 * 12700},
              "30 degrees");
  // Clockwise 90 degrees with two lines: exactly the box height, the right edge one box height
  // further right.
  const TextObject upward = text_with({100, 200, 120, 300}, kQuarterLeft, {"first", "second"}, 10);
  expect_rect(DocxTextFrameGeometry::rotated_frame_rect(upward), {1270000, 2540000, 220 * 12700, 3810000},
              "90 degrees, two lines");
}

// A fat-object member keeps only its rotated bounding box: a 100 x 10 pt line turned 30 degrees
// anticlockwise (clockwise angle 330) fills 91.60 x 58.66 pt from (100, 100). Undone around the
// centre (145.80, 129.33) that is 100 x 10 pt again, from x = 95.80; the frame is one font size
// (10 pt) high there and 100 / cos 330 = 115.47 pt long.
TEST(DocxTextFrameGeometryTest, RotatedMemberFrameUndoesTheRotatedBox) {
  const TextObject member = text_with({100, 100, 191.60254f, 158.660254f}, 0.5235988f, {"label"}, 10);
  expect_rect(DocxTextFrameGeometry::rotated_member_frame_rect(member), {1216676, 1578992, 2683145, 1705992},
              "30 degrees anticlockwise");
  EXPECT_EQ(DocxTextFrameGeometry::frame_rotation(member.rotation), 1800000);
}

TEST(DocxTextFrameGeometryTest, ShortRotatedCjkLabelGrows) {
  // Box 10 x 24 pt turned to 90 degrees: frame 34 pt long, 24 pt high. Two CJK characters in
  // 20 pt type need (2 + 0.55) x 20 = 51 pt and 1.25 x 20 = 25 pt around the middle 112 pt.
  const Rect box{100, 100, 110, 124};
  const std::string two_cjk = "\xE6\xA0\x87\xE7\xAD\xBE";
  expect_rect(DocxTextFrameGeometry::rotated_frame_rect(text_with(box, kQuarterLeft, {two_cjk}, 20)),
              {1270000, 1263650, 1270000 + 51 * 12700, 1581150}, "CJK label");
  expect_rect(DocxTextFrameGeometry::rotated_frame_rect(text_with(box, kQuarterLeft, {"AB"}, 20)),
              {1270000, 1270000, 134 * 12700, 124 * 12700}, "Latin label unchanged");
  expect_rect(DocxTextFrameGeometry::rotated_frame_rect(text_with(box, 1.5707963f, {"\xE6\xA0\x87"}, 20)),
              {1270000, 1270000, 134 * 12700, 124 * 12700}, "quarter turn the other way unchanged");
}

TEST(DocxTextFrameGeometryTest, WideningAndWrapFollowAlignment) {
  struct Case {
    const char* name;
    AlignmentType alignment;
    int lines;
    bool first_line_broken;
    bool keep_line_breaks;
    RectEmu widened;
    bool wraps;
  };
  const RectEmu frame{1000000, 0, 2000000, 100000};
  const Case cases[] = {
      {"centred single line", AlignmentType::kCenter, 1, false, true, {936500, 0, 2063500, 100000}, true},
      {"right single line", AlignmentType::kRight, 1, false, true, {873000, 0, 2000000, 100000}, true},
      {"left single line", AlignmentType::kLeft, 1, false, true, frame, false},
      {"left, broken lines kept", AlignmentType::kLeft, 2, true, true, frame, false},
      {"left, flowing lines", AlignmentType::kLeft, 2, false, true, {1000000, 0, 2025400, 100000}, true},
      {"left, breaks not kept", AlignmentType::kJustify, 2, true, false, {1000000, 0, 2025400, 100000}, true},
      {"right, flowing lines", AlignmentType::kRight, 2, false, true, {974600, 0, 2000000, 100000}, true},
      {"centre, broken lines kept", AlignmentType::kCenter, 2, true, true, {936500, 0, 2063500, 100000}, true},
  };
  for (const Case& c : cases) {
    TextObject text = text_with({0, 0, 10, 10}, 0, std::vector<std::string>(c.lines, "x"), 10);
    text.horizontal_alignment = c.alignment;
    text.lines.front().line_end_flag = c.first_line_broken ? 1 : 0;
    RectEmu rect = frame;
    DocxTextFrameGeometry::widen_by_alignment(rect, text, c.keep_line_breaks);
    expect_rect(rect, c.widened, c.name);
    EXPECT_EQ(DocxTextFrameGeometry::frame_wraps(text, c.keep_line_breaks), c.wraps) << c.name;
  }
}

}  // namespace
}  // namespace morvent::conversion::docx::docx_text_frame_geometry
