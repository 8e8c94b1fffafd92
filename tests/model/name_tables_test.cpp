/*
 * Checks the fixed lookup tables that turn enum values and letters into names, symbols and
 * language tags, including their sizes and their edges. The maps simply lack unknown keys, while
 * the two lookup functions return a default for them.
 */
#include "model/name_tables.h"

#include <gtest/gtest.h>

#include "model/list_object.h"

namespace nimbel::common {
namespace {

TEST(NameTablesTest, ObjectNamesBothWays) {
  // Values 0 to 20 make 21 entries, and equal sizes in both maps mean that no two types share a
  // name.
  ASSERT_EQ(object_map.size(), 21u);
  ASSERT_EQ(robject_map.size(), 21u);
  EXPECT_EQ(object_map.at(ObjectType::kParagraph), "paragraph");
  EXPECT_EQ(object_map.at(ObjectType::kFat), "fat");
  EXPECT_EQ(object_map.at(static_cast<ObjectType>(20)), "unknown");
  EXPECT_EQ(robject_map.at("unstandard_table"), ObjectType::kUnstandardTable);
  EXPECT_EQ(static_cast<int>(robject_map.at("unstandard_table")), 3);
  EXPECT_EQ(robject_map.count("table"), 0u);
  // count is used because at would throw for a missing key.
  EXPECT_EQ(object_map.count(static_cast<ObjectType>(21)), 0u);
}

TEST(NameTablesTest, WingdingsLetters) {
  // 26 lower-case and 26 upper-case letters; digits have no entry.
  EXPECT_EQ(kWingdingsAlphaMapping.size(), 52u);
  EXPECT_EQ(kWingdingsAlphaMapping.at('l'), "\xE2\x97\x8F");      // U+25CF
  EXPECT_EQ(kWingdingsAlphaMapping.at('B'), "\xF0\x9F\x91\x8C");  // U+1F44C
  EXPECT_EQ(kWingdingsAlphaMapping.count('1'), 0u);
}

TEST(NameTablesTest, NumberFormatNames) {
  EXPECT_EQ(ListLevelStyle::NumFmtToString(LevelNumFmt::kDecimal), "decimal");
  EXPECT_EQ(ListLevelStyle::NumFmtToString(static_cast<LevelNumFmt>(23)), "bullet");
  EXPECT_EQ(ListLevelStyle::NumFmtToString(static_cast<LevelNumFmt>(46)), "none");
  EXPECT_EQ(ListLevelStyle::NumFmtToString(static_cast<LevelNumFmt>(58)), "thaiCounting");
  // 200 has no format of its own and gets the same "none" as the real value 46.
  EXPECT_EQ(ListLevelStyle::NumFmtToString(static_cast<LevelNumFmt>(200)), "none");
}

TEST(NameTablesTest, FontLanguageTags) {
  EXPECT_EQ(font_language_tag(FontLanguage::kTraditionalChinese), "zh-TW");
  EXPECT_EQ(font_language_tag(FontLanguage::kLatinLike), "en-US");
  EXPECT_EQ(font_language_tag(FontLanguage::kThai), "th-TH");
  EXPECT_EQ(font_language_tag(FontLanguage::kSymbol), "en-US");
  // A negative value must reach the default too, not index before a table.
  EXPECT_EQ(font_language_tag(static_cast<FontLanguage>(-3)), "en-US");
}

}  // namespace
}  // namespace nimbel::common
