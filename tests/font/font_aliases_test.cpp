#include "font/font_aliases.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "font/curated_font_policy.h"
#include "font/font_adjuster.h"
#include "font/font_names.h"
#include "font/shaping/face_records.h"

namespace nimbel::font {
namespace {

using nimbel::common::FontInfo;

std::set<std::string> families_of(const std::vector<FontInfo>& faces) {
  std::set<std::string> families;
  for (const FontInfo& face : faces) families.insert(face.family);
  return families;
}

// A macOS family is measured with its Noto CJK face but written as the Word family of the same
// script that the curated mapping gives it, which is itself an alias a reader may have.
TEST(FontAliasesTest, MacFamiliesAreWrittenAsWordFamiliesOfTheirScript) {
  for (const FontAlias& alias : font_aliases()) {
    if (!alias.mac_only) continue;
    const auto word = ::font::CuratedFontPolicy::mapped_family(::font::FontAdjuster::normalize_font_name(alias.family));
    ASSERT_TRUE(word.has_value()) << alias.family;
    const FontAlias* written = find_font_alias(*word);
    ASSERT_NE(written, nullptr) << alias.family << " -> " << *word;
    EXPECT_FALSE(written->mac_only) << alias.family << " -> " << *word;
    EXPECT_EQ(written->language, alias.language) << alias.family << " -> " << *word;
  }
}

TEST(FontAliasesTest, CatalogueRecordsNameOnlyFamiliesReadersHave) {
  FontInfo serif_kr = ::font::testing::face_record("/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 1);
  ASSERT_EQ(serif_kr.family, "Noto Serif CJK KR");
  const std::set<std::string> records = families_of(make_alias_faces({serif_kr}));
  EXPECT_EQ(records, (std::set<std::string>{"Batang", "Gungsuh"}));
}

}  // namespace
}  // namespace nimbel::font
