/*
 * Pins the chain of name keys used to compare fonts and the family names that are written out. Raw
 * names lose their subset tag and punctuation, then style words and vendor suffixes; separate maps
 * turn CJK and standard PDF names into common families. The face test joins these with the curated
 * families, and the last test covers the horizontal scale of OCR spans.
 */
#include "font/font_adjuster.h"

#include "model/text_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace font {
namespace {

struct NameCase {
  const char* input;
  const char* expected;
};

// Takes a std::function so that static methods and lambdas can share the same tables. The trace
// adds the input to a failure message, which would otherwise show only the results.
void expect_cases(const std::function<std::string(const std::string&)>& f,
                  std::initializer_list<NameCase> cases) {
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(f(c.input), c.expected);
  }
}

// Digits stay in every key, so "Wingdings 2" is not taken for Wingdings and the curated
// prefixes that hold a digit ("h2hdr") can match.
TEST(FontNameNormalisationTest, NormalizeDropsSubsetTagAndPunctuationAndKeepsDigits) {
  // A tag is six capital letters and a plus sign. "abcdef+" and "ABCDE+" do not qualify, so their
  // letters stay in the key and only the plus goes. Bytes outside ASCII pass through unchanged.
  expect_cases(FontAdjuster::normalize_font_name,
               {{"ABCDEF+Arial-BoldMT", "arialboldmt"},
                {"NimbusRomNo9L-Regu", "nimbusromno9lregu"},
                {"Wingdings 2", "wingdings2"},
                {"CMR10", "cmr10"},
                {"ABCDEF+SimSun", "simsun"},
                {"abcdef+SimSun", "abcdefsimsun"},
                {"ABCDE+Arial", "abcdearial"},
                {"\xE5\xAE\x8B\xE4\xBD\x93", "\xE5\xAE\x8B\xE4\xBD\x93"},
                {"", ""}});
}

TEST(FontNameNormalisationTest, FamilyKeysCutStyleWordsAndVendorSuffixes) {
  // The inputs are already normalized. A cut that would leave nothing or a single letter is not
  // made, so "bold" and "xps" stay whole while "arialps" becomes "arial". "arialboldmt" loses only
  // its vendor suffix and keeps "bold".
  expect_cases(FontAdjuster::extract_font_family,
               {{"arialboldmt", "arialbold"},
                {"timesnewromanpsmt", "timesnewroman"},
                {"adobesongstd", "adobesong"},
                {"helveticaltstdcond", "helveticaltstdcond"},
                {"arialsemibolditalic", "arial"},
                {"bold", "bold"},
                {"arialps", "arial"},
                {"xps", "xps"}});
  // This key starts from the raw name, where a hyphen or comma still marks the style, so
  // "TimesNewRomanPS-BoldMT" gets down to "timesnewroman".
  expect_cases([](const std::string& s) { return FontAdjuster::canonical_family_key(s); },
               {{"TimesNewRomanPS-BoldMT", "timesnewroman"},
                {"Arial,BoldItalic", "arial"},
                {"Helvetica-Light", "helvetica"},
                {"", ""}});
}

TEST(FontNameNormalisationTest, SymbolCharsetFamilies) {
  EXPECT_EQ(FontAdjuster::symbol_family_key("Wingdings 2"), "wingdings2");
  EXPECT_TRUE(FontAdjuster::is_symbol_charset_family("Wingdings 3"));
  EXPECT_TRUE(FontAdjuster::is_symbol_charset_family("ZapfDingbats"));
  // The three-letter prefix is dropped here, although normalize_font_name() strips only six-letter
  // tags.
  EXPECT_TRUE(FontAdjuster::is_symbol_charset_family("XYZ+Symbol"));
  EXPECT_FALSE(FontAdjuster::is_symbol_charset_family("Webdings Bold Extra"));
}

TEST(FontNameNormalisationTest, CjkNamesMapToLatinFamilies) {
  // Character set endings such as "_GB2312-80" and "--GBK1-0" do not prevent a match. A Latin name
  // outside the map comes back as it was, apart from its tag.
  expect_cases(FontAdjuster::map_cjk_font_name,
               {{"ABCDEF+\xE5\xAE\x8B\xE4\xBD\x93", "SimSun"},
                {"\xE5\xAE\x8B\xE4\xBD\x93_GB2312", "SimSun"},
                {"\xE9\xBB\x91\xE4\xBD\x93_GB2312-80", "SimHei"},
                {"\xEB\xA7\x91\xEC\x9D\x80 \xEA\xB3\xA0\xEB\x94\x95", "Malgun Gothic"},
                {"FZLTZHK--GBK1-0", "SimHei"},
                {"FZZDXK", "Microsoft YaHei"},
                {"ABCDEF+Arial", "Arial"},
                {"Arial", "Arial"}});
}

TEST(FontNameNormalisationTest, StandardFourteenNames) {
  // The prefix is cut at the first plus sign only, so "x+y+Times-Roman" leaves "y+Times-Roman",
  // which is no standard name and is returned as it stands. "Helvetica-Narrow" must not match
  // merely because it begins like Helvetica.
  expect_cases(FontAdjuster::map_base14_font_name,
               {{"ABCDEF+Helvetica-Bold", "Arial Bold"},
                {"Courier-Oblique", "Courier New Italic"},
                {"Helvetica-BoldOblique", "Arial Bold Italic"},
                {"NimbusRomNo9L-Medi", "Times New Roman Bold"},
                {"ZapfDingbats", "Zapf Dingbats"},
                {"x+y+Times-Roman", "y+Times-Roman"},
                {"Helvetica-Narrow", "Helvetica-Narrow"},
                {"", ""}});
  EXPECT_TRUE(FontAdjuster::is_base14_font("Times-BoldItalic"));
  // This test wants the exact standard name: a tagged one is refused even though
  // map_base14_font_name() accepts it, and Arial is a result of the mapping, not a standard name.
  EXPECT_FALSE(FontAdjuster::is_base14_font("ABCDEF+Helvetica"));
  EXPECT_FALSE(FontAdjuster::is_base14_font("Arial"));
  // The last name part of an identity wins, an identity without one gives an empty string, and
  // plain text is returned whole.
  EXPECT_EQ(FontAdjuster::source_family_name("pdf-font-object:12|name:Foo|name:Bar"), "Bar");
  EXPECT_EQ(FontAdjuster::source_family_name("pdf-font-object:12"), "");
  EXPECT_EQ(FontAdjuster::source_family_name("Calibri"), "Calibri");
}

nimbel::common::FontInfo face_named(const std::string& family, const std::string& normalized) {
  nimbel::common::FontInfo face;
  face.family = family;
  face.normalized_family = normalized;
  return face;
}

TEST(FontNameNormalisationTest, FacesAreKeyedAndWrittenByTheirCuratedFamily) {
  struct Case {
    const char* family;
    const char* normalized;
    const char* policy_key;
    const char* serialized;
  };
  // The two results differ on purpose. Liberation Sans keeps its own policy key but is written as
  // Arial, while DejaVu Sans Bold loses the style word in its key and keeps it in the written
  // name. An empty family falls back on the normalized name.
  const Case cases[] = {
      {"Liberation Sans", "liberationsans", "liberationsans", "Arial"},
      {"Nimbus Roman", "nimbusroman", "nimbusroman", "Times New Roman"},
      {"Arial", "arial", "arial", "Arial"},
      {"Times New Roman", "timesnewroman", "timesnewroman", "Times New Roman"},
      {"DejaVu Sans Bold", "dejavusansbold", "dejavusans", "DejaVu Sans Bold"},
      {"Wingdings 2", "wingdings2", "wingdings2", "Wingdings 2"},
      {"", "caladea", "caladea", "Cambria"},
      // The two names run together read as the next face's family.
      {"Caladea", "x", "caladea", "Cambria"},
      {"Caladeax", "", "caladeax", "Caladeax"},
  };
  // The second pass is answered from the thread's memo of the first.
  for (const char* pass : {"first", "second"}) {
    for (const Case& c : cases) {
      // A new record is built for every case, so a remembered answer has to be found by the face's
      // names.
      const nimbel::common::FontInfo face = face_named(c.family, c.normalized);
      EXPECT_EQ(candidate_policy_key(face), c.policy_key) << c.family;
      // "Caladea" with "x" and "Caladeax" with nothing both join to "Caladeax". A memo keyed by
      // the joined text would answer Cambria for the second face too.
      EXPECT_EQ(FontAdjuster::serialized_family_for_face(face), c.serialized) << pass << " pass: " << c.family;
    }
  }
}

TEST(FontNameNormalisationTest, OnlyOcrSpansLoseTheirHorizontalScale) {
  nimbel::common::TextSpan pdf_span;
  pdf_span.style.horizontal_scale = 150;
  FontAdjuster::normalize_ocr_span_horizontal_scale(pdf_span);
  EXPECT_EQ(pdf_span.style.horizontal_scale, 150);
  // The copy still has a scale of 150 and differs only in source_line_id, so that field alone
  // decides whether the scale is reset to 100.
  nimbel::common::TextSpan ocr_span = pdf_span;
  ocr_span.source_line_id = 7;
  FontAdjuster::normalize_ocr_span_horizontal_scale(ocr_span);
  EXPECT_EQ(ocr_span.style.horizontal_scale, 100);
}

}  // namespace
}  // namespace font
