/*
 * Subsets a real font with FontSubsetUtils::subset_truetype_font and loads the result back through
 * FreeType, so that glyph ids, outlines and tables can be compared with those of the full font.
 * The fixture opens a FreeType library, reads the font file into memory and keeps the full face as
 * the reference; the tests load their subsets through the same helper. A face made from memory
 * reads from the caller's buffer, so each buffer must outlive its face, and faces must be closed
 * before the library. On a machine without the font the fixture skips its tests.
 */
#include "utils/font_subset_utils.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "fixtures/fixture_paths.h"

namespace morvent::utils {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<uint8_t> read_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct LibraryDeleter {
  void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};

class FontSubsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and the test body does not run; the pointers below are then
    // still null, so no deleter is called.
    if (!std::filesystem::exists(kFontPath)) GTEST_SKIP() << fixtures::missing_face_message("DejaVu Sans");
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    // Ownership passes to the member only after a successful init, so FT_Done_FreeType never sees
    // a library that failed to open.
    library_.reset(library);
    font_ = read_bytes(kFontPath);
    // The face keeps reading from font_, so the tests must not modify that vector while full_ is
    // open.
    full_ = load(font_);
    ASSERT_NE(full_, nullptr);
  }

  // FreeType does not copy the bytes: the vector passed in must stay alive and unchanged for as
  // long as the returned face. Data that FreeType rejects gives null.
  std::unique_ptr<FT_FaceRec_, FaceDeleter> load(const std::vector<uint8_t>& bytes) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library_.get(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                           &face) != 0) {
      return nullptr;
    }
    return std::unique_ptr<FT_FaceRec_, FaceDeleter>(face);
  }

  // Returns -1 for a glyph that does not load and 0 for one that loads without an outline, so "at
  // least 0" means present and "at most 0" accepts both. FT_LOAD_NO_SCALE keeps font units, so no
  // character size has to be set first.
  static int outline_points(FT_Face face, FT_UInt glyph) {
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0) return -1;
    return face->glyph->outline.n_points;
  }

  static FT_ULong table_length(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    // With a null buffer and a length of 0 FreeType only reports the size of the table; a missing
    // table is an error and counts as length 0.
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 ? length : 0;
  }

  // The declaration order matters: members are destroyed in reverse, so full_ closes while its
  // bytes and its library still exist.
  std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;
  std::vector<uint8_t> font_;
  std::unique_ptr<FT_FaceRec_, FaceDeleter> full_;
};

TEST_F(FontSubsetTest, KeepsGlyphIdsAndNotdefAndLoadsInFreeType) {
  const std::vector<uint32_t> wanted = {'A', 'g', 0x00E9, 0x20AC};
  std::vector<uint8_t> subset;
  // Surrogates, zero and values past U+10FFFF are ignored, not fatal.
  std::vector<uint32_t> request = wanted;
  request.insert(request.end(), {0, 0xD800, 0x110000, 0xFFFFFFFF});
  ASSERT_TRUE(FontSubsetUtils::subset_truetype_font(font_, request, false, &subset));
  EXPECT_LT(subset.size(), font_.size() / 4);

  auto face = load(subset);
  ASSERT_NE(face, nullptr) << "the subset must load in FreeType";
  for (uint32_t cp : wanted) {
    const FT_UInt full_glyph = FT_Get_Char_Index(full_.get(), cp);
    ASSERT_NE(full_glyph, 0u) << cp;
    EXPECT_EQ(FT_Get_Char_Index(face.get(), cp), full_glyph) << "same glyph id for " << cp;
    EXPECT_EQ(outline_points(face.get(), full_glyph), outline_points(full_.get(), full_glyph))
        << "same outline for " << cp;
  }
  // .notdef keeps its id and loads (the subsetter empties its outline unless asked to keep it).
  EXPECT_GE(outline_points(face.get(), 0), 0) << ".notdef present";

  // The id comes from the full font because the subset no longer maps 'B'; ids are kept, so it
  // still names the same slot there.
  const FT_UInt dropped = FT_Get_Char_Index(full_.get(), 'B');
  ASSERT_NE(dropped, 0u);
  EXPECT_EQ(FT_Get_Char_Index(face.get(), 'B'), 0u);
  EXPECT_LE(outline_points(face.get(), dropped), 0) << "an unrequested glyph keeps no outline";
  // Ids count from 0, so the euro sign's old id is valid only if the subset has more glyphs than
  // that id, however few were requested.
  EXPECT_GT(face->num_glyphs, static_cast<FT_Long>(FT_Get_Char_Index(full_.get(), 0x20AC)));
}

TEST_F(FontSubsetTest, LigaturesAreNotPulledInByLayoutFeatures) {
  // U+FB01 is the "fi" ligature, which layout substitution could reach from 'f' and 'i' although
  // nobody asked for it.
  const FT_UInt fi_ligature = FT_Get_Char_Index(full_.get(), 0xFB01);
  ASSERT_NE(fi_ligature, 0u);
  ASSERT_GT(outline_points(full_.get(), fi_ligature), 0);
  std::vector<uint8_t> subset;
  ASSERT_TRUE(FontSubsetUtils::subset_truetype_font(font_, {'f', 'i'}, false, &subset));
  auto face = load(subset);
  ASSERT_NE(face, nullptr);
  EXPECT_GT(outline_points(face.get(), FT_Get_Char_Index(full_.get(), 'f')), 0);
  EXPECT_LE(outline_points(face.get(), fi_ligature), 0);
}

TEST_F(FontSubsetTest, DropHintingRemovesTheHintingPrograms) {
  // If the full font had no fpgm table, its absence from the subset would prove nothing.
  ASSERT_GT(table_length(full_.get(), TTAG_fpgm), 0u);
  for (bool drop_hinting : {false, true}) {
    std::vector<uint8_t> subset;
    ASSERT_TRUE(FontSubsetUtils::subset_truetype_font(font_, {'A'}, drop_hinting, &subset));
    auto face = load(subset);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(table_length(face.get(), TTAG_fpgm) == 0, drop_hinting) << drop_hinting;
  }
}

TEST_F(FontSubsetTest, FailuresLeaveTheOutputEmpty) {
  const std::vector<uint8_t> not_a_font = {'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'};
  struct Case {
    const char* name;
    // Null selects the empty vector declared below.
    const std::vector<uint8_t>* font;
    std::vector<uint32_t> code_points;
  } cases[] = {
      {"no code points", &font_, {}},
      {"only unusable code points", &font_, {0, 0xD800, 0xDFFF, 0x110000, 0x80000000}},
      {"empty font", nullptr, {'A'}},
      {"not a font", &not_a_font, {'A'}},
  };
  const std::vector<uint8_t> empty;
  for (const Case& c : cases) {
    // Filled beforehand, so that a failure that leaves the output untouched is caught as well.
    std::vector<uint8_t> out = {1, 2, 3};
    EXPECT_FALSE(FontSubsetUtils::subset_truetype_font(c.font ? *c.font : empty, c.code_points,
                                                        false, &out))
        << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
  }
  EXPECT_FALSE(FontSubsetUtils::subset_truetype_font(font_, {'A'}, false, nullptr));
  // Input and output are the same vector here, so clearing the output on failure, as in the cases
  // above, would wipe the font.
  std::vector<uint8_t> aliased = font_;
  EXPECT_FALSE(FontSubsetUtils::subset_truetype_font(aliased, {'A'}, false, &aliased));
  EXPECT_EQ(aliased, font_) << "an aliased output must not destroy the input";
}

}  // namespace
}  // namespace morvent::utils
