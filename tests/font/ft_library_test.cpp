#include "font/ft_library.h"

#include "fixtures/font_fixtures.h"

#include <gtest/gtest.h>

#include <thread>
#include <utility>

namespace morvent::base {
namespace {

std::vector<unsigned char> base_font_bytes() {
  const std::optional<fixtures::SfntFont> font = fixtures::SfntFont::load(fixtures::kBaseFontPath);
  if (!font) return {};
  return {font->bytes().begin(), font->bytes().end()};
}

// Loads and scales the outline of 'A', which reads the glyph data from the face's bytes.
bool outline_of_a_loads(FT_Face face) {
  const FT_UInt glyph = FT_Get_Char_Index(face, 'A');
  return glyph != 0 && FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) == 0 &&
         face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face->glyph->outline.n_points > 0;
}

TEST(MemoryFaceTest, FaceKeepsItsBytesThroughMoves) {
  std::vector<unsigned char> bytes = base_font_bytes();
  ASSERT_FALSE(bytes.empty());
  MemoryFace opened = MemoryFace::open(std::move(bytes));
  ASSERT_TRUE(opened);
  MemoryFace moved(std::move(opened));
  EXPECT_FALSE(opened);
  MemoryFace assigned = MemoryFace::open(base_font_bytes());
  ASSERT_TRUE(assigned);
  assigned = std::move(moved);
  ASSERT_TRUE(assigned);
  EXPECT_TRUE(outline_of_a_loads(assigned.get()));
  EXPECT_STREQ(assigned->family_name, "DejaVu Sans");
}

TEST(MemoryFaceTest, BytesThatAreNoFontGiveNoFace) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
    long face_index;
  };
  Case cases[] = {
      {"empty", {}, 0},
      {"garbage", {1, 2, 3, 4, 5, 6, 7, 8}, 0},
      {"face index past the file's faces", base_font_bytes(), 3},
  };
  for (Case& c : cases) {
    EXPECT_FALSE(MemoryFace::open(std::move(c.bytes), c.face_index)) << c.name;
  }
}

TEST(ThreadFtLibraryTest, EachThreadOwnsOneLibraryUntilReleased) {
  FT_Library mine = thread_ft_library();
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(thread_ft_library(), mine) << "created once per thread";
  FT_Library other = nullptr;
  bool other_opens_faces = false;
  std::thread([&] {
    other = thread_ft_library();
    other_opens_faces = static_cast<bool>(MemoryFace::open(base_font_bytes()));
  }).join();
  EXPECT_NE(other, nullptr);
  EXPECT_NE(other, mine);
  EXPECT_TRUE(other_opens_faces);

  release_thread_ft_library();
  ASSERT_NE(thread_ft_library(), nullptr) << "a released library is created again on the next use";
  const MemoryFace face = MemoryFace::open(base_font_bytes());
  ASSERT_TRUE(face);
  EXPECT_TRUE(outline_of_a_loads(face.get()));
  EXPECT_TRUE(open_ft_face(fixtures::kBaseFontPath, 0));
}

}  // namespace
}  // namespace morvent::base
