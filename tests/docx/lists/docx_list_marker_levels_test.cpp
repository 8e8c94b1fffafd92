/*
 * Checks how a list level's number or bullet gets its look and its position from the markers of a
 * source page. The first tests copy a marker's run style into a level. The next ones feed
 * hand-made measurements into the placing step, so each expected indent can be worked out on
 * paper. The fixture at the end runs the whole path with a real font: recorded markers are
 * measured in a face, the samples yield one hanging indent, and that is written to the list.
 */
#include "docx/lists/docx_list_marker_levels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/lists/docx_list_marker_run_style.h"
#include "font/font_data_base.h"
#include "font/caches/thread_font_caches.h"
#include "model/style_font_names.h"
#include "pdf/pdf_font.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::Rect;
using nimbel::common::Style;

// The 11 point size comes back as 22 in size_half_points, which the first test checks for every
// case.
Style run_style(const char* family) {
  Style style;
  style.font_family = family;
  style.font_size = 11.0f;
  return style;
}

// One marker style with what the level must hold afterwards. A single expected font serves all
// four font slots, because none of the cases names an East Asian font.
struct RunStyleCase {
  const char* name;
  Style style;
  LevelNumFmt format;
  bool keep_natural_scale;
  const char* ascii_font;
  int scale_percent;
};

Style scaled(int percent) {
  Style style = run_style("Times");
  style.horizontal_scale = percent;
  return style;
}

// The font swap needs both a bullet and the exact name "Symbol": a number in Symbol keeps its
// font, and so does a bullet in "symbol". The horizontal scale is carried over only for a number
// whose natural scale need not be kept, and only when it is usable: 80 stays 80, while 0 and 700
// both become 100.
TEST(DocxListMarkerRunStyle, TheLevelTakesTheMarkerRun) {
  const RunStyleCase cases[] = {
      {"Symbol bullet", run_style("Symbol"), LevelNumFmt::kBullet, false, "Arial", 100},
      {"lower-case symbol bullet", run_style("symbol"), LevelNumFmt::kBullet, false, "symbol", 100},
      {"Symbol number", run_style("Symbol"), LevelNumFmt::kDecimal, false, "Symbol", 100},
      {"number at 80 %", scaled(80), LevelNumFmt::kDecimal, false, "Times", 80},
      {"number at 0 %", scaled(0), LevelNumFmt::kDecimal, false, "Times", 100},
      {"number at 700 %", scaled(700), LevelNumFmt::kDecimal, false, "Times", 100},
      {"bullet at 80 %", scaled(80), LevelNumFmt::kBullet, false, "Times", 100},
      {"number of several fonts at 80 %", scaled(80), LevelNumFmt::kDecimal, true, "Times", 100},
  };
  for (const RunStyleCase& c : cases) {
    ListLevelStyle level;
    // Starts at a nonzero spacing, so the zero expected below proves that the call resets it
    // rather than leaving it alone.
    level.spacing_twips = 40;
    apply_docx_list_marker_run_style(c.style, c.format, level, c.keep_natural_scale, nullptr);
    EXPECT_EQ(level.ascii_font, c.ascii_font) << c.name;
    EXPECT_EQ(level.h_ansi_font, c.ascii_font) << c.name;
    EXPECT_EQ(level.cs_font, c.ascii_font) << c.name;
    EXPECT_EQ(level.east_asia_font, c.ascii_font) << c.name;  // no East Asian font anywhere
    EXPECT_EQ(level.scale_percent, c.scale_percent) << c.name;
    EXPECT_EQ(level.spacing_twips, 0) << c.name;
    EXPECT_EQ(level.size_half_points, 22.0f) << c.name;
    EXPECT_TRUE(level.marker_style_set) << c.name;
  }
}

TEST(DocxListMarkerRunStyle, EmphasisColourHintAndEastAsianFont) {
  Style style = run_style("Times");
  style.bold = style.underline = style.strike_through = true;
  style.color = {200, 10, 10, 255};
  // The entry at index 2 of the further names is what arrives as the level's font hint.
  style.further_font_names[2] = "eastAsia";
  Style source = run_style("MS Mincho");
  ListLevelStyle level;
  apply_docx_list_marker_run_style(style, LevelNumFmt::kDecimal, level, false, &source);
  EXPECT_TRUE(level.bold);
  EXPECT_FALSE(level.italic);
  EXPECT_TRUE(level.underline);
  EXPECT_TRUE(level.strike);
  EXPECT_EQ(level.color, style.color);
  EXPECT_EQ(level.font_hint, "eastAsia");
  EXPECT_EQ(level.east_asia_font, "MS Mincho");  // the source's family when it names no East Asian font
  // Once the source names an East Asian font of its own, that name is taken in place of the
  // source's family. The same level is passed again, so the call must overwrite what the previous
  // one stored.
  nimbel::common::alternate_family_name(source, 0) = "SimSun";
  apply_docx_list_marker_run_style(style, LevelNumFmt::kDecimal, level, false, &source);
  EXPECT_EQ(level.east_asia_font, "SimSun");
  // The marker's own East Asian name is enough by itself, so no source style is passed here.
  nimbel::common::alternate_family_name(style, 0) = "MingLiU";
  apply_docx_list_marker_run_style(style, LevelNumFmt::kDecimal, level, false, nullptr);
  EXPECT_EQ(level.east_asia_font, "MingLiU");
}

// Builds a list with a single level at index 0. The hanging indent of 7 is a value none of the
// placements below produces, so finding it again means that the level was not moved.
ListObject list_at(float indent_left, float tab_position) {
  ListObject list;
  ListLevelStyle& level = list.numbering.levels.emplace_back();
  level.num_fmt = LevelNumFmt::kDecimal;
  level.alignment = AlignmentType::kLeft;
  level.indent_left = indent_left;
  level.hanging = 7.0f;
  level.tab_position = tab_position;
  return list;
}

// A marker whose ink box starts at x0 and whose body starts at body_x, measured with its ink
// from ink_left to ink_left + 6 and an advance of `advance`.
struct Marker {
  DocxListMarkerGeometryEvidence evidence;
  DocxListMarkerSample sample;
};

// The source box and the measured ink are both 6 points wide. The sample's evidence pointer stays
// unset, since the marker is returned by value and is copied into a vector later. With two code
// points and the rightmost ink at index 1, character spacing counts twice in the advance but once
// before the last glyph.
Marker marker(const ListObject* list, float x0, float body_x, float ink_left, float advance) {
  Marker m;
  m.evidence.marker_box = Rect{x0, 100.0f, x0 + 6.0f, 110.0f};
  m.evidence.body_x = body_x;
  m.sample.list = list;
  m.sample.geometry.width = advance;
  m.sample.geometry.has_ink = true;
  m.sample.geometry.ink_left = ink_left;
  m.sample.geometry.ink_right = ink_left + 6.0f;
  m.sample.geometry.code_point_count = 2;
  m.sample.geometry.rightmost_ink_index = 1;
  return m;
}

ListLevelStyle chain_level(AlignmentType alignment, int scale = 100, int spacing = 0) {
  ListLevelStyle level;
  level.alignment = alignment;
  level.scale_percent = scale;
  level.spacing_twips = spacing;
  return level;
}

// Places one list's level from markers (their evidence kept alive beside the samples).
ListLevelStyle placed(ListObject list, std::vector<Marker> markers, ListLevelStyle chain) {
  std::vector<DocxListMarkerSample> samples;
  // The pointers are set only now, when the list and the markers have reached their final
  // addresses. Both are by-value parameters that outlive the call below, and the vector must not
  // grow while the samples point into it.
  for (Marker& m : markers) {
    m.sample.list = &list;
    m.sample.evidence = &m.evidence;
    samples.push_back(m.sample);
  }
  // The result is written into the list through its pointer. The chain supplies alignment, scale
  // and spacing, while the left indent and the tab come from the list's own level.
  place_docx_list_marker_level({&list}, 0, chain, samples);
  return list.numbering.levels[0];
}

TEST(DocxListMarkerLevels, TheNumberIsPlacedOnTheSourceInk) {
  // Left aligned: d = 72 - 0.5 = 71.5, so the body at 90 hangs 18.5; the number then ends at
  // 36 - 18.5 + 20 = 37.5 (750 twips): a tab at 36 (720) is dropped, one at 38.1 (762) stays.
  const ListLevelStyle dropped = placed(list_at(36.0f, 36.0f), {marker(nullptr, 72, 90, 0.5f, 20)},
                                        chain_level(AlignmentType::kLeft));
  EXPECT_FLOAT_EQ(dropped.hanging, 18.5f);
  EXPECT_EQ(dropped.first_line, 0.0f);
  EXPECT_EQ(dropped.tab_position, 0.0f);
  const ListLevelStyle kept = placed(list_at(36.0f, 38.1f), {marker(nullptr, 72, 90, 0.5f, 20)},
                                     chain_level(AlignmentType::kLeft));
  EXPECT_FLOAT_EQ(kept.tab_position, 38.1f);
  // Hanging 18 ends the number at 38 (760 twips): a tab at 38 is reached, one at 38.1 is not.
  EXPECT_EQ(placed(list_at(36.0f, 38.0f), {marker(nullptr, 72, 90, 0, 20)}, chain_level(AlignmentType::kLeft))
                .tab_position,
            0.0f);
  EXPECT_FLOAT_EQ(
      placed(list_at(36.0f, 38.1f), {marker(nullptr, 72, 90, 0, 20)}, chain_level(AlignmentType::kLeft)).tab_position,
      38.1f);
  // Centred: d = 75 + 10 - 3.5 = 81.5 -> 8.5; right: d = 78 + 20 - 6.5 = 91.5 -> -1.5, a first-line
  // indent of 1.5 that leaves the tab alone.
  const ListLevelStyle centred = placed(list_at(36.0f, 0.0f), {marker(nullptr, 72, 90, 0.5f, 20)},
                                        chain_level(AlignmentType::kCenter));
  // The centre of the box is 75, half the advance is 10 and the centre of the ink is 3.5, so the
  // number's reference point lies at 81.5 and the body at 90 is 8.5 further on.
  EXPECT_FLOAT_EQ(centred.hanging, 8.5f);
  EXPECT_EQ(centred.alignment, AlignmentType::kCenter);
  const ListLevelStyle right = placed(list_at(36.0f, 30.0f), {marker(nullptr, 72, 90, 0.5f, 20)},
                                      chain_level(AlignmentType::kRight));
  // A negative distance cannot be stored as a hanging indent: hanging becomes zero and the amount
  // moves to first_line with its sign turned.
  EXPECT_EQ(right.hanging, 0.0f);
  EXPECT_FLOAT_EQ(right.first_line, 1.5f);
  EXPECT_FLOAT_EQ(right.tab_position, 30.0f);
}

TEST(DocxListMarkerLevels, TheHangingIndentIsTheMedianDistance) {
  std::vector<Marker> markers;
  // With the ink at 72 the distances are 10, 12, 14 and 40. An even count takes the mean of the
  // two middle values, (12 + 14) / 2 = 13, whereas a plain average would give 19 and let the
  // outlier at 112 pull the indent.
  for (const float body_x : {82.0f, 84.0f, 86.0f, 112.0f}) markers.push_back(marker(nullptr, 72, body_x, 0, 20));
  EXPECT_FLOAT_EQ(placed(list_at(36.0f, 0.0f), markers, chain_level(AlignmentType::kLeft)).hanging, 13.0f);
}

TEST(DocxListMarkerLevels, ScaleAndSpacingReachEveryListButOnlyPlacedAlignmentsMoveTheNumber) {
  // A scale of 50 % and 20 twips of spacing: a = 10 + 2, b = 0.25, c = 3.25 + 1; left: d = 71.75.
  EXPECT_FLOAT_EQ(placed(list_at(36.0f, 0.0f), {marker(nullptr, 72, 90, 0.5f, 20)},
                         chain_level(AlignmentType::kLeft, 50, 20))
                      .hanging,
                  18.25f);
  // These two alignments give no rule for placing the number, so the hanging indent and the tab
  // keep the values from list_at, though alignment, scale and spacing are still taken from the
  // chain.
  for (const AlignmentType alignment : {AlignmentType::kJustify, AlignmentType::kUndetermined}) {
    const ListLevelStyle level = placed(list_at(36.0f, 36.0f), {marker(nullptr, 72, 90, 0.5f, 20)},
                                        chain_level(alignment, 700, 10));
    EXPECT_EQ(level.alignment, alignment);
    EXPECT_EQ(level.scale_percent, 100);  // 700 % is no numbering scale
    EXPECT_EQ(level.spacing_twips, 10);
    EXPECT_EQ(level.hanging, 7.0f);
    EXPECT_EQ(level.tab_position, 36.0f);
  }
}

// The number starts at 36 - 18 = 18 and is 18 wide. Left aligned it ends at 36, and touching the
// tab counts as reaching it; centred it ends at 18 + 9 = 27, short of the tab.
TEST(DocxListMarkerLevels, NumberEndsReachTheTabByAlignment) {
  ListLevelStyle level;
  level.indent_left = 36.0f;
  level.first_line = -18.0f;  // no hanging indent: the first-line indent places the number at 18
  level.alignment = AlignmentType::kLeft;
  EXPECT_TRUE(docx_list_marker_reaches_tab(level, 18.0f, 36.0f));  // ends exactly at the tab
  level.alignment = AlignmentType::kCenter;
  EXPECT_FALSE(docx_list_marker_reaches_tab(level, 18.0f, 36.0f));
  level.alignment = AlignmentType::kRight;
  EXPECT_FALSE(docx_list_marker_reaches_tab(level, 500.0f, 36.0f));  // a right-aligned number ends at its start
}

// The font data base is a process-wide instance, so it is loaded once for the suite and cleared
// after the last test. The thread's font caches are released after each test, while the fixture's
// font manager still exists.
class DocxListMarkerMeasureTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { nimbel::font::FontDataBase::load_font_info(); }
  static void TearDownTestSuite() { nimbel::font::FontDataBase::get_instance().clear(); }
  void TearDown() override { font::release_thread_font_caches(); }

  // A record of a printed "1." that fills both the span's text and its characters with code
  // points. An empty box or a NAN body position stands for a measurement that is absent.
  static DocxListMarkerGeometryEvidence recorded(const char* family, Rect box, float body_x) {
    DocxListMarkerGeometryEvidence record;
    nimbel::common::TextSpan& span = record.marker_span;
    span.style = run_style(family);
    span.text = "1.";
    for (const char32_t cp : {U'1', U'.'}) {
      nimbel::common::Char& c = span.chars.emplace_back();
      c.code_point = cp;
    }
    record.marker_box = box;
    record.body_x = body_x;
    return record;
  }

  font::FontManager fonts_;
};

TEST_F(DocxListMarkerMeasureTest, RecordedMarkersAreMeasuredWithTheLevelFace) {
  ListObject list = list_at(36.0f, 0.0f);
  const Rect box{72.0f, 100.0f, 80.0f, 110.0f};
  DocxListMarkerEvidenceTable evidence;
  // Four records for level 0: one complete, one without a box, one without a body position, and
  // one whose family is unknown.
  evidence[&list] = {{recorded("Liberation Sans", box, 90.0f), recorded("Liberation Sans", {}, 90.0f),
                      recorded("Liberation Sans", box, NAN), recorded("No Such Family", box, 90.0f)}};
  ListLevelStyle chain = chain_level(AlignmentType::kLeft);
  chain.ascii_font = "Liberation Sans";
  chain.size_half_points = 22.0f;
  const std::vector<DocxListMarkerSample> samples = measure_docx_list_marker_samples({&list}, 0, chain, evidence, fonts_);
  // The box-less and the body-less are left out; the unknown family is measured in the level's
  // font, and left out without one.
  ASSERT_EQ(samples.size(), 2u);
  // Without a level font there is nothing to fall back on for the unknown family, which leaves
  // just the complete record. The font is put back afterwards because the resolve step below needs
  // it.
  chain.ascii_font.clear();
  EXPECT_EQ(measure_docx_list_marker_samples({&list}, 0, chain, evidence, fonts_).size(), 1u);
  chain.ascii_font = "Liberation Sans";
  const font::DocxTargetRunGeometry& g = samples.front().geometry;
  EXPECT_TRUE(g.has_ink);
  EXPECT_GT(g.width, 5.0f);  // "1." at 11 pt
  EXPECT_LT(g.width, 10.0f);
  EXPECT_GT(g.ink_left, 0.0f);
  EXPECT_LT(g.ink_left, 2.0f);
  EXPECT_EQ(samples.front().measure_scale, 1.0f);

  // Runs measuring and placing in one call. The box starts at 72 and the body at 90, so the
  // hanging indent is 90 - (72 - ink_left) = 18 + ink_left. Both usable records give the same
  // distance, so their median is that value too.
  resolve_docx_list_marker_chain_level({&list}, 0, chain, evidence, fonts_);
  EXPECT_NEAR(list.numbering.levels[0].hanging, 18.0f + g.ink_left, 0.001f);
}

// The chain differs from the level in alignment and scale, so any write would show. The first call
// has no evidence and a null entry among its lists, and the second asks for level index 3 of a
// list with one level; both must return without touching the list.
TEST_F(DocxListMarkerMeasureTest, AChainWithoutRecordedMarkersKeepsItsLevels) {
  ListObject list = list_at(36.0f, 36.0f);
  list.numbering.levels[0].scale_percent = 90;
  ListLevelStyle chain = chain_level(AlignmentType::kRight, 80, 10);
  resolve_docx_list_marker_chain_level({&list, nullptr}, 0, chain, {}, fonts_);
  resolve_docx_list_marker_chain_level({&list}, 3, chain, {{&list, {{}}}}, fonts_);
  EXPECT_EQ(list.numbering.levels[0].alignment, AlignmentType::kLeft);
  EXPECT_EQ(list.numbering.levels[0].scale_percent, 90);
  EXPECT_EQ(list.numbering.levels[0].hanging, 7.0f);
}

}  // namespace
}  // namespace morvent::core
