/*
 * Checks that a GlyphExtentsMemo gives the same extents as HarfBuzz itself for a font at its
 * current scale, and how its entry count grows, empties and starts over. The tests open a real
 * face, change the font's scale between reads and pass each glyph through one comparing helper.
 * The scale has to be set before a read, since it is part of what tells entries apart.
 */
#include "font/shaping/glyph_extents_memo.h"

#include <gtest/gtest.h>
#include <hb-ot.h>
#include <hb.h>

#include "font/shaping/harfbuzz_handles.h"

namespace nimbel::font::glyph_extents_memo_cases {
namespace {

constexpr const char* kCarlito = "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf";

// The font keeps its own reference to the face, and the face to the blob, so both local handles
// may go when this returns.
HbFontPtr open_font(const char* path) {
  const HbBlobPtr blob(hb_blob_create_from_file_or_fail(path));
  const HbFacePtr face(hb_face_create(blob.get(), 0));
  HbFontPtr font(hb_font_create(face.get()));
  hb_ot_font_set_funcs(font.get());
  return font;
}

void expect_harfbuzz_extents(GlyphExtentsMemo& memo, hb_font_t* font, uint32_t glyph) {
  hb_glyph_extents_t direct{};
  const bool found = hb_font_get_glyph_extents(font, glyph, &direct) != 0;
  hb_glyph_extents_t kept{};
  // Whether extents exist must agree before the numbers are compared; a glyph without extents has
  // none to compare.
  ASSERT_EQ(memo.read(font, glyph, kept), found) << glyph;
  if (!found) return;
  EXPECT_EQ(kept.x_bearing, direct.x_bearing) << glyph;
  EXPECT_EQ(kept.y_bearing, direct.y_bearing) << glyph;
  EXPECT_EQ(kept.width, direct.width) << glyph;
  EXPECT_EQ(kept.height, direct.height) << glyph;
}

// Each glyph at each scale, the missing glyph and one past the face's glyphs included, reads as
// HarfBuzz reads it, the second time from the memo.
TEST(GlyphExtentsMemoTest, ReadsWhatHarfBuzzReadsAtEachScale) {
  const HbFontPtr font = open_font(kCarlito);
  const uint32_t past_last = hb_face_get_glyph_count(hb_font_get_face(font.get())) + 5;
  const uint32_t glyphs[] = {0, 1, 3, 36, 68, 250, past_last};
  const struct {
    int x;
    int y;
  } scales[] = {{640, 640}, {768, 768}, {769, 768}, {2048, 2048}};
  GlyphExtentsMemo memo;
  for (const auto& scale : scales) {
    hb_font_set_scale(font.get(), scale.x, scale.y);
    for (int pass = 0; pass < 2; ++pass) {
      for (uint32_t glyph : glyphs) expect_harfbuzz_extents(memo, font.get(), glyph);
    }
  }
  // 4 scales of 7 glyphs make 28 entries. The second pass adds none, the glyph past the end is
  // counted too, and 768 by 768 stays apart from 769 by 768.
  EXPECT_EQ(memo.size(), std::size(scales) * std::size(glyphs));
  memo.clear();
  EXPECT_EQ(memo.size(), 0u);
}

TEST(GlyphExtentsMemoTest, StartsAgainWhenFull) {
  const HbFontPtr font = open_font(kCarlito);
  GlyphExtentsMemo memo;
  // A new scale in each round makes its 64 glyphs new entries, so the memo keeps filling.
  for (int scale = 1; memo.size() < GlyphExtentsMemo::kMaxEntries; ++scale) {
    hb_font_set_scale(font.get(), 64 * scale, 64 * scale);
    for (uint32_t glyph = 0; glyph < 64; ++glyph) {
      hb_glyph_extents_t extents{};
      memo.read(font.get(), glyph, extents);
    }
  }
  // 7 is no multiple of 64, so glyph 36 at this scale can't be in the memo yet. Reading it into
  // the full memo drops the old entries and leaves this one alone.
  hb_font_set_scale(font.get(), 7, 7);
  expect_harfbuzz_extents(memo, font.get(), 36);
  EXPECT_EQ(memo.size(), 1u);
}

}  // namespace
}  // namespace nimbel::font::glyph_extents_memo_cases
