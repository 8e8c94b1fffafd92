/*
 * Checks the text that FontAdjuster::make_selection_cache_key builds from a source font and an
 * optional context face. One group of tests pins the exact spelling of the fields, the other
 * changes one input at a time and compares whole keys. They all start from the same small source
 * record, rebuilt by value for each use, so a change made for one case can't leak into the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "font/font_adjuster.h"

namespace font {
namespace {

using nimbel::common::CharMetrics;
using nimbel::common::FontInfo;

// 'a' has both a count and metrics, while 'b' has only a count, so the key also has to deal with a
// code point that has no declared metrics. The font size is left at its default, which the key
// shows as 72.
FontInfo source() {
  FontInfo record;
  record.source_font_identity = "pdf-font-object:4|name:Foo-Regular";
  record.source_font_name = "Foo-Regular";
  record.code_point_counts = {{'a', 2}, {'b', 1}};
  CharMetrics metrics;
  metrics.advance_72 = 36.0f;
  metrics.line_height_72 = 72.0f;
  record.char_metrics.insert('a', metrics);
  return record;
}

FontInfo context_face(const std::string& family) {
  FontInfo face;
  face.family = family;
  face.normalized_family = family;
  face.path = "/fonts/" + family + ".ttf";
  return face;
}

TEST(SelectionCacheKeyTest, WritesEveryInputInItsFixedForm) {
  const std::string key = FontAdjuster::make_selection_cache_key(source(), nullptr);
  EXPECT_TRUE(key.starts_with("curated-v2|")) << key;
  // The number before a name is its length: "pdf-font-object:4|name:Foo-Regular" has 17 + 1 + 16 =
  // 34 characters. The identity contains a '|' itself, so the separator alone would not show where
  // it ends.
  EXPECT_NE(key.find("|34:pdf-font-object:4|name:Foo-Regular|11:Foo-Regular|0000|2|400|5|100|0x1.2p+6|"),
            std::string::npos)
      << key;
  // The code points come first, then advance and line height for each: 'a' (97) gives 36 = 1.125 *
  // 2^5 and 72 = 1.125 * 2^6, and 'b' (98), without metrics, gives two zeros.
  EXPECT_NE(key.find("|2|97,98,|2|97:0x1.2p+5|0x1.2p+6|98:0x0p+0|0x0p+0|no-context"), std::string::npos) << key;
}

// Sizes are written as printf's "%a" writes the size as a double (hand-converted below).
TEST(SelectionCacheKeyTest, WritesSizesInHexadecimalNotation) {
  struct Case {
    const char* name;
    float size;
    const char* text;
  };
  const Case cases[] = {
      {"72 = 1.125 * 2^6", 72.0f, "0x1.2p+6"},
      {"a power of two", 0.5f, "0x1p-1"},
      {"negative", -2.5f, "-0x1.4p+1"},
      {"0.1f: mantissa 0x4ccccd, one more bit as a double", 0.1f, "0x1.99999ap-4"},
      {"the smallest subnormal float, normal as a double", 1e-45f, "0x1p-149"},
      {"zero", 0.0f, "0x0p+0"},
      {"negative zero", -0.0f, "-0x0p+0"},
      {"infinity", std::numeric_limits<float>::infinity(), "inf"},
      {"negative infinity", -std::numeric_limits<float>::infinity(), "-inf"},
      {"not a number", std::numeric_limits<float>::quiet_NaN(), "nan"},
  };
  for (const Case& c : cases) {
    FontInfo record = source();
    record.font_size = c.size;
    const std::string key = FontAdjuster::make_selection_cache_key(record, nullptr);
    // The closing '|' makes the whole field match; without it "0x1p-1" would also be found in
    // "0x1p-149".
    EXPECT_NE(key.find(std::string("|5|100|") + c.text + "|"), std::string::npos) << c.name << ": " << key;
  }
}

TEST(SelectionCacheKeyTest, AnyDifferenceInTheInputGivesAnotherKey) {
  struct Case {
    const char* name;
    std::function<void(FontInfo&)> change;
  };
  const Case cases[] = {
      {"one more text code point", [](FontInfo& r) { r.code_point_counts['c'] = 1; }},
      {"one descriptor flag", [](FontInfo& r) { r.source_serif = true; }},
      {"the descriptor weight", [](FontInfo& r) { r.source_weight_class = 700; }},
      {"the class the program shows", [](FontInfo& r) { r.source_program_class = substitution::kSerif; }},
      {"one declared width", [](FontInfo& r) {
         // The code points stay the same and only the metrics of 'a' change, its advance from 36
         // to 40.
         CharMetrics metrics;
         metrics.advance_72 = 40.0f;
         r.char_metrics.insert_or_assign('a', metrics);
       }},
      {"the language", [](FontInfo& r) { r.language = nimbel::common::FontLanguage::kJapanese; }},
  };
  const std::string base = FontAdjuster::make_selection_cache_key(source(), nullptr);
  for (const Case& c : cases) {
    FontInfo changed = source();
    c.change(changed);
    EXPECT_NE(FontAdjuster::make_selection_cache_key(changed, nullptr), base) << c.name;
  }
  const FontInfo context = context_face("Liberation Serif");
  const std::string with_context = FontAdjuster::make_selection_cache_key(source(), &context);
  EXPECT_NE(with_context, base);
  const FontInfo other_context = context_face("DejaVu Sans");
  EXPECT_NE(FontAdjuster::make_selection_cache_key(source(), &other_context), with_context);
  // Built from a fresh record after all the other calls, so neither a record's address nor earlier
  // calls may show in the key.
  EXPECT_EQ(FontAdjuster::make_selection_cache_key(source(), nullptr), base) << "identical input, identical key";
}

}  // namespace
}  // namespace font
