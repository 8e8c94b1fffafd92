/*
 * Opens real font files through small caches and checks which FT_Face pointers are handed out
 * again, when a file is read anew and what a failed open returns. The cache closes faces itself,
 * so the tests release none, and a pointer is of use only while its face has not been evicted.
 */
#include "font/caches/open_face_cache.h"

#include "fixtures/font_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace morvent::base {
namespace {

const std::string kBase = fixtures::kBaseFontPath;
const std::string kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kOblique = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";

TEST(OpenFaceCacheTest, KeepsTheFacesUsedLastOpen) {
  OpenFaceCache cache(2);
  FT_Face base = cache.open(kBase, 0);
  ASSERT_NE(base, nullptr);
  ASSERT_NE(cache.open(kBold, 0), nullptr);
  // This repeat also makes the base face more recent than the bold one. Without it the next new
  // face would evict base, since the cache holds two.
  EXPECT_EQ(cache.open(kBase, 0), base) << "a face kept open is handed out again";
  ASSERT_NE(cache.open(kOblique, 0), nullptr);  // evicts the bold face, used least recently
  EXPECT_EQ(cache.open(kBase, 0), base) << "the face used last survives the eviction";
  EXPECT_STREQ(cache.open(kBold, 0)->style_name, "Bold");
}

TEST(OpenFaceCacheTest, TheFacesOfOneCollectionOutliveEachOther) {
  const std::string collection = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
  OpenFaceCache cache(2);
  ASSERT_NE(cache.open(collection, 0), nullptr);
  FT_Face second = cache.open(collection, 1);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(cache.open(kBase, 0), nullptr);  // closes face 0, which shares face 1's file
  EXPECT_EQ(cache.open(collection, 1), second);
  // FT_Get_Char_Index gives 0 for a character without a glyph, and glyph 0 would load as well, so
  // the index is checked before the load. FT_LOAD_NO_SCALE needs no size set on the face.
  const FT_UInt glyph = FT_Get_Char_Index(second, 0x4E2D);
  ASSERT_NE(glyph, 0u);
  EXPECT_EQ(FT_Load_Glyph(second, glyph, FT_LOAD_NO_SCALE), 0) << "the face still reads its file";
  ASSERT_NE(cache.open(kBold, 0), nullptr);  // closes the collection's last face
  FT_Face first = cache.open(collection, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(FT_Load_Glyph(first, FT_Get_Char_Index(first, 0x4E2D), FT_LOAD_NO_SCALE), 0) << "mapped again";
}

TEST(OpenFaceCacheTest, AFaceComesBackWithItsFirstCharacterMap) {
  OpenFaceCache cache(4);
  FT_Face face = cache.open(kBase, 0);
  ASSERT_NE(face, nullptr);
  ASSERT_GT(face->num_charmaps, 1);
  const FT_CharMap first = face->charmap;
  ASSERT_NE(first, nullptr);
  // Picks a map other than the selected one, which the count check above makes possible. The cache
  // hands the same face to later callers, so a map left selected here would change their glyph
  // lookups.
  FT_CharMap other = face->charmaps[0] == first ? face->charmaps[1] : face->charmaps[0];
  ASSERT_EQ(FT_Set_Charmap(face, other), 0);
  EXPECT_EQ(cache.open(kBase, 0)->charmap, first);
}

TEST(OpenFaceCacheTest, AFileChangedOnDiskIsReadAgain) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("open_face_cache_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const std::string path = (folder / "face.ttf").string();
  fs::copy_file(kBase, path, fs::copy_options::overwrite_existing);
  OpenFaceCache cache(4);
  ASSERT_NE(cache.open(path, 0), nullptr);
  EXPECT_STREQ(cache.open(path, 0)->style_name, "Book");
  // Copying beside the path and renaming puts a new file there in one step, leaving the bytes of
  // the earlier file untouched.
  fs::copy_file(kBold, path + ".new");
  fs::rename(path + ".new", path);
  EXPECT_STREQ(cache.open(path, 0)->style_name, "Bold") << "a replaced file";
  fs::remove(path);
  EXPECT_EQ(cache.open(path, 0), nullptr) << "a removed file";
  fs::remove_all(folder);
}

TEST(OpenFaceCacheTest, WhatDoesNotOpenGivesNoFace) {
  struct Case {
    const char* name;
    std::string path;
    long face_index;
  };
  const Case cases[] = {
      {"empty path", "", 0},
      {"missing file", "/nonexistent/font.ttf", 0},
      {"not a font", "/etc/hostname", 0},
      {"face index past the file's faces", kBase, 3},
  };
  OpenFaceCache cache(4);
  for (const Case& c : cases) EXPECT_EQ(cache.open(c.path, c.face_index), nullptr) << c.name;
  // No open has returned a face so far, so this clear has none to close.
  cache.clear();
  EXPECT_NE(cache.open(kBase, 0), nullptr) << "the cache opens faces again after clear";
}

}  // namespace
}  // namespace morvent::base
