/*
 * Compares the CSS text made from styles, positions and numbers with exact strings, so the order
 * of properties and the blanks between them are part of what is checked. The functions are static
 * and keep nothing between calls that the tests rely on.
 */
#include "writers/presentation/html_css.h"

#include <gtest/gtest.h>

#include <string>


namespace velhtml {
namespace {

TEST(HtmlCssTest, SpanStyleListsItsPropertiesInOrder) {
  nimbel::common::Style bold;
  bold.font_size = 12.0f;
  bold.bold = true;
  bold.font_family = "Arial";
  // The font family and the colour come last and are written even when nothing else is set.
  EXPECT_EQ(HtmlCss::text_style_to_css(bold),
            "font-size: 12pt;font-weight: bold;font-family: 'Arial'; color: rgba(0, 0, 0, 255);");

  nimbel::common::Style marked;
  // A size of zero leaves out the font-size property altogether.
  marked.font_size = 0.0f;
  marked.italic = true;
  marked.small_caps = true;
  marked.has_background = true;
  marked.background_color = {255, 255, 0, 128};
  // Alpha is written as a number from 0 to 255, and a fully transparent colour is still written.
  marked.color = {10, 20, 30, 0};
  marked.font_family = "Times New Roman";
  EXPECT_EQ(HtmlCss::text_style_to_css(marked),
            "font-style: italic;font-variant: small-caps;background-color: rgba(255, 255, 0, 128);"
            "font-family: 'Times New Roman'; color: rgba(10, 20, 30, 0);");
}

TEST(HtmlCssTest, DecorationLinesFollowTheStyle) {
  struct Case {
    const char* name;
    bool underline, double_underline, strike, double_strike, overline;
    nimbel::common::Color underline_colour;
    std::string css;
  };
  const nimbel::common::Color red{255, 0, 0, 255};
  // The double flags change the line style only when their single flag is set too. An empty colour
  // adds no text-decoration-color, while red does.
  const Case cases[] = {
      {"underline", true, false, false, false, false, {}, "text-decoration: underline;"},
      {"coloured underline", true, false, false, false, false, red,
       "text-decoration: underline;text-decoration-color: rgba(255, 0, 0, 255);"},
      {"double underline", true, true, false, false, false, {},
       "text-decoration: underline;text-decoration-style: double;"},
      {"double strike-through", false, false, true, true, false, {},
       "text-decoration: line-through;text-decoration-style: double;"},
      {"every line", true, false, true, false, true, {}, "text-decoration: underline line-through overline;"},
      {"double flags alone draw nothing", false, true, false, true, false, {}, ""},
  };
  for (const Case& c : cases) {
    nimbel::common::Style style;
    // Keeps font-size out, so each expected string starts with the decoration.
    style.font_size = 0.0f;
    style.underline = c.underline;
    style.double_underline = c.double_underline;
    style.strike_through = c.strike;
    style.double_strike = c.double_strike;
    style.overline = c.overline;
    style.underline_color = c.underline_colour;
    EXPECT_EQ(HtmlCss::text_style_to_css(style), c.css + "font-family: ''; color: rgba(0, 0, 0, 255);") << c.name;
  }
}

TEST(HtmlCssTest, LocationAndNumberForms) {
  EXPECT_EQ(HtmlCss::object_location_to_css({72, 100, 300, 112.5f}, false),
            "position: absolute; left: 72pt; top: 100pt;margin: 0px; border: 0px; padding: 0px;");
  // The rectangle is left, top, right, bottom, so the height is 32.5 - 20 = 12.5. It appears only
  // when the flag asks for it.
  EXPECT_EQ(HtmlCss::object_location_to_css({10.5f, 20, 30, 32.5f}, true),
            "position: absolute; left: 10.5pt; top: 20pt;height: 12.5pt;"
            "margin: 0px; border: 0px; padding: 0px;");
  // Six significant digits here, against six decimals in the fixed form below.
  EXPECT_EQ(HtmlCss::number(595.2756f), "595.276");
  EXPECT_EQ(HtmlCss::fixed(12.0f), "12.000000");
}

}  // namespace
}  // namespace velhtml
