/*
 * Measures runs of code points with the Core Text backend and checks coverage, advances, face
 * selection and the reasons given for refusals. A catalogue record from face_record and the code
 * points go into shape_core_text_run, and the returned metrics are either ok or carry a reason.
 * Expected advances come from harfbuzz_advance, which calls HarfBuzz directly on the same font
 * file. The tests read installed fonts, so the paths in face_records.h must exist on the machine.
 */
#include <gtest/gtest.h>

#include <hb-ot.h>
#include <hb.h>

#include <cmath>

#include "face_records.h"
#include "fixtures/font_fixtures.h"
#include "font/shaping/native_run_metrics.h"

namespace font {
namespace {

using morvent::fixtures::SfntFont;
using morvent::fixtures::TempFolder;
using nimbel::common::FontInfo;
using testing::code_points;
using testing::face_record;
using testing::FailureCase;
using testing::kCarlito;
using testing::kNotoSansCjk;

// The advance in points HarfBuzz reports for the text in the face at `size`, with the font scale
// `scale` (the face's units per em, or size x 64), kerning and ligatures on or off.
float harfbuzz_advance(const char* path, const std::string& text, float size, int scale,
                       bool features_off) {
  // Blob, face, font and buffer are reference counted, and each one created here is released once
  // before the return.
  hb_blob_t* blob = hb_blob_create_from_file(path);
  hb_face_t* face = hb_face_create(blob, 0);
  hb_font_t* font = hb_font_create(face);
  // The scale sets the unit of the advances: 2048 gives font units for a face of 2048 units per
  // em, while 768 gives 1/64 points at size 12.
  hb_font_set_scale(font, scale, scale);
  hb_buffer_t* buffer = hb_buffer_create();
  hb_buffer_add_utf8(buffer, text.c_str(), -1, 0, -1);
  // Shaping needs a direction and a script. They are guessed from the buffer's contents, so the
  // text has to be added first.
  hb_buffer_guess_segment_properties(buffer);
  std::vector<hb_feature_t> parsed;
  // With features on the list stays empty, and HarfBuzz applies its defaults, which include
  // kerning and ligatures.
  for (const char* feature : {"kern=0", "liga=0", "clig=0"}) {
    hb_feature_t value;
    if (features_off && hb_feature_from_string(feature, -1, &value)) parsed.push_back(value);
  }
  hb_shape(font, buffer, parsed.data(), static_cast<unsigned>(parsed.size()));
  unsigned count = 0;
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
  int64_t sum = 0;
  for (unsigned i = 0; i < count; ++i) sum += positions[i].x_advance;
  // Read while the face is still held, because the return value needs it after the release.
  const unsigned upem = hb_face_get_upem(face);
  hb_buffer_destroy(buffer);
  hb_font_destroy(font);
  hb_face_destroy(face);
  hb_blob_destroy(blob);
  // One em at size 12 comes out as 12 points either way: 2048 x 12 / 2048 in font units, or 768 /
  // 64 in 1/64 points.
  return scale == static_cast<int>(upem) ? static_cast<float>(sum) * size / static_cast<float>(upem)
                                         : static_cast<float>(sum) / 64.0f;
}

TEST(CoreTextMetricsTest, MeasuresCoveredRunsAndRefusesMissingGlyphs) {
  const FontInfo carlito = face_record(kCarlito);
  const NativeRunMetrics covered = shape_core_text_run(code_points("Hello"), carlito, 12.0f, false);
  EXPECT_TRUE(covered.ok) << covered.reason;
  EXPECT_EQ(covered.backend, NativeMetricBackend::kCoreText);
  EXPECT_EQ(covered.clusters.size(), 5u);
  EXPECT_GT(covered.ascent, 0.0f);
  EXPECT_GT(covered.descent, 0.0f);
  EXPECT_TRUE(covered.measured_face_matches(carlito));

  // Carlito has no Han ideographs: the face is kept and the glyph is 0.
  const NativeRunMetrics missing = shape_core_text_run({'A', 0x4E2D}, carlito, 12.0f, false);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.reason, "coretext_shaped_missing_glyph");
}

TEST(CoreTextMetricsTest, AdvanceEqualsHarfBuzzWithKerningAndLigaturesOff) {
  const std::string text = "office AVATAR fluffy";
  const FontInfo carlito = face_record(kCarlito);
  const NativeRunMetrics host = shape_core_text_run(code_points(text), carlito, 12.0f, false);
  const NativeRunMetrics harfbuzz = shape_harfbuzz_freetype_run(code_points(text), carlito, 12.0f, false);
  ASSERT_TRUE(host.ok && harfbuzz.ok) << host.reason << harfbuzz.reason;
  EXPECT_EQ(host.clusters.size(), text.size());  // no ligature joins "ffi" or "ffy"
  // The two backends need separate references. Core Text is compared with advances in unrounded
  // font units, the other with scale 12 x 64 = 768, where HarfBuzz rounds each advance to a whole
  // 1/64 point.
  const float em_units = harfbuzz_advance(kCarlito, text, 12.0f, 2048, true);
  EXPECT_FLOAT_EQ(host.advance, em_units);
  EXPECT_FLOAT_EQ(harfbuzz.advance, harfbuzz_advance(kCarlito, text, 12.0f, 768, true));
  // The run kerns (AV, VA, TA): with the face's features on it measures differently.
  EXPECT_NE(harfbuzz_advance(kCarlito, text, 12.0f, 2048, false), em_units);
}

TEST(CoreTextMetricsTest, FailuresInTheirOrder) {
  const FontInfo carlito = face_record(kCarlito);
  FontInfo no_family = carlito;
  no_family.family.clear();
  FontInfo renamed = carlito;
  // The path still leads to the regular face, so no face in that file carries this name.
  renamed.postscript_name = "Carlito-Bold";
  // The first two rows hold several faults at once to fix the order of the checks: an empty run is
  // reported before size -1 and the missing family, and size 0 before the missing family. A size
  // of 1.0e12 is finite but still refused. A lone 0x110000 stops at font loading, whereas one
  // followed by 'a' gets as far as an empty shaping result.
  const FailureCase cases[] = {
      {"empty run", {}, no_family, -1.0f, "empty_run"},
      {"size before the face", {'a'}, no_family, 0.0f, "invalid_font_size"},
      {"bad face", {'a'}, no_family, 12.0f, "invalid_render_face"},
      {"NaN size", {'a'}, carlito, NAN, "invalid_font_size"},
      {"infinite size", {'a'}, carlito, INFINITY, "invalid_font_size"},
      {"huge size", {'a'}, carlito, 1.0e12f, "invalid_font_size"},
      {"PostScript name of another face", {'a'}, renamed, 12.0f, "coretext_font_load_failed"},
      {"only values above U+10FFFF", {0x110000}, carlito, 12.0f, "coretext_font_load_failed"},
      {"leading value above U+10FFFF", {0x110000, 'a'}, carlito, 12.0f, "empty_coretext_shaping_result"},
  };
  for (const FailureCase& c : cases) {
    const NativeRunMetrics result = shape_core_text_run(c.run, c.face, c.size, false);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_EQ(result.reason, c.reason) << c.name;
  }
}

TEST(CoreTextMetricsTest, CollectionFaceIsChosenByPostScriptName) {
  const FontInfo chinese = face_record(kNotoSansCjk, 2);
  ASSERT_EQ(chinese.postscript_name, "NotoSansCJKsc-Regular");
  const NativeRunMetrics result = shape_core_text_run({0x4E2D, 0x6587}, chinese, 10.5f, false);
  EXPECT_TRUE(result.ok) << result.reason;
  // Each ideograph is one em wide, so the advance is 2 x 10.5 = 21.
  EXPECT_FLOAT_EQ(result.advance, 21.0f);  // two full-width ideographs

  FontInfo unnamed = chinese;
  // Path and index stay valid, which shows that the index alone does not select a face of a
  // collection.
  unnamed.postscript_name.clear();
  EXPECT_EQ(shape_core_text_run({0x4E2D}, unnamed, 10.5f, false).reason, "coretext_font_load_failed");
}

TEST(CoreTextMetricsTest, TwoFacesWithOneNameAreRefused) {
  std::optional<SfntFont> font = SfntFont::load(kCarlito);
  ASSERT_TRUE(font);
  TempFolder folder;
  const std::string path = folder.file("twins.ttc");
  // Both faces of the collection are the same font, so their PostScript names are equal and the
  // name cannot tell them apart.
  ASSERT_TRUE(morvent::fixtures::write_bytes(path, morvent::fixtures::make_collection({*font, *font})));
  FontInfo twin = face_record(kCarlito);
  twin.path = path;
  EXPECT_EQ(shape_core_text_run({'a'}, twin, 12.0f, false).reason, "coretext_font_load_failed");
}

TEST(CoreTextMetricsTest, RightToLeftClustersAscendAndSpacesHaveNoInk) {
  const NativeRunMetrics result = shape_core_text_run(code_points("ab "), face_record(kCarlito), 12.0f, true);
  ASSERT_TRUE(result.ok) << result.reason;
  ASSERT_EQ(result.clusters.size(), 3u);
  // Clusters are listed in source order even for a right-to-left run, so entry i starts at code
  // point i.
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(result.clusters[i].source_start, i);
  const NativeRunMetrics space = shape_core_text_run({' '}, face_record(kCarlito), 12.0f, false);
  ASSERT_TRUE(space.ok) << space.reason;
  EXPECT_FALSE(space.has_ink_bounds);
  // A space leaves no ink but still moves the pen, so missing ink bounds must not be read as a
  // failed or zero-width run.
  EXPECT_GT(space.advance, 0.0f);
}

}  // namespace
}  // namespace font
