#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Reader of the SVG text the path renderer writes: a root `svg` element with integer width and
// height, and `path` elements with absolute M, L, C and Z data and presentation attributes.
// Other elements are skipped.
namespace morvent::base {

struct SvgPoint {
  float x = 0.0f;
  float y = 0.0f;
};

enum class SvgSegmentType { kMove, kLine, kCubic, kClose };

// kMove and kLine use points[0]; kCubic uses all three (two controls, then the end).
struct SvgSegment {
  SvgSegmentType type = SvgSegmentType::kMove;
  std::array<SvgPoint, 3> points{};
};

struct SvgPaint {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  float opacity = 1.0f;  // 0..1
};

enum class SvgLineCap { kButt, kRound, kSquare };
enum class SvgLineJoin { kMiter, kRound, kBevel };

struct SvgStrokeStyle {
  float width = 1.0f;
  SvgLineCap cap = SvgLineCap::kButt;
  SvgLineJoin join = SvgLineJoin::kMiter;
  float miter_limit = 4.0f;
  std::vector<float> dashes;  // as written; validity is the rasteriser's concern
  float dash_offset = 0.0f;
};

struct SvgShape {
  std::vector<SvgSegment> segments;
  std::optional<SvgPaint> fill = SvgPaint{};  // black unless the text says otherwise
  std::optional<SvgPaint> stroke;
  SvgStrokeStyle stroke_style;
  bool even_odd = false;
};

struct SvgDocument {
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::vector<SvgShape> shapes;
};

// The document, or nothing when the text has no well-formed `svg` root with non-negative
// integer width and height, or a tag is malformed. Path data is read up to its first error.
std::optional<SvgDocument> read_svg_document(std::string_view text);

// The segments of one path data text, up to its first error.
std::vector<SvgSegment> read_svg_path_data(std::string_view data);

}  // namespace morvent::base
