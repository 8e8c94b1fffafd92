/*
 * Checks the rules that place a path group in front of or behind the text, and the cut of a group
 * into two runs when text is painted between its paths. A scene collects the page, layout objects,
 * text records and predicted anchors around one group and passes them to the decision in one call.
 * Paint orders drive most outcomes: a higher order is painted later and so lies above. The paint
 * run test takes the next step, with a decision filled in by hand and an index whose source ids
 * match the paths.
 */
#include "docx/drawing/path_group_stacking.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "../docx_path_test_support.h"
#include "docx/drawing/path_group_paint_runs.h"
#include "docx/evidence/word_overlay_z_order.h"
#include "model/page_object.h"
#include "pdf/images/image_like.h"

namespace morvent::conversion::docx::testing {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;

// Marks a text record whose paint order is not known, which keeps the rules from comparing it with
// the paths.
constexpr std::uint32_t kNoOrder = base::kNoSourcePaintOrder;
constexpr Rect kGroupBox{100, 100, 200, 200};
// Lies wholly within the group's box, so text placed here by default overlaps the group.
constexpr Rect kInside{120, 120, 180, 140};

// A page, its layout objects, its source index and predicted anchors around one group.
struct Scene {
  // The builder methods work on temporaries only and hand back a reference to the same object. A
  // chain must therefore end in a Scene that is initialised from it within the same statement, as
  // the case table does; a reference kept from it would dangle.
  Page page;
  std::vector<Object> layout;
  std::vector<std::pair<std::uint32_t, Rect>> texts;  // visible text records
  bool with_index = true;
  std::vector<WordAnchorBarrierPredictionRecord> anchors;
  std::vector<PathObject> paths;

  Scene&& path_at(std::uint32_t order, Rect box = kGroupBox) && {
    paths.push_back(rect_path(box, order));
    return std::move(*this);
  }
  Scene&& text_at(std::uint32_t order, Rect box = kInside) && {
    texts.emplace_back(order, box);
    return std::move(*this);
  }
  // An image over the group; `order` none for an image whose paint order is unknown.
  Scene&& image_at(std::optional<std::int32_t> order, std::uint32_t kind = base::kSourceKindImage) && {
    ImageObject image;
    image.rect = {110, 110, 190, 190};
    image.source_kind = kind;
    // Without an order the order fields and the valid flag keep their defaults, and the rules then
    // treat the image's place in the paint order as unclear.
    if (order) {
      image.min_source_order = image.max_source_order = *order;
      image.source_order_valid = true;
    }
    page.images.push_back(image);
    return std::move(*this);
  }
  Scene&& content(ObjectType type, Rect box) && {
    layout.emplace_back(type, box, 1.0f, 0);
    return std::move(*this);
  }
  Scene&& anchor(bool exact, std::int32_t height) && {
    WordAnchorBarrierPredictionRecord record;
    record.barrier.rect = SourceOutputRect{130, 130, 170, 170};
    // One argument sets both identity and geometry, so an inexact anchor is uncertain in both
    // respects.
    record.identity_exact = record.geometry_exact = exact;
    record.barrier.layer = known_word_layer_fact(SourceOutputPlacement::kBody, SourceOutputContainer::kTextFrame,
                                                 WordZOrderScheme::kDrawingRelativeHeight,
                                                 WordLayerPlane::kInFrontOfText, height);
    anchors.push_back(record);
    return std::move(*this);
  }
  // A span of visible glyphs over the group that the page's own text reaches.
  Scene&& page_text() && {
    // This text belongs to the page's spans and is separate from the records made by text_at. A
    // case can thus have text in the index that the page's own text does not confirm, or text on
    // the page while the index is absent.
    nimbel::common::TextSpan span;
    span.text = "x";
    span.rect = kInside;
    nimbel::common::Char ch;
    ch.code_point = 'x';
    ch.box = kInside;
    span.chars.push_back(ch);
    page.spans.push_back(span);
    return std::move(*this);
  }

  PathGroup group() const {
    PathGroup group;
    group.paths = paths;
    group.layer_index = paths.empty() ? 0 : paths.front().layer_index;
    // The box is fixed and not computed from the paths, so the cases differ in paint order and
    // surroundings but not in the group's area.
    group.bbox = kGroupBox;
    return group;
  }
  PathStackingDecision decide(Rect bounds = kGroupBox) const {
    // The index is owned by this local for the length of the call; a scene without an index passes
    // null, and the text records collected by text_at then go unseen.
    const auto index = with_index ? text_index(texts) : nullptr;
    return decide_path_group_stacking(bounds, group(), 0, page, layout, index.get(), anchors);
  }
};

Scene plain() { return Scene{}; }

// Every rule of the table, in order, with the plane and reason it gives.
TEST(PathGroupStackingTest, TheRulesDecideThePlaneWithTheirReasons) {
  // In the table outcome 1 goes with the front plane, and 0, 2 and 3 with the plane behind.
  // Outcome 3 marks decisions that fell back because some order or anchor could not be settled.
  struct Case {
    const char* name;
    Scene scene;
    int outcome;
    bool behind;
    const char* reason;
  };
  // The table does not touch the group, yet it counts as overlapping document content, so the test
  // for content allows a small distance.
  const Rect near_table{201.5f, 120, 260, 180};  // 1.5 pt right of the group
  // The number in a name is the rule expected to decide, and earlier rules win: case 5 also has
  // the unclear image of case 6, but its anchor is looked at first. Text at 20 lies above a path
  // at 10 and below one at 30, and a group holding both is interleaved. In the promoted case the
  // path at 30 lies above the image at 5, and the text record at 40 holds it back only if the
  // page's spans reach the group too.
  const Case cases[] = {
      {"1 text order unknown", plain().path_at(30).text_at(kNoOrder), 3, true, "text-source-order-unknown-behind"},
      {"2 painted before the text", plain().path_at(10).text_at(20), 0, true, "path-before-overlapping-text-behind"},
      {"3 painted after the text", plain().path_at(30).text_at(20), 1, false, "path-after-overlapping-text-front"},
      {"3 above an exact lower anchor", plain().path_at(30).text_at(20).anchor(true, 0x0F000000), 1, false,
       "path-after-overlapping-text-front"},
      {"4 below a higher anchor", plain().path_at(30).text_at(20).anchor(true, 0x7F000000), 3, true,
       "path-after-anchored-word-text-unresolved-behind"},
      {"4 an inexact anchor", plain().path_at(30).text_at(20).anchor(false, 0x0F000000), 3, true,
       "path-after-anchored-word-text-unresolved-behind"},
      {"5 images unclear, an anchor", plain().path_at(30).text_at(20).image_at(std::nullopt).anchor(true, 0), 3, true,
       "path-after-anchored-word-text-unresolved-behind"},
      {"6 images unclear", plain().path_at(30).text_at(20).image_at(std::nullopt), 3, true,
       "path-after-text-image-order-unknown-behind"},
      {"7 text painted between its paths", plain().path_at(10).path_at(30).text_at(20), 2, true,
       "path-text-order-interleaved-behind"},
      {"8 visible text support without an index",
       [] {
         // The index switch has no builder method, so this scene needs a name before the field can
         // be cleared. The text record at 20 then has no effect, and the page's span alone shows
         // that there is text.
         Scene s = plain().path_at(30).text_at(20).page_text();
         s.with_index = false;
         return s;
       }(),
       3, true, "unresolved-text-overlap-behind"},
      {"9 a table 1.5 pt away", plain().path_at(30).content(ObjectType::kStandardTable, near_table), 1, false,
       "document-content-overlap-no-text-front"},
      {"9 a figure is no content", plain().path_at(30).content(ObjectType::kFigure, near_table), 0, true,
       "fallback-equivalent-anchor-behind"},
      {"10 content and an unclear image",
       plain().path_at(30).content(ObjectType::kParagraph, near_table).image_at(std::nullopt), 0, true,
       "document-content-and-image-overlap-behind"},
      {"11 painted after the images", plain().path_at(30).image_at(5, base::kSourceKindPath), 1, false,
       "path-after-overlapping-images-front"},
      {"12 an image painted later", plain().path_at(30).image_at(50), 0, true, "image-overlap-fallback-behind"},
      {"13 nothing overlaps", plain().path_at(30), 0, true, "fallback-equivalent-anchor-behind"},
      {"promoted over a photo that no text reaches", plain().path_at(30).text_at(40).image_at(5), 1, false,
       "source-order-front-reconciled"},
      {"not promoted where the page's text reaches", plain().path_at(30).text_at(40).image_at(5).page_text(), 0, true,
       "path-before-overlapping-text-behind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PathStackingDecision d = c.scene.decide();
    EXPECT_EQ(d.outcome, c.outcome);
    EXPECT_EQ(d.behind_text, c.behind);
    EXPECT_STREQ(d.reason, c.reason);
    // Holds for the front cases as well: the plane of the fallback is kept apart from the plane
    // chosen for the drawing.
    EXPECT_TRUE(d.fallback_behind);
  }
}

TEST(PathGroupStackingTest, FactsOfTheDecision) {
  // Zero-width bounds are decided on the fallback plane.
  const PathStackingDecision invalid = plain().path_at(30).decide({100, 100, 100, 200});
  // The scene's group keeps its full box, so the empty bounds argument alone causes this result;
  // with normal bounds the same scene reaches rule 13 and outcome 0.
  EXPECT_EQ(invalid.outcome, 3);
  EXPECT_TRUE(invalid.behind_text);
  EXPECT_STREQ(invalid.reason, "invalid-bounds-fallback-plane");

  // A text record without the visible-ink flag is not overlapping text.
  Scene hidden = plain().path_at(30);
  auto index = text_index({{20, kInside}});
  // The record keeps its place inside the group and its paint order, so the cleared flags are the
  // only reason it is not counted.
  index->records[0].flags = 0;
  const PathStackingDecision unseen =
      decide_path_group_stacking(kGroupBox, hidden.group(), 0, hidden.page, hidden.layout, index.get(), {});
  EXPECT_EQ(unseen.text_source_overlaps, 0u);

  // The z-order follows the last paint order, sub-ordered by the running offset.
  const PathStackingDecision ordered = plain().path_at(10).path_at(30).text_at(20).decide();
  // The group is painted from 10 to 30 around the text at 20. The height uses the last order, 30,
  // so that it stands for the topmost path of the group.
  EXPECT_EQ(ordered.path_first_paint, 10u);
  EXPECT_EQ(ordered.path_last_paint, 30u);
  EXPECT_EQ(ordered.text_first_paint, 20u);
  EXPECT_EQ(ordered.z_order, *checked_word_overlay_z_order(30, 0));
  EXPECT_EQ(ordered.text_overlaps, 1u);
}

// The index of a page whose path sources 1..n are painted at the given orders, then its text.
std::unique_ptr<base::PdfSourcePageObjects> path_and_text_index(const std::vector<std::uint32_t>& path_orders,
                                                              std::uint32_t text_order) {
  auto index = text_index({});
  for (std::uint32_t order : path_orders) append_path_record(*index, order);
  base::PdfSourceObjectRecord text;
  // Ids start at 1 and follow the position in the record list, so the text comes right after the
  // paths: with four paths it is source 5.
  text.source_id = static_cast<std::uint32_t>(index->records.size() + 1);
  text.type = base::PdfSourceObjectType::kText;
  text.paint_order = text_order;
  text.flags = base::flag_bit(base::PdfSourceObjectFlag::kVisibleText);
  text.bbox = {kInside.left, kInside.top, kInside.right, kInside.bottom};
  index->records.push_back(text);
  return index;
}

TEST(PathGroupPaintRunsTest, APathGroupIsCutAroundTheTextPaintedInsideIt) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> orders;  // of the paths, in group order
    std::vector<std::size_t> before, after;  // source ids of each run, in paint order
    bool planned;
  };
  // The text is painted at 25. In the first case sources 4 and 2 (orders 5 and 10) come before it
  // and sources 1 and 3 (orders 30 and 40) after it, so the runs are sorted by paint order and not
  // by group order. A path painted at 25 itself belongs to neither side, and with every path
  // before the text the second run would be empty; neither gives a plan.
  const Case cases[] = {
      {"before and after", {30, 10, 40, 5}, {4, 2}, {1, 3}, true},
      {"a path painted with the text", {10, 25, 40}, {}, {}, false},
      {"every path before", {10, 12}, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathGroup group;
    group.layer_index = 7;
    for (std::size_t i = 0; i < c.orders.size(); ++i) {
      // Each path is shifted 10 pt to the right of the one before, so the box of a run reveals
      // which paths it was computed from.
      PathObject path = rect_path({100.0f + 10 * i, 100, 150.0f + 10 * i, 150}, c.orders[i]);
      // The id must equal that of the index record made for the same path, since both lists are
      // filled in the same order from 1.
      path.source_object_id = static_cast<std::uint32_t>(i + 1);
      group.paths.push_back(path);
    }
    const auto index = path_and_text_index(c.orders, 25);
    PathStackingDecision decision;
    // The decision is filled in by hand, so the planner is tested apart from the rules above;
    // first and last text order are equal because there is one text.
    decision.outcome = PathStackingDecision::kPaintRuns;
    decision.text_first_paint = decision.text_last_paint = 25;
    const auto runs = plan_path_group_paint_runs(group, decision, index.get());
    ASSERT_EQ(runs.has_value(), c.planned);
    // Cases without a plan end here, as the checks below read the runs.
    if (!runs) continue;
    ASSERT_EQ(runs->size(), 2u);
    for (int r = 0; r < 2; ++r) {
      const auto& expected = r == 0 ? c.before : c.after;
      const PathGroup& run = (*runs)[static_cast<std::size_t>(r)];
      EXPECT_EQ(run.layer_index, 7u);
      ASSERT_EQ(run.paths.size(), expected.size());
      for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.paths[i].source_object_id, expected[i]);
    }
    // A run gets its own box instead of the whole group's: the second path spans x from 110 to 160
    // and the fourth from 130 to 180. The fixed numbers fit because only the first case gets this
    // far.
    EXPECT_EQ((*runs)[0].bbox, (Rect{110, 100, 180, 150}));  // paths 2 and 4
  }
  // Without an index, or for a decision that is not a split, there is no plan.
  PathStackingDecision plain_rule;
  plain_rule.text_first_paint = plain_rule.text_last_paint = 25;
  EXPECT_FALSE(plan_path_group_paint_runs(PathGroup{}, plain_rule, path_and_text_index({}, 25).get()));
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
