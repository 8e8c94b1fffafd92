#include "pdf/images/pdf_image.h"

#include "api/scratch_folder.h"
#include "fixtures/image_fixtures.h"
#include "model/vel_logger.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/object_branch.h"
#include "pdf/images/page_region_raster.h"
#include "pdf/images/source_raster_cache.h"
#include "pdf/pdf_manager.h"
#include "utils/vel_cv_utils.h"
#include "pdf/reader_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>

namespace morvent::base::pdf_image_render {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Rect;
using testing::ReaderTest;

engine::FPDF_PAGE load(const std::string& path, int index) {
  if (PDFManager::get_document() == nullptr && PDFManager::load_document(path, "") != kReaderSuccess) {
    return nullptr;
  }
  return PDFManager::load_page(index);
}

std::vector<ImageLike> collect(engine::FPDF_PAGE page, bool track_compositing) {
  std::vector<ImageLike> likes;
  std::uint64_t counter = 0;
  const PDFManager::PageRect box = PDFManager::get_transform_page_rect();
  PDFImage::get_image_objects(engine::page_holder(page), counter, PDFManager::get_page_matrix(),
                              TextMatrix{}, Rect{0, 0, box[2] - box[0], box[3] - box[1]}, false,
                              nullptr, likes, track_compositing);
  return likes;
}

// The images drawn for the pages `indexes` of `path`, in turn; the page is closed after.
std::size_t images_drawn(const std::string& path, std::initializer_list<int> indexes) {
  std::size_t images = 0;
  for (const int index : indexes) {
    engine::FPDF_PAGE page = load(path, index);
    images += PDFImage::render_images(page, collect(page, true)).size();
  }
  PDFManager::close_page();
  return images;
}

cv::Mat pixels_of(const ImageObject& image) {
  cv::Mat view(image.height, image.width, CV_8UC(image.channels),
               const_cast<std::uint8_t*>(image.pixels.data()));
  return view.clone();
}

// Active flags of every object of the page and its forms, in walk order; text objects counted.
struct ActiveCensus {
  std::vector<bool> flags;
  int text_objects = 0;
};

void census_of(const engine::PageObjectHolder& holder, ActiveCensus& census) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  for (int i = 0; i < holder.count(); ++i) {
    engine::FPDF_PAGEOBJECT object = holder.object(i);
    engine::FPDF_BOOL active = 0;
    api->FPDFPageObj_GetIsActive(object, &active);
    census.flags.push_back(active != 0);
    if (api->FPDFPageObj_GetType(object) == engine::kFpdfPageObjText) ++census.text_objects;
    if (has_form_content(object)) census_of(engine::form_holder(object), census);
  }
}

ActiveCensus census(engine::FPDF_PAGE page) {
  std::lock_guard lock(engine::engine_mutex());
  ActiveCensus result;
  census_of(engine::page_holder(page), result);
  return result;
}

TEST_F(ReaderTest, OwnResolutionImageKeepsItsPixelsColoursAndProvenance) {
  engine::FPDF_PAGE page = load(fixtures::image_objects_pdf(), 0);
  ASSERT_NE(page, nullptr);
  const std::vector<ImageLike> likes = collect(page, true);
  ASSERT_FALSE(likes.empty());
  const std::vector<ImageObject> images = PDFImage::render_images(page, {likes.front()});
  ASSERT_EQ(images.size(), 1u);
  const ImageObject& image = images.front();
  EXPECT_EQ(image.width, fixtures::kRedBlueWidth);
  EXPECT_EQ(image.height, fixtures::kRedBlueHeight);
  EXPECT_EQ(image.channels, 3) << "an opaque image loses its alpha";
  const cv::Mat pixels = pixels_of(image);
  const cv::Vec3b left = pixels.at<cv::Vec3b>(15, 10);
  const cv::Vec3b right = pixels.at<cv::Vec3b>(15, 50);
  EXPECT_EQ(left, cv::Vec3b(0, 0, 255)) << "red, as BGR";
  EXPECT_EQ(right, cv::Vec3b(255, 0, 0)) << "blue, as BGR";
  EXPECT_EQ(image.rect, likes.front().rect);
  EXPECT_EQ(image.tag, 1) << "the layer index is the walk index";
  EXPECT_EQ(image.type, nimbel::common::ObjectType::kFigure);
  // No index: kind image, flag 8, no ids, single but not exact.
  EXPECT_EQ(image.source_kind, kSourceKindImage);
  EXPECT_EQ(image.source_flags, kSourceFlagUnmatched);
  EXPECT_TRUE(image.source_object_ids.empty());
  EXPECT_TRUE(image.source_single);
  EXPECT_FALSE(image.source_clean);
  EXPECT_FALSE(image.is_path);
}

TEST_F(ReaderTest, QuarterTurnedImageKeepsItsOwnResolution) {
  engine::FPDF_PAGE page = load(fixtures::turned_image_pdf(), 0);
  ASSERT_NE(page, nullptr);
  const std::vector<ImageLike> likes = collect(page, false);
  ASSERT_EQ(likes.size(), 1u);
  const std::vector<ImageObject> images = PDFImage::render_images(page, likes);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images.front().width, fixtures::kRedBlueHeight);
  EXPECT_EQ(images.front().height, fixtures::kRedBlueWidth);
  const cv::Mat pixels = pixels_of(images.front());
  EXPECT_EQ(pixels.at<cv::Vec3b>(50, 15), cv::Vec3b(0, 0, 255)) << "the image's left half runs up from the bottom";
  EXPECT_EQ(pixels.at<cv::Vec3b>(10, 15), cv::Vec3b(255, 0, 0));
}

TEST_F(ReaderTest, FullyTransparentImageGivesNoImage) {
  engine::FPDF_PAGE page = load(fixtures::transparent_image_pdf(), 0);
  ASSERT_NE(page, nullptr);
  const std::vector<ImageLike> likes = collect(page, true);
  ASSERT_EQ(likes.size(), 2u);
  const std::vector<ImageObject> images = PDFImage::render_images(page, likes);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images.front().rect, likes.front().rect) << "only the opaque one";
}

TEST_F(ReaderTest, RepeatedImageIsKeptFromItsSecondRenderingAndThenReused) {
  EXPECT_EXIT(testing::run_logged_then_exit([] {
                PDFImage::clear_source_raster_cache();  // entries of earlier tests
                const std::size_t images = images_drawn(fixtures::repeated_image_pdf(), {0, 1, 0, 2});
                log_format(kLogInfo, "images={}", images);
                PDFImage::clear_source_raster_cache();
              }),
              ::testing::ExitedWithCode(0),
              // Pages 1 and 2 draw the image alike: page 2's rendering is kept and page 1, read
              // again, reuses it. Page 3 moves the image and draws it once, so it is not kept.
              // The logger's worker threads may write the two records in either order.
              ::testing::AllOf(::testing::HasSubstr("images=4"),
                               ::testing::HasSubstr("entries=1, reused=1,")));
}

// Only the device colour space families say all there is to know of an image's colours, so an
// image in another family is never kept, however often it is drawn alike.
TEST_F(ReaderTest, ImageOutsideTheDeviceColourSpacesIsNeverCached) {
  PDFImage::clear_source_raster_cache();  // entries of earlier tests
  const std::size_t images = images_drawn(fixtures::calibrated_image_pdf(), {0, 1, 0, 1});
  EXPECT_EQ(images, 4u);
  const SourceRasterCache& cache = SourceRasterCache::for_this_thread();
  EXPECT_EQ(cache.size(), 0u);
  EXPECT_EQ(cache.reuses(), 0u);
  PDFImage::clear_source_raster_cache();
}

TEST_F(ReaderTest, HugeImagesAreSkippedOrRenderedAtABoundedSize) {
  EXPECT_EXIT(testing::run_logged_then_exit([] {
                engine::FPDF_PAGE page = load(fixtures::huge_image_pdf(), 0);
                const std::vector<ImageLike> likes = collect(page, true);
                const std::vector<ImageObject> images = PDFImage::render_images(page, likes);
                const cv::Mat page_raster = PDFImage::make_page_pixmap(page);
                log_format(kLogInfo, "records={} images={} pixels={} page={}x{}", likes.size(),
                           images.size(),
                           images.empty() ? 0LL : static_cast<long long>(images[0].width) * images[0].height,
                           page_raster.cols, page_raster.rows);
              }),
              ::testing::ExitedWithCode(0),
              // The logger's worker threads may write the records in any order.
              ::testing::AllOf(
                  ::testing::HasSubstr("Image of 60000x60000 pixels skipped: over the bound of 134217728 "
                                       "source pixels"),
                  ::testing::ContainsRegex("Image of 5000x5000 pixels .* over the raster bound of 16777216 "
                                           "pixels"),
                  // ceil(100 s)^2 <= 2^24 with s = 50 x sqrt(2^24 / 25e6) x 0.999: 4092 x 4092.
                  ::testing::HasSubstr("records=1 images=1 pixels=16744464 page=612x792")));
}

// The 2000 x 2400 raster of the stretched masked image is drawn in bands; the margins around each
// band make it equal, pixel for pixel, to the image drawn in one engine call.
TEST_F(ReaderTest, BandedImageRasterEqualsTheImageDrawnAtOnce) {
  engine::FPDF_PAGE page = load(fixtures::stretched_masked_image_pdf(), 0);
  ASSERT_NE(page, nullptr);
  const std::vector<ImageLike> likes = collect(page, true);
  ASSERT_EQ(likes.size(), 1u);
  const std::vector<ImageObject> images = PDFImage::render_images(page, likes);
  ASSERT_EQ(images.size(), 1u);
  const cv::Mat banded = utils::VelCVUtils::image_object_to_mat_view(images.front()).clone();
  PDFImage::clear_source_raster_cache();
  // 4 px/pt over the box 50..550 x 92..692 (top down): 2000 x 2400 pixels from 200, 368.
  cv::Mat whole;
  {
    std::lock_guard lock(engine::engine_mutex());
    whole = render_page_region(page, 4.0, {200, 368, 2000, 2400});
  }
  ASSERT_EQ(banded.size(), whole.size());
  ASSERT_EQ(banded.type(), whole.type()) << "the mask keeps the alpha channel";
  EXPECT_EQ(cv::norm(banded, whole, cv::NORM_INF), 0.0);
}

// The middle rows of a figure vouch for its ink only when they show some; a picture asked only
// whether it shows ink is drawn whole when they do not, and one asked that way is still drawn
// whole when taken.
TEST_F(ReaderTest, MiddleRowsTellInkOnlyWhenTheyShowIt) {
  engine::FPDF_PAGE page = load(fixtures::masked_middle_images_pdf(), 0);
  ASSERT_NE(page, nullptr);
  const std::vector<ImageLike> likes = collect(page, true);
  ASSERT_EQ(likes.size(), 3u);
  struct Case {
    const char* name;
    bool middle_ink;
    bool paints;
  };
  const Case cases[] = {{"opaque", true, true}, {"clear middle rows", false, true}, {"clear", false, false}};
  PagePictures asked(page);
  for (const ImageLike& like : likes) asked.add_pending(like);
  for (std::size_t index = 0; index < likes.size(); ++index) {
    const Case& c = cases[index];
    EXPECT_EQ(PDFImage::image_middle_shows_ink(page, likes[index]), c.middle_ink) << c.name;
    EXPECT_EQ(asked.shows_ink(index), c.paints) << c.name;
    EXPECT_EQ(PDFImage::render_image_alone(page, likes[index]).has_value(), c.paints) << c.name;
  }
  const std::vector<ImageObject> taken = asked.take({0, 1});
  ASSERT_EQ(taken.size(), 2u);
  for (std::size_t index = 0; index < taken.size(); ++index) {
    const std::optional<ImageObject> whole = PDFImage::render_image_alone(page, likes[index]);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(taken[index].width, fixtures::kMaskedMiddleWidth) << cases[index].name;
    EXPECT_EQ(taken[index].height, fixtures::kMaskedMiddleHeight) << cases[index].name;
    EXPECT_EQ(taken[index].pixels, whole->pixels) << cases[index].name;
  }
  PDFImage::clear_source_raster_cache();
}

// Points the temporary folder (TMPDIR) at `folder` for one scope.
class TemporaryFolderOverride {
 public:
  explicit TemporaryFolderOverride(const std::string& folder) {
    if (const char* previous = std::getenv("TMPDIR")) previous_ = previous;
    ::setenv("TMPDIR", folder.c_str(), 1);
  }
  ~TemporaryFolderOverride() {
    if (previous_) {
      ::setenv("TMPDIR", previous_->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  TemporaryFolderOverride(const TemporaryFolderOverride&) = delete;
  TemporaryFolderOverride& operator=(const TemporaryFolderOverride&) = delete;

 private:
  std::optional<std::string> previous_;
};

// The 4092 x 4092 raster of the large image is cached for reuse and, at 16 MiB and more, offered
// for spilling with factor 2: it goes to a file in the temporary folder, which releasing the
// source raster cache deletes.
TEST_F(ReaderTest, SpilledImageFilesAreGoneAfterTheCacheIsReleased) {
  const morvent::testing::ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  const TemporaryFolderOverride temporary_folder(folder.path());
  engine::FPDF_PAGE page = load(fixtures::huge_image_pdf(), 0);
  ASSERT_NE(page, nullptr);
  std::vector<ImageObject> images = PDFImage::render_images(page, collect(page, true));
  ASSERT_EQ(images.size(), 1u);
  EXPECT_TRUE(images[0].spilled);
  EXPECT_EQ(std::filesystem::path(images[0].spill_path).parent_path(), folder.path());
  EXPECT_FALSE(folder.empty());
  PDFImage::clear_source_raster_cache();
  EXPECT_TRUE(folder.empty());
}

// Dark pixels (all of B, G, R below 80) that are not transparent.
int dark_pixels(const ImageObject& image) {
  const cv::Mat pixels = pixels_of(image);
  int dark = 0;
  for (int y = 0; y < pixels.rows; ++y) {
    for (int x = 0; x < pixels.cols; ++x) {
      const auto* p = pixels.ptr<std::uint8_t>(y) + x * pixels.channels();
      const bool opaque = pixels.channels() < 4 || p[3] > 128;
      dark += opaque && p[0] < 80 && p[1] < 80 && p[2] < 80 ? 1 : 0;
    }
  }
  return dark;
}

TEST_F(ReaderTest, CompositedRouteCutsTheShadingWithoutTextAndRestoresEveryFlag) {
  engine::FPDF_PAGE page = load(fixtures::image_objects_pdf(), 0);
  ASSERT_NE(page, nullptr);
  const ActiveCensus before = census(page);
  ASSERT_GT(before.text_objects, 0);
  for (const bool track : {true, false}) {
    SCOPED_TRACE(track ? "shading composited alone" : "shading cut from the text-free page");
    std::vector<ImageLike> likes = collect(page, track);
    const std::vector<ImageObject> images = PDFImage::render_images(page, likes, false);
    // A record composited alone leaves the list; records cut from the page raster by group stay.
    EXPECT_EQ(likes.size(), track ? 0u : 1u);
    const auto shading = std::find_if(images.begin(), images.end(), [](const ImageObject& image) {
      return image.source_kind == (kSourceKindShading | kSourceKindGroup);
    });
    ASSERT_NE(shading, images.end());
    EXPECT_EQ(shading->rect, (Rect{100, 592, 300, 692}));
    EXPECT_EQ(shading->needs_compositing, track);
    EXPECT_EQ(shading->width, 200) << "cut from the page raster at one pixel per point";
    EXPECT_EQ(dark_pixels(*shading), 0) << "the text over the shading is not in the cut";
    EXPECT_EQ(images.size(), 8u);
    EXPECT_EQ(census(page).flags, before.flags) << "every object is as active as before";
  }
}

// The record's box cut from a whole page raster with only its branch drawn.
cv::Mat branch_box_of_whole_page(engine::FPDF_PAGE page, const ImageLike& like) {
  std::lock_guard lock(engine::engine_mutex());
  const float scale = word_page_scale(page);
  const PageSize size = engine_page_size(page);
  const cv::Rect whole(0, 0, scaled_side(size.width, scale), scaled_side(size.height, scale));
  ScopedActiveFlags flags;
  if (!select_object_branches(page, {{&like.ancestor_forms, like.object}}, flags)) return {};
  const cv::Mat raster = render_page_region(page, scale, whole);
  return raster(pixel_region(like.rect, scale, whole.width, whole.height)).clone();
}

// A composited record is drawn over its box only: the pixels are those of its box in a whole page
// raster, anti-aliased edges, a resampled soft-mask image and a shading cut by the clip included.
TEST_F(ReaderTest, CompositedRecordEqualsItsBoxInTheWholePageRaster) {
  engine::FPDF_PAGE page = load(fixtures::clipped_compositing_records_pdf(), 0);
  ASSERT_NE(page, nullptr);
  const ActiveCensus before = census(page);
  std::vector<ImageLike> likes = collect(page, true);
  ASSERT_EQ(likes.size(), 3u);
  std::vector<cv::Mat> expected;
  for (const ImageLike& like : likes) {
    ASSERT_TRUE(like.needs_compositing);
    expected.push_back(branch_box_of_whole_page(page, like));
  }
  const std::vector<ImageObject> images = PDFImage::render_images(page, likes, false);
  EXPECT_TRUE(likes.empty()) << "every record composited alone";
  ASSERT_EQ(images.size(), expected.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const cv::Mat pixels = pixels_of(images[i]);
    ASSERT_EQ(pixels.size(), expected[i].size()) << "record " << i;
    EXPECT_GT(cv::countNonZero(expected[i].reshape(1)), 0) << "record " << i << " is drawn";
    EXPECT_EQ(cv::norm(pixels, expected[i], cv::NORM_INF), 0.0) << "record " << i;
  }
  EXPECT_EQ(census(page).flags, before.flags);
}

TEST_F(ReaderTest, RecordWhoseBranchIsBrokenIsCutFromTheTextFreePage) {
  engine::FPDF_PAGE page = load(fixtures::image_objects_pdf(), 0);
  ASSERT_NE(page, nullptr);
  const ActiveCensus before = census(page);
  std::vector<ImageLike> likes = collect(page, true);
  ImageLike shading = likes[6];
  ASSERT_EQ(shading.kind, ImageLikeKind::kShading);
  ASSERT_TRUE(shading.needs_compositing);
  shading.ancestor_forms = {likes[0].object};  // an image, not a form holding the shading
  std::vector<ImageLike> records{shading};
  const std::vector<ImageObject> images = PDFImage::render_images(page, records, false);
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(records.size(), 1u) << "not rendered alone, so it stays in the list";
  EXPECT_EQ(images.front().rect, (Rect{100, 592, 300, 692}));
  EXPECT_EQ(dark_pixels(images.front()), 0) << "no text in the cut";
  EXPECT_EQ(census(page).flags, before.flags);
}

TEST_F(ReaderTest, PagesOverFiveHundredImagesRenderGrouped) {
  for (const int count : {500, 501}) {
    SCOPED_TRACE(count);
    ASSERT_EQ(PDFManager::load_document(fixtures::image_grid_pdf(count), ""), kReaderSuccess);
    engine::FPDF_PAGE page = PDFManager::load_page(0);
    ASSERT_NE(page, nullptr);
    const ActiveCensus before = census(page);
    const std::vector<ImageObject> images = PDFImage::render_page_images(page, collect(page, true));
    ASSERT_EQ(images.size(), static_cast<std::size_t>(count)) << "no two placements touch";
    const bool grouped = count > PDFImage::kMaxSinglyRenderedImages;
    for (const ImageObject& image : images) {
      ASSERT_EQ((image.source_kind & kSourceKindGroup) != 0, grouped);
      ASSERT_EQ(image.source_single, !grouped);
    }
    EXPECT_EQ(census(page).flags, before.flags) << "the text is switched on again";
    PDFManager::close_document();
  }
}

TEST_F(ReaderTest, GroupedRouteRendersTouchingRecordsAsOneImage) {
  engine::FPDF_PAGE page = load(fixtures::image_objects_pdf(), 0);
  ASSERT_NE(page, nullptr);
  const std::vector<ImageLike> likes = collect(page, true);
  // The two images of Sub (200..250 and 300..350) do not touch; the one of Fm (100..150) and the
  // shading (100..300 x 592..692) neither; pick the Sub pair and the shading's neighbour.
  std::vector<ImageLike> pair{likes[4], likes[5]};
  pair[1].rect.left = pair[0].rect.right + 2.9f;
  pair[1].rect.right = pair[1].rect.left + 50;
  for (const bool render_groups : {true, false}) {
    SCOPED_TRACE(render_groups ? "group rendered alone" : "cut from the page raster");
    const std::vector<ImageObject> images = PDFImage::render_images_grouped(page, pair, render_groups);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images.front().rect, (Rect{200, 342, 302.9f, 392}));
    EXPECT_EQ(images.front().tag, 6) << "the smaller walk index";
    // 2.5 pixels per point alone, 1 on the page raster: ceil(103 x s) columns.
    EXPECT_EQ(images.front().width, render_groups ? 258 : 103);
    EXPECT_EQ(images.front().channels, 4);
  }
}

}  // namespace
}  // namespace morvent::base::pdf_image_render
