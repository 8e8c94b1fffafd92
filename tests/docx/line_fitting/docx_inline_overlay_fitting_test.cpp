/*
 * Checks how text overlays attached to a run are turned into runs of their own, styled and
 * squeezed into their boxes. An overlay run spreads its characters evenly over the overlay's
 * rectangle and borrows position details from the host's first character. The fitting step takes
 * over the host's style, measures the text in the paragraph's face and stores a horizontal scale
 * on the overlay. Formats other than DOCX must come through with their overlays unchanged.
 */
#include "docx/line_fitting/docx_inline_overlay_fitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "line_fitting_test_support.h"

namespace morvent::common {
namespace {

using nimbel::common::Char;
using nimbel::common::ConvertType;
using nimbel::common::TextInlineOverlay;
using nimbel::common::TextSpan;
using testing::advance_face;
using testing::line_of;
using testing::run_of;
using testing::TestParagraph;

// Builds an overlay whose style differs from a plain host's. A font size of 0 stands for "take the
// host's size". The underline, baseline shift and overline colour are lost when the host's style
// is inherited, so an underline that survives marks an overlay that was not fitted.
TextInlineOverlay text_overlay(const std::string& text, float left, float right) {
  TextInlineOverlay overlay;
  overlay.kind = nimbel::common::kTextBoxOverlay;
  overlay.rect = {left, 90.0f, right, 100.0f};
  overlay.text = text;
  overlay.style.font_size = 0.0f;
  overlay.style.underline = true;
  overlay.style.baseline_shift = 2.0f;
  overlay.style.overline_color = {255, 0, 0, 255};
  return overlay;
}

TEST(DocxInlineOverlayFittingTest, OverlayRunSpreadsItsTextOverTheBox) {
  TextSpan host = run_of(U"xy", 0, 5);
  host.chars.front().origin.y = 99.0f;
  host.chars.front().source_order = 4;
  struct Case {
    const char* name;
    TextSpan host;
    float right;
    std::vector<float> rights;
  };
  const Case cases[] = {
      {"a 12 pt box", host, 12.0f, {4.0f, 8.0f, 12.0f}},
      {"a 10 pt box ends exactly at its edge", host, 10.0f, {10.0f / 3.0f, 20.0f / 3.0f, 10.0f}},
      {"a host without characters", TextSpan{}, 12.0f, {4.0f, 8.0f, 12.0f}},
  };
  for (const Case& c : cases) {
    const TextSpan run = make_inline_overlay_run(c.host, text_overlay("1/2", 0.0f, c.right));
    ASSERT_EQ(run.chars.size(), 3u) << c.name;
    EXPECT_EQ(run.text, "1/2") << c.name;
    EXPECT_EQ(run.char_count, 3) << c.name;
    EXPECT_TRUE(run.overlays.empty()) << c.name;
    for (std::size_t i = 0; i < 3; ++i) {
      const Char& ch = run.chars[i];
      EXPECT_FLOAT_EQ(ch.box.right, c.rights[i]) << c.name << " char " << i;
      // Each origin sits exactly on the left edge of its box, hence the exact comparison.
      EXPECT_EQ(ch.origin.x, ch.box.left) << c.name;
      EXPECT_EQ(ch.box.top, 90.0f) << c.name;
      EXPECT_TRUE(ch.keep) << c.name;
      // NaN compares unequal even to itself, so it can only be tested with isnan.
      EXPECT_TRUE(std::isnan(ch.char_value)) << c.name;
      // The baseline and source order come from the host's first character. A host without
      // characters must not be read there: it gives 0 and -1 instead.
      EXPECT_EQ(ch.origin.y, c.host.chars.empty() ? 0.0f : 99.0f) << c.name << ": from the host's first character";
      EXPECT_EQ(ch.source_order, c.host.chars.empty() ? -1 : 4) << c.name;
    }
    // The loop allows for rounding, but the last character must end on the box edge bit for bit.
    EXPECT_EQ(run.chars.back().box.right, c.right) << c.name;
  }
}

TEST(DocxInlineOverlayStyleTest, OverlayInheritsTheHostFonts) {
  nimbel::common::Style host;
  host.font_family = "Arial";
  host.further_font_names[2] = "eastAsia";
  host.font_size = 9.0f;
  host.bold = true;
  host.color = {1, 2, 3, 255};
  TextInlineOverlay sized = text_overlay("1", 0, 5);
  sized.style.font_size = 7.0f;
  TextInlineOverlay unsized = text_overlay("1", 0, 5);
  inherit_inline_overlay_style(sized, host);
  inherit_inline_overlay_style(unsized, host);
  // A size the overlay brings itself is kept, while 0 is replaced by the host's 9 pt. The family,
  // bold and colour come from the host.
  EXPECT_EQ(sized.style.font_size, 7.0f);
  EXPECT_EQ(unsized.style.font_size, 9.0f);
  EXPECT_EQ(unsized.style.font_family, "Arial");
  EXPECT_EQ(unsized.style.further_font_names[2], "eastAsia");
  EXPECT_TRUE(unsized.style.bold);
  EXPECT_EQ(unsized.style.color, host.color);
  // Decoration and shift are not kept from the overlay: they end up as the host has them, here
  // unset.
  EXPECT_FALSE(unsized.style.underline);
  EXPECT_EQ(unsized.style.baseline_shift, 0.0f);
  EXPECT_EQ(unsized.style.overline_color, nimbel::common::Color{});
}

// "1/2" at 12 pt is 18 pt wide in the table face (6 pt a glyph) and is fitted into 12 pt.
TEST(DocxInlineOverlayFittingTest, TextOverlaysAreFittedToTheirBoxForDocxOnly) {
  TextSpan host = run_of(U"ab", 0, 5, 12.0f);
  TextInlineOverlay empty = text_overlay("", 0, 12);
  TextInlineOverlay invalid = text_overlay("1/2", 12, 0);
  TextInlineOverlay box = text_overlay("1/2", 0, 12);
  box.kind = nimbel::common::kBoxOverlay;
  TextInlineOverlay fraction = text_overlay("1/2", 0, 12);
  fraction.kind = nimbel::common::kFractionOverlay;
  // Only the first overlay qualifies. The others have no text, a rectangle whose right edge lies
  // left of its left edge, or a kind other than the text box.
  host.overlays = {text_overlay("1/2", 0, 12), empty, invalid, box, fraction};
  for (ConvertType type : {ConvertType::kDocx, ConvertType::kHtml}) {
    TestParagraph p;
    p.type = type;
    p.core.face = advance_face({{U'1', 36.0f}, {U'/', 36.0f}, {U'2', 36.0f}});
    p.lines = {line_of({host})};
    DocxParagraphFit fit = p.fit();
    fit_inline_overlays(fit, p.lines[0].spans);
    const std::vector<TextInlineOverlay>& overlays = p.lines[0].spans[0].overlays;
    const bool docx = type == ConvertType::kDocx;
    // 12 / 18 = 0.667, rounded to 67 %. The scale is stored both in the style and on the overlay
    // itself, and the two have to agree.
    EXPECT_EQ(overlays[0].style.horizontal_scale, docx ? 67 : 100) << "12 / 18";
    EXPECT_EQ(overlays[0].horizontal_scale, docx ? 67 : 100) << "the measured plan's scale";
    // The host's 12 pt replaces the 0 for DOCX; HTML keeps the 0, which shows that the style was
    // not even inherited.
    EXPECT_EQ(overlays[0].style.font_size, docx ? 12.0f : 0.0f);
    for (std::size_t i = 1; i < overlays.size(); ++i) {
      EXPECT_EQ(overlays[i].style.horizontal_scale, 100) << "overlay " << i;
      EXPECT_TRUE(overlays[i].style.underline) << "overlay " << i << " untouched";
    }
  }
}

}  // namespace
}  // namespace morvent::common
