/*
 * Font names are turned into font bytes: a provided font when one fits, a one-byte index for a
 * standard font, or else the embedded fallback font. The provider collects raw files without
 * judging them, and the mapper reads them when it is constructed, keeping those it can parse.
 * Fonts therefore have to be added before the mapper is built.
 */
#include "font/sfnt/font_mapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fixtures/font_fixtures.h"
#include "font/sfnt/droid_sans_fallback.h"
#include "font/sfnt/sfnt_reader.h"
#include "font/sfnt/standard_font_names.h"
#include "tiny_fonts.h"

namespace nimbel::font {
namespace {

using morvent::fixtures::TempFolder;

bool is_fallback(const std::vector<uint8_t>& bytes) {
  // Compares sizes only; the content is compared once in the next test. The lower bound keeps a
  // one-byte standard font answer from passing as the fallback.
  return bytes.size() == nimbel::common::kDroidSansFallback.size() && bytes.size() > 1000;
}

TEST(FontMapperTest, EmbeddedFallbackIsATrueTypeFont) {
  const std::vector<uint8_t> font = FontMapper::GetDroidSansFallbackFont();
  ASSERT_GT(font.size(), 1000000u);
  EXPECT_EQ(SFNTReader::GetFontType(font.data(), static_cast<uint32_t>(font.size())), 1);
  EXPECT_TRUE(std::equal(font.begin(), font.end(), nimbel::common::kDroidSansFallback.begin()));
}

TEST(FontMapperTest, NamesWithoutProvider) {
  struct Case {
    const char* name;
    int expected;  // standard font index, -1 for the fallback font
  };
  // An unknown style such as "Heavy" is dropped and leaves the regular face, 4, the same as
  // "arialmt". "Symbol,Bold" is not reduced to Symbol in this way and gets the fallback.
  const Case cases[] = {
      {"Arial,Bold", 5},      {"Times New Roman", 8}, {"arialmt", 4},
      {"Courier", 0},         {"TimesNewRomanPS-BoldItalicMT", 10},
      {"Symbol", 12},         {"ZapfDingbats", 13},   {"Symbol,Bold", -1},
      {"SimSun", -1},         {"", -1},               {"Helvetica,Heavy", 4},
  };
  FontMapper mapper(nullptr);
  for (const Case& c : cases) {
    const std::vector<uint8_t> answer = mapper.FindSubset(c.name, 400, false);
    if (c.expected < 0) {
      EXPECT_TRUE(is_fallback(answer)) << c.name;
    } else {
      EXPECT_EQ(answer, std::vector<uint8_t>{static_cast<uint8_t>(c.expected)}) << c.name;
    }
  }
}

TEST(FontMapperTest, AlternateNamesAreSortedForTheBinarySearch) {
  EXPECT_TRUE(std::is_sorted(kAltFontNames.begin(), kAltFontNames.end(),
                             [](const AltFontName& a, const AltFontName& b) {
                               return alt_font_names_less(a.name, b.name);
                             }));
  // Sorting alone does not prove that the lookup works, so each entry is also resolved by its own
  // name and has to arrive at the font its index points to.
  for (const AltFontName& entry : kAltFontNames) {
    std::string name(entry.name);
    GetStandardFontName(name);
    EXPECT_EQ(name, kBase14FontNames[static_cast<std::size_t>(entry.index)]) << entry.name;
  }
}

TEST(FontMapperTest, ProvidedFontsScoreByWeightAndSlope) {
  FontProvider provider;
  const std::vector<uint8_t> regular = testing::tiny_font("Demo Sans", "Regular", 400, 0);
  // The angle is written as 16.16 fixed point, so -12 x 65536 reads back as -12 degrees.
  const std::vector<uint8_t> bold_italic = testing::tiny_font("Demo Sans", "Bold Italic", 700, -12 * 65536);
  ASSERT_TRUE(provider.AddFont(regular));
  ASSERT_TRUE(provider.AddFont(bold_italic));
  ASSERT_TRUE(provider.AddFont(std::vector<uint8_t>{'O', 'T', 'T', 'O', 0, 0}));  // skipped: not TrueType
  FontMapper mapper(&provider);
  // The provider accepted three fonts, and the mapper kept the two it could read.
  ASSERT_EQ(mapper.infos().size(), 2u);
  EXPECT_EQ(mapper.infos()[1].family_name, "Demo Sans");
  EXPECT_EQ(mapper.infos()[1].weight_class, 700);
  EXPECT_FLOAT_EQ(mapper.infos()[1].italic_angle, -12.0f);

  EXPECT_EQ(mapper.FindSubset("DemoSans", 700, true), bold_italic);  // 1101 against 51
  EXPECT_EQ(mapper.FindSubset("Demo Sans,Bold", 0, false), regular);  // weight 0 asks for 400
  EXPECT_EQ(mapper.GetExternalFont("", 400, false), regular);          // every font is a candidate
  EXPECT_EQ(mapper.FindSubset("Arial", 400, false), std::vector<uint8_t>{4});
}

TEST(FontMapperTest, ProviderReadsFilesAndFolders) {
  TempFolder folder;
  FontProvider provider;
  EXPECT_FALSE(provider.AddFont(folder.file("missing.ttf")));
  EXPECT_FALSE(provider.AddFont(std::vector<uint8_t>{}));
  EXPECT_FALSE(provider.AddFontDirectory(""));
  EXPECT_FALSE(provider.AddFontDirectory(folder.file("absent")));
  EXPECT_EQ(provider.GetFontCount(), 0u);

  ASSERT_TRUE(morvent::fixtures::write_bytes(folder.file("a.ttf"), testing::tiny_font("A", "Regular", 400, 0)));
  folder.touch("sub/notes.txt");
  ASSERT_TRUE(provider.AddFontDirectory(folder.path()));
  // The text file in the subfolder counts as well, so folders are searched in depth. The mapper
  // below then drops it as unreadable.
  EXPECT_EQ(provider.GetFontCount(), 2u);  // no filter by extension
  std::size_t size = 0;
  EXPECT_EQ(provider.GetFontData(5, size), nullptr);
  FontMapper mapper(&provider);
  EXPECT_EQ(mapper.infos().size(), 1u);
  provider.Clear();
  EXPECT_EQ(provider.GetFontCount(), 0u);
}

// A mapper over randomly damaged provided fonts skips what it cannot read.
TEST(FontMapperTest, DamagedProvidedFontsAreSkippedSafely) {
  const std::vector<uint8_t> font = testing::tiny_font("Tiny", "Bold", 700, 0);
  // A fixed seed makes a failing round repeatable.
  std::mt19937 random(7);
  FontProvider provider;
  for (int round = 0; round < 500; ++round) {
    std::vector<uint8_t> bytes = font;
    // For a font of n bytes this gives lengths from 4 to n.
    bytes.resize(4 + random() % (bytes.size() - 3));
    // The index runs from 3 to the last byte. As the length is at least 4, the divisor is at least
    // 1, and the first three bytes stay intact.
    for (int i = 0; i < 4; ++i) bytes[4 + random() % (bytes.size() - 4 + 1) - 1] = static_cast<uint8_t>(random());
    provider.AddFont(bytes);
  }
  FontMapper mapper(&provider);
  EXPECT_LE(mapper.infos().size(), provider.GetFontCount());
  // Holds even if no damaged font was usable, because the fallback answers then.
  EXPECT_FALSE(mapper.FindSubset("Tiny", 700, false).empty());
}

}  // namespace
}  // namespace nimbel::font
