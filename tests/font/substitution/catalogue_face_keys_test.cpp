/*
 * Checks that the keys computed for a whole catalogue match those computed for each face on its
 * own, and that the curated policy's facts are stored with them. catalogue_face_keys returns one
 * entry per face in catalogue order, so a face and its keys are paired by index. The first test
 * takes its expected values from the single-face functions, and the second spells them out.
 */
#include "font/substitution/catalogue_face_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "font/font_adjuster.h"
#include "font/word_target_profile.h"

namespace font::substitution {
namespace {

using nimbel::common::FontInfo;

// Builds a record from names alone, with the three names free to disagree so that each key can be
// traced to the field it comes from.
FontInfo face(std::string family, std::string normalized_family, std::string postscript_name) {
  FontInfo info;
  info.family = std::move(family);
  info.normalized_family = std::move(normalized_family);
  // Must stay above the line that moves postscript_name away, or the path would be built from a
  // moved-from string.
  info.path = "/fonts/" + postscript_name + ".ttf";
  info.postscript_name = std::move(postscript_name);
  return info;
}

// Neighbours share some names and not others: each face's keys are those of its own names.
TEST(CatalogueFaceKeysTest, EachFaceGetsTheKeysOfItsOwnNames) {
  // Each row changes one or two names of the row above. The first two rows differ only in
  // PostScript name, the third changes the normalized family, and the fourth keeps that but
  // changes the family. A key wrongly carried over from a neighbour therefore shows up in some
  // field. The last row has no names at all and still needs its entry.
  const std::vector<FontInfo> catalogue = {
      face("DejaVu Sans", "dejavusans", "DejaVuSans"),
      face("DejaVu Sans", "dejavusans", "DejaVuSans-Bold"),
      face("DejaVu Sans", "dejavusanscondensed", "DejaVuSansCondensed"),
      face("Symbol Neu", "dejavusanscondensed", "SymbolNeu"),
      face("Symbol Neu", "", "SymbolNeu-Italic"),
      // No letter in the family: the policy key comes from the normalized family.
      face("-", "arial", "ArialMT"),
      face("-", "timesnewroman", "TimesNewRomanPSMT"),
      face("", "", ""),
  };
  const auto keys = catalogue_face_keys(catalogue);
  // Stops the test on a short result, since the loop indexes both vectors with the same i.
  ASSERT_EQ(keys->size(), catalogue.size());
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const FontInfo& info = catalogue[i];
    const FaceKeys& got = (*keys)[i];
    SCOPED_TRACE(info.postscript_name);
    EXPECT_EQ(got.policy, candidate_policy_key(info));
    EXPECT_EQ(got.family, FontAdjuster::canonical_family_key(info.family));
    EXPECT_EQ(got.normalized_family, FontAdjuster::canonical_family_key(info.normalized_family));
    EXPECT_EQ(got.postscript_name, FontAdjuster::canonical_family_key(info.postscript_name));
    // The symbol key comes from the family as written, not from the normalized one.
    EXPECT_EQ(got.symbol_family, FontAdjuster::symbol_family_key(info.family));
    EXPECT_EQ(got.physical_id, physical_face_id(info));
  }
}

// What the curated policy says of a face's policy key is kept with its keys.
TEST(CatalogueFaceKeysTest, KeepsThePolicyFactsOfEachFace) {
  struct Case {
    const char* name;
    FontInfo face;
    bool word_safe;
    bool large_coverage_fallback;
    // Canonical key of the Word family this face stands in for, such as "arial", or nullopt when
    // it stands in for none.
    std::optional<std::string> surrogate_for;
  };
  // Being a surrogate does not make a face word_safe: Liberation Sans maps to "arial" and is still
  // false there. Large coverage is an extra fact on top, as Segoe UI Symbol has both flags set.
  const Case cases[] = {
      {"a Word family", face("Arial", "arial", "ArialMT"), true, false, std::nullopt},
      {"a large-coverage Word family", face("Segoe UI Symbol", "segoeuisymbol", "SegoeUISymbol"), true, true,
       std::nullopt},
      {"a metric surrogate by name", face("Liberation Sans", "liberationsans", "LiberationSans"), false, false,
       "arial"},
      {"a metric surrogate by prefix", face("Nimbus Roman", "nimbusroman", "NimbusRoman-Regular"), false, false,
       "timesnewroman"},
      {"neither", face("DejaVu Sans", "dejavusans", "DejaVuSans"), false, false, std::nullopt},
  };
  // Filled in the order of cases, so index i means the same face in cases, catalogue and keys.
  std::vector<FontInfo> catalogue;
  for (const Case& c : cases) catalogue.push_back(c.face);
  const auto keys = catalogue_face_keys(catalogue);
  ASSERT_EQ(keys->size(), catalogue.size());
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const Case& c = cases[i];
    const FaceKeys& got = (*keys)[i];
    EXPECT_EQ(got.word_safe, c.word_safe) << c.name;
    EXPECT_EQ(got.large_coverage_fallback, c.large_coverage_fallback) << c.name;
    EXPECT_EQ(got.surrogate_for, c.surrogate_for) << c.name;
  }
}

}  // namespace
}  // namespace font::substitution
