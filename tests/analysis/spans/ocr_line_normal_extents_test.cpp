/*
 * Checks the thickness computed for each OCR source line, measured at right angles to its reading
 * direction. Each case passes spans and an optional axis to
 * collect_ocr_source_line_normal_extents(), which returns a map keyed by source line id. Without a
 * usable axis the smaller side of the box stands in, and a line with no usable box or key gets no
 * entry.
 */
#include "analysis/spans/ocr_line_normal_extents.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

constexpr std::uint64_t kLine = (std::uint64_t{1} << 32) | 1;

TextSpan line_span(const Rect& box, std::uint64_t key = kLine) {
  TextSpan span;
  span.is_ocr = true;
  span.source_line_id = key;
  span.rect = box;
  return span;
}

TEST(OcrLineNormalExtentsTest, ExtentAcrossTheReadingAxis) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<TextSpan> spans;
    std::optional<Point> axis;
    std::optional<float> extent;
  };
  // The two boxes disagree in height, 50 against 12, so the expected 12 shows which one was
  // measured.
  TextSpan with_line_box = line_span({0, 0, 10, 50});
  with_line_box.line_rect = {0, 0, 100, 12};
  // Axis (3, 4) has length 5 and must be normalised to (0.6, 0.8): 7.2 + 80 = 87.2, where the raw
  // values would give 436. The united spans cover y 0..14, hence 14 and not 12.
  const Case cases[] = {
      {"horizontal axis: the height", {line_span({0, 0, 100, 12})}, Point{1, 0}, 12.0f},
      {"vertical axis: the width", {line_span({0, 0, 100, 12})}, Point{0, 1}, 100.0f},
      {"axis (3, 4): 12 x 0.6 + 100 x 0.8", {line_span({0, 0, 100, 12})}, Point{3, 4}, 87.2f},
      {"zero axis: the smaller side", {line_span({0, 0, 100, 12})}, Point{0, 0}, 12.0f},
      {"NaN axis: the smaller side", {line_span({0, 0, 100, 12})}, Point{kNan, 1}, 12.0f},
      {"no axis: the smaller side", {line_span({0, 0, 100, 12})}, std::nullopt, 12.0f},
      {"spans of one line united", {line_span({0, 0, 40, 12}), line_span({60, 2, 100, 14})}, Point{1, 0}, 14.0f},
      {"source-line box before the span box", {with_line_box}, Point{1, 0}, 12.0f},
      {"degenerate box: none", {line_span({0, 0, 100, 0})}, Point{1, 0}, std::nullopt},
      {"no source-line key: none", {line_span({0, 0, 100, 12}, 0)}, Point{1, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unordered_map<std::uint64_t, Point> axes;
    if (c.axis) axes[kLine] = *c.axis;
    const auto extents = OcrLineNormalExtents::collect_ocr_source_line_normal_extents(c.spans, axes);
    const auto found = extents.find(kLine);
    // Stops the case on a mismatch, so that found is not dereferenced at end().
    ASSERT_EQ(found != extents.end(), c.extent.has_value());
    if (c.extent) {
      EXPECT_NEAR(found->second, *c.extent, 1e-4f);
    }
  }
}

}  // namespace
}  // namespace morvent::utils
