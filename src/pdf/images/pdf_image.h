#pragma once

#include "model/image_object.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/images/image_like.h"
#include "pdf/images/form_content.h"
#include "pdf/images/page_pictures.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace cv {
class Mat;
}  // namespace cv

namespace morvent::base {

class PdfPageObjectIndex;
struct InheritedCompositingState;

// Picture-like content of a loaded page (images, shadings, advanced paths, isolated form
// groups) collected as records and rendered into figure images. Everything works on the
// calling thread's loaded engine page and takes the engine lock itself.
class PDFImage {
 public:
  // Pages with more images than this render them in groups.
  static constexpr int kMaxSinglyRenderedImages = 500;

  // Walks the holder's objects (and forms, recursively) in paint order and appends one record
  // per object that must reach the output as a picture. `counter` advances once per object
  // visited. `clip` is the page box in points (0, 0, width, height).
  static void get_image_objects(const engine::PageObjectHolder& holder, std::uint64_t& counter,
                                const TextMatrix& page_matrix, const TextMatrix& holder_matrix,
                                const nimbel::common::Rect& clip, bool skip_paths,
                                const PdfPageObjectIndex* index, std::vector<ImageLike>& out,
                                bool track_compositing);
  static void get_image_objects(const engine::PageObjectHolder& holder, std::uint64_t& counter,
                                const TextMatrix& page_matrix, const TextMatrix& holder_matrix,
                                const nimbel::common::Rect& clip, bool skip_paths,
                                const PdfPageObjectIndex* index, std::vector<ImageLike>& out,
                                bool inherited_compositing, bool track_compositing,
                                std::vector<engine::FPDF_PAGEOBJECT>& ancestors,
                                const InheritedCompositingState& inherited_state);

  // Image objects of the page and of its forms at any depth; -1 for a null page.
  static int get_image_count_for_pdf_page(engine::FPDF_PAGE page);
  // The page or a form at any depth on it holds a shading object.
  static bool is_exist_shading(engine::FPDF_PAGE page);

  // Every record rendered alone: images at their own resolution through the thread's source
  // raster cache, other kinds at 2.5 times the Word page scale cut to their box. Records that
  // paint no visible ink give no image. The page's flags are as before on return.
  static std::vector<nimbel::common::ImageObject> render_images(engine::FPDF_PAGE page,
                                                                const std::vector<ImageLike>& likes);
  // One record rendered alone as render_images renders it; none when it paints no visible ink.
  static std::optional<nimbel::common::ImageObject> render_image_alone(engine::FPDF_PAGE page,
                                                                       const ImageLike& like);
  // True when the middle rows of the record's figure, drawn as render_image_alone draws them,
  // show visible ink: render_image_alone then gives an image. False tells nothing. Only images
  // drawn at their own resolution are tried, and only a few rows of them are drawn.
  static bool image_middle_shows_ink(engine::FPDF_PAGE page, const ImageLike& like);

  // Composited rendering: plain images and form groups as above; each record needing
  // compositing cut from a raster of only its own branch; the rest cut from one text-free page
  // raster. `likes` keeps the records that produced no image.
  static std::vector<nimbel::common::ImageObject> render_images(engine::FPDF_PAGE page,
                                                                std::vector<ImageLike>& likes,
                                                                bool images_only);
  // The same pictures, those of the records rendered alone left pending.
  static PagePictures composited_pictures(engine::FPDF_PAGE page, std::vector<ImageLike>& likes,
                                          bool images_only);
  // Grouped rendering: records whose boxes touch within 3 pt form groups, each rendered alone
  // while the sum of their pixel areas stays within the page's, else cut from one text-free
  // page raster.
  static std::vector<nimbel::common::ImageObject> render_images_grouped(
      engine::FPDF_PAGE page, const std::vector<ImageLike>& likes, bool render_groups);
  // Crops from a page raster at `scale`: image objects one by one (removed from `likes`), then,
  // unless images_only or !group_rest, the other records by overlap group.
  static std::vector<nimbel::common::ImageObject> render_image(const cv::Mat& page_raster,
                                                               std::vector<ImageLike>& likes,
                                                               float scale, bool group_rest,
                                                               bool images_only);
  // The page's active objects at the Word page scale on transparent 8-bit BGRA, annotations
  // left out; empty on failure.
  static cv::Mat make_page_pixmap(engine::FPDF_PAGE page);
  // Only the group's members (with their enclosing forms) over the pixel region of
  // `region_rect` at `scale`, 8-bit BGRA; empty on failure.
  static cv::Mat make_group_pixmap(engine::FPDF_PAGE page, const std::vector<ImageLike>& group,
                                   const nimbel::common::Rect& region_rect, float scale);

  // The page's records rendered by the route that suits them: grouped rendering for every
  // record of a page with more than kMaxSinglyRenderedImages images; otherwise advanced paths
  // grouped (each group alone while the budget allows) after the other records, which are
  // composited when one needs it or the page holds a shading, else rendered one by one.
  static std::vector<nimbel::common::ImageObject> render_page_images(
      engine::FPDF_PAGE page, std::vector<ImageLike> likes);
  // The same pictures, those of the records rendered alone left pending.
  static PagePictures page_pictures(engine::FPDF_PAGE page, std::vector<ImageLike> likes);

  // Releases the calling thread's source raster cache (and its spill files).
  static void clear_source_raster_cache();
};

// The same shading test on one holder; false for a null holder.
bool is_exist_shading_in_holder(const engine::PageObjectHolder& holder);
// Objects of the holder, each form counting itself plus the objects of its content.
int page_content_layer_count(const engine::PageObjectHolder& holder);
// Adds the image objects of the holder and of its forms at any depth to `count`.
void count_image_in_form(const engine::PageObjectHolder& holder, int& count);
// A text object lies in the holder or in a form at any depth.
bool contains_text_object(const engine::PageObjectHolder& holder);

// The Word page scale of the engine page: 1 unless a side exceeds 1417.5 pt.
float word_page_scale(engine::FPDF_PAGE page);

}  // namespace morvent::base
