/*
 * Runs ListItemFitting::fit_list_object over small hand-built lists and checks both what it asks
 * of its Steps and what it writes back. numbered_list supplies markers and bodies at round
 * coordinates, and RecordingSteps takes the place of the page fitting and logs each request. The
 * tests then read the logged contexts together with the list's level styles, numbering levels and
 * marker evidence. The tab tests also load the font database, because whether a tab survives
 * depends on how wide the marker is in its face.
 */
#include "docx/line_fitting/list_item_fitting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../analysis/text_builders.h"
#include "font/font_data_base.h"
#include "font/caches/thread_font_caches.h"
#include "pdf/pdf_font.h"

namespace font {
namespace {

using morvent::core::DocxListMarkerEvidenceTable;
using nimbel::common::AlignmentType;
using nimbel::common::LevelNumFmt;
using nimbel::common::ListItemInfo;
using nimbel::common::ListLevelStyle;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// With this width "1." spans 10 points and "Body text" 45, so the expected edges can be worked out
// by hand.
constexpr float kGlyphWidth = 5.0f;

// One glyph per byte of `text` from `left`, five points apart, on a line from y 100 to 111.
TextSpan run(const std::string& text, float left, const char* family = "Liberation Sans") {
  TextSpan span;
  span.text = text;
  span.style.font_family = family;
  span.style.font_size = 11.0f;
  float x = left;
  // The bytes are not decoded: ASCII gives one glyph a character, but the three-byte UTF-8 bullet
  // gives three glyphs and a box 15 points wide.
  for (const char c : text) {
    // The cast keeps bytes above 0x7F, such as those of the bullet, from turning into negative
    // character codes where char is signed.
    span.chars.push_back(morvent::testing::glyph(static_cast<unsigned char>(c), {x, 100.0f, x + kGlyphWidth, 111.0f}));
    x += kGlyphWidth;
  }
  span.char_count = static_cast<int32_t>(span.chars.size());
  // By now x stands behind the last glyph, so it is the right edge; an empty text would give a box
  // without width.
  span.rect = {left, 100.0f, x, 111.0f};
  return span;
}

// Wraps the spans as a text object of exactly one line, whose box and the object's box are the
// union of the span boxes. Helpers and tests here rely on that single line when they index
// lines[0] or call front().
TextObject text_of(std::vector<TextSpan> spans) {
  TextObject text;
  TextLine& line = text.lines.emplace_back();
  line.spans = std::move(spans);
  for (const TextSpan& span : line.spans) line.rect.union_rect(span.rect, false);
  text.rect = line.rect;
  return text;
}

// The hanging indent equals the left indent, so the marker starts at the list's left edge and the
// body at the indent: with 18 in a list at x 72, the marker is at 72 and the body at 90.
ListLevelStyle level_of(LevelNumFmt format, float indent_left) {
  ListLevelStyle level;
  level.num_fmt = format;
  level.level_text = format == LevelNumFmt::kBullet ? "\xE2\x80\xA2" : "%1.";
  level.alignment = AlignmentType::kLeft;
  level.indent_left = indent_left;
  level.hanging = indent_left;
  return level;
}

// A list of one level whose items have markers "1.", "2." ... at x 72 and bodies at x 90.
ListObject numbered_list(int items, LevelNumFmt format = LevelNumFmt::kDecimal) {
  // The list is 400 - 72 = 328 points wide, the same width that incoming() offers.
  ListObject list(ObjectType::kOrderedList, {72.0f, 100.0f, 400.0f, 200.0f}, 1.0f, -1);
  list.numbering.levels = {level_of(format, 18.0f)};
  for (int i = 0; i < items; ++i) {
    // Every item states level 0 outright, so its level need not be derived from its number; the
    // test of undetermined levels replaces this entry.
    list.items.push_back(ListItemInfo{0, i + 1, i + 1, format, {}});
    list.marker_objects.push_back(text_of({run(std::to_string(i + 1) + ".", 72.0f)}));
    list.item_objects.push_back(text_of({run("Body text", 90.0f, "Liberation Serif")}));
  }
  return list;
}

// Marks the spans that exist at the time of the call, so a test that swaps a marker or body must
// do so first. Only the first line is visited, which is the whole text for objects made by
// text_of.
void make_ocr(ListObject& list) {
  for (auto* texts : {&list.marker_objects, &list.item_objects}) {
    for (TextObject& text : *texts) {
      for (TextSpan& span : text.lines.front().spans) span.is_ocr = true;
    }
  }
}

// Records what the branch asks of the page fitting; fits nothing.
class RecordingSteps : public ListItemFitting::Steps {
 public:
  // The arguments of one fitting call, held by value so that later changes to the list do not
  // alter the record. `text` is the first line's text, by which a test tells a body from a marker.
  struct Fit {
    std::string text;
    Rect rect;
    ParagraphContext context;
  };

  // The font manager is borrowed and must outlive this object; null means that no faces are
  // available for measuring.
  explicit RecordingSteps(bool docx, const FontManager* fonts = nullptr) : docx_(docx), fonts_(fonts) {}

  bool docx() const override { return docx_; }
  const morvent::core::DocxTabAdvancePredictor* tab_predictor() const override { return nullptr; }
  const FontManager* font_manager() const override { return fonts_; }
  // Handed out by reference, so the branch writes straight into the table that the tests read
  // afterwards.
  DocxListMarkerEvidenceTable& marker_evidence() override { return evidence; }
  void apply_configured_output_font(std::vector<TextLine>& /*lines*/) override { ++configured_fonts; }
  void process_textline_layout(std::vector<TextLine>& lines, const Rect& rect, const ParagraphContext& context,
                               float* /*left*/, float* /*right*/) override {
    // An empty paragraph is logged with empty text instead of reading a first line that is not
    // there.
    fits.push_back({lines.empty() ? "" : lines.front().get_text(), rect, context});
  }
  void apply_docx_after_fitting_policies(TextObject& /*text*/, const Rect& /*rect*/, const ParagraphContext& /*context*/,
                                         bool paths) override {
    // Checked on every call, so a single request without paths fails the test that caused it.
    EXPECT_TRUE(paths);
    ++after_fitting;
  }
  void apply_docx_list_line_spacing_after_font_metrics(ListObject& /*list*/) override { ++list_spacing; }

  std::vector<Fit> fits;
  DocxListMarkerEvidenceTable evidence;
  int configured_fonts = 0;
  int after_fitting = 0;
  int list_spacing = 0;

 private:
  bool docx_;
  const FontManager* fonts_;
};

// The context the list receives from its surroundings. The two columns serve as a tracer: they
// must reappear in the body's context, while width and indents are replaced per item.
ParagraphContext incoming() {
  ParagraphContext context;
  context.available_width = 328.0f;
  context.column_count = 2;
  return context;
}

// Requests come item by item, body before marker, so fits[0] and fits[1] belong to the first item
// and fits[2] is the second body.
TEST(ListItemFitting, BodiesAndMarkersAreFittedInTheirOwnContexts) {
  ListObject list = numbered_list(2);
  // Only the second body is justified, which shows that the alignment comes from each body and not
  // from the list or the first item.
  list.item_objects[1].horizontal_alignment = AlignmentType::kJustify;
  RecordingSteps steps(true);
  ListItemFitting::fit_list_object(list, list.rect, incoming(), steps);
  ASSERT_EQ(steps.fits.size(), 4u);  // body and marker of each item
  const RecordingSteps::Fit& body = steps.fits[0];
  EXPECT_EQ(body.text, "Body text");
  EXPECT_TRUE(body.context.is_list_body);
  EXPECT_FALSE(body.context.is_list_marker);
  EXPECT_EQ(body.context.object_type, ObjectType::kOrderedList);
  EXPECT_EQ(body.context.column_count, 2);
  // The level's 18 points: the body's distance from its marker's first glyph.
  EXPECT_EQ(body.context.first_line_indent, 18.0f);
  EXPECT_EQ(body.context.continuation_indent, 18.0f);
  EXPECT_EQ(steps.fits[2].context.alignment, AlignmentType::kJustify);
  // The marker is fitted into the gap between its ink (72) and the body's first glyph (90).
  const RecordingSteps::Fit& marker = steps.fits[1];
  EXPECT_EQ(marker.text, "1.");
  EXPECT_TRUE(marker.context.is_list_marker);
  EXPECT_FALSE(marker.context.is_list_body);
  // 90 - 72 = 18 replaces the incoming 328 points.
  EXPECT_EQ(marker.context.available_width, 18.0f);
  EXPECT_EQ(marker.rect.left, 72.0f);
  EXPECT_EQ(marker.rect.right, 90.0f);
  EXPECT_EQ(marker.rect.top, list.rect.top);
  // Two bodies and two markers make four calls of each per-text step, whereas line spacing is
  // settled once for the list.
  EXPECT_EQ(steps.configured_fonts, 4);
  EXPECT_EQ(steps.after_fitting, 4);
  EXPECT_EQ(steps.list_spacing, 1);

  // Other formats: no Word-unit steps, the line spacing still settled.
  RecordingSteps plain(false);
  ListItemFitting::fit_list_object(list, list.rect, incoming(), plain);
  EXPECT_EQ(plain.fits.size(), 4u);
  EXPECT_EQ(plain.after_fitting, 0);
  EXPECT_EQ(plain.list_spacing, 1);
}

// Two results are kept apart: level_styles gets one entry per marker, while the numbering level is
// shared by both items and takes its style from the first. Bold on one marker and italic on the
// other show which marker wrote where; an italic level would mean that the second had overwritten
// it.
TEST(ListItemFitting, EachMarkerStylesItsItemAndTheFirstOfALevelStylesTheLevel) {
  ListObject list = numbered_list(2);
  list.marker_objects[0].lines[0].spans[0].style.bold = true;
  list.marker_objects[1].lines[0].spans[0].style.italic = true;
  RecordingSteps steps(true);
  ListItemFitting::fit_list_object(list, list.rect, incoming(), steps);
  ASSERT_EQ(list.level_styles.size(), 2u);
  EXPECT_TRUE(list.level_styles[0].bold);
  EXPECT_FALSE(list.level_styles[0].italic);
  EXPECT_TRUE(list.level_styles[1].italic);
  EXPECT_FALSE(list.level_styles[1].bold);
  EXPECT_TRUE(list.level_styles[1].marker_style_set);
  const ListLevelStyle& level = list.numbering.levels[0];
  EXPECT_TRUE(level.marker_style_set);
  EXPECT_TRUE(level.bold);
  EXPECT_FALSE(level.italic);
  EXPECT_EQ(level.ascii_font, "Liberation Sans");
  // Half points: the marker's 11 points times two.
  EXPECT_EQ(level.size_half_points, 22.0f);
  EXPECT_TRUE(steps.evidence.empty()) << "markers of PDF text are not recorded";
}

TEST(ListItemFitting, AnUndeterminedLevelIsTheDepthOfTheDottedNumberWithinTheLevels) {
  ListObject list = numbered_list(1);
  list.numbering.levels.push_back(level_of(LevelNumFmt::kDecimal, 36.0f));
  // The number 1.2.3 has three parts, which would be level index 2, but the list has only levels 0
  // and 1, so the item lands on index 1. Level 0 must then stay unstyled.
  list.items[0] = ListItemInfo{-1, 3, 3, LevelNumFmt::kDecimal, {1, 2, 3}};
  RecordingSteps steps(true);
  ListItemFitting::fit_list_object(list, list.rect, incoming(), steps);
  EXPECT_FALSE(list.numbering.levels[0].marker_style_set);
  EXPECT_TRUE(list.numbering.levels[1].marker_style_set);
  EXPECT_EQ(steps.fits[0].context.first_line_indent, 36.0f);  // the second level's indent
}

TEST(ListItemFitting, RecognisedNumbersTakeTheBodyFontAndAreRecorded) {
  ListObject list = numbered_list(2);
  make_ocr(list);
  // A plan present on the marker describes its old font, so it has to be gone once the marker
  // takes the body's style; the first marker never had one.
  list.marker_objects[1].lines[0].spans[0].font_plan.present = true;
  // Differs from the markers' 11 points, so finding 9.5 on a marker proves that the size came from
  // the body.
  for (TextObject& body : list.item_objects) body.lines[0].spans[0].style.font_size = 9.5f;  // as OCR sized it
  RecordingSteps steps(true);
  ListItemFitting::fit_list_object(list, list.rect, incoming(), steps);
  for (const TextObject& marker : list.marker_objects) {
    const TextSpan& span = marker.lines[0].spans[0];
    EXPECT_EQ(span.style.font_family, "Liberation Serif");
    EXPECT_FLOAT_EQ(span.style.font_size, 9.5f);
    EXPECT_FALSE(span.font_plan.present);
  }
  // The table is keyed by the list's address, so the list must not move between fitting and
  // lookup.
  ASSERT_EQ(steps.evidence.count(&list), 1u);
  const auto& levels = steps.evidence.at(&list);
  ASSERT_EQ(levels.size(), 1u);
  ASSERT_EQ(levels[0].size(), 2u);
  // The first index is the level, the second the order of the markers within it.
  const morvent::core::DocxListMarkerGeometryEvidence& second = levels[0][1];
  EXPECT_EQ(second.marker_span.text, "2.");
  EXPECT_EQ(second.marker_box.left, 72.0f);
  // Two glyphs of 5 points: 72 + 10.
  EXPECT_EQ(second.marker_box.right, 82.0f);
  EXPECT_EQ(second.body_x, 72.0f + 18.0f);  // the list's left edge plus the level's indent
  EXPECT_EQ(second.marker_span.extracted_horizontal_scale, 100);
}

TEST(ListItemFitting, RecognisedBulletsTakeTheBodyStyleButAreNotRecorded) {
  ListObject list = numbered_list(1, LevelNumFmt::kBullet);
  // The marker starts in Symbol, so Liberation Serif afterwards can only have come from the body.
  // The swap stands before make_ocr, which would otherwise flag the discarded span.
  list.marker_objects[0] = text_of({run("\xE2\x80\xA2", 72.0f, "Symbol")});
  make_ocr(list);
  RecordingSteps steps(true);
  ListItemFitting::fit_list_object(list, list.rect, incoming(), steps);
  EXPECT_EQ(list.marker_objects[0].lines[0].spans[0].style.font_family, "Liberation Serif");
  EXPECT_TRUE(steps.evidence.empty());
}

// The three vectors of a list may differ in length. Here three bodies meet two item entries and
// one marker: each body is still fitted, and level_styles grows only with the marker.
TEST(ListItemFitting, BodiesWithoutMarkersAreFittedAlone) {
  ListObject list = numbered_list(3);
  list.marker_objects.resize(1);
  list.items.resize(2);
  RecordingSteps steps(true);
  ListItemFitting::fit_list_object(list, list.rect, incoming(), steps);
  EXPECT_EQ(steps.fits.size(), 4u);  // three bodies, one marker
  EXPECT_EQ(list.level_styles.size(), 1u);
  // The reverse case: a marker without a body is not fitted at all.
  ListObject markers_only = numbered_list(1);
  markers_only.item_objects.clear();
  RecordingSteps none(true);
  ListItemFitting::fit_list_object(markers_only, markers_only.rect, incoming(), none);
  EXPECT_TRUE(none.fits.empty());
}

// Loads the font database once for the suite. The caches of the thread are released after each
// test, and so also before the database is cleared at the end, since TearDown of the last test
// runs before TearDownTestSuite.
class ListItemFittingTabTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { nimbel::font::FontDataBase::load_font_info(); }
  static void TearDownTestSuite() { nimbel::font::FontDataBase::get_instance().clear(); }
  void TearDown() override { font::release_thread_font_caches(); }

  // The tab left on the level after fitting a "1." marker of about 9 points, placed at x 0 by
  // the level, whose body starts 6 points after the marker's first glyph.
  float tab_after(AlignmentType alignment, float tab_position, const FontManager* fonts) {
    ListObject list = numbered_list(1);
    // Moves the body from 90 to 78, so that it starts 78 - 72 = 6 points after the marker, well
    // inside the level's indent of 18.
    list.item_objects[0] = text_of({run("Body text", 78.0f, "Liberation Serif")});
    ListLevelStyle& level = list.numbering.levels[0];
    level.alignment = alignment;
    // Indent less hanging, 18 - 18, is the marker's position of 0 from which the tab is judged.
    level.indent_left = 18.0f;
    level.hanging = 18.0f;
    level.tab_position = tab_position;
    RecordingSteps steps(true, fonts);
    ListItemFitting::fit_list_object(list, list.rect, incoming(), steps);
    return list.numbering.levels[0].tab_position;
  }

  FontManager fonts_;
};

TEST_F(ListItemFittingTabTest, ATabTheMarkerRunsPastIsDropped) {
  // The level's tab at 3 is raised to the body's tab stop at 6: both lie within the marker.
  EXPECT_EQ(tab_after(AlignmentType::kLeft, 3.0f, &fonts_), 0.0f);
  // A marker of 9 points centred on 0 ends near 4.5, before the body's stop at 6, so the tab is
  // kept as given.
  EXPECT_EQ(tab_after(AlignmentType::kCenter, 3.0f, &fonts_), 3.0f);
  // 12 lies beyond the marker's end at about 9, so the tab can still be reached.
  EXPECT_EQ(tab_after(AlignmentType::kLeft, 12.0f, &fonts_), 12.0f);
  EXPECT_EQ(tab_after(AlignmentType::kRight, 3.0f, &fonts_), 3.0f) << "a right-aligned number ends where it starts";
  EXPECT_EQ(tab_after(AlignmentType::kLeft, 3.0f, nullptr), 3.0f) << "without faces the tab stays";
}

}  // namespace
}  // namespace font
