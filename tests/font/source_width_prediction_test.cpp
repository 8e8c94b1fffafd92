#include <gtest/gtest.h>

#include <cmath>

#include "font/font_adjuster.h"
#include "font_span_builders.h"

namespace font {
namespace {

using nimbel::common::FontInfo;
using nimbel::common::TextSpan;
using testing::text_span;

// A source font declaring 36 for 'a', 'b' and '-', 18 for the space and 0 for 'z' (at 72 pt).
nimbel::common::CharMetrics advance(float advance_72) {
  nimbel::common::CharMetrics metrics;
  metrics.advance_72 = advance_72;
  return metrics;
}

FontInfo declared_font() {
  FontInfo font;
  for (uint32_t cp : {'a', 'b', '-'}) font.char_metrics.insert(cp, advance(36.0f));
  font.char_metrics.insert(' ', advance(18.0f));
  font.char_metrics.insert('z', advance(0.0f));
  return font;
}

// Glyphs at 10 pt whose origins step by `step`.
TextSpan placed(const std::u32string& text, float step) {
  TextSpan span = text_span(text, 10.0f);
  for (std::size_t i = 0; i < span.chars.size(); ++i) {
    span.chars[i].origin.x = 10.0f + step * static_cast<float>(i);
    span.chars[i].box = {span.chars[i].origin.x, 92.0f, span.chars[i].origin.x + 4.0f, 102.0f};
  }
  return span;
}

TEST(SourceWidthPredictionTest, NominalWidths) {
  const FontInfo font = declared_font();
  TextSpan ligature = text_span(U"ab", 10.0f);
  ligature.chars[0].char_group = ligature.chars[1].char_group = 4;  // one glyph made both letters
  TextSpan missing = text_span(U"ax", 10.0f);
  TextSpan drawn_larger = text_span(U"ab", 10.0f);
  drawn_larger.extracted_font_size = 20.0f;
  struct Case {
    const char* name;
    TextSpan span;
    float width;
    float non_space_width;
  };
  const Case cases[] = {
      {"two letters", text_span(U"ab", 10.0f), 10.0f, 10.0f},
      {"trailing spaces cut", text_span(U"ab  ", 10.0f), 10.0f, 10.0f},
      // 36 + 18 + 36 at 10 pt, and the space left out.
      {"inner space", text_span(U"a b", 10.0f), 12.5f, 10.0f},
      {"soft hyphen read as hyphen", text_span(U"a\u00AD", 10.0f), 10.0f, 10.0f},
      {"ligature counts once", ligature, 5.0f, 5.0f},
      {"missing declared width", missing, 0.0f, 0.0f},
      {"declared width of 0", text_span(U"az", 10.0f), 0.0f, 0.0f},
      {"source size first", drawn_larger, 20.0f, 20.0f},
      {"spaces only", text_span(U"  ", 10.0f), 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FontAdjuster::predict_pdf_source_nominal_glyph_width(c.span, font), c.width) << c.name;
    EXPECT_FLOAT_EQ(FontAdjuster::predict_pdf_source_nominal_non_space_glyph_width(c.span, font), c.non_space_width)
        << c.name;
  }
  EXPECT_FLOAT_EQ(FontAdjuster::predict_pdf_source_nominal_glyph_advance('a', 12.0f, font), 6.0f);
  EXPECT_FLOAT_EQ(FontAdjuster::predict_pdf_source_nominal_glyph_advance('x', 12.0f, font), 0.0f);
  EXPECT_FLOAT_EQ(FontAdjuster::predict_pdf_source_nominal_glyph_advance('a', NAN, font), 0.0f);
}

TEST(SourceWidthPredictionTest, MeasuredWidths) {
  const FontInfo font = declared_font();
  TextSpan condensed = placed(U"aba", 6.0f);
  condensed.extracted_horizontal_scale = 50;
  TextSpan boxed = placed(U"xy", 6.0f);  // no declared widths: the last glyph ends with its ink
  TextSpan lost = placed(U"xy", 6.0f);
  lost.chars[1].box = {};
  TextSpan spaced = placed(U"a b", 6.0f);
  struct Case {
    const char* name;
    TextSpan span;
    float width;
    float non_space_width;
  };
  const Case cases[] = {
      // Origins 6 apart, then the last glyph's declared 5 pt at half its width: 6 + 6 + 2.5.
      {"origins then the declared advance", condensed, 14.5f, 14.5f},
      {"ink end of the last glyph", boxed, 10.0f, 10.0f},
      {"nothing known of a glyph", lost, 0.0f, 0.0f},
      // 6 + 6 + 5 with the space; without it 'a' still reaches to the space's origin: 6 + 5.
      {"spaces", spaced, 17.0f, 11.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FontAdjuster::predict_pdf_source_glyph_width(c.span, font), c.width) << c.name;
    EXPECT_FLOAT_EQ(FontAdjuster::predict_pdf_source_non_space_glyph_width(c.span, font), c.non_space_width) << c.name;
  }
}

}  // namespace
}  // namespace font
