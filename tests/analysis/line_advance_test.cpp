/*
 * Checks how the advance from one text line to the next is worked out from the lines' vertical
 * centres. A text object can fall back on its box when the centres give no slope, while a bare
 * list of centres has no box and yields 0.
 */
#include "analysis/geometry/line_advance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvent::utils {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

// A text object whose lines' boxes are 4 pt high around the given centres (NaN: an invalid box).
TextObject lines_centred_at(std::vector<float> centres, Rect box = {0, 0, 100, 40}) {
  TextObject text;
  text.rect = box;
  for (const float c : centres) {
    TextLine line;
    if (!std::isnan(c)) line.rect = {0, c - 2, 100, c + 2};
    text.lines.push_back(line);
  }
  return text;
}

TEST(LineAdvanceTest, BoxLineAdvance) {
  struct Case {
    const char* name;
    TextObject text;
    float expected;
  };
  // The lower limit of 1 applies to the height of a lone line, not to a fitted slope, which comes
  // back as 0.5. Three equal centres give no slope, so the 32 pt box less one 4 pt line is shared
  // over two gaps: (32 - 4) / 2 = 14.
  const Case cases[] = {
      {"one line 9.5 high", lines_centred_at({5}, {0, 0, 100, 9.5f}), 9.5f},
      {"one line 0.4 high", lines_centred_at({5}, {0, 0, 100, 0.4f}), 1.0f},
      {"a fitted slope below 1", lines_centred_at({10, 10.5f, 11, 11.5f}), 0.5f},
      {"centres 14 apart", lines_centred_at({100, 114, 128}), 14.0f},
      {"an invalid box keeps its index", lines_centred_at({100, NAN, 128}), 14.0f},
      {"listed bottom-up", lines_centred_at({128, 114, 100}), 14.0f},
      {"no slope: the box shared out", lines_centred_at({20, 20, 20}, {0, 0, 100, 32}), 14.0f},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(resolve_docx_box_line_advance(c.text), c.expected) << c.name;
}

TEST(LineAdvanceTest, UniformAdvanceOfCentres) {
  EXPECT_FLOAT_EQ(resolve_uniform_line_advance_from_centers({100, 114, 128}), 14.0f);
  // The NaN centre is passed over but keeps its place: 100 at index 0 and 128 at index 2 give 28 /
  // 2 = 14.
  EXPECT_FLOAT_EQ(resolve_uniform_line_advance_from_centers({100, NAN, 128}), 14.0f);
  EXPECT_FLOAT_EQ(resolve_uniform_line_advance_from_centers({100, 100}), 0.0f);  // a slope of 0 is a result
  EXPECT_FLOAT_EQ(resolve_uniform_line_advance_from_centers({100}), 0.0f);
}

}  // namespace
}  // namespace morvent::utils
