/*
 * Turns path objects into SVG text. wrap_paths_to_svg writes the root element and then, for each
 * path, the optional box and clip outlines followed by the path itself; the group and object-list
 * variants only choose the origin for it. One CanvasMapping goes through the helpers, so that
 * coordinates, stroke widths and dashes end up in the same canvas units. pathobject_to_svg_path
 * gives a single element without the surrounding document.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "model/vel_logger.h"
#include "utils/color_text.h"
#include "pdf/paths/float_guards.h"
#include "pdf/paths/path_render.h"

namespace morvent::base {
namespace {

using nimbel::common::PathCommand;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

constexpr const char* kSvgNamespace = "http://www.w3.org/2000/svg";
constexpr const char* kBoxColour = "#ff0000";
constexpr const char* kClipColour = "#0000ff";

// A float in general notation with six significant digits ("3", "0.501961", "1.5e+06").
std::string number(float value) {
  // Six significant digits with sign, point and exponent take at most a dozen or so characters
  // ("-1.17549e-38"), so the buffer cannot run out and the error code is not read. to_chars
  // ignores the locale, which keeps the decimal separator a point.
  char buffer[32];
  const auto result =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 6);
  return std::string(buffer, result.ptr);
}

// The value is written as given, without escaping, so it must not contain a double quote.
std::string attribute(const char* name, const std::string& value) {
  return std::string(name) + "=\"" + value + "\"";
}

// Page coordinates to canvas coordinates.
struct CanvasMapping {
  // The origin is subtracted before scaling, so it is in page units: with left 100 and scale 2,
  // page x 130 becomes canvas x 60.
  float left = 0.0f;
  float top = 0.0f;
  float scale = 1.0f;

  float x(float page_x) const { return (page_x - left) * scale; }
  // There is no flip here: y grows downwards on the canvas, as it must already do in the page
  // coordinates.
  float y(float page_y) const { return (page_y - top) * scale; }
  // Tests the mapped values and not the page values, because a finite coordinate can overflow in
  // the scaling: 3e38 at scale 2 is infinite.
  bool finite(const Point& p) const { return std::isfinite(x(p.x)) && std::isfinite(y(p.y)); }
  std::string point(const Point& p) const { return number(x(p.x)) + " " + number(y(p.y)); }
};

// A command without points counts as finite, so a close command passes.
bool has_finite_canvas_points(const PathCommand& command, const CanvasMapping& map) {
  return std::all_of(command.points.begin(), command.points.end(),
                     [&](const Point& p) { return map.finite(p); });
}

// Path data of the commands; a command without its points writes nothing. The data ends before
// the first command with a point off every finite canvas coordinate: it cannot be drawn.
std::string command_text(const std::vector<PathCommand>& commands, const CanvasMapping& map) {
  std::string text;
  for (const PathCommand& command : commands) {
    if (!has_finite_canvas_points(command, map)) {
      log_format(kLogDebug, "Path data cut before a non-finite canvas point");
      // Ending the data here, instead of skipping the one command, keeps later segments from
      // starting at the wrong current point.
      break;
    }
    const std::vector<Point>& p = command.points;
    switch (command.type) {
      case ShapeType::kMoveTo:
        if (!p.empty()) text += "M " + map.point(p[0]) + " ";
        break;
      case ShapeType::kLineTo:
        if (!p.empty()) text += "L " + map.point(p[0]) + " ";
        break;
      case ShapeType::kCurveTo:
        if (p.size() >= 3) {
          text += "C " + map.point(p[0]) + ", " + map.point(p[1]) + ", " + map.point(p[2]) + " ";
        }
        break;
      case ShapeType::kClose:
        text += "Z ";
        break;
      default:
        break;
    }
  }
  return text;
}

// Maps 0..255 to 0..1, with values outside that range clamped first: 128 gives "0.501961" and 300
// gives "1".
std::string opacity(std::int32_t alpha) {
  return number(static_cast<float>(std::clamp(alpha, 0, 255)) / 255.0f);
}

// The alpha goes into fill-opacity and is written even when it is 255, unlike the stroke's. The
// trailing space lets path_element append the next attributes directly.
std::string fill_attributes(const PathObject& path) {
  if (!path.has_fill) return attribute("fill", "none") + " ";
  return attribute("fill", utils::ColorText::color_to_hex_string(path.fill_color, false, false)) +
         " " + attribute("fill-opacity", opacity(path.fill_color.a)) + " ";
}

// 1 is round and 2 is square, as in PDF; any other number falls back to butt, the SVG default.
const char* cap_name(std::int32_t cap) { return cap == 1 ? "round" : cap == 2 ? "square" : "butt"; }

// Same scheme as cap_name: 1 and 2 have their own names and any other number becomes miter.
const char* join_name(std::int32_t join) {
  return join == 1 ? "round" : join == 2 ? "bevel" : "miter";
}

// The dash pattern and phase in canvas units; nothing without a pattern.
std::string dash_attributes(const PathObject& path, float scale) {
  if (path.dash_array.empty()) return {};
  std::string pattern;
  for (float dash : path.dash_array) {
    if (!pattern.empty()) pattern += ',';
    // Dashes are scaled like the coordinates; otherwise the pattern would change its length
    // relative to the path at any scale but 1.
    pattern += number(dash * scale);
  }
  return attribute("stroke-dasharray", pattern) + " " +
         attribute("stroke-dashoffset", number(path.dash_phase * scale)) + " ";
}

// Hairlines are drawn one point wide and very thin strokes 0.3 pt wide. A translucent stroke
// carries its opacity and a dashed one its pattern.
std::string stroke_attributes(const PathObject& path, float scale) {
  if (!path.has_stroke) return attribute("stroke", "none") + " ";
  // At scale 4 a width of 0 gives 4, a width of 0.1 gives 1.2 (the 0.3 pt minimum) and a width of
  // 2 gives 8. A negative width is treated as a hairline too.
  const float width =
      path.stroke_width > 0.0f ? std::max(path.stroke_width * scale, 0.3f * scale) : scale;
  std::string text =
      attribute("stroke", utils::ColorText::color_to_hex_string(path.stroke_color, false, false)) +
      " ";
  // SVG strokes are opaque by default, so the attribute is left out at full alpha.
  if (path.stroke_color.a != 255) {
    text += attribute("stroke-opacity", opacity(path.stroke_color.a)) + " ";
  }
  text += attribute("stroke-width", number(width)) + " " +
          attribute("stroke-linecap", cap_name(path.line_cap)) + " " +
          attribute("stroke-linejoin", join_name(path.line_join)) + " " +
          attribute("stroke-miterlimit", number(path.miter_limit)) + " ";
  return text + dash_attributes(path, scale);
}

// The fill and stroke helpers end their text with a space, so no separator stands between them
// here. Dropping that space in either would run two attributes together.
std::string path_element(const PathObject& path, const CanvasMapping& map) {
  return "<path " + attribute("d", command_text(path.commands, map)) + " " + fill_attributes(path) +
         stroke_attributes(path, map.scale) +
         attribute("fill-rule", path.even_odd_fill ? "evenodd" : "nonzero") + "/>";
}

// The line width equals the scale, which makes outlines one page unit wide at any zoom.
std::string outline_style(const char* colour, float scale) {
  return attribute("fill", "none") + " " + attribute("stroke", colour) + " " +
         attribute("stroke-width", number(scale));
}

// The corner goes through the mapping, but width and height are lengths and are only scaled;
// subtracting the origin from them would shrink the box.
std::string box_element(const Rect& box, const CanvasMapping& map) {
  return "  <rect " + attribute("x", number(map.x(box.left))) + " " +
         attribute("y", number(map.y(box.top))) + " " +
         attribute("width", number(box.width() * map.scale)) + " " +
         attribute("height", number(box.height() * map.scale)) + " " +
         outline_style(kBoxColour, map.scale) + "/>\n";
}

std::string clip_elements(const PathObject& path, const CanvasMapping& map) {
  std::string text;
  for (const nimbel::common::ClipPath& clip : path.clip_paths) {
    text += "  <path " + attribute("d", command_text(clip.commands, map)) + " " +
            outline_style(kClipColour, map.scale) + "/>\n";
  }
  return text;
}

// width x scale truncated; 0 when it has no 32-bit value.
std::int32_t canvas_side(std::int32_t side, float scale) {
  // The side is truncated after scaling, not rounded: 101 at scale 0.5 is 50.5 and gives 50.
  return truncate_to_int32(static_cast<float>(side) * scale).value_or(0);
}

}  // namespace

std::string PDFPathRender::wrap_paths_to_svg(const std::vector<PathObject>& paths,
                                             const Rect* origin, std::int32_t width,
                                             std::int32_t height, bool show_boxes, bool show_clips,
                                             float scale) {
  const std::string w = std::to_string(canvas_side(width, scale));
  const std::string h = std::to_string(canvas_side(height, scale));
  // The viewBox repeats the width and height, so one SVG unit is one canvas pixel. The coordinates
  // below are already scaled, and a viewBox in page units would scale them a second time.
  std::string text = "<svg " + attribute("xmlns", kSvgNamespace) + " " + attribute("width", w) +
                     " " + attribute("height", h) + " " +
                     attribute("viewBox", "0 0 " + w + " " + h) + ">\n";
  // With an origin, its top-left corner lands on canvas (0, 0); without one, page coordinates are
  // only scaled.
  const CanvasMapping map{origin ? origin->left : 0.0f, origin ? origin->top : 0.0f, scale};
  for (const PathObject& path : paths) {
    // SVG paints in document order, so a path's own box and clip outlines lie beneath it, while
    // those of a later path can cover it.
    if (show_boxes) text += box_element(path.bbox, map);
    if (show_clips) text += clip_elements(path, map);
    // The indent depends on the origin and affects only the text layout, not the drawing.
    text += (origin ? "" : "  ") + path_element(path, map) + "\n";
  }
  return text + "</svg>";
}

// The group's box serves as the origin, so the drawing starts at the canvas corner wherever the
// group lies on the page.
std::string PDFPathRender::wrap_path_group_to_svg(const nimbel::common::PathGroup& group,
                                                  std::int32_t width, std::int32_t height,
                                                  bool show_boxes, bool show_clips, float scale) {
  return wrap_paths_to_svg(group.paths, &group.bbox, width, height, show_boxes, show_clips, scale);
}

// No origin is passed, so the paths keep their place relative to the page's zero point.
std::string PDFPathRender::wrap_path_objects_to_svg(const std::vector<PathObject>& paths,
                                                    std::int32_t width, std::int32_t height,
                                                    bool show_boxes, bool show_clips, float scale) {
  return wrap_paths_to_svg(paths, nullptr, width, height, show_boxes, show_clips, scale);
}

// When `absolute` is set, `left` and `top` are ignored and coordinates are only scaled; otherwise
// they are the page position that maps to (0, 0).
std::string PDFPathRender::pathobject_to_svg_path(const PathObject& path, bool absolute, float left,
                                                  float top, float scale) {
  return path_element(
      path, absolute ? CanvasMapping{0.0f, 0.0f, scale} : CanvasMapping{left, top, scale});
}

}  // namespace morvent::base
