/*
 * Checks LinePitchCap::cap_font_sizes_to_line_pitch, which shrinks spans whose tallest glyph does
 * not fit the median distance between line tops. paragraph supplies lines at given tops,
 * face_with_glyph_top a face with a chosen glyph height, and the callback hands that face to the
 * pass for each span. Sizes scale from metrics at 72 points, so the expected values can be worked
 * out by hand.
 */
#include "analysis/page/line_pitch_cap.h"

#include <gtest/gtest.h>

#include <vector>

#include "../text_builders.h"

namespace line_pitch_cap {
namespace {

using morvent::utils::LinePitchCap;
using nimbel::common::CharMetrics;
using nimbel::common::FontInfo;
using nimbel::common::Rect;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

constexpr float kInvalid = -1.0f;

// A face of ascent + descent 86.4 at 72 pt whose letter 'a' reaches `glyph_top` above the baseline.
FontInfo face_with_glyph_top(float glyph_top) {
  FontInfo face;
  face.path = "/fonts/face.ttf";
  face.ascent_72 = 68.0f;
  face.descent_72 = 18.4f;
  CharMetrics metrics;
  metrics.advance_72 = 40.0f;
  metrics.ink_top_72 = glyph_top;
  face.char_metrics.insert('a', metrics);
  return face;
}

// One line of size-20 letters 'a' per top; a top of kInvalid gives a line without a valid box.
TextObject paragraph(const std::vector<float>& tops) {
  TextObject text;
  for (const float top : tops) {
    // The line boxes carry the pitch. The span rect below is the same for each line, so distances
    // measured between spans would be 0.
    const Rect box = top == kInvalid ? Rect{} : Rect{50.0f, top, 400.0f, top + 16.0f};
    TextSpan span = morvent::testing::span({50.0f, 10.0f, 400.0f, 26.0f}, 20.0f, 3);
    span.extracted_font_size = 20.0f;
    text.lines.push_back(morvent::testing::line({span}, box));
  }
  return text;
}

TEST(LinePitchCapTest, SpansTallerThanTheMedianPitchShrinkToIt) {
  struct Case {
    const char* name;
    std::vector<float> tops;
    float glyph_top;
    bool face_known;
    float expected_size;
  };
  // Median pitch 18: 60 x 20 / 72 = 16.7 fits, 70 x 20 / 72 = 19.4 does not and gives
  // 72 x 18 / 86.4 = 15. Tops 100, 112, 130 give pitches 12 and 18: the upper middle one (18)
  // counts, the lower would give 72 x 12 / 86.4 = 10.
  const Case cases[] = {
      {"tallest glyph fits the pitch", {100, 118, 136}, 60.0f, true, 20.0f},
      {"tallest glyph exceeds the pitch", {100, 118, 136}, 70.0f, true, 15.0f},
      {"even count takes the upper middle pitch", {100, 112, 130}, 70.0f, true, 15.0f},
      {"single line", {100}, 70.0f, true, 20.0f},
      {"one pitch only", {100, 118}, 70.0f, true, 20.0f},
      {"invalid boxes give no pitch", {100, kInvalid, 136, 154}, 70.0f, true, 20.0f},
      {"lines out of order give no pitch", {136, 118, 100}, 70.0f, true, 20.0f},
      {"no face", {100, 118, 136}, 70.0f, false, 20.0f},
  };
  // A single pitch is not enough: two lines stay at 20 although the glyph is too tall. The invalid
  // box leaves 136 to 154 as the one pitch between valid neighbours, and lines listed from the
  // bottom up are -18 apart, which does not count.
  for (const Case& c : cases) {
    const FontInfo face = face_with_glyph_top(c.glyph_top);
    TextObject text = paragraph(c.tops);
    LinePitchCap::cap_font_sizes_to_line_pitch(
        text, [&](const TextSpan&) { return c.face_known ? &face : nullptr; });
    for (const auto& line : text.lines) {
      EXPECT_FLOAT_EQ(line.spans.front().style.font_size, c.expected_size) << c.name;
      // The extracted size has to shrink along with the style size, so that the two stay equal.
      EXPECT_FLOAT_EQ(line.spans.front().extracted_font_size, c.expected_size) << c.name;
    }
  }
}

TEST(LinePitchCapTest, GlyphsWithoutMetricsAndFaceWithoutExtentLeaveTheSpan) {
  FontInfo no_entry = face_with_glyph_top(70.0f);
  no_entry.char_metrics.clear();
  // The spans hold 'a', so metrics for 'b' alone give no glyph height to compare with the pitch.
  no_entry.char_metrics.insert('b', {40.0f, 0.0f, 70.0f, 0.0f, 70.0f, false, {}});
  FontInfo no_extent = face_with_glyph_top(70.0f);
  // The new size divides by ascent plus descent, 72 x 18 / 86.4 before; with both at 0 there is no
  // size to compute and the span keeps its 20.
  no_extent.ascent_72 = 0.0f;
  no_extent.descent_72 = 0.0f;
  for (const FontInfo* face : {&no_entry, &no_extent}) {
    TextObject text = paragraph({100, 118, 136});
    LinePitchCap::cap_font_sizes_to_line_pitch(text, [&](const TextSpan&) { return face; });
    EXPECT_FLOAT_EQ(text.lines.front().spans.front().style.font_size, 20.0f);
  }
}

}  // namespace
}  // namespace line_pitch_cap
