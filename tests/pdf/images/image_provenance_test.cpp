/*
 * Checks how image records are put into groups and what a group's image tells of its sources, all
 * on records built by hand, without a document or an engine. Boxes are grouped by closeness, a
 * group's union box and smallest walk index go into its image, and the ids, flags and paint order
 * of its members are merged. The last test covers the step from a box in points to a pixel
 * rectangle inside a raster.
 */
#include "pdf/images/image_provenance.h"

#include "pdf/images/image_groups.h"
#include "pdf/images/page_region_raster.h"

#include <gtest/gtest.h>

namespace morvent::base {
namespace {

using nimbel::common::Rect;

ImageLike member(std::uint32_t id, std::uint32_t first, std::uint32_t last, bool matched = true) {
  ImageLike like;
  like.kind = ImageLikeKind::kImage;
  like.source_kind_bit = kSourceKindImage;
  like.source_id = id;
  like.record_matched = matched;
  like.first_paint_order = first;
  like.last_paint_order = last;
  // A range counts only when both ends are known and in order, so passing kNoPaintOrder for either
  // end makes the member's order invalid.
  like.paint_order_valid = first != kNoPaintOrder && last != kNoPaintOrder && first <= last;
  return like;
}

TEST(ImageProvenance, GroupMergesIdsRangesAndFlags) {
  struct Case {
    const char* name;
    std::vector<ImageLike> group;
    std::vector<std::uint32_t> ids;
    std::uint32_t flags;
    std::int32_t first, last;
    bool order_valid, exact;
  };
  // Given a kind bit other than the image's, so that the last check can see both kinds merged.
  ImageLike shading = member(3, 2, 2);
  shading.source_kind_bit = kSourceKindShading;
  // In "two sources" the ids come out sorted, not in member order, and the range spans both
  // members: 5..9 and 2..2 give 2..9. A repeated id is listed once and costs only exactness, while
  // the order stays valid. One member without a valid order voids the whole range, even though the
  // other has 3..4, and its id 0 is not listed.
  const Case cases[] = {
      {"two sources", {member(7, 5, 9), shading}, {3, 7}, 0, 2, 9, true, true},
      {"one id twice", {member(4, 1, 1), member(4, 1, 1)}, {4}, kSourceFlagDuplicateId, 1, 1, true, false},
      {"unmatched member", {member(5, 3, 4), member(0, kNoPaintOrder, kNoPaintOrder, false)}, {5},
       kSourceFlagUnmatched, -1, -1, false, false},
      {"empty group", {}, {}, 0, -1, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nimbel::common::ImageObject image;
    apply_image_group_source_provenance(image, c.group);
    EXPECT_EQ(image.source_object_ids, c.ids);
    EXPECT_EQ(image.source_flags, c.flags);
    EXPECT_EQ(image.min_source_order, c.first);
    EXPECT_EQ(image.max_source_order, c.last);
    EXPECT_EQ(image.source_order_valid, c.order_valid);
    EXPECT_EQ(image.source_clean, c.exact);
    EXPECT_FALSE(image.source_single);
    // The group bit is set even for the empty group.
    EXPECT_NE(image.source_kind & kSourceKindGroup, 0u);
  }
  nimbel::common::ImageObject both;
  apply_image_group_source_provenance(both, {member(7, 5, 9), shading});
  EXPECT_EQ(both.source_kind, kSourceKindGroup | kSourceKindImage | kSourceKindShading);
}

// The limit is strict: a gap of 2.9 joins two boxes, a gap of exactly 3 keeps them apart.
TEST(ImageProvenance, BoxesTouchingWithinThreePointsShareAGroup) {
  const auto box_at = [](float left, std::uint64_t walk) {
    ImageLike like;
    like.rect = {left, 10, left + 10, 20};
    like.walk_index = walk;
    return like;
  };
  struct Case {
    const char* name;
    std::vector<ImageLike> likes;
    std::vector<std::size_t> group_sizes;
  };
  // In the chain the outer boxes, 0..10 and 25.8..35.8, lie 15.8 apart and belong together only
  // through the middle one. In the last case the first two boxes are separate until 12.5..22.5
  // comes, 2.5 from each, so a late box must be able to join groups that already exist.
  const Case cases[] = {
      {"gap 2.9", {box_at(0, 0), box_at(12.9f, 1)}, {2}},
      {"gap 3", {box_at(0, 0), box_at(13, 1)}, {1, 1}},
      {"chain of three", {box_at(0, 0), box_at(25.8f, 2), box_at(12.9f, 1)}, {3}},
      {"apart, then a bridge", {box_at(0, 0), box_at(25, 1), box_at(12.5f, 2)}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::size_t> sizes;
    for (const std::vector<ImageLike>& group : group_by_overlap(c.likes)) sizes.push_back(group.size());
    EXPECT_EQ(sizes, c.group_sizes);
  }
  // The box with the larger walk index is passed first, so a front index of 2 can only come from
  // the sorting, and the tag must be the smallest index of the group.
  std::vector<ImageLike> group = group_by_overlap({box_at(12.9f, 5), box_at(0, 2)}).front();
  EXPECT_EQ(group_union(group), (Rect{0, 10, 22.9f, 20}));
  sort_by_walk_index(group);
  EXPECT_EQ(group.front().walk_index, 2u);
  EXPECT_EQ(make_group_image({}, group, group_union(group), false).tag, 2);
}

TEST(ImageProvenance, PixelRegionRoundsEdgesOutwardBeforeScaling) {
  struct Case {
    const char* name;
    Rect rect;
    double scale;
    cv::Rect expected;
  };
  const Case cases[] = {
      // x0 = floor(10.5 x 2.5) = 26, width = ceil((ceil(20.25) - floor(10.5)) x 2.5) = 28;
      // y0 = floor(5.5 x 2.5) = 13, height = ceil((ceil(9.25) - floor(5.5)) x 2.5) = 13.
      {"fractional edges", {10.5f, 5.5f, 20.25f, 9.25f}, 2.5, {26, 13, 28, 13}},
      {"cut at the raster edge", {90, 0, 120, 10}, 1.0, {90, 0, 10, 10}},
      {"left of the raster", {-5, -5, 5, 5}, 1.0, {0, 0, 10, 10}},
      {"outside", {150, 0, 160, 10}, 1.0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The raster is 100 x 100 pixels: a box reaching 120 is cut to end at 100, and one wholly
    // beyond the edge gives an empty rectangle.
    EXPECT_EQ(pixel_region(c.rect, c.scale, 100, 100), c.expected);
  }
}

}  // namespace
}  // namespace morvent::base
