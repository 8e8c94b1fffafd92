/*
 * Drives FontShaping through loading, sizing, shaping and release with installed Carlito and
 * Caladea files. A shaper keeps its font, size and direction between calls, so a font must be
 * loaded before ShapeText succeeds, and settings carry over to later texts until they are changed
 * or reset. Feature strings, by contrast, count for a single call. Glyphs come back either as a
 * list in the result or one at a time through a ShapedGlyphSink, and both ways must agree exactly.
 */
#include "font/shaping/font_shaping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures/font_fixtures.h"

namespace nimbel::font::font_shaping {
namespace {

using morvent::fixtures::SfntFont;
using morvent::fixtures::TempFolder;

constexpr const char* kCarlito = "/usr/share/fonts/truetype/crosextra/Carlito-Regular.ttf";
constexpr const char* kCaladea = "/usr/share/fonts/truetype/crosextra/Caladea-Regular.ttf";
// With these off, kerning no longer moves letters and pairs such as "fi" stay two glyphs.
const std::vector<std::string> kFeaturesOff = {"kern=0", "liga=0", "clig=0"};

// Glyph ids are numbered by each font for itself, so the ids of one text show which font shaped
// it.
std::vector<uint32_t> glyph_ids(const ShapingResult& result) {
  std::vector<uint32_t> ids;
  for (const ShapedGlyph& glyph : result.glyphs) ids.push_back(glyph.glyph_id);
  return ids;
}

TEST(FontShapingTest, LoadingRefusesWhatIsNoFont) {
  TempFolder folder;
  const std::string empty = folder.file("empty.ttf");
  ASSERT_TRUE(morvent::fixtures::write_bytes(empty, {}));
  const std::string text = folder.file("text.ttf");
  ASSERT_TRUE(morvent::fixtures::write_bytes(text, {'n', 'o', ' ', 'f', 'o', 'n', 't'}));
  const uint8_t byte = 0;

  // One shaper takes all the refused loads in turn, so the last two checks also show that none of
  // them left a usable font behind.
  FontShaping shaper;
  EXPECT_FALSE(shaper.LoadFontFromFile(empty, 0));
  EXPECT_FALSE(shaper.LoadFontFromFile(text, 0));
  EXPECT_FALSE(shaper.LoadFontFromFile(folder.file("missing.ttf"), 0));
  // The pointer is valid here and only the length is zero; the next call has a length but no
  // pointer.
  EXPECT_FALSE(shaper.LoadFontFromMemory(&byte, 0, 0));
  EXPECT_FALSE(shaper.LoadFontFromMemory(nullptr, 4, 0));
  EXPECT_FALSE(shaper.LoadFontFromFile(kCarlito, 1));  // a single-face file has no face 1
  EXPECT_FALSE(shaper.IsFontLoaded());
  EXPECT_FALSE(shaper.ShapeText("a").ok);
}

TEST(FontShapingTest, ScaleIsTheTruncatedSizeTimes64) {
  FontShaping shaper;
  // Set before any font is loaded, so the fallback is applied by the load: 12 x 64 = 768.
  shaper.SetFontSize(0.0f);
  ASSERT_TRUE(shaper.LoadFontFromFile(kCarlito, 0));
  EXPECT_EQ(shaper.FontScale(), 768);  // a size of 0 at load becomes 12
  shaper.SetFontSize(10.3f);
  EXPECT_EQ(shaper.FontScale(), 659);  // 10.3 x 64 = 659.2
  // Sizes whose scale does not fit an int never reach the font.
  for (float size : {NAN, INFINITY, 1.0e30f}) {
    // A refused size leaves the previous scale in force instead of falling back to 12.
    shaper.SetFontSize(size);
    EXPECT_EQ(shaper.FontScale(), 659) << size;
  }
}

TEST(FontShapingTest, FeatureListSwitchesLigaturesOffAndDropsUnparsableStrings) {
  FontShaping shaper;
  ASSERT_TRUE(shaper.LoadFontFromFile(kCarlito, 0));
  EXPECT_EQ(shaper.ShapeText("fi").glyphs.size(), 1u);  // the face's fi ligature
  std::vector<std::string> features = kFeaturesOff;
  // The unparsable string is dropped by itself: the call still succeeds and the three features
  // before it still apply.
  features.push_back("=?not a feature");
  const ShapingResult result = shaper.ShapeText("fi", features);
  ASSERT_TRUE(result.ok);
  ASSERT_EQ(result.glyphs.size(), 2u);
  // The cluster is the glyph's position in the text, so two separate letters give 0 and 1.
  EXPECT_EQ(result.glyphs[0].cluster, 0u);
  EXPECT_EQ(result.glyphs[1].cluster, 1u);
  EXPECT_FLOAT_EQ(result.total_x_advance, result.glyphs[0].x_advance + result.glyphs[1].x_advance);
  EXPECT_EQ(shaper.ShapeText("fi").glyphs.size(), 1u);  // without the list again
}

// Keeps the glyphs it takes.
class KeptGlyphs final : public ShapedGlyphSink {
 public:
  // Copies the glyph, so the kept one does not depend on how long the shaper's reference lives.
  void take(const ShapedGlyph& glyph) override { glyphs.push_back(glyph); }
  std::vector<ShapedGlyph> glyphs;
};

// Compares floats for exact equality, because the two ways of shaping must yield identical values
// and not merely close ones.
void expect_same_glyph(const ShapedGlyph& taken, const ShapedGlyph& listed) {
  EXPECT_EQ(taken.glyph_id, listed.glyph_id);
  EXPECT_EQ(taken.cluster, listed.cluster);
  EXPECT_EQ(taken.x_advance, listed.x_advance);
  EXPECT_EQ(taken.y_advance, listed.y_advance);
  EXPECT_EQ(taken.x_offset, listed.x_offset);
  EXPECT_EQ(taken.y_offset, listed.y_offset);
  EXPECT_EQ(taken.has_extents, listed.has_extents);
  EXPECT_EQ(taken.x_min, listed.x_min);
  EXPECT_EQ(taken.y_max, listed.y_max);
  EXPECT_EQ(taken.x_max, listed.x_max);
  EXPECT_EQ(taken.y_min, listed.y_min);
}

// A sink takes, in order, the glyphs the listing holds, and the totals are the listing's, at
// each size and direction, ligatures on and off, the second time with the extents memo filled.
TEST(FontShapingTest, SinkTakesTheGlyphsTheListHolds) {
  const struct {
    const char* text;
    float size;
    TextDirection direction;
    bool features_off;
  } cases[] = {
      {"office fit", 11.0f, TextDirection::kLeftToRight, false},
      {"office fit", 11.0f, TextDirection::kLeftToRight, true},
      {" Quartz, jumps!", 9.5f, TextDirection::kLeftToRight, true},
      {"ab cd", 14.0f, TextDirection::kRightToLeft, true},
      {"", 10.0f, TextDirection::kLeftToRight, true},
  };
  FontShaping shaper;
  ASSERT_TRUE(shaper.LoadFontFromFile(kCarlito, 0));
  // All cases share one shaper and use different sizes, so extents remembered at one size must not
  // show up unscaled at another.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.text);
      shaper.SetFontSize(c.size);
      // Set for every case, since the right-to-left direction of one case would otherwise carry
      // over to the next.
      shaper.SetDirection(c.direction);
      const std::vector<std::string> features = c.features_off ? kFeaturesOff : std::vector<std::string>{};
      KeptGlyphs sink;
      const ShapingResult taken = shaper.ShapeText(c.text, features, sink);
      const ShapingResult listed = shaper.ShapeText(c.text, features);
      // The empty text counts as a success too; only a shaper that cannot shape reports failure.
      ASSERT_TRUE(taken.ok && listed.ok);
      EXPECT_TRUE(taken.glyphs.empty());
      EXPECT_EQ(taken.total_x_advance, listed.total_x_advance);
      EXPECT_EQ(taken.total_y_advance, listed.total_y_advance);
      // Stops the test on a mismatch, because the loop below indexes both lists with one counter.
      ASSERT_EQ(sink.glyphs.size(), listed.glyphs.size());
      for (std::size_t i = 0; i < listed.glyphs.size(); ++i) expect_same_glyph(sink.glyphs[i], listed.glyphs[i]);
    }
  }
  shaper.Cleanup();
  // A failed call must not hand any glyph to the sink.
  KeptGlyphs sink;
  EXPECT_FALSE(shaper.ShapeText("a", kFeaturesOff, sink).ok);
  EXPECT_TRUE(sink.glyphs.empty());
}

TEST(FontShapingTest, SpaceHasAnAdvanceAndNoExtents) {
  FontShaping shaper;
  ASSERT_TRUE(shaper.LoadFontFromFile(kCarlito, 0));
  const ShapingResult result = shaper.ShapeText(" H");
  ASSERT_EQ(result.glyphs.size(), 2u);
  EXPECT_GT(result.glyphs[0].x_advance, 0.0f);
  EXPECT_FALSE(result.glyphs[0].has_extents);
  EXPECT_TRUE(result.glyphs[1].has_extents);
  EXPECT_GT(result.glyphs[1].y_max, 0.0f);
}

TEST(FontShapingTest, ResetRestoresLeftToRight) {
  FontShaping shaper;
  ASSERT_TRUE(shaper.LoadFontFromFile(kCarlito, 0));
  shaper.SetDirection(TextDirection::kRightToLeft);
  shaper.SetLanguage("he");
  // Laid out right to left, "ab" begins with the glyph of 'b', which is at position 1 in the text.
  EXPECT_EQ(shaper.ShapeText("ab").glyphs.front().cluster, 1u);  // visual order
  // Reset also drops the font, so it has to be loaded again before the direction can be observed.
  shaper.Reset();
  EXPECT_FALSE(shaper.IsFontLoaded());
  ASSERT_TRUE(shaper.LoadFontFromFile(kCarlito, 0));
  EXPECT_EQ(shaper.ShapeText("ab").glyphs.front().cluster, 0u);
  EXPECT_EQ(shaper.FontScale(), 768);
}

TEST(FontShapingTest, CleanupDropsTheBufferUntilTheNextFileLoad) {
  FontShaping shaper;
  ASSERT_TRUE(shaper.LoadFontFromFile(kCarlito, 0));
  shaper.Cleanup();
  // Fails without a crash, and the same object can be used again once a file is loaded.
  EXPECT_FALSE(shaper.ShapeText("a").ok);
  ASSERT_TRUE(shaper.LoadFontFromFile(kCarlito, 0));
  EXPECT_TRUE(shaper.ShapeText("a").ok);
}

// Another font of the same byte length replaces the held data instead of being taken for it.
TEST(FontShapingTest, AnotherFontOfTheSameLengthIsCopied) {
  std::optional<SfntFont> carlito = SfntFont::load(kCarlito);
  std::optional<SfntFont> caladea = SfntFont::load(kCaladea);
  ASSERT_TRUE(carlito && caladea);
  std::vector<uint8_t> padded = caladea->bytes();
  // The padding below relies on this: if Caladea were the longer file, resize would cut it off
  // instead of adding zeros.
  ASSERT_LT(padded.size(), carlito->bytes().size());
  padded.resize(carlito->bytes().size(), 0);  // trailing zeros leave the font intact

  // This shaper has never held Carlito, so its output is the reference for the padded font.
  FontShaping fresh;
  ASSERT_TRUE(fresh.LoadFontFromMemory(padded.data(), padded.size(), 0));
  FontShaping reused;
  ASSERT_TRUE(reused.LoadFontFromMemory(carlito->bytes().data(), carlito->bytes().size(), 0));
  // Taken before the second load, while the shaper still holds Carlito.
  const std::vector<uint32_t> carlito_glyphs = glyph_ids(reused.ShapeText("Quartz"));
  // Same length as the data already held but different bytes, so comparing lengths alone would
  // keep Carlito.
  ASSERT_TRUE(reused.LoadFontFromMemory(padded.data(), padded.size(), 0));

  const ShapingResult expected = fresh.ShapeText("Quartz");
  const ShapingResult actual = reused.ShapeText("Quartz");
  EXPECT_EQ(glyph_ids(actual), glyph_ids(expected));
  // Guards the comparison above, which would prove nothing if both fonts gave this word the same
  // glyph ids.
  EXPECT_NE(glyph_ids(actual), carlito_glyphs);
  EXPECT_FLOAT_EQ(actual.total_x_advance, expected.total_x_advance);
}

}  // namespace
}  // namespace nimbel::font::font_shaping
