/*
 * Walks a page's object tree in paint order and turns images, shadings, advanced paths and forms
 * drawn whole into records for later rendering. An object first gets its visible box on the page,
 * and one without a valid box is dropped before its type is looked at. Other forms leave no record
 * of their own: the walk descends into them with their matrix composed onto the holder's. The
 * counter, the output list and the chain of enclosing forms are shared by all levels of the
 * recursion.
 */
#include "model/vel_logger.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/image_source_link.h"
#include "pdf/images/object_branch.h"
#include "pdf/images/pdf_image.h"
#include "pdf/paths/pdf_path_utils.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace morvent::base {
namespace {

using nimbel::common::Rect;

// Images smaller than this on both sides get at least one pixel per displayed point.
constexpr std::int32_t kTinyImageSide = 50;

// `first` applied, then `second`.
TextMatrix then(const TextMatrix& first, const TextMatrix& second) {
  // The order matters: scaling by 2 and then moving by 10 takes x = 1 to 12, while the reverse
  // gives 22.
  return {first.a * second.a + first.b * second.c, first.a * second.b + first.b * second.d,
          first.c * second.a + first.d * second.c, first.c * second.b + first.d * second.d,
          first.e * second.a + first.f * second.c + second.e,
          first.e * second.b + first.f * second.d + second.f};
}

// Box of the clip path's points in holder space; nothing without a clip path.
std::optional<CharRect> clip_box(const engine::PdfiumApi* api, engine::FPDF_PAGEOBJECT object) {
  engine::FPDF_CLIPPATH clip = api->FPDFPageObj_GetClipPath(object);
  if (clip == nullptr) return std::nullopt;
  // One box spans the points of all the paths together, so it can be larger than the area where
  // the paths overlap. With no readable point it stays unset, and page_rect_of leaves the object's
  // bounds uncut.
  std::optional<CharRect> box;
  const int paths = api->FPDFClipPath_CountPaths(clip);
  for (int p = 0; p < paths; ++p) {
    const int segments = api->FPDFClipPath_CountPathSegments(clip, p);
    for (int s = 0; s < segments; ++s) {
      float x = 0, y = 0;
      if (!api->FPDFPathSegment_GetPoint(api->FPDFClipPath_GetPathSegment(clip, p, s), &x, &y)) continue;
      if (!box) box = CharRect{x, y, x, y};
      box->left = std::min<double>(box->left, x);
      box->right = std::max<double>(box->right, x);
      box->bottom = std::min<double>(box->bottom, y);
      box->top = std::max<double>(box->top, y);
    }
  }
  return box;
}

// Y points up in these boxes, so the bottom takes the larger value and the top the smaller.
CharRect intersection(const CharRect& a, const CharRect& b) {
  return {std::max(a.left, b.left), std::max(a.bottom, b.bottom), std::min(a.right, b.right),
          std::min(a.top, b.top)};
}

// The object's clipped box on the page (y down), cut to `clip`; an invalid rect when it lies
// outside.
Rect page_rect_of(const engine::PdfiumApi* api, engine::FPDF_PAGEOBJECT object,
                  const TextMatrix& holder_matrix, const TextMatrix& page_matrix, const Rect& clip) {
  const std::optional<engine::FS_RECTF> bounds = engine::object_bounds(object);
  // An object without bounds is reported like one off the page, so the walk drops it.
  if (!bounds) return {};
  CharRect box{bounds->left, bounds->bottom, bounds->right, bounds->top};
  // The clip has to be applied before the transforms, while both boxes are still in holder space.
  if (const std::optional<CharRect> clipped = clip_box(api, object)) box = intersection(box, *clipped);
  const CharRect mapped = box.transformed(holder_matrix).transformed(page_matrix);
  const double height = clip.bottom - clip.top;
  // Flips y: on a page 800 high, a box from y = 650 up to 700 gets top 100 and bottom 150.
  Rect r{static_cast<float>(mapped.left), static_cast<float>(height - mapped.top),
         static_cast<float>(mapped.right), static_cast<float>(height - mapped.bottom)};
  if (!r.intersect(clip, 0.0f)) r = Rect{};
  return {std::max(r.left, clip.left), std::max(r.top, clip.top), std::min(r.right, clip.right),
          std::min(r.bottom, clip.bottom)};
}

// Pixel size of an image; tiny images (both sides below 50) are raised to their displayed
// size in points, the extents of the image's unit vectors mapped to the page.
void set_pixel_size(const engine::PdfiumApi* api, ImageLike& like, const TextMatrix& page_matrix) {
  unsigned int width = 0, height = 0;
  // A failed query counts as 0 x 0, which sends the image through the tiny-image path below and
  // gives it its displayed size.
  if (!api->FPDFImageObj_GetImagePixelSize(like.object, &width, &height)) width = height = 0;
  constexpr unsigned int kMaxSide = 0x7FFFFFFF;
  // Clamped while still unsigned, since a larger value would not fit the signed field.
  like.pixel_width = static_cast<std::int32_t>(std::min(width, kMaxSide));
  like.pixel_height = static_cast<std::int32_t>(std::min(height, kMaxSide));
  // One side of 50 or more is enough to keep the stored size, so a 600 x 1 strip stays one pixel
  // high.
  if (like.pixel_width >= kTinyImageSide || like.pixel_height >= kTinyImageSide) return;
  const engine::FS_MATRIX own =
      engine::object_matrix(like.object).value_or(engine::kIdentityMatrix);
  TextMatrix linear = then(like.matrix, page_matrix);
  // The unit vectors are directions; with the translation left in, the image's position would be
  // added to its size.
  linear.e = linear.f = 0;
  double x = 0, y = 0;
  linear.apply(own.a, own.b, x, y);
  // The sum covers rotated images: a vector mapped to (30, 40) gives 70, more than its length of
  // 50.
  const double x_extent = std::ceil(std::abs(x) + std::abs(y));
  linear.apply(own.c, own.d, x, y);
  const double y_extent = std::ceil(std::abs(x) + std::abs(y));
  // Only ever raises a side: 10 pixels shown over 72 points become 72, while 40 pixels shown over
  // 20 points stay 40. The cap of 1e9 keeps the cast within 32 bits.
  like.pixel_width = std::max<std::int32_t>(like.pixel_width, static_cast<std::int32_t>(std::min(x_extent, 1e9)));
  like.pixel_height = std::max<std::int32_t>(like.pixel_height, static_cast<std::int32_t>(std::min(y_extent, 1e9)));
}

// A form drawn whole: transparency reported for it (standing in for an isolated transparency
// group, which the engine does not report), images inside and no text.
bool is_form_group(const engine::PdfiumApi* api, engine::FPDF_PAGEOBJECT form) {
  // The cheap flag test comes first and spares most work for opaque forms. A form refused here is
  // walked instead, so its pictures become separate records.
  if (!api->FPDFPageObj_HasTransparency(form)) return false;
  const engine::PageObjectHolder content = engine::form_holder(form);
  int images = 0;
  count_image_in_form(content, images);
  return images >= 1 && !contains_text_object(content);
}

void log_source_bound(const engine::PdfiumApi* api, engine::FPDF_PAGEOBJECT image) {
  unsigned int width = 0, height = 0;
  api->FPDFImageObj_GetImagePixelSize(image, &width, &height);
  log_format(kLogWarning, "Image of {}x{} pixels skipped: over the bound of {} source pixels.",
             width, height, kMaxSourceImagePixels);
}

}  // namespace

void PDFImage::get_image_objects(const engine::PageObjectHolder& holder, std::uint64_t& counter,
                                 const TextMatrix& page_matrix, const TextMatrix& holder_matrix,
                                 const Rect& clip, bool skip_paths, const PdfPageObjectIndex* index,
                                 std::vector<ImageLike>& out, bool track_compositing) {
  // The chain starts empty, so `holder` is taken as the outermost level; the forms recorded for
  // each picture are counted from it.
  std::vector<engine::FPDF_PAGEOBJECT> ancestors;
  get_image_objects(holder, counter, page_matrix, holder_matrix, clip, skip_paths, index, out,
                    false, track_compositing, ancestors, InheritedCompositingState{});
}

void PDFImage::get_image_objects(const engine::PageObjectHolder& holder, std::uint64_t& counter,
                                 const TextMatrix& page_matrix, const TextMatrix& holder_matrix,
                                 const Rect& clip, bool skip_paths, const PdfPageObjectIndex* index,
                                 std::vector<ImageLike>& out, bool inherited_compositing,
                                 bool track_compositing,
                                 std::vector<engine::FPDF_PAGEOBJECT>& ancestors,
                                 const InheritedCompositingState& inherited_state) {
  // Taken again at each level of the recursion, and get_page_pictures already holds it, so the
  // lock must be re-entrant within a thread.
  engine::EngineLock lock;
  const engine::PdfiumApi* api = engine::pdfium_api();
  const int count = holder.count();
  // The counter also advances for objects that are skipped. A walked form passes on its own
  // number: a form at 5 with three plain objects gives them 5, 6 and 7, and its next sibling gets
  // 9. Records still get distinct, rising numbers, because a walked form is not recorded itself.
  for (int i = 0; i < count; ++i, ++counter) {
    engine::FPDF_PAGEOBJECT object = holder.object(i);
    if (object == nullptr) continue;
    const Rect rect = page_rect_of(api, object, holder_matrix, page_matrix, clip);
    // A form with no visible box is skipped with all its content, which then does not advance the
    // counter.
    if (!rect.valid()) continue;
    // The engine reports transparency (blend, alpha, soft mask) but not the blend mode's name.
    const bool compositing = track_compositing &&
                             (inherited_compositing || api->FPDFPageObj_HasTransparency(object));
    ImageLike like;
    like.object = object;
    like.matrix = holder_matrix;
    like.rect = rect;
    like.walk_index = counter;
    // Transparency on a form reaches everything inside it, because the recursion hands this value
    // down as inherited_compositing.
    like.needs_compositing = compositing;
    like.non_normal_blend = !blend_mode_is_normal(inherited_state.blend_mode);
    // In the cases below, `break` leads to the record being completed and appended, while
    // `continue` drops the object.
    switch (api->FPDFPageObj_GetType(object)) {
      case engine::kFpdfPageObjImage:
        if (image_exceeds_source_bound(object)) {
          log_source_bound(api, object);
          continue;
        }
        like.kind = ImageLikeKind::kImage;
        set_pixel_size(api, like, page_matrix);
        break;
      case engine::kFpdfPageObjShading:
        like.kind = ImageLikeKind::kShading;
        break;
      case engine::kFpdfPageObjPath:
        // With skip_paths set, the costlier test of the path is not run at all.
        if (skip_paths || !PDFPathUtils::is_advanced_fpdf_path(object, inherited_state)) continue;
        like.kind = ImageLikeKind::kAdvancedPath;
        break;
      case engine::kFpdfPageObjForm: {
        if (!has_form_content(object)) continue;
        // Tested before the depth limit, so a group is still recorded whole at the deepest level.
        // Without track_compositing no form is kept whole.
        if (track_compositing && is_form_group(api, object)) {
          like.kind = ImageLikeKind::kFormGroup;
          break;
        }
        // The chain's length is the current nesting depth, so this bounds the recursion; a form
        // beyond the limit loses its content but the walk goes on with its siblings.
        if (ancestors.size() >= static_cast<std::size_t>(engine::kMaxFormDepth)) {
          log_format(kLogDebug, "Form nesting deeper than {} levels is not walked.",
                     engine::kMaxFormDepth);
          continue;
        }
        const engine::FS_MATRIX form =
            engine::object_matrix(object).value_or(engine::kIdentityMatrix);
        const TextMatrix form_matrix{form.a, form.b, form.c, form.d, form.e, form.f};
        // Pushed before the descent and popped after it, so that an image in form B inside form A
        // sees the chain A, B, and the objects after A no longer see either.
        ancestors.push_back(object);
        // The form's own matrix applies first and the holder's second, which carries the content's
        // coordinates out through the enclosing levels.
        get_image_objects(engine::form_holder(object), counter, page_matrix,
                          then(form_matrix, holder_matrix), clip, skip_paths, index, out,
                          compositing, track_compositing, ancestors, inherited_state);
        ancestors.pop_back();
        continue;
      }
      default:
        continue;
    }
    like.source_kind_bit = source_kind_bit_of(like.kind);
    // Outermost form first, the order ObjectBranch asks for; empty for an object lying directly on
    // the page.
    like.ancestor_forms = ancestors;
    link_to_index(like, index);
    out.push_back(std::move(like));
  }
}

}  // namespace morvent::base
