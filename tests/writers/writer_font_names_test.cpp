/*
 * Checks that a span whose style holds the key "liberationserifbold" comes out as "Liberation
 * Serif" in the HTML style, the slide's run and the sheet's format. The suite loads the font
 * information once before the test and clears it afterwards. All three writers get a span from the
 * same helper, so only their own naming can differ.
 */
#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <string>

#include "font/font_data_base.h"
#include "writers/presentation/pptx_test_support.h"
#include "writers/presentation/html_css.h"
#include "writers/spreadsheet/xlsx_formats.h"

namespace {

// Styles keep a family key ("liberationserifbold"); every writer names the installed family.
class WriterFontNamesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { nimbel::font::FontDataBase::load_font_info(); }
  static void TearDownTestSuite() { nimbel::font::FontDataBase::get_instance().clear(); }

  static nimbel::common::TextSpan keyed_span() {
    nimbel::common::TextSpan span = velppt::testing::span_of("x");
    span.style.font_family = "liberationserifbold";
    return span;
  }
};

TEST_F(WriterFontNamesTest, HtmlSlidesAndSheetsNameTheInstalledFamily) {
  const nimbel::common::TextSpan span = keyed_span();
  EXPECT_NE(velhtml::HtmlCss::text_style_to_css(span.style).find("font-family: 'Liberation Serif';"),
            std::string::npos);

  velppt::testing::SlideHarness slide;
  pugi::xml_document holder;
  pugi::xml_node paragraph = holder.append_child("a:p");
  nimbel::common::TextLine line;
  line.spans.push_back(span);
  slide.writer.write_line_runs(paragraph, line);
  EXPECT_NE(velppt::testing::node_xml(paragraph).find("<a:latin typeface=\"Liberation Serif\"/>"),
            std::string::npos);

  // This format is made without a workbook that would free it, so the test frees it itself, and
  // only after font_name is read.
  lxw_format* format = lxw_format_new();
  velxlsx::XlsxFormats::style_to_format(format, span.style);
  EXPECT_STREQ(format->font_name, "Liberation Serif");
  lxw_format_free(format);
}

}  // namespace
