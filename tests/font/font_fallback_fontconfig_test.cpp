/*
 * Runs ResolveFontFallback against the fonts really installed and checks the face it picks. A
 * query names a family, a generic family, code points or languages, and the result is verified by
 * opening the returned path and index with FreeType. That way the tests look at the glyphs and
 * OS/2 bits of the chosen face and do not rely just on its name. Where the outcome depends on
 * which CJK faces are installed, the test runs on the fixed test font set instead.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_TRUETYPE_TABLES_H

#include <filesystem>
#include <thread>

#include "fixtures/test_font_set.h"
#include "font/font_fallback.h"
#include "font/font_names.h"
#include "font/ft_library.h"

namespace fontfallback {
namespace {

using morvent::base::FtFacePtr;
using morvent::base::open_ft_face;

// The answer's face, opened from its path and index.
FtFacePtr face_of(const FontResult& result) { return open_ft_face(result.path, result.face_index); }

bool draws_all(const FontResult& result, const std::vector<uint32_t>& code_points) {
  FtFacePtr face = face_of(result);
  // A face that cannot be opened counts as drawing nothing, so a wrong path or index fails the
  // caller's check.
  if (!face) return false;
  for (uint32_t code_point : code_points) {
    // FreeType returns glyph index 0 for a character the face does not map.
    if (FT_Get_Char_Index(face.get(), code_point) == 0) return false;
  }
  return true;
}

// OS/2: the Thai code page (bit 16) or Unicode range (bit 24).
bool made_for_thai(const FontResult& result) {
  FtFacePtr face = face_of(result);
  // FreeType owns the returned table and it lives as long as the face, so face has to stay in
  // scope while os2 is read. The pointer is null when the font has no OS/2 table, which then
  // counts as not made for the script.
  const auto* os2 = face ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2)) : nullptr;
  return os2 && ((os2->ulCodePageRange1 >> 16) & 1 || (os2->ulUnicodeRange1 >> 24) & 1);
}

// OS/2: one of the CJK code pages (bits 17 to 20).
bool made_for_cjk(const FontResult& result) {
  FtFacePtr face = face_of(result);
  const auto* os2 = face ? static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face.get(), FT_SFNT_OS2)) : nullptr;
  // The mask 0xF << 17 is 0x1E0000. Bit 21 lies outside it, so a face with just that code page
  // does not count.
  return os2 && (os2->ulCodePageRange1 & (0xFu << 17)) != 0;
}

// Without a family, the generic number picks the base font. File bytes are left out by default, as
// most tests need just the path; a test that wants them resets skip_font_data.
FontQuery query(std::optional<std::string> family, std::vector<uint32_t> code_points,
                int32_t generic = 0) {
  FontQuery q;
  q.family = std::move(family);
  q.codepoints = std::move(code_points);
  q.generic_family = generic;
  q.skip_font_data = true;
  return q;
}

TEST(FontFallbackFontconfigTest, RequestedFamiliesGoThroughTheAliasTable) {
  struct Case {
    std::optional<std::string> family;
    int32_t generic;
    const char* expected_family;
  };
  const Case cases[] = {
      {"Arial", 0, "Liberation Sans"},
      {"Times New Roman", 0, "Liberation Serif"},
      {"Courier New", 0, "Liberation Mono"},
      {"DejaVu Serif", 0, "DejaVu Serif"},
      {std::nullopt, 2, "Nimbus Sans"},        // generic sans-serif: Helvetica
      {std::nullopt, 1, "Liberation Serif"},   // generic serif: Times New Roman
      {std::nullopt, 3, "Nimbus Mono PS"},     // generic monospace: Courier
  };
  for (const Case& c : cases) {
    std::optional<FontResult> result = ResolveFontFallback(query(c.family, {'H', 'i'}, c.generic));
    ASSERT_TRUE(result.has_value()) << c.expected_family;
    // The result carries the installed family and not the requested one: Arial comes back as
    // Liberation Sans, unlike a catalogue record from find_family, which keeps the name Arial.
    EXPECT_EQ(result->family, c.expected_family);
    EXPECT_TRUE(draws_all(*result, {'H', 'i'}));
    EXPECT_TRUE(result->font_data.empty());
  }
}

TEST(FontFallbackFontconfigTest, MissingFamilyFallsBackToTheGenericFamily) {
  std::optional<FontResult> serif = ResolveFontFallback(query("No Such Family Xq", {'a'}, 1));
  ASSERT_TRUE(serif.has_value());
  EXPECT_EQ(serif->family, "Liberation Serif");
  FontQuery bold_italic = query("No Such Family Xq", {'a'}, 2);
  bold_italic.weight = 700;
  // The requested style has to survive the fallback: the family is unknown, so generic 2 leads to
  // Nimbus Sans, and its bold italic face must then be chosen.
  bold_italic.symbolic_traits = 1;
  std::optional<FontResult> sans = ResolveFontFallback(bold_italic);
  ASSERT_TRUE(sans.has_value());
  EXPECT_EQ(sans->family, "Nimbus Sans");
  EXPECT_EQ(sans->weight, 700);
  EXPECT_TRUE(sans->italic);
}

TEST(FontFallbackFontconfigTest, ScriptsTheBaseLacksResolveToAFaceThatDrawsThem) {
  struct Case {
    const char* name;
    std::vector<uint32_t> code_points;
    std::vector<Language> languages;
    // Having the glyphs is not enough, since a face with broad coverage may contain a few of them.
    // This check also requires the face to declare the script in its OS/2 table.
    bool (*made_for)(const FontResult&);
  };
  const std::vector<uint32_t> han = {0x4E2D, 0x6587, 0x5B57};
  const std::vector<uint32_t> thai = {0x0E20, 0x0E32, 0x0E29, 0x0E32};
  const Case cases[] = {
      {"han", han, {}, made_for_cjk},
      {"han simplified", han, {Language::kSimplifiedChinese}, made_for_cjk},
      {"han with latin", {'A', 0x4E2D, 0x6587}, {}, made_for_cjk},
      {"thai", thai, {}, made_for_thai},
      {"thai named", thai, {Language::kThai}, made_for_thai},
  };
  for (const Case& c : cases) {
    FontQuery q = query("Arial", c.code_points);
    // An empty list leaves the choice to the code points alone; the rows that name a language must
    // still end at a face for the same script.
    q.languages = c.languages;
    std::optional<FontResult> result = ResolveFontFallback(q);
    ASSERT_TRUE(result.has_value()) << c.name;
    EXPECT_TRUE(draws_all(*result, c.code_points)) << c.name << " " << result->family;
    EXPECT_TRUE(c.made_for(*result)) << c.name << " " << result->family;
  }
}

// Which CJK face is the most alike hangs on the installed ones: the test font set has one sans and
// one serif CJK face.
using FontFallbackInTestFontsTest = morvent::fixtures::InTestFonts<>;

TEST_F(FontFallbackInTestFontsTest, AmongFacesCoveringAsMuchTheMostAlikeWins) {
  // Every CJK face draws these; a serif base gets a serif CJK face, a sans base a sans one.
  struct Case {
    std::optional<std::string> family;
    int32_t generic;
    const char* family_prefix;
  };
  const Case cases[] = {
      {"Times New Roman", 0, "Noto Serif CJK"},
      {"Missing Family Xq", 1, "Noto Serif CJK"},
      {"Arial", 0, "Noto Sans CJK"},
  };
  for (const Case& c : cases) {
    std::optional<FontResult> result = ResolveFontFallback(query(c.family, {0x4E2D, 0x6587}, c.generic));
    ASSERT_TRUE(result.has_value());
    // Just the prefix is compared because the query names no language, which leaves open which
    // regional face is returned.
    EXPECT_TRUE(result->family.starts_with(c.family_prefix)) << result->family;
  }
}

TEST(FontFallbackFontconfigTest, LanguagesAloneChooseAFaceForTheirScript) {
  struct Case {
    Language language;
    std::vector<uint32_t> letters;
  };
  const Case cases[] = {
      {Language::kSimplifiedChinese, {0x4E00, 0x8FD9}},
      {Language::kJapanese, {0x3042, 0x30A2}},
      {Language::kKorean, {0xAC00}},
      {Language::kThai, {0x0E01}},
      {Language::kEnglish, {'A'}},
  };
  for (const Case& c : cases) {
    FontQuery q = query(std::nullopt, {}, 2);
    // With no code points in the query, sample characters of the language are examined instead;
    // for Thai these are 0x0E01 and 0x0E02, as ExaminedCodePoints shows.
    q.languages = {c.language};
    std::optional<FontResult> result = ResolveFontFallback(q);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(draws_all(*result, c.letters)) << static_cast<int>(c.language) << " " << result->family;
  }
}

TEST(FontFallbackFontconfigTest, ResultNamesTheFaceInsideItsCollection) {
  FontQuery q = query("MS Gothic", {0x3042, 0x4E00});
  q.skip_font_data = false;
  std::optional<FontResult> result = ResolveFontFallback(q);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->family, "Noto Sans CJK JP");
  FtFacePtr face = face_of(*result);
  ASSERT_TRUE(face);
  // Name ID 6 is the PostScript name. The faces of a collection share one path, so this comparison
  // is what exposes a wrong face_index.
  EXPECT_EQ(morvent::base::get_sfnt_name(face.get(), 6), result->postscript_name);
  // The data must be as long as the file on disk, so the whole file is returned even if the face
  // is one of several in it.
  EXPECT_EQ(result->font_data.size(), std::filesystem::file_size(result->path));
  EXPECT_GT(result->avg_char_width, 0.0f);
}

TEST(FontFallbackFontconfigTest, ConcurrentResolutionsAgree) {
  // Latin, Han and Thai in one query, so that the base font alone is not enough and the resolution
  // has to look at other faces.
  const FontQuery q = query("Liberation Sans", {'A', 0x4E2D, 0x0E01});
  const std::optional<FontResult> expected = ResolveFontFallback(q);
  ASSERT_TRUE(expected.has_value());
  std::vector<std::string> paths(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    threads.emplace_back([&, i] {
      for (int round = 0; round < 10; ++round) {
        // One thread drops the caches halfway through its ten rounds while the others may be using
        // them; the answers must not change.
        if (round == 5 && i == 0) clear_fallback_caches();
        std::optional<FontResult> result = ResolveFontFallback(q);
        // Each thread writes just its own slot, and a later round overwrites an earlier one, so
        // the final comparison sees the tenth answer. A failed resolution leaves an empty path
        // there, which cannot match.
        paths[i] = result ? result->path : "";
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::string& path : paths) EXPECT_EQ(path, expected->path);
}

}  // namespace
}  // namespace fontfallback
