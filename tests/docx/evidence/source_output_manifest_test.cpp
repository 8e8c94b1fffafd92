/*
 * Builds small pages by hand and checks the manifest made from them: records for pictures and path
 * groups in a fixed order, with blockers naming what keeps the page from being fully described.
 * The helpers wrap pictures and text as page objects, and output tokens put on the sources show
 * which record came from where. The last test also passes an ownership state, whose records can
 * change how a page image is classed.
 */
#include "docx/evidence/source_output_manifest.h"

#include <gtest/gtest.h>

#include <memory>

namespace morvent::conversion::docx::source_output_manifest {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;

// A picture with pixels at `rect`.
ImageObject picture(Rect rect, std::uint64_t token = 0) {
  ImageObject image;
  image.rect = rect;
  image.width = image.height = 2;
  image.channels = 3;
  // 2 x 2 pixels of 3 channels need 12 bytes.
  image.pixels.assign(12, 0);
  image.source_output_token = token;
  image.wrap_type = nimbel::common::ImageWrapType::kInFrontOfText;
  return image;
}

PageObject object_of(std::unique_ptr<nimbel::common::Object> payload, ObjectType type = ObjectType::kFigure) {
  // The rectangle is read from the payload before it is moved away, so the payload must not be
  // null.
  PageObject object(type, payload->rect, 1.0f, 0);
  object.payload = std::move(payload);
  return object;
}

PageObject image_object(Rect rect, std::uint64_t token = 0) {
  return object_of(std::make_unique<ImageObject>(picture(rect, token)));
}

// A text object whose only span stands for an inline picture.
std::unique_ptr<TextObject> text_with_inline_image(std::uint64_t token) {
  auto text = std::make_unique<TextObject>();
  text->rect = {0, 0, 50, 10};
  text->images.push_back(picture({0, 0, 10, 10}, token));
  nimbel::common::TextLine line;
  nimbel::common::TextSpan span;
  // The span refers to the picture by its position in text->images, where the picture has just
  // been put at 0.
  span.image_index = 0;
  line.spans.push_back(span);
  text->lines.push_back(line);
  return text;
}

razizov::model::DrawingPathGroupProperties path_group(std::int64_t left) {
  razizov::model::DrawingPathGroupProperties group;
  // One point is 12700 EMU, so the frame is 1 pt square and `left` is given in EMU.
  group.frame = {left, 0, left + 12700, 12700};
  group.shapes.emplace_back();
  return group;
}

nimbel::common::Page empty_page() {
  nimbel::common::Page page;
  page.page_width = 600;
  page.page_height = 800;
  return page;
}

TEST(SourceOutputManifestTest, AnEmptyPageIsComplete) {
  const SourceOutputManifestBuildResult result = make_source_output_manifest(empty_page(), {}, {}, {}, 3, nullptr);
  EXPECT_TRUE(result.records.empty());
  EXPECT_TRUE(result.complete);
  EXPECT_TRUE(result.blockers.empty());

  nimbel::common::Page page = empty_page();
  page.images.push_back(picture({10.00001f, 20, 30, 40}));
  // Page number 0 blocks completeness, but the picture is still recorded, so a filled record list
  // does not show that the manifest is complete.
  const SourceOutputManifestBuildResult unnumbered = make_source_output_manifest(page, {}, {}, {}, 0, nullptr);
  EXPECT_FALSE(unnumbered.complete);
  EXPECT_EQ(unnumbered.blockers, (std::vector<std::string>{"body-page-number-invalid"}));
  ASSERT_EQ(unnumbered.records.size(), 1u);
  EXPECT_DOUBLE_EQ(unnumbered.records[0].rect.left, 10.0);  // 127000.127 EMU truncated
}

TEST(SourceOutputManifestTest, RecordsComeInTheMakersOrder) {
  // The page is filled from the last expected record to the first, and each token is the place its
  // object should take, so the order of filling cannot give the right answer by chance.
  nimbel::common::Page page = empty_page();
  page.footer_objects.push_back(image_object({0, 780, 10, 790}, 7));
  page.header_objects.push_back(image_object({0, 0, 10, 10}, 6));
  std::vector<ImageObject> visuals = {picture({0, 0, 10, 10}, 5)};
  visuals[0].path_visual_fallback = true;
  page.images.push_back(picture({0, 0, 10, 10}, 4));
  nimbel::common::FatObject fat;
  fat.rect = {0, 0, 100, 100};
  fat.members.push_back(image_object({0, 0, 10, 10}, 3));
  page.fat_objects.push_back(std::move(fat));
  page.sections.emplace_back();
  page.sections[0].columns.emplace_back();
  page.sections[0].columns[0].objects.push_back(image_object({0, 0, 10, 10}, 1));
  // The paragraph itself gets no record; only its inline picture does, with the container
  // kInlineRun.
  page.sections[0].columns[0].objects.push_back(object_of(text_with_inline_image(2), ObjectType::kParagraph));
  const SourceOutputManifestBuildResult result =
      make_source_output_manifest(page, visuals, {path_group(0)}, {8}, 1, nullptr);
  ASSERT_EQ(result.records.size(), 8u);
  const SourceOutputContainer containers[] = {
      SourceOutputContainer::kSectionFlow, SourceOutputContainer::kInlineRun,      SourceOutputContainer::kFatObject,
      SourceOutputContainer::kPageImage,   SourceOutputContainer::kPathVisualImage, SourceOutputContainer::kHeader,
      SourceOutputContainer::kFooter,      SourceOutputContainer::kPageDrawing};
  for (std::size_t i = 0; i < result.records.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(result.records[i].output_token, i + 1);
    EXPECT_EQ(result.records[i].container, containers[i]);
  }
  EXPECT_EQ(result.records[4].kind, SourceOutputKind::kPathGroupPicture);
  EXPECT_EQ(result.records[7].kind, SourceOutputKind::kDrawingPathGroup);
  EXPECT_EQ(result.records[5].placement, SourceOutputPlacement::kHeader);
}

TEST(SourceOutputManifestTest, BlockersNameWhatCannotBeDescribed) {
  nimbel::common::Page page = empty_page();
  auto table = std::make_unique<nimbel::common::TableObject>();
  table->rect = {0, 0, 10, 10};
  page.header_objects.push_back(object_of(std::move(table), ObjectType::kStandardTable));
  page.header_objects.push_back(object_of(text_with_inline_image(0), ObjectType::kParagraph));
  page.footer_objects.push_back(object_of(text_with_inline_image(0), ObjectType::kParagraph));
  const SourceOutputManifestBuildResult result =
      make_source_output_manifest(page, {}, {path_group(0), path_group(12700)}, {9}, 1, nullptr);
  // The blockers come out sorted: footer stands before header although the header was filled
  // first. The two header objects share one entry.
  EXPECT_EQ(result.blockers, (std::vector<std::string>{"drawing-group-token-count-mismatch",
                                                      "footer-object-unsupported", "header-object-unsupported"}));
  ASSERT_EQ(result.records.size(), 2u);
  // One token was passed for two groups, so the second group's record is kept with token 0.
  EXPECT_EQ(result.records[1].output_token, 0u);
}

TEST(SourceOutputManifestTest, FatMembersOfAnUnusableFatObjectAreNotEmitted) {
  for (const float left : {-60.0f, -40.0f}) {
    SCOPED_TRACE(left);
    nimbel::common::Page page = empty_page();
    nimbel::common::FatObject fat;
    fat.rect = {left, 0, 100, 100};
    fat.members.push_back(image_object({0, 0, 10, 10}));
    page.fat_objects.push_back(std::move(fat));
    const SourceOutputManifestBuildResult result = make_source_output_manifest(page, {}, {}, {}, 1, nullptr);
    ASSERT_EQ(result.records.size(), 1u);
    // The member is recorded in both runs but counts as emitted only when its fat object is
    // usable: with the left edge at -40 it is, at -60 it is not.
    EXPECT_EQ(result.records[0].emitted, left > -50.0f);
  }
}

TEST(SourceOutputManifestTest, AnAdoptedPageImageCountsAsAPathGroupPicture) {
  nimbel::common::Page page = empty_page();
  // A token holds the page number in its upper 32 bits and a running number in the lower ones. The
  // state's record carries the same token, which ties it to this picture.
  page.images.push_back(picture({0, 0, 10, 10}, (1ull << 32) | 1));
  SourcePageOutputOwnershipState state;
  state.valid = true;
  state.page_number = 1;
  SourceOutputOwnershipRecord record;
  record.token = (1ull << 32) | 1;
  record.kind = SourceOutputKind::kPathGroupPicture;
  record.exact = true;
  state.records.push_back(record);
  const SourceOutputManifestBuildResult result = make_source_output_manifest(page, {}, {}, {}, 1, &state);
  ASSERT_EQ(result.records.size(), 1u);
  EXPECT_EQ(result.records[0].kind, SourceOutputKind::kPathGroupPicture);
  // The state changes the kind alone; the container still tells where the picture sits on the
  // page.
  EXPECT_EQ(result.records[0].container, SourceOutputContainer::kPageImage);
}

}  // namespace
}  // namespace morvent::conversion::docx::source_output_manifest
