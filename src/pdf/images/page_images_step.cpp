// The picture step of page extraction: the loaded page's picture-like content collected and
// rendered into the page's images.

#include "model/page.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/pdf_image.h"
#include "pdf/paths/path_object_walk.h"
#include "pdf/pdf_manager.h"
#include "utils/vel_cv_utils.h"

namespace morvent::base {

PagePictures PDFManager::get_page_pictures(nimbel::common::Page& page, bool capture_advanced_paths,
                                           bool track_compositing, const PdfPageObjectIndex* index) {
  engine::FPDF_PAGE engine_page = get_page();
  if (engine_page == nullptr) return PagePictures();
  std::vector<ImageLike> likes;
  {
    // The lock covers only counting and collecting; page_pictures below takes it again itself.
    engine::EngineLock lock;
    // Set before the walk because it decides whether paths are skipped; a page with exactly
    // kMaxExtractedPaths paths is still under the limit.
    page.has_too_many_paths =
        PathObjectWalk::get_path_count_for_pdf_page(engine_page) > kMaxExtractedPaths;
    std::uint64_t counter = 0;
    PDFImage::get_image_objects(engine::page_holder(engine_page), counter, get_page_matrix(),
                                TextMatrix{}, {0, 0, get_page_width(), get_page_height()},
                                !capture_advanced_paths || page.has_too_many_paths, index, likes,
                                track_compositing);
  }
  PagePictures pictures = PDFImage::page_pictures(engine_page, std::move(likes));
  // Past the limit the walk recorded no paths, so one page-sized picture stands for them. It is
  // added last and already drawn, so it follows the other pictures in the list; when
  // render_path_only_image returns false, the others are returned without it.
  if (!page.has_too_many_paths) return pictures;
  nimbel::common::ImageObject vector_art;
  if (render_path_only_image(vector_art)) {
    vector_art.rect = {0, 0, page.page_width, page.page_height};
    pictures.add(std::move(vector_art));
  }
  return pictures;
}

}  // namespace morvent::base
