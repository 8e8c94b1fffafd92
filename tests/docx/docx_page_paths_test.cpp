/*
 * Drives the converter's per-page path hooks and checks what a PDF page's vector paths turn into:
 * drawing groups, pictures, or nothing when the page is rolled back. The hooks depend on order:
 * source objects are captured first, then paths, and only then does handling map what was
 * captured. Results land both in the converter's record of the page and in the page's own image
 * list, so the tests read the two together. Paths go in as points, while drawing frames come out
 * in EMU, 12700 to the point.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <limits>
#include <string>
#include <vector>

#include "../api/scratch_folder.h"
#include "docx/docx_page_path_mapping.h"
#include "pdf/paths/path_source_lineage_ledger.h"
#include "docx_path_test_support.h"
#include "maker/docx_maker_test_support.h"

namespace morvent::conversion::docx::testing {
namespace {

using nimbel::common::Page;
using nimbel::common::PathObject;
using nimbel::common::Rect;

// A converter with one extracted page whose paths are `paths`, captured as the hooks do.
struct OnePage {
  // Declared before the converter, which takes its path: members are built in this order and
  // destroyed in reverse, so the folder outlives the converter.
  morvent::testing::ScratchFolder scratch;
  PathHookConverter converter{scratch.path()};
  Page page = page_of(1);

  explicit OnePage(std::vector<PathObject> paths, std::unique_ptr<base::PdfSourcePageObjects> index = nullptr) {
    // The paths must be on the page before either capture, since the handling maps what was
    // captured and not what a test adds to the page later.
    page.paths.non_line_paths = std::move(paths);
    converter.capture_page_source_objects_for_format(page, 0, nullptr);
    converter.capture_page_paths_for_format(page, 0, nullptr, nullptr);
    // What capturing with a lineage ledger leaves: the index and a valid ownership state.
    converter.page_records[0].source.object_index = std::move(index);
    converter.page_records[0].source.ownership = valid_ownership_state(1);
  }
  // Returns 1 when the page was handled, even with nothing left to map, and 0 when a registration
  // failed and the page was put back.
  int handle() { return converter.try_handle_page_paths_for_format(page, 0, {}); }
  const auto& groups() { return converter.page_records.at(0).outputs.drawing_path_groups; }
  const auto& tokens() { return converter.page_records.at(0).outputs.drawing_path_group_tokens; }
  const auto& visuals() { return converter.page_records.at(0).outputs.path_visual_images; }
  // Counts the pictures really drawn from paths. Layout carriers sit in the same image list but
  // have skip set, so they are left out.
  int pictures() const {
    return static_cast<int>(std::count_if(page.images.begin(), page.images.end(),
                                          [](const auto& image) { return image.path_visual_fallback && !image.skip; }));
  }
};

TEST(DocxPagePathsTest, PlainPathsBecomeDrawingsAtTheirDrawnPlace) {
  // A soft-masked path as extraction reads it: advanced, for its soft mask.
  PathObject clipped = rect_path({300, 300, 400, 350}, 4);
  clipped.has_soft_mask = true;
  clipped.is_advanced = true;
  clipped.advanced_reason = nimbel::common::AdvancedPathReason::kSoftMask;
  OnePage one({rect_path({100, 200, 300, 260}, 2), clipped});
  ASSERT_EQ(one.handle(), 1);
  ASSERT_EQ(one.groups().size(), 1u);
  const auto& group = one.groups()[0];
  // The frame is the path's box in EMU: a left edge of 100 pt gives 100 x 12700 = 1270000.
  EXPECT_EQ(group.frame.left, 100 * 12700);
  EXPECT_EQ(group.frame.top, 200 * 12700);
  EXPECT_EQ(group.frame.right, 300 * 12700);
  EXPECT_EQ(group.frame.bottom, 260 * 12700);
  ASSERT_EQ(group.shapes.size(), 1u);
  EXPECT_EQ(group.shapes[0].fillColor, "#0000FF");
  EXPECT_TRUE(group.behindDoc);
  // The stacking height follows the paint order in steps of 1024, so this path with paint order 2
  // lies 2048 above the base value.
  EXPECT_EQ(group.relativeHeight, 0x0F000000 + 2 * 1024);
  // The token names page 1 and the output sequence.
  EXPECT_EQ(one.tokens(), std::vector<std::uint64_t>{(1ull << 32) | 1});
  // The soft-masked path is drawn as a picture; each group leaves a layout carrier.
  EXPECT_EQ(one.pictures(), 1);
  EXPECT_EQ(std::count_if(one.page.images.begin(), one.page.images.end(), [](const auto& i) { return i.skip; }), 2);
  // A second call finds no captured paths and maps nothing.
  const std::size_t images = one.page.images.size();
  EXPECT_EQ(one.handle(), 1);
  EXPECT_EQ(one.groups().size(), 1u);
  EXPECT_EQ(one.page.images.size(), images);
}

// The two squares lie apart and need one output each, but only one serial is left. The first
// registration can succeed before the second fails, so the test shows that finished work is undone
// too: no group, token, picture or carrier stays, and the serial counter is back at its start.
TEST(DocxPagePathsTest, AFailedRegistrationRollsTheWholePageBack) {
  OnePage one({rect_path({100, 100, 150, 150}, 1), rect_path({300, 300, 350, 350}, 3)});
  auto& ownership = one.converter.page_records[0].source.ownership;
  ownership.next_output_serial = std::numeric_limits<std::uint32_t>::max() - 1;  // room for one output only
  const auto records = ownership.records;
  // An image that was on the page before the call must survive the rollback alone and with its
  // z-order unchanged.
  one.page.images.push_back(nimbel::common::ImageObject{});
  one.page.images.back().overlay_z_order = 7;
  EXPECT_EQ(one.handle(), 0);
  EXPECT_TRUE(one.groups().empty());
  EXPECT_TRUE(one.tokens().empty());
  EXPECT_TRUE(one.visuals().empty());
  ASSERT_EQ(one.page.images.size(), 1u);
  EXPECT_EQ(one.page.images[0].overlay_z_order, 7);
  EXPECT_EQ(ownership.next_output_serial, std::numeric_limits<std::uint32_t>::max() - 1);
  EXPECT_EQ(ownership.records.size(), records.size());
}

// The third number of a measure counts twice towards the cost and once towards the drawings. At
// every bound that gives 4040 + 2 x 28 = 4096 cost and 28 + 100 = 128 drawings, which still
// passes; each later case goes over exactly one bound, such as 28 + 101 = 129 drawings.
TEST(DocxPagePathsTest, OverloadBoundaryIs4096CostAnd128ShapesAndDrawings) {
  struct Case {
    const char* name;
    PagePathMeasure measure;
    bool overloaded;
  };
  const Case cases[] = {
      {"at every bound", {4096 - 2 * 28, 128, 28, 100}, false},
      {"one more unit of measure", {4096 - 2 * 28 + 1, 128, 28, 100}, true},
      {"one more shape", {4000, 129, 0, 1}, true},
      {"one more drawing", {100, 10, 28, 101}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(page_paths_overloaded(c.measure), c.overloaded);
  }
}

// 150 separate small squares: 150 groups of one shape each, past the 128-drawing bound.
std::vector<PathObject> crowded_paths() {
  std::vector<PathObject> paths;
  for (int i = 0; i < 150; ++i) {
    // Fifteen squares a row, 10 pt wide at steps of 36 and 60 pt, leave gaps that keep them from
    // grouping together. The last one ends at x 534, y 570, so the page below that is free for
    // other paths.
    const float x = 20.0f + static_cast<float>(i % 15) * 36.0f;
    const float y = 20.0f + static_cast<float>(i / 15) * 60.0f;
    paths.push_back(rect_path({x, y, x + 10, y + 10}, static_cast<std::uint32_t>(1 + 3 * i)));
  }
  return paths;
}

// Only the exact values false, off and 0 switch the merging off; FALSE, no and 1 leave it on. All
// cases run in one process, so a value remembered from the first page would fail the later ones.
TEST(DocxPagePathsTest, OverloadFallbackKeyIsReadOnEveryPage) {
  struct Case {
    const char* name;
    const char* value;  // null: unset
    bool merged;
  };
  const Case cases[] = {
      {"unset", nullptr, true},       {"false", "false", false}, {"off", "off", false}, {"0", "0", false},
      {"FALSE", "FALSE", true},       {"no", "no", true},        {"1", "1", true},      {"empty", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value == nullptr) {
      ::unsetenv("VORERO_DOCX_PATH_SVG_OVERLOAD_FALLBACK");
    } else {
      ::setenv("VORERO_DOCX_PATH_SVG_OVERLOAD_FALLBACK", c.value, 1);
    }
    OnePage one(crowded_paths());
    ASSERT_EQ(one.handle(), 1);
    if (c.merged) {
      EXPECT_TRUE(one.groups().empty());
      EXPECT_EQ(one.visuals().size(), 1u);  // every square behind the text in one picture
    } else {
      // With the fallback off the page keeps all its drawings, although 150 is past the bound of
      // 128.
      EXPECT_EQ(one.groups().size(), 150u);
      EXPECT_TRUE(one.visuals().empty());
    }
  }
  ::unsetenv("VORERO_DOCX_PATH_SVG_OVERLOAD_FALLBACK");
}

// A grouped image takes a path over only if it lists the path's source and its box also holds the
// path's area. The second case breaks the first condition, and the third breaks the other: the
// image spans x 500 to 520 while the path spans 490 to 550.
TEST(DocxPagePathsTest, ACrowdedPageLeavesAPathGroupToTheGroupedImageShowingIt) {
  static constexpr std::uint32_t kMaskedSource = 500;
  struct Case {
    const char* name;
    nimbel::common::Rect image_box;
    std::vector<std::uint32_t> image_sources;
    bool pictured;  // another output than the image draws the masked path
  };
  const Case cases[] = {
      {"the image shows the path", {480, 700, 560, 780}, {kMaskedSource, 501}, false},
      {"the image does not show the path", {480, 700, 560, 780}, {501}, true},
      {"the image does not hold the path's area", {500, 700, 520, 780}, {kMaskedSource}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PathObject> paths = crowded_paths();
    PathObject masked = rect_path({490, 710, 550, 770}, 900);
    masked.has_soft_mask = true;  // DrawingML cannot hold it
    masked.source_object_id = kMaskedSource;
    masked.source_fragment_count = 1;
    paths.push_back(masked);
    OnePage one(std::move(paths), text_index({}));
    auto& ownership = one.converter.page_records[0].source.ownership;
    nimbel::common::ImageObject image;
    image.rect = c.image_box;
    image.source_kind = 8;  // a group of sources
    image.source_object_ids = c.image_sources;
    image.pixels = {0, 0, 0};
    image.width = image.height = 1;
    image.channels = 3;
    // The token has to be on the image before the copy goes into the page, because it is what
    // links the page's image to its ownership record.
    image.source_output_token = register_source_image_output(&ownership, image);
    const std::uint64_t image_token = image.source_output_token;
    one.page.images.push_back(image);
    ASSERT_EQ(one.handle(), 1);
    EXPECT_EQ(one.visuals().size(), 1u);  // the squares, merged
    // The image's own record took the masked path over, or another output draws it.
    const bool adopted = std::any_of(ownership.records.begin(), ownership.records.end(), [&](const auto& record) {
      return record.kind == SourceOutputKind::kPathGroupPicture && record.token == image_token &&
             std::find(record.source_ids.begin(), record.source_ids.end(), kMaskedSource) != record.source_ids.end();
    });
    EXPECT_EQ(adopted, !c.pictured);
  }
}

// The text has paint order 15, between the paths at 10 and 20. One drawing could not be both under
// and over it, so the group becomes two, the first behind the text and the second in front.
TEST(DocxPagePathsTest, TextPaintedInsideAGroupSplitsItIntoPaintRuns) {
  const Rect text_box{100, 100, 300, 120};
  // Two overlapping paths that group together, one painted before the text and one after.
  PathObject before = rect_path({90, 90, 200, 130}, 10);
  PathObject after = rect_path({150, 95, 310, 125}, 20);
  before.layer_index = 1;
  after.layer_index = 2;
  auto index = text_index({{15, text_box}});
  // The records are appended while the test still owns the index, which the next step moves into
  // the converter. The returned ids tie each path to its record.
  before.source_object_id = append_path_record(*index, 10);
  after.source_object_id = append_path_record(*index, 20);
  OnePage split({before, after}, std::move(index));
  ASSERT_EQ(split.handle(), 1);
  ASSERT_EQ(split.groups().size(), 2u);
  EXPECT_TRUE(split.groups()[0].behindDoc);
  EXPECT_FALSE(split.groups()[1].behindDoc);
}

TEST(DocxPagePathsTest, APaintRunThatCannotShrinkBecomesOnePicture) {
  // One path whose own paint range holds the text: its only run is the group itself.
  PathObject spanning = rect_path({90, 90, 200, 130}, 10);
  // Paint orders 10 to 20 enclose the text at 15, so no split puts the path wholly before or after
  // it.
  spanning.source_paint_order_last = 20;
  OnePage one({spanning}, text_index({{15, {100, 100, 300, 120}}}));
  ASSERT_EQ(one.handle(), 1);
  EXPECT_TRUE(one.groups().empty());
  EXPECT_EQ(one.pictures(), 1);
}

TEST(DocxPagePathsTest, MergedPagesLeaveTheRecordsAndReindexTheSourcePages) {
  const morvent::testing::ScratchFolder scratch;
  PathHookConverter converter(scratch.path());
  for (int i = 0; i < 7; ++i) {
    Page page = page_of(i + 1);
    converter.capture_page_source_objects_for_format(page, i, nullptr);
    converter.capture_page_paths_for_format(page, i, nullptr, nullptr);
    // Each record is tagged with its original index, so the tokens left at the end tell which
    // pages survived.
    converter.page_records[static_cast<std::size_t>(i)].outputs.drawing_path_group_tokens = {static_cast<std::uint64_t>(i)};
  }
  // The indices count from 0, so pages 3 and 6 go. In the last record the page number stays 7, as
  // in the source, while the page index moves from 6 to 4 to match its new position.
  converter.remove_merged_pages_for_format({2, 5});
  ASSERT_EQ(converter.page_records.size(), 5u);
  std::vector<std::uint64_t> tokens;
  for (const auto& record : converter.page_records) {
    EXPECT_TRUE(record.captured_paths.has_value());
    tokens.push_back(record.outputs.drawing_path_group_tokens.at(0));
  }
  EXPECT_EQ(tokens, (std::vector<std::uint64_t>{0, 1, 3, 4, 6}));
  EXPECT_EQ(converter.page_records[4].source.page_number, 7);
  EXPECT_EQ(converter.page_records[4].source.page_index, 4);
}

// Dropping up to paint order 10 includes 10 itself, so of the two equal squares only the one at 11
// stays. The line segment stays as well: without a source paint order it cannot be judged buried,
// even though its stored order is 3.
TEST(DocxPagePathsTest, BuriedPathsAndLayoutScale) {
  OnePage one({rect_path({100, 100, 150, 150}, 10), rect_path({100, 100, 150, 150}, 11)});
  PathObject unordered = rect_path({10, 10, 20, 20}, 3);
  unordered.has_source_paint_order = false;
  one.converter.page_records[0].captured_paths->line_segments.push_back(unordered);
  one.converter.drop_buried_source_paths_for_format(0, 10);
  const auto& kept = *one.converter.page_records[0].captured_paths;
  ASSERT_EQ(kept.non_line_paths.size(), 1u);
  EXPECT_EQ(kept.non_line_paths[0].source_paint_order_last, 11u);
  EXPECT_EQ(kept.line_segments.size(), 1u);

  razizov::model::DrawingPathGroupProperties group;
  // Odd values make halves when scaled by 0.5, and the negative top shows that rounding goes away
  // from zero on both sides; 25400 halves exactly to 12700.
  group.frame = {12701, -12701, 25400, 25401};
  one.converter.page_records[0].outputs.drawing_path_groups = {group};
  one.converter.apply_page_layout_scale_for_format(0, 0.5f);
  const auto& frame = one.converter.page_records[0].outputs.drawing_path_groups[0].frame;
  EXPECT_EQ(frame.left, 6351);  // 6350.5 away from zero
  EXPECT_EQ(frame.top, -6351);
  EXPECT_EQ(frame.right, 12700);
  EXPECT_EQ(frame.bottom, 12701);
}

}  // namespace
}  // namespace morvent::conversion::docx::testing

namespace morvent::conversion::docx::testing {
namespace {

// Capturing a page's paths records, per indexed source path, whether analysis kept, consumed or
// lost its fragments.
TEST(DocxPagePathsTest, CapturingPathsRecordsWhereEachSourcesFragmentsWent) {
  morvent::testing::ScratchFolder scratch;
  PathHookConverter converter{scratch.path()};
  Page page = page_of(1);
  auto index = text_index({});
  std::vector<PathObject> extracted;
  for (std::uint32_t order : {1u, 2u, 3u}) {
    PathObject path = rect_path({100, 100.0f * order, 200, 100.0f * order + 50}, order);
    path.source_object_id = append_path_record(*index, order);
    path.source_fragment_count = 1;
    extracted.push_back(path);
  }
  page.paths.non_line_paths = {extracted[0], extracted[1]};  // source 3 was never extracted
  converter.capture_page_source_objects_for_format(page, 0, std::move(index));
  // The first capture saw sources 1 and 2 and the second sees only source 1. The difference has to
  // be explained by the consumption events, which are passed in with the ledger.
  page.paths.non_line_paths = {extracted[0]};  // a table consumed source 2
  const std::vector<base::PathSourceConsumptionEvent> consumed = {{2, 0, 1, 0, base::PathConsumptionReason::kTableBorder}};
  converter.capture_page_paths_for_format(page, 0, &consumed, std::make_unique<base::PathSourceLineageLedger>());
  const auto& state = converter.page_records.at(0).source;
  // The paths kept from the first capture serve only the comparison and are gone once it is done.
  EXPECT_TRUE(state.paths_before_analysis.non_line_paths.empty());
  const auto& events = state.provenance_events;
  // One event per indexed path, in index order: source 1 is still on the page, source 2 is gone
  // but accounted for by one consumption, and source 3 was in neither capture nor consumed, so it
  // counts as lost.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].preserved);
  EXPECT_TRUE(events[1].fragments_accounted);
  EXPECT_FALSE(events[1].preserved);
  EXPECT_EQ(events[1].consumption_count, 1u);
  EXPECT_TRUE(events[2].unaccounted);
  EXPECT_FALSE(events[2].fragments_accounted);
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
