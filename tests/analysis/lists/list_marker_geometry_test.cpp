/*
 * Tests how list markers are compared by geometry and how OCR numerals set with blanks are
 * repaired. A marker is a triple of left edge, right edge and body position: one function infers
 * from several of them which edge they share, and the other takes that alignment to decide whether
 * two belong to one level. ocr_line builds the lines for the numeral repair, which changes a line
 * in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/lists/list_marker_geometry.h"
#include "analysis/lists/spaced_roman_heading.h"

namespace morvent::utils::list_marker_geometry {
namespace {

using nimbel::common::Char;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

TEST(ListMarkerGeometryTest, AlignmentFollowsTheTighterEdge) {
  // The lefts spread over 0.2 and the rights over 7, so left wins; an equal spread or a single
  // marker decides nothing.
  EXPECT_EQ(inferListMarkerAlignment({{10, 18, 0}, {10.1f, 22, 0}, {10.2f, 25, 0}}), ListMarkerAlignment::kLeft);
  EXPECT_EQ(inferListMarkerAlignment({{10, 30, 0}, {16, 30.1f, 0}}), ListMarkerAlignment::kRight);
  EXPECT_EQ(inferListMarkerAlignment({{10, 20, 0}, {12, 22, 0}}), ListMarkerAlignment::kUndecided);
  EXPECT_EQ(inferListMarkerAlignment({{10, 20, 0}}), ListMarkerAlignment::kUndecided);
}

TEST(ListMarkerGeometryTest, SameLevelComparesTheAlignedEdgesAndTheBody) {
  const ListMarkerGeometry a{10, 20, 40};
  EXPECT_TRUE(isSameListLevelGeometry(a, {14, 30, 44}, ListMarkerAlignment::kLeft, 6, 6));
  EXPECT_FALSE(isSameListLevelGeometry(a, {14, 30, 44}, ListMarkerAlignment::kRight, 6, 6));
  // Lefts are 20 apart but rights only 2, and without a known alignment one edge within 6 is
  // enough.
  EXPECT_TRUE(isSameListLevelGeometry(a, {30, 22, 44}, ListMarkerAlignment::kUndecided, 6, 6)) << "closer pair";
  EXPECT_FALSE(isSameListLevelGeometry(a, {10, 20, 47}, ListMarkerAlignment::kLeft, 6, 6)) << "bodies apart";
  EXPECT_FALSE(isSameListLevelGeometry(a, {NAN, 20, 40}, ListMarkerAlignment::kLeft, 6, 6));
}

// Each character, blanks included, gets a box 8 wide at a pitch of 10, so "I V" puts the V at x
// 20.
TextLine ocr_line(const std::u32string& text, bool horizontal = true) {
  TextSpan span;
  span.is_ocr = true;
  float x = 0.0f;
  for (const char32_t c : text) {
    Char glyph;
    glyph.code_point = static_cast<unsigned int>(c);
    glyph.box = {x, 0, x + 8, 10};
    span.chars.push_back(glyph);
    x += 10.0f;
  }
  span.rect = {0, 0, x, 10};
  TextLine line;
  line.horizontal = horizontal;
  line.rect = span.rect;
  line.spans.push_back(span);
  return line;
}

TEST(SpacedRomanHeadingTest, SpacedOcrNumeralsAreJoined) {
  struct Case {
    std::u32string text;
    bool horizontal;
    const char* repaired;  // null: left alone
  };
  const std::vector<Case> cases = {
      {U"I I I", true, "III"}, {U"I V", true, "IV"},    {U"i v", true, "iv"},
      {U"III", true, nullptr}, {U"I A", true, nullptr}, {U"I I I", false, nullptr},
      {U"I I I I", true, nullptr},
  };
  for (const Case& c : cases) {
    TextLine line = ocr_line(c.text, c.horizontal);
    const bool repaired = normalize_spaced_ocr_roman_heading(line);
    EXPECT_EQ(repaired, c.repaired != nullptr) << std::string(c.text.begin(), c.text.end());
    if (repaired) {
      EXPECT_EQ(line.spans.front().text, c.repaired);
      EXPECT_EQ(line.spans.front().font_name, c.repaired);
    }
  }
  TextLine native = ocr_line(U"I I I");
  native.spans.front().is_ocr = false;
  EXPECT_FALSE(normalize_spaced_ocr_roman_heading(native)) << "not OCR text";
}

}  // namespace
}  // namespace morvent::utils::list_marker_geometry
