#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "fixtures/font_fixtures.h"
#include "font/font_scanner.h"
#include "font/ft_library.h"
#include "font/glyph_lookup.h"
#include "font/caches/thread_font_caches.h"

namespace morvent::base {
namespace {

using fixtures::SfntFont;
using fixtures::TempFolder;
using nimbel::common::CharMetrics;
using nimbel::common::CodePointValues;
using nimbel::common::FontInfo;

uint32_t glyph_of(const std::string& path, uint32_t code_point) {
  FtFacePtr face = open_ft_face(path, 0);
  return face ? FT_Get_Char_Index(face.get(), code_point) : 0;
}

// DejaVu Sans (2048 units per em) with 'A' one em wide and 'B' half an em wide.
class FontMetricsLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SfntFont font = *SfntFont::load(fixtures::kBaseFontPath);
    ASSERT_TRUE(font.set_advance(glyph_of(fixtures::kBaseFontPath, 'A'), 2048));
    ASSERT_TRUE(font.set_advance(glyph_of(fixtures::kBaseFontPath, 'B'), 1024));
    path_ = folder_.file("face.ttf");
    ASSERT_TRUE(font.write(path_));
    std::vector<FontInfo> faces;
    ASSERT_TRUE(FontScanner::parse_font_file(path_, faces));
    ASSERT_EQ(faces.size(), 1u);
    face_ = faces[0];
    FontScanner::reset_full_metrics_cache();
  }

  TempFolder folder_;
  std::string path_;
  FontInfo face_;
};

TEST_F(FontMetricsLoaderTest, FullLoadFillsEveryMappedCharacter) {
  ASSERT_TRUE(FontScanner::load_font_metrics(face_));
  std::optional<CharMetrics> a = face_.char_metrics.find('A');
  std::optional<CharMetrics> b = face_.char_metrics.find('B');
  ASSERT_TRUE(a && b);
  EXPECT_FLOAT_EQ(a->advance_72, 72.0f);  // 2048 / 2048 x 72
  EXPECT_TRUE(a->full_em);
  EXPECT_FLOAT_EQ(b->advance_72, 36.0f);  // 1024 / 2048 x 72
  EXPECT_FALSE(b->full_em);
  // Every entry shares the face's Word single-line height.
  EXPECT_FLOAT_EQ(a->line_height_72, face_.ascent_72 + face_.descent_72 + face_.line_gap_72);
  EXPECT_GT(a->ink_top_72, 0.0f);
  EXPECT_FLOAT_EQ(a->ink_height_72, a->ink_top_72 - a->ink_bottom_72);
  EXPECT_TRUE(a->delta_ranges.empty());
  // A combining mark has no advance and gets no entry.
  EXPECT_FALSE(face_.char_metrics.contains(0x0301));
  EXPECT_GT(face_.char_metrics.size(), 1000u);
}

TEST_F(FontMetricsLoaderTest, MissingFileRecordsNothingAndIsRetried) {
  std::filesystem::rename(path_, path_ + ".away");
  EXPECT_FALSE(FontScanner::load_font_metrics(face_));
  EXPECT_FALSE(FontScanner::load_font_metrics(face_, {{'A', 1.0f}}));
  EXPECT_TRUE(face_.char_metrics.empty());
  std::filesystem::rename(path_ + ".away", path_);
  EXPECT_TRUE(FontScanner::load_font_metrics(face_));
  EXPECT_TRUE(face_.char_metrics.contains('A'));
}

TEST_F(FontMetricsLoaderTest, PartialLoadAddsOnlyMissingDrawableCodePoints) {
  EXPECT_FALSE(FontScanner::load_font_metrics(face_, {}));
  ASSERT_TRUE(FontScanner::load_font_metrics(face_, {{'A', 0.0f}, {0x4E00, 0.0f}}));
  EXPECT_TRUE(face_.char_metrics.contains('A'));
  EXPECT_FALSE(face_.char_metrics.contains(0x4E00));
  EXPECT_FALSE(face_.char_metrics.contains('B'));
  // Existing entries stay as they are.
  face_.char_metrics.update('A', [](CharMetrics& metrics) { metrics.ink_top_72 = -5.0f; });
  ASSERT_TRUE(FontScanner::load_font_metrics(face_, {{'A', 0.0f}, {'B', 0.0f}}));
  EXPECT_EQ(face_.char_metrics.find('A')->ink_top_72, -5.0f);
  EXPECT_FLOAT_EQ(face_.char_metrics.find('B')->advance_72, 36.0f);
}

// A list of distinct code points loads and covers what a map of the same keys does.
TEST_F(FontMetricsLoaderTest, DistinctCodePointsLoadWhatTheSameMapLoads) {
  const std::vector<uint32_t> list = {'B', 0x4E00, 'A'};
  const CodePointValues map = {{'A', 0.0f}, {0x4E00, 0.0f}, {'B', 0.0f}};
  FontInfo by_list = face_;
  ASSERT_TRUE(FontScanner::load_font_metrics(by_list, list));
  ASSERT_TRUE(FontScanner::load_font_metrics(face_, map));
  EXPECT_EQ(by_list.char_metrics.size(), 2u);
  EXPECT_TRUE(by_list.char_metrics == face_.char_metrics);
  ASSERT_TRUE(FontScanner::load_font_metrics_for_renderer(by_list, list, 11.0f));
  ASSERT_TRUE(FontScanner::load_font_metrics_for_renderer(face_, map, 11.0f));
  EXPECT_FALSE(by_list.char_metrics.find('A')->delta_ranges.empty());
  EXPECT_TRUE(by_list.char_metrics == face_.char_metrics);
  EXPECT_FLOAT_EQ(FontScanner::compute_glyph_coverage(face_, list), 2.0f / 3.0f);
  EXPECT_FLOAT_EQ(FontScanner::compute_glyph_coverage(face_, map), 2.0f / 3.0f);
}

TEST_F(FontMetricsLoaderTest, RecordsOfOneFileShareTheGlyphsReadFromIt) {
  const auto away = [this] { std::filesystem::rename(path_, path_ + ".away"); };
  const auto back = [this] { std::filesystem::rename(path_ + ".away", path_); };
  FontInfo alias = face_;
  alias.family = "Alias";
  // While the face stays open, a read takes the wanted code points alone.
  ASSERT_TRUE(FontScanner::load_font_metrics(face_, {{'A', 0.0f}}));
  ASSERT_TRUE(FontScanner::load_font_metrics(alias, {{'B', 0.0f}}));
  away();
  ASSERT_TRUE(FontScanner::load_font_metrics(alias, {{'A', 0.0f}}));
  EXPECT_FLOAT_EQ(alias.char_metrics.find('A')->advance_72, 72.0f);
  EXPECT_FLOAT_EQ(alias.char_metrics.find('A')->ink_top_72, face_.char_metrics.find('A')->ink_top_72);
  EXPECT_FLOAT_EQ(alias.char_metrics.find('B')->advance_72, 36.0f);
  EXPECT_FALSE(FontScanner::load_font_metrics(alias, {{'C', 0.0f}}));
  back();
  // Faces of more files than are kept open close it.
  const auto close_by_opening_others = [this](const std::string& tag) {
    for (int i = 0; i < 32; ++i) {
      FontInfo other = face_;
      other.char_metrics.clear();
      other.path = folder_.file(tag + std::to_string(i) + ".ttf");
      std::filesystem::create_symlink(fixtures::kBaseFontPath, other.path);
      ASSERT_TRUE(FontScanner::load_font_metrics(other, {{'A', 0.0f}}));
    }
  };
  // Opened again, it is read by whole 128-code-point blocks: 'D' and U+0001 (no glyph) come
  // with 'C'.
  close_by_opening_others("other");
  ASSERT_TRUE(FontScanner::load_font_metrics(alias, {{'C', 0.0f}}));
  away();
  ASSERT_TRUE(FontScanner::load_font_metrics(alias, {{'D', 0.0f}, {0x0001, 0.0f}}));
  EXPECT_TRUE(alias.char_metrics.contains('D'));
  EXPECT_FALSE(alias.char_metrics.contains(0x0001));
  EXPECT_FALSE(FontScanner::load_font_metrics(alias, {{0x0416, 0.0f}}));
  back();
  ASSERT_TRUE(FontScanner::load_font_metrics(alias, {{0x0416, 0.0f}}));
  EXPECT_TRUE(alias.char_metrics.contains(0x0416));
  // For the next conversion the file opened again is read as if new: U+0392 does not come with
  // U+0391. Opened again for that conversion, it is read by whole blocks: U+0394 comes with U+0393.
  font::release_thread_font_caches();
  close_by_opening_others("next");
  ASSERT_TRUE(FontScanner::load_font_metrics(alias, {{0x0391, 0.0f}}));
  away();
  EXPECT_FALSE(FontScanner::load_font_metrics(alias, {{0x0392, 0.0f}}));
  back();
  close_by_opening_others("again");
  ASSERT_TRUE(FontScanner::load_font_metrics(alias, {{0x0393, 0.0f}}));
  away();
  ASSERT_TRUE(FontScanner::load_font_metrics(alias, {{0x0394, 0.0f}}));
  EXPECT_TRUE(alias.char_metrics.contains(0x0394));
  back();
}

TEST_F(FontMetricsLoaderTest, RendererLoadRecordsHintedDeltaPerPixelSize) {
  struct Case {
    float size;
    int32_t ppem;
  };
  // ppem = round(size x 96 / 72), at most 100, 1 below 2.
  const Case cases[] = {{10.5f, 14}, {0.3f, 1}, {200.0f, 100}, {9.0f, 12}};
  for (const Case& c : cases) {
    ASSERT_TRUE(FontScanner::load_font_metrics_for_renderer(face_, {{'B', 0.0f}}, c.size));
    std::optional<CharMetrics> b = face_.char_metrics.find('B');
    ASSERT_TRUE(b.has_value());
    bool covered = false;
    for (const auto& range : b->delta_ranges) covered |= range.first_ppem <= c.ppem && c.ppem <= range.last_ppem;
    EXPECT_TRUE(covered) << c.size;
  }
}

TEST_F(FontMetricsLoaderTest, ConsecutivePixelSizesWithEqualDeltaShareARange) {
  // A one-em glyph renders exactly ppem pixels wide: delta 0 at every size.
  ASSERT_TRUE(FontScanner::load_font_metrics_for_renderer(face_, {{'A', 0.0f}}, 9.0f));   // 12
  ASSERT_TRUE(FontScanner::load_font_metrics_for_renderer(face_, {{'A', 0.0f}}, 9.75f));  // 13
  ASSERT_TRUE(FontScanner::load_font_metrics_for_renderer(face_, {{'A', 0.0f}}, 11.25f)); // 15
  std::optional<CharMetrics> a = face_.char_metrics.find('A');
  ASSERT_TRUE(a.has_value());
  ASSERT_EQ(a->delta_ranges.size(), 2u);
  EXPECT_EQ(a->delta_ranges[0].first_ppem, 12);
  EXPECT_EQ(a->delta_ranges[0].last_ppem, 13);
  EXPECT_EQ(a->delta_ranges[0].delta, 0.0f);
  EXPECT_EQ(a->delta_ranges[1].first_ppem, 15);
  EXPECT_EQ(a->delta_ranges[1].last_ppem, 15);
}

TEST_F(FontMetricsLoaderTest, LineMetricsComeOnlyFromComputedHeaders) {
  float ascent = 1, descent = 1, line_gap = 1;
  // Known header (parsed in SetUp): DejaVu's hhea at 12 pt.
  ASSERT_TRUE(FontScanner::resolve_font_line_metrics(face_, 12.0f, ascent, descent, line_gap));
  EXPECT_GT(ascent, 0.0f);
  EXPECT_GT(descent, 0.0f);
  EXPECT_FALSE(FontScanner::resolve_font_line_metrics(face_, 0.0f, ascent, descent, line_gap));
  EXPECT_EQ(ascent, 0.0f);

  FontInfo never_parsed = face_;
  std::filesystem::copy_file(fixtures::kBaseFontPath, folder_.file("copy.ttf"));
  never_parsed.path = folder_.file("copy.ttf");
  EXPECT_FALSE(FontScanner::resolve_font_line_metrics(never_parsed, 12.0f, ascent, descent, line_gap));
  EXPECT_FALSE(FontScanner::resolve_word_line_metrics_for_renderer(face_, 12.0f, ascent, descent, line_gap));
}

TEST_F(FontMetricsLoaderTest, CoverageIsCachedPerFace) {
  // 'A' drawn, U+4E00 not: half.
  const CodePointValues wanted = {{'A', 1.0f}, {0x4E00, 1.0f}};
  FontInfo wide = face_;
  wide.last_code_point = 0xFFFF;
  EXPECT_FLOAT_EQ(FontScanner::compute_glyph_coverage(wide, wanted), 0.5f);
  // The answers are stored: without the file the result stays.
  std::filesystem::remove(path_);
  EXPECT_FLOAT_EQ(FontScanner::compute_glyph_coverage(wide, wanted), 0.5f);
  EXPECT_EQ(FontScanner::compute_glyph_coverage(wide, {}), 0.0f);
  // Outside the face's code-point range nothing is opened.
  FontInfo narrow = face_;
  narrow.first_code_point = 0x20;
  narrow.last_code_point = 0x7E;
  EXPECT_EQ(FontScanner::compute_glyph_coverage(narrow, {{0x4E00, 1.0f}}), 0.0f);
}

// The OS/2 table's 16-bit last character index is 0xFFFF for a face with characters beyond
// the BMP: its mathematical letters are covered, not ruled out by the range.
TEST(GlyphCoverageTest, FacesBeyondTheBmpCoverTheirSupplementaryCodePoints) {
  std::vector<FontInfo> faces;
  ASSERT_TRUE(FontScanner::parse_font_file("/usr/share/fonts/truetype/noto/NotoSansMath-Regular.ttf", faces));
  ASSERT_FALSE(faces.empty());
  EXPECT_EQ(faces.front().last_code_point, 0x10FFFFu);
  EXPECT_FLOAT_EQ(FontScanner::compute_glyph_coverage(faces.front(), {{0x1D6FC, 1.0f}}), 1.0f) << "U+1D6FC alpha";
}

TEST(GlyphLookupTest, SymbolMapAnswersLatinCodes) {
  SfntFont font = *SfntFont::load(fixtures::kBaseFontPath);
  ASSERT_TRUE(font.make_symbol_cmap());
  TempFolder folder;
  ASSERT_TRUE(font.write(folder.file("symbol.ttf")));
  FtFacePtr face = open_ft_face(folder.file("symbol.ttf"), 0);
  ASSERT_TRUE(face);
  const uint32_t expected = glyph_of(fixtures::kBaseFontPath, 'A');
  EXPECT_EQ(get_glyph_index(face.get(), 'A'), expected);
  EXPECT_EQ(get_glyph_index(face.get(), 0xF041), expected);
  EXPECT_EQ(get_glyph_index(face.get(), 0x4E00), 0u);
  EXPECT_EQ(get_glyph_index(nullptr, 'A'), 0u);
}

}  // namespace
}  // namespace morvent::base
