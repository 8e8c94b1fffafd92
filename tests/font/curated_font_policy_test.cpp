/*
 * Checks the curated font tables by wrapping the static functions in two function types, one
 * answering with an optional name and one with a bool, so that a single loop can run rows for
 * several of them. Keys are lower case without spaces, such as "couriernew", while the family
 * lookups take a name as it is spelled, such as "Nimbus Roman No9 L".
 */
#include "font/curated_font_policy.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace font {
namespace {

using Lookup = std::function<std::optional<std::string_view>(std::string_view)>;
using Flag = std::function<bool(std::string_view)>;

// Several rows could match more than one table entry, so they pin the order of matching:
// "arialnarrow" must give Arial Narrow although an arial prefix exists, and
// "helveticaltstdcondensed" must meet the condensed prefix before the helvetica one, which gives
// Arial for "helveticaneue".
TEST(CuratedFontPolicyTest, LookupsAnswerFromTheTables) {
  struct Case {
    const char* name;
    Lookup lookup;
    // Held as a string because the lookups take a view, which must stay valid through both passes.
    std::string argument;
    std::optional<std::string> expected;
  };
  const Lookup mapped = CuratedFontPolicy::mapped_family;
  const Lookup surrogate = CuratedFontPolicy::metric_surrogate_target;
  const Lookup surrogate_of_family = CuratedFontPolicy::metric_surrogate_target_for_family;
  const Lookup localized = CuratedFontPolicy::localized_alt_name;
  // Runs the other way from localized_alt_name: the simsun rows check one pair in both directions.
  const Lookup key_of_localized = CuratedFontPolicy::family_key_for_localized_name;
  const Case cases[] = {
      {"no row and no prefix", mapped, "microsoftyaheiui", std::nullopt},
      {"prefix cmbx", mapped, "cmbxti", "Times New Roman"},
      {"prefix cmmi", mapped, "cmmib", "Cambria Math"},
      {"stix two is not stix text", mapped, "stixtwotext", std::nullopt},
      {"dotum is only an alias target", mapped, "dotum", std::nullopt},
      {"alias to dotum", mapped, "haansoftdotum", "Dotum"},
      {"exact row before the arial prefix", mapped, "arialnarrow", "Arial Narrow"},
      {"condensed prefix before helvetica", mapped, "helveticaltstdcondensed", "Arial Narrow"},
      {"helvetica prefix", mapped, "helveticaneue", "Arial"},
      {"computer modern with its size", mapped, "cmr10", "Times New Roman"},
      {"alias prefix holding a digit", mapped, "h2hdrm", "Malgun Gothic"},
      {"curated needs no substitute", surrogate, "arial", std::nullopt},
      {"surrogate rows are exact", surrogate, "helveticaneue", std::nullopt},
      {"surrogate by prefix", surrogate, "nimbussansnarrow", "Arial"},
      {"prefix itself", surrogate, "nimbusrom", "Times New Roman"},
      {"family Liberation Sans", surrogate_of_family, "Liberation Sans", "Arial"},
      {"family with digits", surrogate_of_family, "Nimbus Roman No9 L", "Times New Roman"},
      {"empty family", surrogate_of_family, "", std::nullopt},
      {"no native name", localized, "microsoftyaheilight", std::nullopt},
      {"native name", localized, "simsun", "\xE5\xAE\x8B\xE4\xBD\x93"},
      {"key of native name", key_of_localized, "\xE5\xAE\x8B\xE4\xBD\x93", "simsun"},
      {"key of full-width Japanese name", key_of_localized, "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE6\x98\x8E\xE6\x9C\x9D",
       "mspmincho"},
      {"empty native name", key_of_localized, "", std::nullopt},
  };
  // The second pass finds the family lookups' answers in the thread's memo.
  for (const char* pass : {"first", "second"}) {
    // The whole table runs before it is repeated, so a remembered answer must still belong to its
    // own argument after other names were looked up in between.
    for (const Case& c : cases) {
      const std::optional<std::string_view> result = c.lookup(c.argument);
      // Copying the view gives both sides one type, and a missing answer stays nullopt, distinct
      // from an empty string.
      EXPECT_EQ(result ? std::optional<std::string>(*result) : std::nullopt, c.expected) << pass << " pass: " << c.name;
    }
  }
}

// The flags do not normalise their argument: "couriernew" is fixed pitch but "Courier New" is not,
// so a caller has to build the key first.
TEST(CuratedFontPolicyTest, FlagsAnswerForKeysOnly) {
  struct Case {
    const char* name;
    Flag test;
    std::string key;
    bool expected;
  };
  // Matches are whole keys, hence "wingdings2" fails where "wingdings" passes, and an unknown key
  // gives false.
  const Case cases[] = {
      {"fixed pitch key", CuratedFontPolicy::is_fixed_pitch_family, "couriernew", true},
      {"a family name is no key", CuratedFontPolicy::is_fixed_pitch_family, "Courier New", false},
      {"curated", CuratedFontPolicy::is_word_safe_family, "cambriamath", true},
      {"alias target outside the list", CuratedFontPolicy::is_word_safe_family, "dotum", false},
      {"CJK UI", CuratedFontPolicy::is_cjk_ui_family, "msgothic", true},
      {"Latin UI", CuratedFontPolicy::is_cjk_ui_family, "segoeui", false},
      {"large coverage", CuratedFontPolicy::is_large_coverage_fallback, "wingdings", true},
      {"Wingdings 2 is not Wingdings", CuratedFontPolicy::is_large_coverage_fallback, "wingdings2", false},
      {"unknown key", CuratedFontPolicy::is_large_coverage_fallback, "nosuchfont", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.test(c.key), c.expected) << c.name;
}

}  // namespace
}  // namespace font
