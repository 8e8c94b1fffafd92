// Annotation appearances rendered one by one into transparent figures laid over the page.
#include "pdf/annotations/annotation_images.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/vel_logger.h"
#include "pdf/annotations/annotation_geometry.h"
#include "pdf/engine/engine_handles.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/page_region_raster.h"
#include "pdf/images/pdf_image.h"
#include "pdf/pdf_manager.h"
#include "pdf/scoped_active_flags.h"
#include "pdf/widget_suppression.h"

namespace morvent::base {
namespace {

using engine::FPDF_ANNOTATION;
using engine::FPDF_PAGE;

// Hides every annotation of the page and switches its content objects off; `show` lets one
// annotation be drawn at a time. Everything is put back when it goes.
class IsolatedAnnotations {
 public:
  // Adds one element to annots_ per annotation, even for one that cannot be opened, so that a page
  // index is also an index into annots_. The flags are read before the hidden bit is set and stay
  // the reference for show and the destructor.
  explicit IsolatedAnnotations(FPDF_PAGE page) {
    const engine::PdfiumApi* api = engine::pdfium_api();
    const int count = api->FPDFPage_GetAnnotCount(page);
    for (int i = 0; i < count; ++i) {
      engine::ScopedAnnotation annot = engine::open_annotation(page, i);
      const int flags = annot ? api->FPDFAnnot_GetFlags(annot.get()) : 0;
      if (annot) api->FPDFAnnot_SetFlags(annot.get(), flags | engine::kFpdfAnnotFlagHidden);
      annots_.push_back({std::move(annot), flags});
    }
    // With the page's own objects off, a render contains no page text or pictures behind the
    // annotation shown.
    for (engine::FPDF_PAGEOBJECT object : engine::page_holder(page).objects()) inactive_.set(object, false);
  }
  // Runs before the members are destroyed, so the annotation handles are still open when their
  // flags are written back.
  ~IsolatedAnnotations() {
    for (Saved& saved : annots_) set_flags(saved, saved.flags);
  }
  IsolatedAnnotations(const IsolatedAnnotations&) = delete;
  IsolatedAnnotations& operator=(const IsolatedAnnotations&) = delete;

  // Shows annotation `index` with its own flags (and hides the one shown before).
  void show(int index) {
    // The previous annotation is hidden first, which keeps at most one on view.
    if (shown_ >= 0) set_flags(annots_[shown_], annots_[shown_].flags | engine::kFpdfAnnotFlagHidden);
    // An index outside the list selects none, and the next render is then blank.
    shown_ = index >= 0 && static_cast<std::size_t>(index) < annots_.size() ? index : -1;
    // Uses the saved flags, so an annotation that was hidden to begin with remains hidden.
    if (shown_ >= 0) set_flags(annots_[shown_], annots_[shown_].flags);
  }

 private:
  struct Saved {
    engine::ScopedAnnotation annot;
    int flags = 0;
  };
  static void set_flags(Saved& saved, int flags) {
    if (saved.annot) engine::pdfium_api()->FPDFAnnot_SetFlags(saved.annot.get(), flags);
  }

  std::vector<Saved> annots_;
  ScopedActiveFlags inactive_;
  // Index of the annotation on view, or -1 for none.
  int shown_ = -1;
};

// The page drawn with its annotations (form fields through `form`) at `scale` so that
// `page_box`'s top-left corner falls on the raster's origin.
cv::Mat render_box(FPDF_PAGE page, const engine::ScopedFormEnvironment& form,
                   const CharRect& page_box, const AnnotationRasterSize& size) {
  const engine::ScopedBitmap bitmap = engine::create_bitmap(size.width, size.height, true);
  if (!bitmap) return {};
  const engine::PdfiumApi* api = engine::pdfium_api();
  // Starts from full transparency, so pixels nothing is drawn on keep alpha 0;
  // annotation_pixmap_has_visible_alpha relies on this.
  api->FPDFBitmap_FillRect(bitmap.get(), 0, 0, size.width, size.height, 0x00000000);
  const PageSize page_size = engine_page_size(page);
  // The whole page is drawn at scale but shifted so that just the box lands in the bitmap. On a
  // page 800 high at scale 2.5, a box with left 100.5 and top 700 gives floor(251.25) = 251 and
  // (800 - 700) * 2.5 = 250, so the page starts at x = -251, y = -250.
  const double left = std::floor(page_box.left * size.scale);
  const double top = std::floor((page_size.height - page_box.top) * size.scale);
  const int x = static_cast<int>(-left);
  const int y = static_cast<int>(-top);
  const int width = scaled_side(page_size.width, size.scale);
  const int height = scaled_side(page_size.height, size.scale);
  api->FPDF_RenderPageBitmap(bitmap.get(), page, x, y, width, height, 0, engine::kFpdfRenderAnnot);
  // Form fields come from this second pass, which must use the same offset and size to line up
  // with the first.
  if (form) {
    api->FPDF_FFLDraw(form.handle(), bitmap.get(), page, x, y, width, height, 0,
                      engine::kFpdfRenderAnnot);
  }
  cv::Mat out = copy_bitmap(bitmap.get(), size.width, size.height);
  if (out.empty()) log_format(kLogDebug, "bitmap buffer is null.");
  return out;
}

// The normal appearance of annotation `index` alone over `page_box` (display space, y up) as
// transparent 8-bit BGRA; empty when the box or raster is unusable.
cv::Mat make_annot_pixmap(FPDF_PAGE page, const engine::ScopedFormEnvironment& form,
                          IsolatedAnnotations& isolated, int index, const CharRect& page_box) {
  const std::optional<AnnotationRasterSize> size =
      annotation_raster_size(static_cast<float>(page_box.right - page_box.left),
                             static_cast<float>(page_box.top - page_box.bottom));
  // Returns before show, so an unusable box does not change which annotation is on view.
  if (!size) return {};
  isolated.show(index);
  return render_box(page, form, page_box, *size);
}

}  // namespace

// Picks the largest scale, up to 2.5, that keeps both sides within 32768 pixels and the area
// within 67108864. A box of 200 x 100 gets 2.5 and a raster of 500 x 250; one of 16384 x 100 is
// held to 32768 / 16384 = 2 and gets 32768 x 200. Gives nothing for a side that is zero, negative,
// infinite or NaN.
std::optional<AnnotationRasterSize> annotation_raster_size(float width, float height) {
  constexpr double kMaxScale = 2.5;
  constexpr double kMaxSide = 32768.0;
  constexpr double kMaxPixels = 67108864.0;
  if (!std::isfinite(width) || !std::isfinite(height) || !(width > 0.0f) || !(height > 0.0f)) {
    return std::nullopt;
  }
  // Widened to double because the product of two large floats could overflow a float.
  const double w = width;
  const double h = height;
  const double scale =
      std::min({kMaxScale, kMaxSide / w, kMaxSide / h, std::sqrt(kMaxPixels / (w * h))});
  if (!(scale > 0.0) || !std::isfinite(scale)) return std::nullopt;
  const double pixel_width = std::ceil(scale * w);
  const double pixel_height = std::ceil(scale * h);
  // Rounding up can pass a limit the scale had kept, so the whole-pixel sides are checked again
  // before the conversion to int.
  if (pixel_width < 1.0 || pixel_width > kMaxSide || pixel_height < 1.0 ||
      pixel_height > kMaxSide ||
      pixel_width > std::floor(kMaxPixels / pixel_height)) {
    return std::nullopt;
  }
  return AnnotationRasterSize{scale, static_cast<int>(pixel_width), static_cast<int>(pixel_height)};
}

// A raster with fewer than four channels has no alpha and counts as visible; an empty one does
// not. Otherwise a single pixel with alpha above 0 is enough.
bool annotation_pixmap_has_visible_alpha(const cv::Mat& raster) {
  if (raster.empty()) return false;
  if (raster.channels() < 4) return true;
  cv::Mat alpha;
  cv::extractChannel(raster, alpha, 3);
  return cv::countNonZero(alpha) > 0;
}

bool annotation_renders_as_image(FPDF_ANNOTATION annot) {
  constexpr int kPopup = 16, kInk = 15;
  const engine::PdfiumApi* api = engine::pdfium_api();
  const int subtype = api->FPDFAnnot_GetSubtype(annot);
  // This test comes first and decides for annotations with QuadPoints, whatever their subtype: a
  // highlight with quads is not drawn as an image, while ink or a widget is if it has at least one
  // quad.
  if (api->FPDFAnnot_HasKey(annot, "QuadPoints") != 0) {
    return api->FPDFAnnot_CountAttachmentPoints(annot) > 0 &&
           (subtype == kInk || subtype == engine::kFpdfAnnotWidget);
  }
  // Free text qualifies through its appearance alone.
  if (subtype == engine::kFpdfAnnotFreeText) {
    return PDFManager::freetext_appearance_has_painted_non_text(annot);
  }
  // Of the remaining subtypes, links and popups are left out.
  return subtype != engine::kFpdfAnnotLink && subtype != kPopup;
}

std::vector<nimbel::common::ImageObject> render_annots(FPDF_PAGE page,
                                                       engine::FPDF_DOCUMENT document,
                                                       const std::vector<int>& annot_indices,
                                                       const TextMatrix& page_matrix,
                                                       float page_height) {
  std::vector<nimbel::common::ImageObject> images;
  // Leaves early, before the page's flags are touched.
  if (page == nullptr || annot_indices.empty()) return images;
  const engine::PdfiumApi* api = engine::pdfium_api();
  // Tags continue from the page's content layers. With a count of 7 and three annotations of which
  // the second is blank, the images get tags 7 and 8.
  int layer = page_content_layer_count(engine::page_holder(page));
  // Widgets without an appearance stay hidden, as in the page raster.
  const ScopedSyntheticWidgetSuppression no_synthetic_widgets(page);
  // Page rendering leaves form fields to the form-fill layer.
  const engine::ScopedFormEnvironment form(document);
  // Created after the suppression, so it saves the flags as that left them, and is destroyed
  // before it, which undoes the changes in reverse order.
  IsolatedAnnotations isolated(page);
  for (const int index : annot_indices) {
    engine::FS_RECTF r{};
    {
      const engine::ScopedAnnotation annot = engine::open_annotation(page, index);
      // An annotation that cannot be opened or has no rectangle is skipped; the others are still
      // rendered.
      if (!annot || api->FPDFAnnot_GetRect(annot.get(), &r) == 0) continue;
    }
    const CharRect user_box{r.left, r.bottom, r.right, r.top};
    // Rendering takes the box with y up, as render_box flips it itself; image.rect below comes
    // from annotation_box, already flipped.
    const cv::Mat pixmap =
        make_annot_pixmap(page, form, isolated, index, user_box.transformed(page_matrix));
    // Blank results are dropped before the tag is taken, so the numbering has no gaps.
    if (!annotation_pixmap_has_visible_alpha(pixmap)) continue;
    nimbel::common::ImageObject image;
    image.rect = annotation_box(user_box, page_matrix, page_height);
    image.tag = layer++;
    image.is_annotation = true;
    image.wrap_type = nimbel::common::ImageWrapType::kInFrontOfText;
    image.width = pixmap.cols;
    image.height = pixmap.rows;
    image.channels = pixmap.channels();
    // Copies the buffer as one run, which relies on rows without padding: a 500 x 250 raster with
    // 4 channels gives 500000 bytes.
    image.pixels.assign(pixmap.datastart, pixmap.dataend);
    images.push_back(std::move(image));
  }
  return images;
}

}  // namespace morvent::base
