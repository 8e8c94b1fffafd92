/*
 * Checks how a path group that is shown as a picture gets that picture: either an image already on
 * the page is adopted or a new one is made and appended. An adopted image has to cover the group,
 * stay small against the page and come from the group's own sources, directly or through a form
 * that encloses them. Either way the image receives an output token, and the ownership state gets
 * a record under that token. The tests read the page's image list and that state together.
 */
#include "docx/drawing/path_group_fallback_picture.h"

#include <gtest/gtest.h>

#include <vector>

#include "../docx_path_test_support.h"
#include "docx/evidence/word_overlay_z_order.h"
#include "pdf/images/image_like.h"

namespace morvent::conversion::docx::testing {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Page;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;

constexpr Rect kBounds{100, 100, 200, 200};

// A page of 1000 x 1000 pt.
Page square_page() {
  Page page;
  page.number = 1;
  page.page_width = page.page_height = 1000;
  return page;
}

// A group of two paths of sources 1 and 2 covering the bounds.
PathGroup two_path_group() {
  PathGroup group;
  // Source 1 fills the upper half of the bounds, y from 100 to 150, and source 2 the lower half.
  // The source id also serves as paint order, which is where the orders 1 and 2 expected of the
  // finished picture come from.
  for (std::uint32_t id : {1u, 2u}) {
    PathObject path = rect_path({100, 100.0f + 50 * (id - 1), 200, 150.0f + 50 * (id - 1)}, id);
    path.source_object_id = id;
    path.source_fragment_count = 1;
    group.paths.push_back(path);
  }
  group.layer_index = 4;
  group.bbox = kBounds;
  return group;
}

// A grouped picture with pixels of the group's sources.
ImageObject grouped_picture(Rect rect, std::vector<std::uint32_t> sources = {1, 2}) {
  ImageObject image;
  image.rect = rect;
  image.source_kind = base::kSourceKindGroup;
  image.source_object_ids = std::move(sources);
  image.pixels = {0, 0, 0};
  image.width = image.height = 1;
  image.channels = 3;
  return image;
}

bool owns_group(const SourcePageOutputOwnershipState& state, std::uint64_t token) {
  for (const auto& record : state.records) {
    // All three conditions must hold on one and the same record; a token registered for another
    // kind of output, or inexactly, does not count as ownership.
    if (record.token == token && record.kind == SourceOutputKind::kPathGroupPicture && record.exact) return true;
  }
  return false;
}

TEST(PathGroupFallbackPictureTest, AnImageOfThePageThatShowsTheGroupIsAdopted) {
  struct Case {
    const char* name;
    std::vector<ImageObject> images;
    int adopted;  // index of the adopted image, -1 for a new picture
  };
  // 560 x 560 pt is 31 % of the page; it covers 95 % of the bounds.
  const Case cases[] = {
      {"a small covering image", {grouped_picture({95, 95, 205, 205})}, 0},
      {"a large image", {grouped_picture({105, 0, 665, 560})}, -1},
      {"the smaller of two", {grouped_picture({90, 90, 210, 210}), grouped_picture({95, 95, 205, 205})}, 1},
      {"an image of other sources", {grouped_picture({95, 95, 205, 205}, {1, 3})}, -1},
      {"an image covering 80 %", {grouped_picture({100, 100, 180, 200})}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Page page = square_page();
    page.images = c.images;
    SourcePageOutputOwnershipState state = valid_ownership_state(1);
    // The call returns true for an adopted image and for a new one alike, so only the number of
    // images afterwards tells the two apart.
    ASSERT_TRUE(append_path_group_fallback_image(page, two_path_group(), &state, 0, kBounds,
                                                 VisualFallbackKind::kRaster, nullptr, true, 0));
    if (c.adopted >= 0) {
      // Adoption must not add a picture, or the group would be shown twice; the image already
      // there just receives the token.
      EXPECT_EQ(page.images.size(), c.images.size());
      EXPECT_TRUE(owns_group(state, page.images[static_cast<std::size_t>(c.adopted)].source_output_token));
    } else {
      ASSERT_EQ(page.images.size(), c.images.size() + 1);
      const ImageObject& picture = page.images.back();
      EXPECT_TRUE(picture.path_visual_fallback);
      EXPECT_TRUE(owns_group(state, picture.source_output_token));
    }
  }
}

// The index of sources 1 and 2 (paths) inside form 3, an isolated group without text.
std::unique_ptr<base::PdfSourcePageObjects> form_index(bool second_inside) {
  auto index = text_index({});
  append_path_record(*index, 1);
  append_path_record(*index, 2);
  base::PdfSourceObjectRecord form;
  form.source_id = 3;
  form.type = base::PdfSourceObjectType::kForm;
  form.flags = base::flag_bit(base::PdfSourceObjectFlag::kIsolatedGroup);
  index->records.push_back(form);
  // The records were appended in source order, so positions 0 and 1 are the two paths. Their
  // parent link names the form by its source id, 3, and not by its position, 2.
  index->records[0].parent_id = 3;
  if (second_inside) index->records[1].parent_id = 3;
  return index;
}

TEST(PathGroupFallbackPictureTest, AFormPictureShowsOnlyTheGroupsItEncloses) {
  for (bool second_inside : {true, false}) {
    SCOPED_TRACE(second_inside ? "the form holds both paths" : "the form holds one path");
    Page page = square_page();
    // The image names only source 3, so it can match the group's sources 1 and 2 solely through
    // the parent links of the index.
    ImageObject form = grouped_picture({95, 95, 205, 205}, {3});
    form.source_kind = base::kSourceKindImage;  // not a grouped picture: only the form gate applies
    form.source_clean = true;
    page.images.push_back(form);
    const auto index = form_index(second_inside);
    // One path outside the form is enough for a refusal, because the form's picture would then
    // lack part of the group.
    EXPECT_EQ(find_image_showing_path_group(page, two_path_group(), kBounds, index.get()) != nullptr, second_inside);
  }
}

TEST(PathGroupFallbackPictureTest, ThePicturesKindPlaneAndHeight) {
  Page page = square_page();
  SourcePageOutputOwnershipState state = valid_ownership_state(1);
  // Kind 2 draws nothing, so with no image to adopt the group is not shown.
  EXPECT_FALSE(append_path_group_fallback_image(page, two_path_group(), &state, 0, kBounds,
                                                static_cast<VisualFallbackKind>(2), nullptr, true, 0));
  EXPECT_TRUE(page.images.empty());

  // The last argument is a ready drawing height. With 0 the height is worked out from the group's
  // layer, 4, and the running offset, 5; the front picture below passes a height and keeps it
  // unchanged.
  const auto behind = make_path_group_fallback_image(two_path_group(), &state, 5, kBounds,
                                                     VisualFallbackKind::kRasterAlternate, true, 0);
  ASSERT_TRUE(behind);
  EXPECT_EQ(behind->wrap_type, nimbel::common::ImageWrapType::kBehindText);
  EXPECT_EQ(behind->overlay_z_order, word_overlay_z_order(4, 5));
  EXPECT_EQ(behind->tag, 4);
  EXPECT_TRUE(behind->source_order_valid);
  // The range spans the paint orders of the group's paths, from the first, 1, to the last, 2.
  EXPECT_EQ(behind->min_source_order, 1);
  EXPECT_EQ(behind->max_source_order, 2);
  EXPECT_TRUE(owns_group(state, behind->source_output_token));

  const auto front = make_path_group_fallback_image(two_path_group(), nullptr, 0, kBounds, VisualFallbackKind::kRaster,
                                                    false, 0x0F000400);
  ASSERT_TRUE(front);
  EXPECT_EQ(front->wrap_type, nimbel::common::ImageWrapType::kInFrontOfText);
  EXPECT_EQ(front->overlay_z_order, 0x0F000400);
  // Without an ownership state there is nowhere to register the picture, so it is still made but
  // keeps the token 0.
  EXPECT_EQ(front->source_output_token, 0u);
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
