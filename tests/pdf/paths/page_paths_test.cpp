#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <random>

#include "fixtures/damaged_copies.h"
#include "fixtures/path_fixtures.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/reader_fixtures.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/paths/path_builders.h"
#include "pdf/paths/pdf_path.h"
#include "pdf/paths/pdf_path_utils.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base::page_paths_cases {
namespace {

using nimbel::common::AdvancedPathReason;
using nimbel::common::PathClipState;
using nimbel::common::PathObject;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::ShapeType;

constexpr float kEps = 1e-3f;

class PagePathsTest : public testing::ReaderTest {
 protected:
  engine::FPDF_PAGE open(const std::string& pdf) {
    EXPECT_EQ(PDFManager::load_document(pdf, ""), kReaderSuccess);
    return PDFManager::load_page(0);
  }
  std::vector<PathObject> paths_of(const std::string& pdf, const SourceIdOf& source_id_of = {}) {
    engine::FPDF_PAGE page = open(pdf);
    if (page == nullptr) return {};
    return PDFPath::get_path_objects_from_page(page, false, source_id_of);
  }
};

void expect_box(const Rect& box, const Rect& expected) {
  EXPECT_NEAR(box.left, expected.left, kEps);
  EXPECT_NEAR(box.top, expected.top, kEps);
  EXPECT_NEAR(box.right, expected.right, kEps);
  EXPECT_NEAR(box.bottom, expected.bottom, kEps);
}

void expect_point(const Point& p, float x, float y) {
  EXPECT_NEAR(p.x, x, kEps);
  EXPECT_NEAR(p.y, y, kEps);
}

// Square, form (two squares), line: the form takes number 3 after its contents.
TEST_F(PagePathsTest, LayerIndexesNumberEveryObjectWithFormsAfterTheirContents) {
  const std::vector<PathObject> paths = paths_of(fixtures::layered_paths_pdf());
  ASSERT_EQ(paths.size(), 4u);
  const uint32_t expected[] = {0, 1, 2, 4};
  for (std::size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(paths[i].layer_index, expected[i]) << i;
  std::lock_guard<std::recursive_mutex> lock(engine::engine_mutex());
  EXPECT_EQ(PDFPathUtils::get_path_count_for_pdf_page(PDFManager::get_page()), 4);
}

// The form is drawn at opacity 0.5 and scaled by 2 about (100,100) on a 792 pt high page.
TEST_F(PagePathsTest, FormOpacityAndMatrixReachTheFormContents) {
  const std::vector<PathObject> paths = paths_of(fixtures::layered_paths_pdf());
  ASSERT_EQ(paths.size(), 4u);
  EXPECT_EQ(paths[0].fill_color.a, 255);
  EXPECT_EQ(paths[1].fill_color.a, 127);  // 255 x 0.5 truncated
  EXPECT_EQ(paths[2].fill_color.a, 127);
  EXPECT_EQ(paths[3].stroke_color.a, 255);
  EXPECT_EQ(paths[1].fill_color.r, 255);
  // (0,0)-(10,10) -> (100,100)-(120,120) -> y flipped: 672..692.
  expect_box(paths[1].bbox, {100, 672, 120, 692});
  // (20,20)-(30,30) -> (140,140)-(160,160) -> 632..652.
  expect_box(paths[2].bbox, {140, 632, 160, 652});
  EXPECT_EQ(paths[1].shape_type, ShapeType::kRectangle);
  EXPECT_EQ(paths[3].shape_type, ShapeType::kLine);
  EXPECT_FLOAT_EQ(paths[3].stroke_width, 1.0f);
}

// /Rotate 90: user (x, y) shows at (y, x) after the flip; the form's scale applies first, so
// its (0,0)-(10,5) rectangle covers user (100..120, 100..110) and shows as 10 wide, 20 high.
TEST_F(PagePathsTest, RotatedPageMapsByTheFormMatrixBeforeThePageMatrix) {
  const std::vector<PathObject> paths = paths_of(fixtures::rotated_form_pdf());
  ASSERT_EQ(paths.size(), 1u);
  expect_box(paths[0].bbox, {100, 100, 110, 120});
  expect_box(test::extent(paths[0].commands), {100, 100, 110, 120});
}

TEST_F(PagePathsTest, ClipPathsCutOrHideThePaths) {
  const std::vector<PathObject> paths = paths_of(fixtures::clipped_paths_pdf());
  ASSERT_EQ(paths.size(), 5u);

  // Line y = 150 from x 50 to 150 under the clip x 100..200: it starts on the clip edge.
  const PathObject& line = paths[0];
  EXPECT_EQ(line.clip_state, PathClipState::kClipped);
  ASSERT_EQ(line.commands.size(), 2u);
  EXPECT_EQ(line.commands[0].type, ShapeType::kMoveTo);
  expect_point(line.commands[0].points[0], 100, 642);
  EXPECT_EQ(line.commands[1].type, ShapeType::kLineTo);
  expect_point(line.commands[1].points[0], 150, 642);
  expect_box(line.bbox, {100, 641, 150, 643});  // half the 2 pt stroke either side
  EXPECT_EQ(line.clip_paths.size(), 1u);

  // A square outside its clip keeps its geometry and is marked invisible.
  const PathObject& hidden = paths[1];
  EXPECT_EQ(hidden.clip_state, PathClipState::kClippedAway);
  expect_box(hidden.bbox, {400, 372, 420, 392});
  EXPECT_EQ(hidden.commands.size(), 6u);

  // Triangle clip (100,500) (200,500) (150,600): at y = 520 it spans x 110..190.
  const PathObject& crossing = paths[2];
  EXPECT_EQ(crossing.clip_state, PathClipState::kClipped);
  ASSERT_EQ(crossing.commands.size(), 2u);
  expect_box(test::extent(crossing.commands), {110, 272, 190, 272});

  // The rectangle (100,500)-(200,550) under the triangle: a trapezoid 100 wide at the bottom,
  // 50 wide at y = 550.
  const PathObject& trapezoid = paths[3];
  EXPECT_EQ(trapezoid.clip_state, PathClipState::kClipped);
  expect_box(trapezoid.bbox, {100, 242, 200, 292});
  bool has_top_corner = false;
  for (const auto& c : trapezoid.commands) {
    has_top_corner |=
        std::fabs(c.points[0].x - 125) < kEps && std::fabs(c.points[0].y - 242) < kEps;
  }
  EXPECT_TRUE(has_top_corner);

  // Inside the form both the line and its clip go through the form's matrix: the clip covers
  // x 300..320, so the line (300..340 at y 610, 2 pt wide) stops at 320.
  const PathObject& in_form = paths[4];
  EXPECT_EQ(in_form.clip_state, PathClipState::kClipped);
  expect_box(in_form.bbox, {300, 181, 320, 183});
}

TEST_F(PagePathsTest, BlendModeMarksTheExtractedPathAdvanced) {
  const std::vector<PathObject> paths = paths_of(fixtures::compositing_paths_pdf());
  ASSERT_EQ(paths.size(), 3u);
  struct Case {
    const char* name;
    AdvancedPathReason reason;
    int alpha;
  } const cases[] = {{"plain", AdvancedPathReason::kNone, 255},
                     {"multiply", AdvancedPathReason::kBlendMode, 255},
                     {"opacity 0.5", AdvancedPathReason::kNone, 128}};
  for (std::size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(paths[i].advanced_reason, cases[i].reason) << cases[i].name;
    EXPECT_EQ(paths[i].is_advanced, cases[i].reason != AdvancedPathReason::kNone) << cases[i].name;
    EXPECT_EQ(paths[i].fill_color.a, cases[i].alpha) << cases[i].name;
  }
}

TEST_F(PagePathsTest, SourceIdsComeFromTheCallback) {
  const SourceIdOf seven = [](engine::FPDF_PAGEOBJECT) { return 7u; };
  const SourceIdOf unknown = [](engine::FPDF_PAGEOBJECT) { return 0u; };
  struct Case {
    const char* name;
    SourceIdOf callback;
    uint32_t id;
    uint32_t fragments;
  } const cases[] = {{"known", seven, 7, 1}, {"unknown", unknown, 0, 0}, {"none", {}, 0, 0}};
  for (const Case& c : cases) {
    const std::vector<PathObject> paths = paths_of(fixtures::compositing_paths_pdf(), c.callback);
    ASSERT_FALSE(paths.empty()) << c.name;
    EXPECT_EQ(paths[0].source_object_id, c.id) << c.name;
    EXPECT_EQ(paths[0].source_fragment_index, 0u) << c.name;
    EXPECT_EQ(paths[0].source_fragment_count, c.fragments) << c.name;
    PDFManager::close_page();
    PDFManager::close_document();
  }
}

// 25 pieces of 2 pt with 2 pt gaps: recomposition makes one dotted line of them, boxed from
// x 50 to 148 plus the half point of stroke that the engine's bounds add; without it the pieces
// stay apart in paint order.
TEST_F(PagePathsTest, RecompositionJoinsAShortPieceRowIntoADottedLine) {
  engine::FPDF_PAGE page = open(fixtures::dotted_row_pdf());
  ASSERT_NE(page, nullptr);
  const SourceIdOf ids = [n = 0u](engine::FPDF_PAGEOBJECT) mutable { return ++n; };
  const std::vector<PathObject> pieces = PDFPath::get_path_objects_from_page(page, false, ids);
  ASSERT_EQ(pieces.size(), 25u);
  EXPECT_EQ(pieces[24].layer_index, 24u);
  LostSourceIds lost;
  PathSourceLineageLedger ledger;
  const std::vector<PathObject> joined =
      PDFPath::get_path_objects_from_page(page, true, ids, &lost, &ledger);
  ASSERT_EQ(joined.size(), 1u);
  EXPECT_EQ(joined[0].shape_type, ShapeType::kDottedLine);
  EXPECT_NEAR(joined[0].bbox.left, 49.5, 0.5);
  EXPECT_NEAR(joined[0].bbox.right, 148.5, 0.5);
  EXPECT_EQ(PathProvenance::source_object_ids(joined[0], ledger).size(), 25u);
}

TEST_F(PagePathsTest, GroupsHoldEveryPathOfThePage) {
  engine::FPDF_PAGE page = open(fixtures::layered_paths_pdf());
  ASSERT_NE(page, nullptr);
  std::size_t grouped = 0;
  for (const auto& group : PDFPath::get_path_groups_from_page(page)) grouped += group.paths.size();
  EXPECT_EQ(grouped, 4u);
}

TEST_F(PagePathsTest, NullPageGivesNothing) {
  EXPECT_TRUE(PDFPath::get_path_objects_from_page(nullptr, true).empty());
  EXPECT_TRUE(PDFPath::get_path_groups_from_page(nullptr).empty());
  EXPECT_EQ(PDFPathUtils::get_path_count_for_pdf_page(nullptr), -1);
}

// Forms as deep as the engine parses them (40 levels, inside engine::kMaxFormDepth) are walked
// to the bottom; the engine parses nothing deeper. A form drawing itself ends.
TEST_F(PagePathsTest, DeepAndLoopingFormsEnd) {
  struct Case {
    std::string pdf;
    std::size_t paths;
  } const cases[] = {{fixtures::nested_forms_pdf(40), 1},
                     {fixtures::nested_forms_pdf(41), 0},
                     {fixtures::looping_forms_pdf(3), 3}};
  for (const Case& c : cases) {
    engine::FPDF_PAGE page = open(c.pdf);
    ASSERT_NE(page, nullptr) << c.pdf;
    EXPECT_EQ(PDFPath::get_path_objects_from_page(page, true).size(), c.paths) << c.pdf;
    std::lock_guard<std::recursive_mutex> lock(engine::engine_mutex());
    EXPECT_EQ(PDFPathUtils::get_path_count_for_pdf_page(page), static_cast<int>(c.paths)) << c.pdf;
    PDFManager::close_page();
    PDFManager::close_document();
  }
}

// Damaged copies of the clip and form fixtures (random bytes overwritten, seeded) either fail
// to open with code 2 or give whatever paths survive; none crashes or trips the sanitizer.
TEST_F(PagePathsTest, DamagedPagesNeverCrashTheWalk) {
  std::mt19937 random(20261217);
  for (const std::string& source : {fixtures::clipped_paths_pdf(), fixtures::layered_paths_pdf()}) {
    const std::string original = fixtures::file_bytes(source);
    ASSERT_FALSE(original.empty());
    for (int variant = 0; variant < 16; ++variant) {
      SCOPED_TRACE(variant);
      const fixtures::ScratchPdf file(
          fixtures::with_random_damage(original, 4 + variant * 2, random));
      const int code = PDFManager::load_document(file.path(), "");
      ASSERT_TRUE(code == kReaderSuccess || code == kReaderCannotOpen) << code;
      if (code != kReaderSuccess) continue;
      if (engine::FPDF_PAGE page = PDFManager::load_page(0)) {
        PDFPath::get_path_objects_from_page(page, true);
        PDFPath::get_path_groups_from_page(page);
        PDFManager::close_page();
      }
      PDFManager::close_document();
    }
  }
}

}  // namespace
}  // namespace morvent::base::page_paths_cases
