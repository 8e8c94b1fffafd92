/*
 * Checks the walk that collects the image-like objects of a page, and the counts taken over the
 * same content. A fixture is loaded through PDFManager, which also supplies the page matrix, so a
 * page has to be loaded before anything is collected from it. The walk then fills a list of
 * records and advances a counter that numbers the objects visited. It is run with and without
 * compositing tracking, and with an object index that links the records to their sources.
 */
#include "pdf/images/pdf_image.h"

#include "fixtures/image_fixtures.h"
#include "pdf/images/image_provenance.h"
#include "pdf/pdf_manager.h"
#include "pdf/source/pdf_page_object_index.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace morvent::base::pdf_image_collect {
namespace {

using nimbel::common::Rect;
using testing::ReaderTest;

// In points with the top first, like the boxes of the records; the walk leaves out what lies
// outside it.
constexpr Rect kLetterPage{0, 0, 612, 792};

// Walks without an object index and starts the counter at 0, so walk indexes are positions within
// this one page. The counter's end value is handed out only when asked for.
std::vector<ImageLike> collect(engine::FPDF_PAGE page, bool track_compositing,
                               std::uint64_t* counter_out = nullptr) {
  std::vector<ImageLike> likes;
  std::uint64_t counter = 0;
  PDFImage::get_image_objects(engine::page_holder(page), counter, PDFManager::get_page_matrix(),
                              TextMatrix{}, kLetterPage, false, nullptr, likes, track_compositing);
  if (counter_out != nullptr) *counter_out = counter;
  return likes;
}

// A document that does not load gives null, like a page that does not, so callers need only one
// check.
engine::FPDF_PAGE load_first_page(const std::string& path) {
  if (PDFManager::load_document(path, "") != kReaderSuccess) return nullptr;
  return PDFManager::load_page(0);
}

// What a record should hold. The pixel size stays 0 for shadings and groups, and ancestors is the
// number of forms around the object, 2 for an image in Sub, which is itself inside Fm.
struct Expected {
  const char* name;
  ImageLikeKind kind;
  Rect rect;
  std::uint64_t walk_index;
  std::int32_t pixel_width, pixel_height;
  std::size_t ancestors;
};

// Walk order of image_objects_pdf: 0 text, 1..3 images, form Fm (its content: 4 text, 5 image,
// Sub (6, 7 images; Sub itself 8), Fm itself 9), 10 image outside the page, 11 shading, 12 Grp,
// 13 text.
TEST_F(ReaderTest, CollectsImagesShadingsAndGroupsInWalkOrderWithPageBoxes) {
  engine::FPDF_PAGE page = load_first_page(fixtures::image_objects_pdf());
  ASSERT_NE(page, nullptr);
  std::uint64_t counter = 0;
  const std::vector<ImageLike> likes = collect(page, true, &counter);
  // Gaps in the walk indexes are objects that give no record: 4 is text, 8 and 9 are the forms Sub
  // and Fm, numbered after their content, and 10 lies outside the page. The pixel size is not
  // always that of the source: the 1x1 image counts as 100 x 20, the size of its box, while the
  // red/blue one keeps 60 x 30 in a box of 120 x 60 points.
  const Expected expected[] = {
      {"red/blue image", ImageLikeKind::kImage, {100, 132, 220, 192}, 1, 60, 30, 0},
      {"1x1 stretched to 100x20", ImageLikeKind::kImage, {300, 172, 400, 192}, 2, 100, 20, 0},
      {"40x60 keeps its size", ImageLikeKind::kImage, {450, 132, 490, 192}, 3, 40, 60, 0},
      {"image in Fm", ImageLikeKind::kImage, {100, 342, 150, 392}, 5, 50, 50, 1},
      {"first image in Sub", ImageLikeKind::kImage, {200, 342, 250, 392}, 6, 50, 50, 2},
      {"second image in Sub", ImageLikeKind::kImage, {300, 342, 350, 392}, 7, 50, 50, 2},
      {"shading in its clip", ImageLikeKind::kShading, {100, 592, 300, 692}, 11, 0, 0, 0},
      {"isolated group", ImageLikeKind::kFormGroup, {400, 632, 520, 692}, 12, 0, 0, 0},
  };
  // Has to stop the test on a mismatch, because the loop uses one index for both lists.
  ASSERT_EQ(likes.size(), std::size(expected));
  for (std::size_t i = 0; i < likes.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    const ImageLike& like = likes[i];
    EXPECT_EQ(like.kind, expected[i].kind);
    EXPECT_NEAR(like.rect.left, expected[i].rect.left, 0.01);
    EXPECT_NEAR(like.rect.top, expected[i].rect.top, 0.01);
    EXPECT_NEAR(like.rect.right, expected[i].rect.right, 0.01);
    EXPECT_NEAR(like.rect.bottom, expected[i].rect.bottom, 0.01);
    EXPECT_EQ(like.walk_index, expected[i].walk_index);
    EXPECT_EQ(like.pixel_width, expected[i].pixel_width);
    EXPECT_EQ(like.pixel_height, expected[i].pixel_height);
    EXPECT_EQ(like.ancestor_forms.size(), expected[i].ancestors);
    // Without an index nothing is linked.
    EXPECT_EQ(like.source_id, 0u);
    EXPECT_EQ(like.source_flags, 0u);
    EXPECT_FALSE(like.record_matched);
    EXPECT_FALSE(like.paint_order_valid);
  }
  // The indexes run from 0 to 13. Grp takes just one of them, as it is recorded whole and its
  // image is not visited.
  EXPECT_EQ(counter, 14u) << "every object visited advances the counter, the skipped one too";
  EXPECT_TRUE(likes[6].needs_compositing) << "the shading paints with alpha 0.5";
  EXPECT_FALSE(likes[0].needs_compositing);
}

// The count stays at eight because the image inside Grp takes the place of the group's own record,
// with Grp as its one ancestor. The shading, which needs compositing when tracking is on, is not
// marked here.
TEST_F(ReaderTest, GroupFormIsWalkedIntoWithoutCompositingTracking) {
  engine::FPDF_PAGE page = load_first_page(fixtures::image_objects_pdf());
  ASSERT_NE(page, nullptr);
  const std::vector<ImageLike> likes = collect(page, false);
  ASSERT_EQ(likes.size(), 8u);
  const ImageLike& last = likes.back();
  EXPECT_EQ(last.kind, ImageLikeKind::kImage) << "the group's image, not the group";
  EXPECT_EQ(last.ancestor_forms.size(), 1u);
  EXPECT_NEAR(last.rect.left, 400, 0.01);
  for (const ImageLike& like : likes) EXPECT_FALSE(like.needs_compositing);
}

TEST_F(ReaderTest, RecordsLinkToTheirIndexRecords) {
  const std::string path = fixtures::image_objects_pdf();
  engine::FPDF_PAGE page = load_first_page(path);
  ASSERT_NE(page, nullptr);
  // The index is built from the same loaded page that is walked below, so that the objects met in
  // the walk can be found in it.
  PdfPageObjectIndex index(page, nullptr, 1, make_pdf_source_file_fingerprint(path));
  ASSERT_TRUE(index.valid);
  std::vector<ImageLike> likes;
  std::uint64_t counter = 0;
  // The same walk as in collect, except that the index is passed.
  PDFImage::get_image_objects(engine::page_holder(page), counter, PDFManager::get_page_matrix(),
                              TextMatrix{}, kLetterPage, false, &index, likes, true);
  ASSERT_EQ(likes.size(), 8u);
  std::vector<std::uint32_t> ids;
  for (const ImageLike& like : likes) {
    SCOPED_TRACE(like.walk_index);
    // Id 0 means not linked, as in the walk without an index.
    EXPECT_NE(like.source_id, 0u);
    EXPECT_EQ(like.source_flags, 0u);
    EXPECT_TRUE(like.record_matched) << "the record has the type of the kind";
    EXPECT_TRUE(like.paint_order_valid);
    EXPECT_LE(like.first_paint_order, like.last_paint_order);
    ids.push_back(like.source_id);
  }
  // The records are in walk order, so sorted ids show that walking and painting follow the same
  // order.
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "index ids follow paint order";
  // An empty raster is enough here, since only the source fields are looked at. A single matched
  // record makes the image exact, with its own id as the only one.
  const nimbel::common::ImageObject image = make_page_image({}, likes.front());
  EXPECT_EQ(image.source_object_ids, std::vector<std::uint32_t>{likes.front().source_id});
  EXPECT_TRUE(image.source_clean);
  EXPECT_EQ(image.source_flags, 0u);
  index.release_live_object_lookup();
}

TEST_F(ReaderTest, CountsImagesShadingsAndLayersAtAnyDepth) {
  // A missing page gives -1, which keeps it apart from a page with no images; the other two
  // functions answer as for an empty page.
  EXPECT_EQ(PDFImage::get_image_count_for_pdf_page(nullptr), -1);
  EXPECT_FALSE(PDFImage::is_exist_shading(nullptr));
  EXPECT_EQ(page_content_layer_count(engine::page_holder(nullptr)), 0);

  engine::FPDF_PAGE page = load_first_page(fixtures::image_objects_pdf());
  ASSERT_NE(page, nullptr);
  // 4 images on the page (one outside it), 3 in Fm and Sub, 1 in Grp.
  EXPECT_EQ(PDFImage::get_image_count_for_pdf_page(page), 8);
  EXPECT_TRUE(PDFImage::is_exist_shading(page));
  // 9 page objects; Fm holds 3 (text, image, Sub) and Sub 2; Grp holds 1.
  EXPECT_EQ(page_content_layer_count(engine::page_holder(page)), 9 + 3 + 2 + 1);

  // Loads another document in place of the first, so the former page handle is overwritten and not
  // used again.
  page = load_first_page(fixtures::repeated_image_pdf());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(PDFImage::get_image_count_for_pdf_page(page), 1);
  EXPECT_FALSE(PDFImage::is_exist_shading(page));
}

}  // namespace
}  // namespace morvent::base::pdf_image_collect
