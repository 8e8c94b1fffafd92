/*
 * Checks how DocxMaker::set_text_style turns a Style, or a whole TextSpan, into the RunStyle of
 * one Word run. Most tests start from arial(), change a few fields, send the result through
 * styled() and compare the run's optional fields, where an empty optional means that the property
 * is not written. The tests about languages and about glyphs against blanks call set_text_style
 * themselves, because there the result depends on the text of the run or span. No document is
 * saved and each call gets a new maker, so cases cannot affect one another.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "docx/maker/docx_maker.h"

namespace morvent::conversion::docx::docx_maker_run_style_cases {
namespace {

using nimbel::common::Color;
using nimbel::common::FontLanguage;
using nimbel::common::Style;
using razizov::model::RunStyle;

// The arguments of set_text_style beside the style. With these defaults a plain 12 pt Arial style
// gets no scale, spacing or position, so a case names just the argument it is about. Designated
// initializers must follow the order of the fields here, so moving a field breaks the cases that
// set several.
struct Call {
  int scale = 100;
  int spacing = 0;
  bool apply_spacing = true;
  bool latin_only_ocr = false;
  bool resolve_tracking = true;
  float predicted_width = 0.0f;
  std::optional<int> readable_scale = std::nullopt;
};

// The run is given no text, so cases that go through here see the language of an empty run,
// "en-US". Tests that need letters build their own run.
RunStyle styled(const Style& style, const Call& call = {}) {
  razizov::model::Text run;
  DocxMaker().set_text_style(run, style, call.scale, call.spacing, call.apply_spacing, call.latin_only_ocr,
                             call.resolve_tracking, call.predicted_width, call.readable_scale);
  return run.style;
}

Style arial(float size = 12.0f) {
  Style style;
  style.font_family = "Arial";
  style.font_size = size;
  return style;
}

TEST(DocxMakerRunStyleTest, FontsColourAndSize) {
  Style style = arial(10.5f);
  // 18, 52 and 86 are 12, 34 and 56 in hexadecimal, so the expected "123456" shows a swapped
  // channel as well as a wrong digit.
  style.color = Color{18, 52, 86, 255};
  const RunStyle run = styled(style);
  EXPECT_EQ(run.ascii, "Arial");
  EXPECT_EQ(run.eastAsia, "Arial");
  EXPECT_EQ(run.hAnsi, "Arial");
  EXPECT_EQ(run.cs, "Arial");
  EXPECT_FALSE(run.hint);
  EXPECT_EQ(run.color, "123456");
  EXPECT_FALSE(run.alpha) << "alpha 255 is opaque";
  EXPECT_EQ(run.sizePt, 10.5);
  EXPECT_EQ(run.lang, "en-US");
  EXPECT_FALSE(run.langEastAsia) << "the maker has no document language before saving";

  // The same style again as Latin-only OCR: the East Asian font is left out and flagged as left
  // out, and the hint becomes "default" where the first run had none.
  const RunStyle ocr = styled(style, Call{.latin_only_ocr = true});
  EXPECT_FALSE(ocr.eastAsia);
  EXPECT_TRUE(ocr.noEastAsiaFont);
  EXPECT_EQ(ocr.hint, "default");
}

TEST(DocxMakerRunStyleTest, PropertiesFromTheStyle) {
  struct Case {
    const char* name;
    Style style;
    Call call;
    std::optional<double> alpha;
    std::optional<int32_t> scale;
    std::optional<int32_t> spacing;
    std::optional<int32_t> position;
    std::optional<std::string> lang;
  };
  // Applies one change to a fresh 12 pt Arial style, so that each row of the table shows just what
  // differs from the plain style.
  const auto with = [](auto change) {
    Style style = arial();
    change(style);
    return style;
  };
  // Positions are in half-points: -1.25 pt is -2.5 and is written as -3, while 0.004 pt rounds to
  // 0 and is left out. Spacing is in twips, so -40 is -2 pt. Scales are held to 1 to 600, and a
  // readable scale adds a floor: 40 against a readable 100 rises to 80, but 50 against a readable
  // 50 stays, since the source was that narrow already.
  const Case cases[] = {
      {"alpha 254", with([](Style& s) { s.color.a = 254; }), {}, 254.0 / 255.0, {}, {}, {}, "en-US"},
      {"shift of 0.004 pt", with([](Style& s) { s.baseline_shift = 0.004f; }), {}, {}, {}, {}, {}, "en-US"},
      {"shift of -1.25 pt", with([](Style& s) { s.baseline_shift = -1.25f; }), {}, {}, {}, {}, -3, "en-US"},
      {"superscript has no position", with([](Style& s) { s.superscript = true; s.baseline_shift = 3.0f; }), {},
       {}, {}, {}, {}, "en-US"},
      // -2 pt over a 100 pt run at 12 pt: scale 98, the 0 twips left are not written.
      {"tracking example", arial(), Call{.spacing = -40, .predicted_width = 100.0f}, {}, 98, {}, {}, "en-US"},
      {"OCR runs keep their spacing", arial(),
       Call{.spacing = -40, .resolve_tracking = false, .predicted_width = 100.0f}, {}, {}, -40, {}, "en-US"},
      {"spacing not applied", arial(), Call{.spacing = -40, .apply_spacing = false}, {}, {}, {}, {}, "en-US"},
      {"scale above 600 clamped", arial(), Call{.scale = 700}, {}, 600, {}, {}, "en-US"},
      {"scale below 1 clamped", arial(), Call{.scale = 0}, {}, 1, {}, {}, "en-US"},
      {"glyphs squeezed stop at the floor", arial(), Call{.scale = 40, .readable_scale = 100}, {}, 80, {}, {}, "en-US"},
      // 0.08 x 12 pt x 20 = 19 twips at most.
      {"glyphs spaced apart are capped", arial(), Call{.spacing = 60, .readable_scale = 100}, {}, {}, 19, {},
       "en-US"},
      {"glyphs of a condensed source keep its scale", arial(), Call{.scale = 50, .readable_scale = 50}, {}, 50, {},
       {}, "en-US"},
  };
  for (const Case& c : cases) {
    const RunStyle run = styled(c.style, c.call);
    // This is an exact comparison with 254.0 / 255.0 in double, so an alpha rounded to float on
    // the way would fail.
    EXPECT_EQ(run.alpha, c.alpha) << c.name;
    EXPECT_EQ(run.scalePercent, c.scale) << c.name;
    EXPECT_EQ(run.characterSpacing, c.spacing) << c.name;
    EXPECT_EQ(run.position, c.position) << c.name;
    EXPECT_EQ(run.lang, c.lang) << c.name;
  }
}

// Carlito and DejaVu faces declare the Thai code page: the face's class must not tag Latin text.
TEST(DocxMakerRunStyleTest, LanguagesComeFromTheRunTextNotTheFace) {
  // Each row expects exactly one of the three languages; the other two must stay empty, which
  // catches a tag added by mistake as well as one that is absent.
  struct Case {
    const char* name;
    const char* text;
    FontLanguage face;
    bool latin_only_ocr;
    std::optional<std::string> lang, east_asia, bidi;
  };
  // The maker has no document language before saving, so no run gets an East Asian language
  // but from its own letters.
  const Case cases[] = {
      {"Latin on a Thai-class face", "Numbers", FontLanguage::kThai, false, "en-US", {}, {}},
      {"Thai on a Latin face", "\u0E44\u0E17\u0E22", FontLanguage::kLatin, false, {}, {}, "th-TH"},
      {"Korean on a Chinese face", "\uD55C\uAD6D", FontLanguage::kSimplifiedChinese, false, {}, "ko-KR", {}},
      {"Arabic on a Latin face", "\u0639\u0631\u0628\u064A", FontLanguage::kLatin, false, {}, {}, "ar-SA"},
      {"digits on a Thai-class face", "42", FontLanguage::kThai, false, "en-US", {}, {}},
      {"Latin-only OCR has no East Asian language", "\uD55C Scan", FontLanguage::kLatin, true, "en-US", {}, {}},
  };
  for (const Case& c : cases) {
    // The text has to be in the run before set_text_style is called, because the languages are
    // taken from its letters.
    razizov::model::Text run(c.text);
    Style style = arial();
    style.language = c.face;
    DocxMaker().set_text_style(run, style, 100, 0, true, c.latin_only_ocr, true, 0.0f, std::nullopt);
    EXPECT_EQ(run.style.lang, c.lang) << c.name;
    EXPECT_EQ(run.style.langEastAsia, c.east_asia) << c.name;
    EXPECT_EQ(run.style.langBidi, c.bidi) << c.name;
  }
}

// A span of glyphs is kept readable; a span of blanks only sets a gap and keeps its fitted width.
TEST(DocxMakerRunStyleTest, OnlyGlyphRunsAreKeptReadable) {
  struct Case {
    const char* name;
    std::u32string text;
    std::optional<int32_t> scale;
  };
  // One visible letter is enough to bring in the floor: " a " rises to 80 although two of its
  // three characters are blanks. The no-break space and the ideographic space count as blanks too.
  const Case cases[] = {
      {"word", U"Numbers", 80},
      {"word between blanks", U" a ", 80},
      {"blanks", U"  ", 40},
      {"no-break and ideographic spaces", U"\u00A0\u3000", 40},
  };
  for (const Case& c : cases) {
    nimbel::common::TextSpan span;
    span.style = arial();
    span.extracted_horizontal_scale = 100;
    // A fitted scale of 40 against an extracted one of 100 is the same squeeze as the "stop at the
    // floor" row above, here read from the span instead of passed as arguments.
    span.font_plan.horizontal_scale = 40;
    for (char32_t cp : c.text) {
      nimbel::common::Char glyph;
      // Only the code points are filled in and span.text stays unset, so the choice between glyphs
      // and blanks has to come from span.chars.
      glyph.code_point = cp;
      span.chars.push_back(glyph);
    }
    razizov::model::Text run;
    DocxMaker().set_text_style(run, span, true, false);
    EXPECT_EQ(run.style.scalePercent, c.scale) << c.name;
  }
}

TEST(DocxMakerRunStyleTest, EmphasisShadingAndUnderlines) {
  Style style = arial();
  style.bold = true;
  style.strike_through = true;
  style.has_background = true;
  // Alpha 128 leaves green and blue at 255 x 127 / 255 = 127 (7f) over white, and red stays at
  // 255.
  style.background_color = Color{255, 0, 0, 128};
  style.underline = true;
  style.underline_color = Color{0, 0, 255, 255};
  RunStyle run = styled(style);
  EXPECT_TRUE(run.bold);
  EXPECT_FALSE(run.italic);
  EXPECT_TRUE(run.strike);
  EXPECT_EQ(run.shadingFill, "ff7f7f") << "red at alpha 128 over white";
  EXPECT_EQ(run.underlineVal, "single");
  EXPECT_EQ(run.underlineColor, "0000ff");
  EXPECT_FALSE(run.vertAlign);

  // The blue single underline is still set in the style, so this also checks that the overline
  // wins over it, in kind and in colour.
  style.overline = true;  // the squiggly mark, written as a wave underline
  style.overline_color = Color{0, 128, 0, 255};
  style.subscript = true;
  run = styled(style);
  EXPECT_EQ(run.underlineVal, "wave");
  EXPECT_EQ(run.underlineColor, "008000");
  EXPECT_EQ(run.vertAlign, 1);
}

TEST(DocxMakerRunStyleTest, DoubleRulesAndUnderlineColour) {
  Style style = arial();
  style.color = Color{0, 0, 255, 255};
  style.underline = true;
  style.underline_color = Color{0, 0, 255, 128};  // the text's colour, another alpha
  style.double_underline = true;
  style.strike_through = true;
  // Both strikes are set, as both underlines are; only the double form of each may reach the run.
  style.double_strike = true;
  const RunStyle run = styled(style);
  EXPECT_EQ(run.underlineVal, "double");
  EXPECT_FALSE(run.underlineColor) << "an underline in the text's colour follows the text";
  EXPECT_FALSE(run.strike);
  EXPECT_TRUE(run.doubleStrike);
}

TEST(DocxMakerRunStyleTest, BackgroundNearAWordHighlightColourIsThatHighlight) {
  // A background ends up either as a highlight or as shading, so each row fills one of the two
  // fields and the other must be empty.
  struct Case {
    const char* name;
    Color background;
    std::optional<std::string> highlight;
    std::optional<std::string> shading;
  };
  // The distance is measured in RGB to Word's highlight colours, after blending over white. Word's
  // "green" is the pure (0, 255, 0), hence the name expected for bright green.
  const Case cases[] = {
      {"yellow", {255, 255, 0, 255}, "yellow", {}},
      {"bright green", {0, 255, 0, 255}, "green", {}},
      {"magenta", {255, 0, 255, 255}, "magenta", {}},
      {"light grey", {192, 192, 192, 255}, "lightGray", {}},
      // sqrt(20^2 + 20^2 + 20^2) = 34.6 from yellow, within 40.
      {"nearly yellow", {235, 235, 20, 255}, "yellow", {}},
      // sqrt(0 + 0 + 41^2) = 41 from yellow.
      {"pale yellow", {255, 255, 41, 255}, {}, "ffff29"},
      {"peach", {255, 204, 153, 255}, {}, "ffcc99"},
      // Blended over white first: (255, 127, 127), far from red.
      {"red at alpha 128", {255, 0, 0, 128}, {}, "ff7f7f"},
  };
  for (const Case& c : cases) {
    Style style = arial();
    style.has_background = true;
    style.background_color = c.background;
    const RunStyle run = styled(style);
    // The flag and the colour name go together: a run shaded instead must have neither.
    EXPECT_EQ(run.highlight, c.highlight.has_value()) << c.name;
    EXPECT_EQ(run.highlightColor, c.highlight) << c.name;
    EXPECT_EQ(run.shadingFill, c.shading) << c.name;
  }
}

// A font no installed face matches is written by the family of its PDF name, not by its key,
// and never split into words at case changes.
TEST(DocxMakerRunStyleTest, FontsNameTheSourceFamily) {
  Style style;
  // The key is lower case and includes the style word. The expected name keeps the capitals and
  // the digits of the PDF name and drops what follows the hyphen.
  style.font_family = "lmroman10regular";
  style.source_font_name = "LMRoman10-Regular";
  const RunStyle run = styled(style);
  EXPECT_EQ(run.ascii, "LMRoman10");
  EXPECT_EQ(run.eastAsia, "LMRoman10");
  EXPECT_EQ(run.hAnsi, "LMRoman10");
  EXPECT_EQ(run.cs, "LMRoman10");

  // The four fields are optionals, so one that held an empty string would still count as true here
  // and fail the check.
  const RunStyle nameless = styled(Style());
  EXPECT_FALSE(nameless.ascii || nameless.eastAsia || nameless.hAnsi || nameless.cs)
      << "a style naming no font writes no empty font name";
}

}  // namespace
}  // namespace morvent::conversion::docx::docx_maker_run_style_cases
