#include "font/word_cjk_fontconfig.h"

#include <gtest/gtest.h>

#include <map>
#include <pugixml.hpp>
#include <string>

#include "fixtures/test_font_set.h"
#include "font/font_aliases.h"
#include "font/fontconfig_handles.h"

namespace morvent::base {
namespace {

using nimbel::common::FontLanguage;
using nimbel::font::FontAlias;

bool written_cjk(const FontAlias& alias) { return alias.language.has_value() && !alias.mac_only; }

// The families the configuration binds, each to the family it accepts for it.
std::map<std::string, std::string> configured_aliases() {
  const std::string_view text = word_cjk_fontconfig();
  pugi::xml_document document;
  EXPECT_TRUE(document.load_buffer(text.data(), text.size()));
  std::map<std::string, std::string> aliases;
  for (pugi::xml_node alias : document.child("fontconfig").children("alias")) {
    aliases[alias.child_value("family")] = alias.child("accept").child_value("family");
  }
  return aliases;
}

TEST(WordCjkFontconfigTest, BindsTheCjkAliasesTheCatalogueWrites) {
  std::map<std::string, std::string> written;
  for (const FontAlias& alias : nimbel::font::font_aliases()) {
    if (written_cjk(alias)) written[std::string(alias.family)] = std::string(alias.target_family);
  }
  EXPECT_EQ(configured_aliases(), written);
}

uint32_t letter_of(FontLanguage language) {
  switch (language) {
    case FontLanguage::kKorean: return 0xAC00;    // HANGUL SYLLABLE GA
    case FontLanguage::kJapanese: return 0x3042;  // HIRAGANA LETTER A
    default: return 0x4E2D;                       // the Han ideograph for "middle"
  }
}

// The library's own configuration resolves the families in the test font set, whose
// configuration knows none of them.
using WordCjkFontconfigInTestFontsTest = morvent::fixtures::InTestFonts<>;

TEST_F(WordCjkFontconfigInTestFontsTest, WordFamiliesResolveToAFaceOfTheirScript) {
  FcConfigPtr config = current_fontconfig();
  ASSERT_TRUE(config);
  for (const FontAlias& alias : nimbel::font::font_aliases()) {
    if (!written_cjk(alias)) continue;
    const std::string family(alias.family);
    // Not FcNameParse: "DFKai-SB" would read as the family "DFKai" at size "SB".
    FcPatternPtr pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    FcPatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
    ASSERT_TRUE(match) << family;
    FcChar8* matched = nullptr;
    FcCharSet* charset = nullptr;
    ASSERT_EQ(FcPatternGetString(match.get(), FC_FAMILY, 0, &matched), FcResultMatch) << family;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(matched)), alias.target_family) << family;
    ASSERT_EQ(FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset), FcResultMatch) << family;
    EXPECT_TRUE(FcCharSetHasChar(charset, letter_of(*alias.language))) << family;
  }
}

}  // namespace
}  // namespace morvent::base
