/*
 * Tests two ways of putting pictures into a drawing group: a picture joined with paths, and a run
 * of fallback pictures joined with each other. Plans are made by hand and matched by output token
 * against the page's images, path groups and manifest slots, so a fixture must use the same token
 * in all of them. A materializer either fills the replacement and its ownership or returns false
 * with a reason. The last tests cover the evidence behind mixed plans: adjacent paint ranges, the
 * choice of the two tokens, and outputs stacked between the two slots.
 */
#include "docx/drawing/source_drawing_group_picture_materializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "docx/drawing/source_drawing_group_mixed_evidence.h"
#include "docx/drawing/source_drawing_group_test_support.h"
#include "model/page.h"

namespace morvent::conversion::docx {
namespace {

using razizov::model::DrawingGroupPicture;
using testing::ImageAndPathsPage;

// Both first and last lie inside the paint range. Other fields keep their defaults, so a caller
// that needs more, such as a stacking height, fills it in.
SourceDrawingChildPlan child_of(SourceDrawingChildKind kind, std::uint64_t token, std::uint32_t first,
                                std::uint32_t last) {
  SourceDrawingChildPlan child;
  child.kind = kind;
  child.output_tokens = {token};
  child.paint_order_min = first;
  child.paint_order_max = last;
  return child;
}

// A form-subtree plan of the page's picture painted at 10..12 and its paths at `first`..`last`.
SourceDrawingGroupPlan mixed_plan(const ImageAndPathsPage& page, std::uint32_t first, std::uint32_t last) {
  SourceDrawingGroupPlan plan;
  plan.id = "mixed";
  // A form subtree is the stricter choice: it refuses a picture in the body flow, which a leaf run
  // accepts. Tests that need another kind change this field afterwards.
  plan.unit_kind = SourceDrawingUnitKind::kFormSubtree;
  plan.ready = true;
  plan.children = {child_of(SourceDrawingChildKind::kPicture, page.image_token, 10, 12),
                   child_of(SourceDrawingChildKind::kVector, page.path_token, first, last)};
  return plan;
}

TEST(SourceDrawingGroupPictureMaterializerTest, TheMixedGroupKeepsThePaintOrderOfPictureAndPaths) {
  ImageAndPathsPage page(8);
  // The picture is encoded into the group, so the buffer has to fit its size: 2 by 2 pixels of 3
  // channels take 12 bytes.
  page.page.images[0].width = page.page.images[0].height = 2;
  page.page.images[0].pixels.assign(2 * 2 * 3, 200);
  SourceDrawingOutputPatch::DrawingGroupReplacement group;
  std::string reason;
  ASSERT_TRUE(materialize_source_drawing_group_mixed_group(page.leaf_input(), mixed_plan(page, 13, 20), group, reason))
      << reason;
  ASSERT_EQ(group.group.children.size(), 2u);
  const auto* picture = std::get_if<DrawingGroupPicture>(&group.group.children[0]);
  ASSERT_NE(picture, nullptr) << "the picture is painted first";
  // Three channels lead to jpg here, while the four-channel pictures of the atomic run below come
  // out as png.
  EXPECT_EQ(picture->extension, "jpg");
  EXPECT_EQ(picture->name, "Image " + std::to_string(page.image_token));
  EXPECT_EQ(group.group.name, "Source Drawing Group mixed");
  EXPECT_TRUE(group.group.behindDoc);
  EXPECT_EQ(group.group.relativeHeight, 251658240) << "the lower of the two slots";
  EXPECT_EQ(group.ownership.kind, SourceOutputKind::kDrawingGroup);
  // Children share one numbering, so the first path shape moves from index 0 to 1 behind the
  // picture. The ownership has to follow, or it would point at the picture.
  EXPECT_EQ(group.ownership.shape_partitions.at(0).shape_index, 1u) << "the picture took child 0";

  // Paths at 5 to 11 start before the picture at 10 to 12 and end inside it, so neither can be
  // stacked wholly below the other.
  SourceDrawingOutputPatch::DrawingGroupReplacement interleaved;
  EXPECT_FALSE(materialize_source_drawing_group_mixed_group(page.leaf_input(), mixed_plan(page, 5, 11), interleaved,
                                                            reason));
  EXPECT_EQ(reason, "mixed-group-picture-path-order-interleaved");
}

TEST(SourceDrawingGroupPictureMaterializerTest, MixedGroupRefusals) {
  struct Case {
    const char* name;
    void (*spoil)(ImageAndPathsPage&, SourceDrawingGroupPlan&);
    const char* reason;
  };
  // Manifest record 1 is the slot of the paths, so the first case parts the planes of picture and
  // paths.
  const Case cases[] = {
      {"the picture behind the text, the paths in front",
       [](ImageAndPathsPage& p, SourceDrawingGroupPlan&) { p.state.manifest_records[1].behind_text = false; },
       "mixed-group-output-plane-migration-unsupported"},
      {"two images carry the picture token",
       [](ImageAndPathsPage& p, SourceDrawingGroupPlan&) { p.page.images.push_back(p.page.images[0]); },
       "mixed-group-image-token-location-not-unique"},
      {"a VML fallback shape", [](ImageAndPathsPage& p, SourceDrawingGroupPlan&) { p.groups[0].vmlFallback.emplace_back(); },
       "mixed-group-path-vml-fallback-unsupported"},
      {"a single-path unit", [](ImageAndPathsPage&, SourceDrawingGroupPlan& plan) {
         plan.unit_kind = SourceDrawingUnitKind::kSinglePathSource;
       }, "mixed-group-plan-not-ready"},
  };
  for (const Case& c : cases) {
    ImageAndPathsPage page(8);
    // The plan has to exist before the spoiling, as one case changes the plan and the others the
    // page.
    SourceDrawingGroupPlan plan = mixed_plan(page, 13, 20);
    c.spoil(page, plan);
    SourceDrawingOutputPatch::DrawingGroupReplacement group;
    std::string reason;
    EXPECT_FALSE(materialize_source_drawing_group_mixed_group(page.leaf_input(), plan, group, reason)) << c.name;
    EXPECT_EQ(reason, c.reason) << c.name;
  }
}

TEST(SourceDrawingGroupPictureMaterializerTest, APictureInTheBodyFlowJoinsOnlyALeafRun) {
  ImageAndPathsPage page(8);
  page.page.images[0].width = page.page.images[0].height = 2;
  page.page.images[0].pixels.assign(2 * 2 * 3, 200);
  nimbel::common::PageObject object(nimbel::common::ObjectType::kFigure, nimbel::common::Rect{0, 0, 100, 100}, 1.0f, 0);
  // The image is copied into the payload before the page list is cleared. Clearing matters, as the
  // token must be found in one place: left in the list as well, it would occur twice.
  object.payload = std::make_unique<nimbel::common::ImageObject>(page.page.images[0]);
  page.page.images.clear();
  page.page.sections.emplace_back().columns.emplace_back().objects.push_back(std::move(object));

  SourceDrawingGroupPlan plan = mixed_plan(page, 13, 20);
  SourceDrawingOutputPatch::DrawingGroupReplacement form_group;
  std::string reason;
  EXPECT_FALSE(materialize_source_drawing_group_mixed_group(page.leaf_input(), plan, form_group, reason));
  EXPECT_EQ(reason, "mixed-group-image-container-not-atomic");

  // Page and paint ranges stay the same; the unit kind alone decides that a picture in the body
  // flow may join.
  plan.unit_kind = SourceDrawingUnitKind::kLeafImagePathRun;
  SourceDrawingOutputPatch::DrawingGroupReplacement leaf_group;
  ASSERT_TRUE(materialize_source_drawing_group_mixed_group(page.leaf_input(), plan, leaf_group, reason)) << reason;
  ASSERT_EQ(leaf_group.group.children.size(), 2u);
  EXPECT_NE(std::get_if<DrawingGroupPicture>(&leaf_group.group.children[0]), nullptr);
}

// Two path fallback pictures side by side, each its own anchored output in front of the text.
struct FallbackPicturesPage : testing::PaintedPage {
  // Each round makes one source object with its ownership record, manifest slot, page image and
  // plan child. They agree on token and position, since a rectangle that differs is enough to
  // withdraw the run.
  FallbackPicturesPage() {
    for (int i = 0; i < 2; ++i) {
      const std::uint32_t id = add_object(base::PdfSourceObjectType::kPath, 7 + i);
      // Bit 32 is set above the serial, so serial 3 gives 4294967299; raising the serial each time
      // keeps the two tokens apart.
      const std::uint64_t token = (1ull << 32) | state.next_output_serial++;
      const double left = 50.0 * i;
      SourceOutputOwnershipRecord record;
      record.token = token;
      record.page_number = 1;
      record.kind = SourceOutputKind::kPathGroupPicture;
      record.source_ids = {id};
      record.fragments = {{id, 0, 1}};
      record.exact = record.pixel_selection_exact = true;
      state.records.push_back(record);
      SourceOutputManifestRecord slot;
      slot.output_token = token;
      slot.page_number = 1;
      slot.kind = SourceOutputKind::kPathGroupPicture;
      slot.container = SourceOutputContainer::kPageImage;
      slot.anchored = slot.emitted = true;
      // Neighbouring heights leave no room for another output between the two pictures.
      slot.relative_height = 251658240 + i;
      slot.rect = {left, 0.0, left + 40.0, 40.0};
      state.manifest_records.push_back(slot);
      nimbel::common::ImageObject image;
      image.rect = {static_cast<float>(left), 0.0f, static_cast<float>(left + 40.0), 40.0f};
      image.width = image.height = 2;
      image.channels = 4;
      image.pixels.assign(2 * 2 * 4, 255);
      image.path_visual_fallback = true;
      image.source_output_token = token;
      page.images.push_back(image);
      SourceDrawingChildPlan child = child_of(SourceDrawingChildKind::kAtomicPicture, token, 7 + i, 7 + i);
      child.z_order = slot.relative_height;
      plan.children.push_back(child);
      plan.atomic_picture_tokens.push_back(token);
      plan.source_ids.push_back(id);
    }
    plan.id = "run";
    plan.unit_kind = SourceDrawingUnitKind::kAtomicFallbackPictureRun;
    plan.ready = plan.atomic_picture_ready = true;
    plan.atomic_z_order_min = 251658240;
  }
  // The result points at this object's page, so it must not outlive the fixture, and later edits
  // to the images show through it.
  SourceDrawingCompileInput with_page() const {
    SourceDrawingCompileInput compile = input();
    compile.page = &page;
    return compile;
  }
  nimbel::common::Page page;
  SourceDrawingGroupPlan plan;
};

TEST(SourceDrawingGroupPictureMaterializerTest, AnAtomicRunBecomesOneGroupOfItsPictures) {
  FallbackPicturesPage page;
  SourceDrawingOutputPatch::AtomicPictureDrawingGroupReplacement group;
  std::string reason;
  ASSERT_TRUE(materialize_source_drawing_group_atomic_picture_group(page.with_page(), page.plan, group, reason)) << reason;
  EXPECT_EQ(group.tokens, page.plan.atomic_picture_tokens);
  EXPECT_EQ(group.group.name, "Source Drawing Group run");
  EXPECT_EQ(group.group.relativeHeight, 251658240);
  EXPECT_FALSE(group.group.behindDoc);
  ASSERT_EQ(group.group.children.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto* picture = std::get_if<DrawingGroupPicture>(&group.group.children[i]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->extension, "png");
    EXPECT_EQ(picture->name, "Path fallback " + std::to_string(page.plan.atomic_picture_tokens[i]));
    EXPECT_FALSE(picture->bytes.empty());
  }
  // The second picture ends at 50 + 40 = 90 points, and at 12700 units to the point that is
  // 1143000.
  EXPECT_EQ(group.group.frame.right, static_cast<std::int64_t>(90) * 12700) << "the union of both pictures";
  EXPECT_EQ(group.ownership.kind, SourceOutputKind::kDrawingGroup);
  EXPECT_EQ(group.ownership.source_ids, page.plan.source_ids);
  EXPECT_TRUE(group.ownership.exact);

  // A picture moved since planning withdraws the run.
  page.page.images[1].rect.left += 5.0f;
  // Only the page image has moved, from 50 to 55 on its left side; its manifest slot still says
  // 50, and the difference is noticed.
  SourceDrawingOutputPatch::AtomicPictureDrawingGroupReplacement moved;
  EXPECT_FALSE(materialize_source_drawing_group_atomic_picture_group(page.with_page(), page.plan, moved, reason));
  EXPECT_EQ(reason, "atomic-picture-image-location-changed");
}

TEST(SourceDrawingGroupPictureMaterializerTest, AnAtomicRunNeedsTwoPictures) {
  ImageAndPathsPage page(8);
  SourceDrawingGroupPlan plan;
  plan.unit_kind = SourceDrawingUnitKind::kAtomicFallbackPictureRun;
  // The ready flags are set by hand, yet one picture is refused: the flags alone do not make a
  // run.
  plan.ready = plan.atomic_picture_ready = true;
  plan.atomic_picture_tokens = {page.image_token};
  plan.children = {child_of(SourceDrawingChildKind::kAtomicPicture, page.image_token, 7, 7)};
  SourceDrawingOutputPatch::AtomicPictureDrawingGroupReplacement group;
  std::string reason;
  EXPECT_FALSE(materialize_source_drawing_group_atomic_picture_group(page.leaf_input(), plan, group, reason));
  EXPECT_EQ(reason, "atomic-picture-plan-not-ready");
}

TEST(SourceDrawingGroupMixedEvidenceTest, PaintRangesAreAdjacentWhenOneStartsRightAfterTheOther) {
  struct Case {
    std::uint32_t child_first, child_last, group_first, group_last;
    bool adjacent;
  };
  // Both ends belong to a range, so 4..6 and 7..9 touch as 6 + 1 = 7, and 10..12 touches 7..9 from
  // behind. A start at 8 leaves 7 empty. With an unknown first order the pair is not adjacent,
  // though its end at 6 would fit.
  const Case cases[] = {
      {4, 6, 7, 9, true},  {4, 6, 8, 9, false}, {10, 12, 7, 9, true},
      {7, 7, 8, 20, true}, {7, 7, 9, 20, false}, {base::kNoSourcePaintOrder, 6, 7, 9, false},
  };
  for (const Case& c : cases) {
    SourceDrawingChildPlan child = child_of(SourceDrawingChildKind::kPicture, 1, c.child_first, c.child_last);
    SourceDrawingGroupPlan group;
    group.paint_order_min = c.group_first;
    group.paint_order_max = c.group_last;
    EXPECT_EQ(paint_ranges_are_adjacent(child, group), c.adjacent)
        << c.child_first << "-" << c.child_last << " / " << c.group_first << "-" << c.group_last;
  }
}

TEST(SourceDrawingGroupMixedEvidenceTest, TokensAreCollectedOnlyIntoAnEmptyBlockerList) {
  ImageAndPathsPage page(8);
  const SourceDrawingGroupPlan plan = mixed_plan(page, 13, 20);
  MixedGroupTokenSelection selection;
  std::vector<std::string> blockers{"earlier"};
  EXPECT_FALSE(collect_mixed_group_tokens(plan, selection, blockers));
  // A refused call leaves the selection at its default, so 0 here means no token was stored.
  EXPECT_EQ(selection.picture_token, 0u);
  blockers.clear();
  ASSERT_TRUE(collect_mixed_group_tokens(plan, selection, blockers));
  EXPECT_EQ(selection.picture_token, page.image_token);
  EXPECT_EQ(selection.path_token, page.path_token);
}

TEST(SourceDrawingGroupMixedEvidenceTest, AnOutputBetweenTheTwoSlotsInterleavesOnlyWhenItIsWritten) {
  struct Case {
    const char* name;
    bool emitted;
    bool interleaved;
  };
  const Case cases[] = {{"a written picture between them", true, true},
                        {"a layout picture the writer leaves out", false, false}};
  for (const Case& c : cases) {
    ImageAndPathsPage page(8);
    // Moves the second slot to 251658242, which frees 251658241 between the two for the output
    // added next.
    page.state.manifest_records[1].relative_height = 251658242;
    SourceOutputManifestRecord between = testing::behind_text_slot(
        0, SourceOutputKind::kPathGroupPicture, SourceOutputContainer::kSectionFlow, 251658241);
    between.emitted = c.emitted;
    page.state.manifest_records.push_back(between);
    SourceDrawingGroupPlan plan = mixed_plan(page, 13, 20);
    validate_mixed_group_output_slot(plan, page.state);
    const bool found = std::find(plan.blockers.begin(), plan.blockers.end(),
                                 "mixed-group-external-layer-interleaving") != plan.blockers.end();
    EXPECT_EQ(found, c.interleaved) << c.name;
    // The exact count shows that the extra output causes no other blocker, and none at all when it
    // is not written.
    EXPECT_EQ(plan.blockers.size(), c.interleaved ? 1u : 0u) << c.name;
  }
}

}  // namespace
}  // namespace morvent::conversion::docx
