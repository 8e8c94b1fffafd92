/*
 * Pins the exact SVG text that PDFPathRender writes for one path, for a path group and for a plain
 * list of paths. Coordinates are reduced by an origin and then multiplied by a scale, and stroke
 * widths and dash lengths take the same scale. Most tests compare whole strings, so attribute
 * order, spacing and number format are part of what is checked. The table of number forms and the
 * outline test search for fragments instead.
 */
#include <gtest/gtest.h>

#include "path_builders.h"
#include "pdf/paths/path_render.h"

namespace morvent::test {
namespace {

using base::PDFPathRender;
using nimbel::common::PathGroup;

// The points are two controls and then the end, in the order the C command prints them.
PathCommand curve_to(Point a, Point b, Point c) { return {ShapeType::kCurveTo, {a, b, c}}; }

TEST(PathRenderSvgTest, BarePathCarriesNoPaintAndClosesWithoutSpace) {
  PathObject path;
  path.commands = {move_to(1, 2), line_to(3, 4)};
  EXPECT_EQ(PDFPathRender::pathobject_to_svg_path(path, true, 0, 0, 1),
            R"(<path d="M 1 2 L 3 4 " fill="none" stroke="none" fill-rule="nonzero"/>)");
}

TEST(PathRenderSvgTest, PaintedCurveRelativeToGroupCorner) {
  PathObject path;
  // Each point loses the corner (10, 20) and is multiplied by 10: (10, 20) gives 0 0, (11, 21)
  // gives 10 10 and the end (13, 23) gives 30 30.
  path.commands = {move_to(10, 20), curve_to({11, 21}, {12, 22}, {13, 23}), close_path()};
  path.has_fill = true;
  path.fill_color = {255, 0, 0, 128};  // 128 / 255 = 0.50196...
  path.even_odd_fill = true;
  path.has_stroke = true;
  path.stroke_color = {0, 128, 255, 255};
  path.stroke_width = 0.1f;  // max(0.1 x 10, 0.3 x 10) = 3
  path.line_cap = 1;
  path.line_join = 2;
  path.miter_limit = 10;
  EXPECT_EQ(PDFPathRender::pathobject_to_svg_path(path, false, 10, 20, 10),
            R"(<path d="M 0 0 C 10 10, 20 20, 30 30 Z " fill="#ff0000" fill-opacity="0.501961" )"
            R"(stroke="#0080ff" stroke-width="3" stroke-linecap="round" stroke-linejoin="bevel" )"
            R"(stroke-miterlimit="10" fill-rule="evenodd"/>)");
}

TEST(PathRenderSvgTest, StrokeWidthsAndNumberForms) {
  struct Case {
    const char* name;
    float stroke_width;
    float x;
    float scale;
    const char* expected_width;
    const char* expected_x;
  };
  // A width of zero or less counts as one point, so -2 at scale 2 prints 2. Positive widths are
  // raised to at least 0.3 point before scaling, so 0.1 at scale 10 prints 3, while 2.5 is above
  // the floor and stays 2.5 at scale 1.
  const Case cases[] = {
      {"hairline is one point", 0.0f, 1.0f, 10.0f, "10", "10"},
      {"negative width is one point", -2.0f, 1.0f, 2.0f, "2", "2"},
      {"thin stroke is 0.3 pt", 0.1f, 1.0f, 10.0f, "3", "10"},
      {"wide stroke kept", 2.5f, 0.1f, 1.0f, "2.5", "0.1"},
      {"six significant digits", 1.0f, 123456.7f, 1.0f, "1", "123457"},
      {"large exponent", 1.0f, 1.5e6f, 1.0f, "1", "1.5e+06"},
      {"small exponent", 1.0f, 1e-5f, 1.0f, "1", "1e-05"},
  };
  for (const Case& c : cases) {
    // Both ends share the same x and y = 0, since the table is about how numbers are written and
    // not about the shape.
    PathObject path = stroked({move_to(c.x, 0), line_to(c.x, 0)}, c.stroke_width);
    const std::string text = PDFPathRender::pathobject_to_svg_path(path, true, 0, 0, c.scale);
    // The closing quote is part of the search, so an expected "3" cannot match a width of "30".
    EXPECT_NE(text.find(std::string("stroke-width=\"") + c.expected_width + "\""),
              std::string::npos)
        << c.name << ": " << text;
    // The text after the number ends it in the same way: "M 10 0 L" does not match "M 100 0 L".
    EXPECT_NE(text.find(std::string("M ") + c.expected_x + " 0 L"), std::string::npos)
        << c.name << ": " << text;
  }
}

TEST(PathRenderSvgTest, TranslucentDashedStrokeCarriesOpacityAndScaledPattern) {
  PathObject path = stroked({move_to(0, 0), line_to(10, 0)}, 1.0f);
  path.stroke_color = {0, 0, 0, 128};
  // The pattern and its phase are scaled like the coordinates: at scale 2, {3, 1} prints 6,2 and
  // phase 2 prints 4.
  path.dash_array = {3, 1};
  path.dash_phase = 2;
  EXPECT_EQ(PDFPathRender::pathobject_to_svg_path(path, true, 0, 0, 2),
            R"(<path d="M 0 0 L 20 0 " fill="none" stroke="#000000" stroke-opacity="0.501961" )"
            R"(stroke-width="2" stroke-linecap="butt" stroke-linejoin="miter" )"
            R"(stroke-miterlimit="10" stroke-dasharray="6,2" stroke-dashoffset="4" )"
            R"(fill-rule="nonzero"/>)");
}

TEST(PathRenderSvgTest, DocumentFormsDifferInOriginAndIndent) {
  PathObject path;
  path.commands = {move_to(11, 21), line_to(12, 21)};
  // The group's corner (10, 20) is its origin, so at scale 4 the point (11, 21) becomes 4 4 and
  // (12, 21) becomes 8 4.
  PathGroup group{3, {10, 20, 110, 70}, {path}};
  // Canvas 101 x 51 points at 4 pixels per point: 404 x 204.
  EXPECT_EQ(PDFPathRender::wrap_path_group_to_svg(group, 101, 51, false, false, 4),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"404\" height=\"204\" "
            "viewBox=\"0 0 404 204\">\n"
            "<path d=\"M 4 4 L 8 4 \" fill=\"none\" stroke=\"none\" fill-rule=\"nonzero\"/>\n"
            "</svg>");
  // A plain list has no group box to measure from, so the same path keeps 11 21, and its line is
  // indented by two spaces.
  EXPECT_EQ(PDFPathRender::wrap_path_objects_to_svg({path}, 101, 51, false, false, 1),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"101\" height=\"51\" "
            "viewBox=\"0 0 101 51\">\n"
            "  <path d=\"M 11 21 L 12 21 \" fill=\"none\" stroke=\"none\" fill-rule=\"nonzero\"/>\n"
            "</svg>");
  // An empty list on an empty canvas still gives a complete svg element, with no path lines in it.
  EXPECT_EQ(PDFPathRender::wrap_path_objects_to_svg({}, 0, 0, false, false, 1),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\" "
            "viewBox=\"0 0 0 0\">\n</svg>");
}

TEST(PathRenderSvgTest, InspectionOutlinesFollowThePathCoordinates) {
  PathObject path;
  path.commands = {move_to(11, 21), line_to(12, 21)};
  path.bbox = {11, 21, 12, 22};
  path.clip_paths = {{{move_to(10, 20), line_to(15, 20), close_path()}, 2}};
  PathGroup group{0, {10, 20, 20, 30}, {path}};
  // With both flags on, the path's box is outlined in red and its clip path in blue. Both move
  // with the group: the box corner (11, 21) less (10, 20), times 2, is 2 2, and the clip's (15,
  // 20) becomes 10 0. An outline left in page coordinates would not lie over the path.
  const std::string text = PDFPathRender::wrap_path_group_to_svg(group, 11, 11, true, true, 2);
  EXPECT_NE(text.find("  <rect x=\"2\" y=\"2\" width=\"2\" height=\"2\" fill=\"none\" "
                      "stroke=\"#ff0000\" stroke-width=\"2\"/>\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  <path d=\"M 0 0 L 10 0 Z \" fill=\"none\" stroke=\"#0000ff\" "
                      "stroke-width=\"2\"/>\n"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace morvent::test
