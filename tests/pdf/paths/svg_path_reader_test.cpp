/*
 * Checks the reader that turns SVG text into shapes with segments, paint and stroke style. Broken
 * markup or an unusable root refuses the whole document, whereas an error in path data ends that
 * path and keeps the segments read before it. The tests cover refusals, one fully painted
 * document, path data on its own and, last, randomly damaged text.
 */
#include "pdf/paths/svg_path_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace morvent::test {
namespace {

using base::read_svg_document;
using base::read_svg_path_data;
using base::SvgLineCap;
using base::SvgLineJoin;
using base::SvgSegmentType;

// The element is left open, so each user adds its own content and closing tag.
constexpr const char* kRoot = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)";

TEST(SvgPathReaderTest, RejectsDocumentsWithoutUsableRoot) {
  // The first rows fail on the root: its name, or a size that is missing, negative or fractional.
  // The last two have a good root and fail on markup after it, so a usable size does not rescue
  // the document.
  const struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"plain text", "no markup"},
      {"other root", R"(<html width="1" height="1"></html>)"},
      {"no height", R"(<svg width="10"></svg>)"},
      {"negative width", R"(<svg width="-1" height="10"></svg>)"},
      {"fractional width", R"(<svg width="1.5" height="10"></svg>)"},
      {"unterminated quote", R"(<svg width="10" height="10></svg>)"},
      {"attribute without value", std::string(kRoot) + "<path d/></svg>"},
      {"unterminated comment", std::string(kRoot) + "<!-- </svg>"},
  };
  for (const Case& c : cases) EXPECT_FALSE(read_svg_document(c.text)) << c.name;
}

TEST(SvgPathReaderTest, ReadsPathPaintAndSkipsOtherElements) {
  const std::string text = std::string("<?xml version=\"1.0\"?>") + kRoot +
                           "\n  <rect x=\"1\" y=\"1\" width=\"2\" height=\"2\"/>"
                           "<!-- note -->\n"
                           R"(<path d="M 1 2 L 3 4 " fill="#ff8000" fill-opacity="0.5" )"
                           R"(stroke="#00f" stroke-opacity="0.25" stroke-width="2.5" )"
                           R"(stroke-linecap="square" stroke-linejoin="round" )"
                           R"(stroke-miterlimit="3" stroke-dasharray="6,2 1" )"
                           R"(stroke-dashoffset="4" fill-rule="evenodd"/>)"
                           "\n<path d=\"M 0 0 L 1 1 \" fill=\"none\" stroke=\"none\"/>\n</svg>";
  const auto document = read_svg_document(text);
  ASSERT_TRUE(document);
  EXPECT_EQ(document->width, 40);
  EXPECT_EQ(document->height, 20);
  // The declaration, the rect and the comment are passed over without an error, which leaves the
  // two paths.
  ASSERT_EQ(document->shapes.size(), 2u);

  const base::SvgShape& painted = document->shapes[0];
  ASSERT_EQ(painted.segments.size(), 2u);
  EXPECT_EQ(painted.segments[1].points[0].y, 4.0f);
  ASSERT_TRUE(painted.fill);
  EXPECT_EQ(painted.fill->r, 255);
  // The hex pair 80 is 128.
  EXPECT_EQ(painted.fill->g, 128);
  EXPECT_EQ(painted.fill->b, 0);
  EXPECT_EQ(painted.fill->opacity, 0.5f);
  ASSERT_TRUE(painted.stroke);
  EXPECT_EQ(painted.stroke->b, 255);  // "#00f" is #0000ff
  EXPECT_EQ(painted.stroke->opacity, 0.25f);
  EXPECT_EQ(painted.stroke_style.width, 2.5f);
  EXPECT_EQ(painted.stroke_style.cap, SvgLineCap::kSquare);
  EXPECT_EQ(painted.stroke_style.join, SvgLineJoin::kRound);
  EXPECT_EQ(painted.stroke_style.miter_limit, 3.0f);
  // Commas and spaces both separate dash lengths, even within one list.
  EXPECT_EQ(painted.stroke_style.dashes, (std::vector<float>{6, 2, 1}));
  EXPECT_EQ(painted.stroke_style.dash_offset, 4.0f);
  EXPECT_TRUE(painted.even_odd);

  // The value "none" leaves the paint unset, which differs from a paint with opacity 0.
  EXPECT_FALSE(document->shapes[1].fill);
  EXPECT_FALSE(document->shapes[1].stroke);
  EXPECT_FALSE(document->shapes[1].even_odd);
}

TEST(SvgPathReaderTest, PathDataIsReadUpToItsFirstError) {
  // A command counts once all its numbers are read: in "L 1 x" the line is dropped, and the valid
  // "L 2 2" after it is not reached. Spare pairs after a move become lines, but after Z they end
  // the reading. The word nan is an error although C number parsing accepts it, since points must
  // be finite.
  const struct Case {
    const char* name;
    const char* data;
    std::vector<SvgSegmentType> expected;
  } cases[] = {
      {"all commands",
       "M 0 0 L 1 1 C 1 2, 3 4, 5 6 Z ",
       {SvgSegmentType::kMove, SvgSegmentType::kLine, SvgSegmentType::kCubic,
        SvgSegmentType::kClose}},
      {"pairs after a move are lines",
       "M 0 0 1 1 2 2",
       {SvgSegmentType::kMove, SvgSegmentType::kLine, SvgSegmentType::kLine}},
      {"exponents", "M 1.5e+06 1e-05", {SvgSegmentType::kMove}},
      {"bad number", "M 0 0 L 1 x L 2 2", {SvgSegmentType::kMove}},
      {"not finite", "M 0 0 L nan 1 L 2 2", {SvgSegmentType::kMove}},
      {"curve short of points",
       "M 0 0 L 1 1 C 1 2, 3 4",
       {SvgSegmentType::kMove, SvgSegmentType::kLine}},
      {"unknown command", "M 0 0 Q 1 1 2 2", {SvgSegmentType::kMove}},
      {"number before any command", "1 2 M 0 0", {}},
      {"numbers after close",
       "M 0 0 L 1 1 Z 5 5",
       {SvgSegmentType::kMove, SvgSegmentType::kLine, SvgSegmentType::kClose}},
  };
  for (const Case& c : cases) {
    std::vector<SvgSegmentType> types;
    for (const base::SvgSegment& segment : read_svg_path_data(c.data)) {
      types.push_back(segment.type);
    }
    EXPECT_EQ(types, c.expected) << c.name;
  }
  // These are the exponent forms that the SVG writer's tests expect for very large and very small
  // coordinates, so the reader has to take them back.
  const auto exponents = read_svg_path_data("M 1.5e+06 1e-05");
  ASSERT_EQ(exponents.size(), 1u);
  // Exact comparison is meant: the text must parse to the same float as the literal.
  EXPECT_EQ(exponents[0].points[0].x, 1.5e6f);
  EXPECT_EQ(exponents[0].points[0].y, 1e-5f);
}

TEST(SvgPathReaderTest, MutatedTextNeverBreaksTheReader) {
  const std::string valid = std::string(kRoot) +
                            R"(<path d="M 0 0 C 1 2, 3 4, 5 6 L 7 8 Z " fill="#102030" )"
                            R"(fill-opacity="0.5" stroke="#ffffff" stroke-width="2" )"
                            R"(stroke-dasharray="1,2" fill-rule="evenodd"/></svg>)";
  const char alphabet[] = "<>/=\"' -+.,eE0123456789MLCZnanf#";
  // A fixed seed gives the same 2000 texts on each run, so a failure can be repeated.
  std::mt19937 random(11);
  for (int round = 0; round < 2000; ++round) {
    std::string text = valid;
    const int edits = 1 + static_cast<int>(random() % 6);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0:
          // The size less 1 leaves out the string's terminating zero.
          text[at] = alphabet[random() % (sizeof(alphabet) - 1)];
          break;
        case 1:
          // An erase that runs past the end is cut off there, so it can remove all the text that
          // is left.
          text.erase(at, 1 + random() % 8);
          break;
        default:
          text.insert(at, 1, alphabet[random() % (sizeof(alphabet) - 1)]);
          break;
      }
      // The next edit takes a remainder by text.size(), which would divide by zero on an empty
      // string.
      if (text.empty()) text = "<";
    }
    const auto document = read_svg_document(text);
    // Refusing a damaged document is a valid result. What is accepted must hold finite points,
    // because later geometry would carry a NaN or infinity along.
    if (!document) continue;
    for (const base::SvgShape& shape : document->shapes) {
      for (const base::SvgSegment& segment : shape.segments) {
        for (const base::SvgPoint& point : segment.points) {
          ASSERT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << text;
        }
      }
    }
  }
}

}  // namespace
}  // namespace morvent::test
