#include <gtest/gtest.h>

#include "analysis/vel_algorithm.h"
#include "analysis/text_builders.h"

namespace morvent::utils::overprint_cases {
namespace {

using morvent::testing::glyph;
using morvent::testing::line;
using morvent::testing::span;

TEST(OverprintTest, PenInsideAnotherSpansPenStream) {
  const auto stream = span({0, 0, 30, 10}, 10, 3);  // pens at x 0, 10, 20
  auto probe = span({12, 0, 18, 10}, 10);           // pen at x 12
  EXPECT_TRUE(pen_origin_falls_inside_pen_stream(stream, probe));
  EXPECT_TRUE(VELAlgorithm::spans_overprint(probe, stream));

  const auto single = span({0, 0, 30, 10}, 10, 1);  // one pen: no stream
  EXPECT_FALSE(pen_origin_falls_inside_pen_stream(single, probe));

  probe.chars[0].code_point = ' ';  // blanks never count
  EXPECT_FALSE(pen_origin_falls_inside_pen_stream(stream, probe));
}

TEST(OverprintTest, RowOverprintSkipsTheSpanItself) {
  const auto l = line({span({0, 0, 30, 10}, 10, 3), span({12, 0, 18, 10}, 10)}, {0, 0, 30, 10});
  EXPECT_TRUE(VELAlgorithm::span_is_row_overprint(l, l.spans[1]));
  // The stream span's own pens are inside its own stream, but it is compared with the others
  // only: the probe has a single pen, so nothing of the stream falls inside it.
  EXPECT_FALSE(VELAlgorithm::span_is_row_overprint(l, l.spans[0]));
}

TEST(VisibleGlyphsTest, FirstVisibleOriginSkipsSpacesButNotNoBreakSpace) {
  auto blanks = span({0, 0, 20, 10}, 10, 2);
  blanks.chars[0].code_point = ' ';
  blanks.chars[1].code_point = 0x3000;
  float x = -1;
  EXPECT_FALSE(VELAlgorithm::get_first_visible_text_origin_x(line({blanks}, blanks.rect), &x));

  auto nbsp = span({30, 0, 40, 10}, 10);
  nbsp.chars[0].code_point = 0x00A0;
  nimbel::common::TextObject object;
  object.lines = {line({blanks}, blanks.rect), line({blanks, nbsp}, {0, 0, 40, 10})};
  ASSERT_TRUE(VELAlgorithm::get_first_visible_text_origin_x(object, &x));
  EXPECT_EQ(x, 30.0f);
  EXPECT_FALSE(VELAlgorithm::get_first_visible_text_origin_x(object, nullptr));
}

TEST(VisibleGlyphsTest, EdgeCharNeedsVisibilityAndSourceIdentity) {
  auto s = span({0, 0, 30, 10}, 10, 3);
  EXPECT_EQ(positioned_edge_char(s, true), nullptr);  // no source identity yet
  for (auto& c : s.chars) {
    c.source_object_id = 4;
    c.source_order = 2;
  }
  s.chars[2].code_point = ' ';
  EXPECT_EQ(positioned_edge_char(s, true), &s.chars[1]);
  EXPECT_EQ(positioned_edge_char(s, false), &s.chars[0]);
}

}  // namespace
}  // namespace morvent::utils::overprint_cases
