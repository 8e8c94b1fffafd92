#include "font/font_scanner.h"

#include <gtest/gtest.h>

#include "font/font_header_metrics.h"
#include "fixtures/font_fixtures.h"

namespace morvent::base {
namespace {

using fixtures::SfntFont;
using fixtures::TempFolder;
using nimbel::common::FontInfo;
using nimbel::common::FontLanguage;

// OS/2 and hhea field offsets.
constexpr std::size_t kHeadUnitsPerEm = 18;
constexpr std::size_t kHheaAscender = 4;
constexpr std::size_t kHheaDescender = 6;
constexpr std::size_t kHheaLineGap = 8;
constexpr std::size_t kOs2UnicodeRanges = 42;
constexpr std::size_t kOs2WinAscent = 74;
constexpr std::size_t kOs2WinDescent = 76;
constexpr std::size_t kOs2CodePage1 = 78;
constexpr std::size_t kOs2CodePage2 = 82;

// The header example: 1024 units per em, winAscent 1024, winDescent 256, hhea 768 / -256 / 256.
SfntFont header_example_font(uint32_t code_page_1) {
  SfntFont font = *SfntFont::load(fixtures::kBaseFontPath);
  EXPECT_TRUE(font.set_u16("head", kHeadUnitsPerEm, 1024));
  EXPECT_TRUE(font.set_u16("hhea", kHheaAscender, 768));
  EXPECT_TRUE(font.set_u16("hhea", kHheaDescender, static_cast<uint16_t>(-256)));
  EXPECT_TRUE(font.set_u16("hhea", kHheaLineGap, 256));
  EXPECT_TRUE(font.set_u16("OS/2", kOs2WinAscent, 1024));
  EXPECT_TRUE(font.set_u16("OS/2", kOs2WinDescent, 256));
  EXPECT_TRUE(font.set_u32("OS/2", kOs2CodePage1, code_page_1));
  EXPECT_TRUE(font.set_u32("OS/2", kOs2CodePage2, 0));
  // Basic Latin only (the base face also claims Thai).
  EXPECT_TRUE(font.set_u32("OS/2", kOs2UnicodeRanges, 1));
  for (std::size_t word = 1; word < 4; ++word) {
    EXPECT_TRUE(font.set_u32("OS/2", kOs2UnicodeRanges + 4 * word, 0));
  }
  return font;
}

std::vector<FontInfo> parse(const std::string& path) {
  std::vector<FontInfo> out;
  EXPECT_TRUE(FontScanner::parse_font_file(path, out)) << path;
  return out;
}

TEST(FontScannerTest, HeaderMetricExample) {
  struct Case {
    const char* name;
    uint32_t code_page_1;
    float line_gap_72;
    FontLanguage language;
  };
  // Latin: height max(72 + 18, 54 + 18 + 18) = 90; Japanese: 1.3 x (54 + 18) = 93.6.
  const Case cases[] = {
      {"latin", 1u << 0, 0.0f, FontLanguage::kLatin},
      {"japanese", 1u << 17, 3.6f, FontLanguage::kJapanese},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.file(std::string(c.name) + ".ttf");
    ASSERT_TRUE(header_example_font(c.code_page_1).write(path));
    std::vector<FontInfo> faces = parse(path);
    ASSERT_EQ(faces.size(), 1u) << c.name;
    EXPECT_FLOAT_EQ(faces[0].ascent_72, 72.0f) << c.name;
    EXPECT_FLOAT_EQ(faces[0].descent_72, 18.0f) << c.name;
    EXPECT_NEAR(faces[0].line_gap_72, c.line_gap_72, 1e-4f) << c.name;
    EXPECT_EQ(faces[0].language, c.language) << c.name;
    EXPECT_EQ(faces[0].units_per_em, 1024) << c.name;

    std::optional<HeaderMetrics> header = find_cached_header_metrics(path, 0);
    ASSERT_TRUE(header.has_value());
    EXPECT_FLOAT_EQ(header->hhea_ascent_72, 54.0f);
    EXPECT_FLOAT_EQ(header->hhea_descent_72, 18.0f);
    EXPECT_FLOAT_EQ(header->hhea_line_gap_72, 18.0f);
    EXPECT_FLOAT_EQ(header->win_ascent_72, 72.0f);
    EXPECT_FLOAT_EQ(header->win_descent_72, 18.0f);
  }
}

TEST(FontScannerTest, WordSingleLineHeightRule) {
  struct Case {
    const char* name;
    font::WordLineFaceMetrics metrics;
    uint32_t code_page_1;
    float height;
  };
  const Case cases[] = {
      {"win grows to hhea plus gap", {72, 18, 54, 18, 18}, 1, 90.0f},
      {"hhea plus gap above win", {60, 10, 70, 20, 10}, 1, 100.0f},
      {"cjk uses hhea x 1.3", {72, 18, 54, 18, 18}, 1u << 18, 93.6f},
      {"no win metrics", {0, 0, 54, 18, 18}, 1, 90.0f},
      {"nothing usable", {0, 0, 0, 0, 0}, 1, 72.0f},
      {"negative gap ignored", {72, 18, 54, 18, -30}, 1, 90.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(font::resolve_word_single_line_height_72(c.metrics, {c.code_page_1, 0}), c.height,
                1e-4f)
        << c.name;
  }
}

TEST(FontScannerTest, FaceWithoutVerticalMetricsGetsHeight72) {
  SfntFont font = *SfntFont::load(fixtures::kBaseFontPath);
  for (std::size_t offset : {kHheaAscender, kHheaDescender, kHheaLineGap}) {
    ASSERT_TRUE(font.set_u16("hhea", offset, 0));
  }
  ASSERT_TRUE(font.set_u16("OS/2", kOs2WinAscent, 0));
  ASSERT_TRUE(font.set_u16("OS/2", kOs2WinDescent, 0));
  TempFolder folder;
  ASSERT_TRUE(font.write(folder.file("flat.ttf")));
  std::vector<FontInfo> faces = parse(folder.file("flat.ttf"));
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_EQ(faces[0].ascent_72, 0.0f);
  EXPECT_EQ(faces[0].descent_72, 0.0f);
  EXPECT_FLOAT_EQ(faces[0].line_gap_72, 72.0f);
}

TEST(FontScannerTest, CollectionGivesOneRecordPerFaceAndSkipsHiddenFamilies) {
  SfntFont plain = *SfntFont::load(fixtures::kBaseFontPath);
  SfntFont hidden = plain;
  ASSERT_TRUE(hidden.set_family_first_char('.'));
  TempFolder folder;
  struct Case {
    const char* name;
    std::vector<SfntFont> faces;
    std::vector<int> indexes;
  };
  const Case cases[] = {
      {"three.ttc", {plain, plain, plain}, {0, 1, 2}},
      {"hidden.ttc", {plain, hidden, plain}, {0, 2}},
  };
  for (const Case& c : cases) {
    const std::string path = folder.file(c.name);
    ASSERT_TRUE(fixtures::write_bytes(path, fixtures::make_collection(c.faces)));
    std::vector<int> indexes;
    for (const FontInfo& face : parse(path)) {
      indexes.push_back(face.face_index);
      EXPECT_EQ(face.path, path);
      EXPECT_EQ(face.family, "DejaVu Sans");
      EXPECT_EQ(face.normalized_family, "dejavusans");
      EXPECT_EQ(face.postscript_name, "DejaVuSans");
      EXPECT_TRUE(face.truetype);
    }
    EXPECT_EQ(indexes, c.indexes) << c.name;
  }
}

TEST(FontScannerTest, UnreadableFilesGiveNoRecord) {
  TempFolder folder;
  folder.touch("junk.ttf");
  std::vector<FontInfo> out;
  EXPECT_FALSE(FontScanner::parse_font_file(folder.file("junk.ttf"), out));
  EXPECT_FALSE(FontScanner::parse_font_file(folder.file("missing.ttf"), out));
  EXPECT_TRUE(out.empty());
}

TEST(FontScannerTest, FaceWithoutOs2TakesStyleFromFreeType) {
  SfntFont font = *SfntFont::load("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  ASSERT_TRUE(font.hide_table("OS/2"));
  TempFolder folder;
  ASSERT_TRUE(font.write(folder.file("bold.ttf")));
  std::vector<FontInfo> faces = parse(folder.file("bold.ttf"));
  ASSERT_EQ(faces.size(), 1u);
  EXPECT_TRUE(faces[0].bold);
  EXPECT_FALSE(faces[0].italic);
  EXPECT_EQ(faces[0].weight_class, 700);
  // The code-point range comes from the character map: space is DejaVu's first code.
  EXPECT_EQ(faces[0].first_code_point, 0x20u);
  EXPECT_GT(faces[0].last_code_point, 0xFFu);
  EXPECT_EQ(faces[0].unicode_ranges, (std::array<uint32_t, 4>{}));
}

}  // namespace
}  // namespace morvent::base
