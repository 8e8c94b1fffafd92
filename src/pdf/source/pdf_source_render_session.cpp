/*
 * Draws chosen page objects into a transparent bitmap by switching every object reached on the
 * page off, then only the chosen ones and their enclosing forms back on. The session opens its own
 * document once and keeps one page with its index between renders. A render first checks the
 * request against the caller's index, then loads or reuses the page, compares the two indexes and
 * repeats the graphics-state and ancestor checks on its own. Only after that are objects resolved
 * and switched. The caller's ids can be used on the session's page only because the two indexes
 * match.
 */
#include "pdf/source/pdf_source_render_session.h"

#include <chrono>
#include <cmath>
#include <set>
#include <unordered_set>

#include <opencv2/imgproc.hpp>

#include "pdf/engine/engine_handles.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/page_region_raster.h"
#include "pdf/source/pdf_page_object_index.h"
#include "pdf/source/pdf_source_selection_checks.h"

namespace morvent::base {
namespace {

using Clock = std::chrono::steady_clock;
using Status = PdfSourceRenderStatus;
using Checks = PdfSourceSelectionChecks;

constexpr std::uint64_t kMaxBitmapSide = 32768;
constexpr std::uint64_t kMaxBitmapPixels = 67108864;

// Measured on a steady clock, so a change of the system time cannot distort a duration.
double elapsed_ms(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// For refusals made before a partial result exists; boxes, timings and flags keep their defaults.
PdfSourceRenderResult make_failure(Status status, std::string reason) {
  PdfSourceRenderResult result;
  result.status = status;
  result.reason = std::move(reason);
  return result;
}

// The partial result, with its status and reason, handed out.
PdfSourceRenderResult fail(PdfSourceRenderResult& result, Status status, const char* reason) {
  // The caller's result is moved from, so it must return at once and not read it again. What was
  // recorded before the failure, such as page_cache_hit or page_prepare_ms, travels along.
  result.status = status;
  result.reason = reason;
  return std::move(result);
}

// Non-finite edges would spoil the selection's union box and the conversion to pixels.
bool finite_box(const PdfSourceObjectBBox& box) {
  return std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.right) &&
         std::isfinite(box.bottom) && !box.is_empty();
}

// Shared edges count as inside, so an output box equal to the selection's box passes.
bool contains(const PdfSourceObjectBBox& outer, const PdfSourceObjectBBox& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Steps on the conversion's index: the selection's records and the box they cover.
std::optional<std::pair<Status, const char*>> check_selection(
    const PdfSourcePageObjects& index, const std::set<std::uint32_t>& ids,
    PdfSourceObjectBBox& selection_box) {
  // The box starts as all zeros, so the first record must replace it rather than be merged.
  // Otherwise a lone box of (100, 200, 150, 260) would grow to (0, 0, 150, 260).
  bool first = true;
  // The set is walked in ascending order, so among several unfit records the lowest id decides the
  // reason.
  for (const std::uint32_t id : ids) {
    const PdfSourceObjectRecord* record = index.find_record(id);
    if (record == nullptr) return std::pair{Status::kInvalidRequest, "unknown-source-id"};
    if (record->type == PdfSourceObjectType::kText) {
      return std::pair{Status::kSelectionBlocked, "text-source-selected"};
    }
    // A form cannot be selected itself; it is switched on later only as the ancestor of a selected
    // object.
    if (record->type == PdfSourceObjectType::kForm) {
      return std::pair{Status::kSelectionBlocked, "form-source-selected"};
    }
    if (!finite_box(record->bbox)) return std::pair{Status::kSelectionBlocked, "source-bbox-empty"};
    if (const auto reason = Checks::validate_leaf_graphics_state(*record)) {
      return std::pair{Status::kSelectionBlocked, *reason};
    }
    // Only the verdict matters here. The collected ids are dropped, and render_locked gathers them
    // again from the session's own index.
    std::set<std::uint32_t> ancestors;
    if (const auto reason = Checks::collect_ancestor_forms(*record, index, ids, ancestors)) {
      return std::pair{Status::kSelectionBlocked, *reason};
    }
    const PdfSourceObjectBBox& box = record->bbox;
    selection_box = first ? box
                          : PdfSourceObjectBBox{std::min(selection_box.left, box.left),
                                                std::min(selection_box.top, box.top),
                                                std::max(selection_box.right, box.right),
                                                std::max(selection_box.bottom, box.bottom)};
    first = false;
  }
  return std::nullopt;
}

// Switches every object of the holder and of its forms off, each holder once.
void deactivate_object_tree(const engine::PageObjectHolder& holder, int depth,
                            std::unordered_set<engine::FPDF_PAGEOBJECT>& visited_forms) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  for (engine::FPDF_PAGEOBJECT object : holder.objects()) {
    if (object == nullptr) continue;
    api->FPDFPageObj_SetIsActive(object, 0);
    // A form at the depth limit is switched off itself but not entered. The insertion fails for a
    // form already seen, which ends a repeated walk.
    if (api->FPDFPageObj_GetType(object) == engine::kFpdfPageObjForm &&
        depth < engine::kMaxFormDepth && visited_forms.insert(object).second) {
      deactivate_object_tree(engine::form_holder(object), depth + 1, visited_forms);
    }
  }
}

// The bitmap's pixels and the box of those with alpha, in the bitmap's pixels.
std::optional<std::pair<Status, const char*>> copy_with_alpha_bounds(engine::FPDF_BITMAP bitmap,
                                                                     int width, int height,
                                                                     cv::Mat& image,
                                                                     cv::Rect& bounds) {
  image = copy_bitmap(bitmap, width, height);
  if (image.empty()) return std::pair{Status::kRenderFailed, "bitmap-copy-failed"};
  cv::Mat alpha;
  cv::extractChannel(image, alpha, 3);
  // Any non-zero alpha counts, so even a faintly covered pixel widens the box.
  bounds = cv::boundingRect(alpha);
  if (bounds.empty()) {
    // Fully transparent pixels are released, so this failure hands out no image.
    image.release();
    return std::pair{Status::kNoVisibleOutput, "empty-alpha"};
  }
  return std::nullopt;
}

}  // namespace

const char* pdf_source_render_status_to_string(PdfSourceRenderStatus status) {
  // There is no default case, so a compiler that checks enum switches can point out a status
  // without a name.
  switch (status) {
    case Status::kSuccess: return "success";
    case Status::kSessionUnavailable: return "session-unavailable";
    case Status::kInvalidRequest: return "invalid-request";
    case Status::kPageLoadFailed: return "page-load-failed";
    case Status::kSourceIndexInvalid: return "source-index-invalid";
    case Status::kSelectionBlocked: return "selection-blocked";
    case Status::kResolveFailed: return "resolve-failed";
    case Status::kNoVisibleOutput: return "no-visible-output";
    case Status::kRenderFailed: return "render-failed";
  }
  return "unknown";
}

bool pdf_source_render_bitmap_size_supported(std::uint64_t width, std::uint64_t height) {
  // The sides are tested before the product, which then stays within 2^30 and cannot overflow.
  // 32768 by 2048 is exactly the pixel limit and passes; 32768 by 2049 does not.
  return width >= 1 && width <= kMaxBitmapSide && height >= 1 && height <= kMaxBitmapSide &&
         width * height <= kMaxBitmapPixels;
}

// Applies the same conversion and size limits as render_locked, so a caller can test a box without
// a session.
bool pdf_source_render_output_bbox_supported(const PdfSourceObjectBBox& bbox, float scale) {
  const std::optional<PixelBounds> pixels = calculate_pixel_bounds(bbox, scale);
  return pixels && pdf_source_render_bitmap_size_supported(static_cast<std::uint64_t>(pixels->width),
                                                           static_cast<std::uint64_t>(pixels->height));
}

// Destroyed bottom up: the index, then the page, then the document.
struct PdfSourceRenderSession::EngineState {
  engine::ScopedPdfDocument document;
  engine::ScopedPage cached_page;
  std::unique_ptr<PdfPageObjectIndex> cached_index;
  // -1 means no page; render_locked refuses negative page indexes, so it cannot match a request.
  std::int32_t cached_page_index = -1;
  std::int32_t page_count = 0;
  PdfSourceFileFingerprint fingerprint;
};

// Does not report failure by itself: the document stays empty and failure_reason_ says why, which
// render_locked later returns as kSessionUnavailable.
PdfSourceRenderSession::PdfSourceRenderSession(const std::string& path, const std::string& password)
    : engine_(std::make_unique<EngineState>()) {
  const Clock::time_point start = Clock::now();
  // Taken before and after the open. Only when both agree is the fingerprint taken to describe the
  // bytes the engine opened.
  const PdfSourceFileFingerprint before = make_pdf_source_file_fingerprint(path);
  {
    // The inner scope releases the engine before the file is fingerprinted a second time.
    engine::EngineLock lock;
    if (const engine::PdfiumApi* api = engine::pdfium_api()) {
      engine_->document.reset(api->FPDF_LoadDocument(path.c_str(), password.c_str()));
    }
  }
  if (!engine_->document) {
    failure_reason_ = "document-open-failed";
  } else {
    const PdfSourceFileFingerprint after = make_pdf_source_file_fingerprint(path);
    if (!before.valid || !after.valid) {
      engine_->document.reset();
      failure_reason_ = "source-file-fingerprint-unavailable";
    } else if (!(before == after)) {
      engine_->document.reset();
      failure_reason_ = "source-file-changed-during-open";
    } else {
      engine_->fingerprint = after;
      engine::EngineLock lock;
      engine_->page_count = engine::pdfium_api()->FPDF_GetPageCount(engine_->document.get());
    }
  }
  open_ms_ = elapsed_ms(start);
}

PdfSourceRenderSession::~PdfSourceRenderSession() { clear_page_cache(); }

// Also false when the engine opened the file but the fingerprint check then dropped the document.
bool PdfSourceRenderSession::is_open() const { return static_cast<bool>(engine_->document); }

void PdfSourceRenderSession::clear_page_cache() {
  // The index goes first, as it was built from the page being closed.
  engine_->cached_index.reset();
  engine_->cached_page.reset();
  engine_->cached_page_index = -1;
}

PdfSourceRenderResult PdfSourceRenderSession::render(const PdfSourceRenderRequest& request,
                                                     const PdfSourcePageObjects& index) {
  // The session lock guards the cached page and its on/off states for the whole render; the engine
  // lock covers the engine calls, since PDFium is not thread-safe. render_locked relies on both
  // being held.
  std::lock_guard<std::mutex> session_lock(mutex_);
  engine::EngineLock engine_lock;
  return render_locked(request, index);
}

bool PdfSourceRenderSession::prepare_page(std::int32_t page_index, bool& cache_hit) {
  // All three must hold: a page without its index, or with another page's number, is loaded anew.
  cache_hit = engine_->cached_page != nullptr && engine_->cached_page_index == page_index && engine_->cached_index != nullptr;
  if (cache_hit) return true;
  // The cache holds one page at a time, so alternating between two pages reloads on each render.
  // Clearing first also means a failed load leaves nothing stale behind.
  clear_page_cache();
  engine_->cached_page = engine::load_page(engine_->document.get(), page_index);
  if (!engine_->cached_page) return false;
  // Page numbers in an index are 1-based: page_index 4 is passed as 5. matches_page compares that
  // number, so both indexes must follow the same convention.
  engine_->cached_index = std::make_unique<PdfPageObjectIndex>(
      engine_->cached_page.get(), nullptr, static_cast<std::uint32_t>(page_index) + 1, engine_->fingerprint);
  // Set last, so the page counts as cached only once its index exists.
  engine_->cached_page_index = page_index;
  return true;
}

// Runs the cheap checks on the request and the caller's index first, so a bad request costs no
// page load. The order also decides which reason is reported when several apply.
PdfSourceRenderResult PdfSourceRenderSession::render_locked(const PdfSourceRenderRequest& request,
                                                            const PdfSourcePageObjects& index) {
  if (!engine_->document) {
    return make_failure(Status::kSessionUnavailable,
                        failure_reason_.empty() ? "document-open-failed" : failure_reason_);
  }
  const double scale = request.scale;
  // Written as a negated comparison so that NaN is refused along with zero and negative values.
  if (!(scale > 0.0) || !std::isfinite(scale)) return make_failure(Status::kInvalidRequest, "invalid-scale");
  if (request.page_index < 0 || request.page_index >= engine_->page_count) {
    return make_failure(Status::kInvalidRequest, "invalid-page-index");
  }
  if (request.source_ids.empty()) return make_failure(Status::kInvalidRequest, "empty-selection");
  if (!index.valid) return make_failure(Status::kSourceIndexInvalid, "invalid-source-index");
  if (!index.fingerprint.valid || !engine_->fingerprint.valid) {
    return make_failure(Status::kSourceIndexInvalid, "source-file-fingerprint-unavailable");
  }
  // Ids are positions in a record list, so on other file bytes the same id could name a different
  // object.
  if (!(index.fingerprint == engine_->fingerprint)) {
    return make_failure(Status::kResolveFailed, "source-file-fingerprint-mismatch");
  }
  // Sorts the ids and drops duplicates: {7, 3, 7} becomes {3, 7}, and resolved_object_count ends
  // at 2.
  const std::set<std::uint32_t> ids(request.source_ids.begin(), request.source_ids.end());
  if (request.selection_policy > 1) {
    return make_failure(Status::kInvalidRequest, "non-contiguous-paint-order");
  }
  // Policy 1 skips only the contiguity check; the checks on graphics state and enclosing forms
  // still apply.
  if (request.selection_policy == 0) {
    if (const auto reason = Checks::validate_contiguous_selection(index, ids)) {
      return make_failure(Status::kSelectionBlocked, *reason);
    }
  }
  PdfSourceObjectBBox selection_box;
  if (const auto failure = check_selection(index, ids, selection_box)) {
    return make_failure(failure->first, failure->second);
  }
  const PdfSourceObjectBBox output = request.output_bbox.value_or(selection_box);
  if (!finite_box(output)) return make_failure(Status::kInvalidRequest, "invalid-output-bbox");
  // An explicit box may add margin around the selection but not cut into it. Without one, output
  // is the selection box and needs no test.
  if (request.output_bbox && !contains(output, selection_box)) {
    return make_failure(Status::kInvalidRequest, "output-bbox-clips-selection");
  }
  const std::optional<PixelBounds> pixels = calculate_pixel_bounds(output, scale);
  if (!pixels) return make_failure(Status::kInvalidRequest, "output-size-overflow");
  if (!pdf_source_render_bitmap_size_supported(static_cast<std::uint64_t>(pixels->width),
                                               static_cast<std::uint64_t>(pixels->height))) {
    return make_failure(Status::kSelectionBlocked, "output-size-limit");
  }

  PdfSourceRenderResult result;
  result.output_bbox = output;
  // Back from whole pixels to points. At scale 2, an output box from 10.25 to 20.25 covers pixels
  // 20 to 41, so the pixel box runs from 10 to 20.5.
  result.pixel_bbox = {static_cast<float>(pixels->x / scale), static_cast<float>(pixels->y / scale),
                       static_cast<float>((pixels->x + pixels->width) / scale),
                       static_cast<float>((pixels->y + pixels->height) / scale)};
  const Clock::time_point prepare_start = Clock::now();
  if (!prepare_page(request.page_index, result.page_cache_hit)) {
    result.page_prepare_ms = elapsed_ms(prepare_start);
    clear_page_cache();
    return fail(result, Status::kPageLoadFailed, "page-load-failed");
  }
  // The page may come from the cache, but index can differ on each call, so the comparison is made
  // every time. On a mismatch the cache is dropped and the next render loads the page afresh.
  if (!index.matches_page(*engine_->cached_index)) {
    result.page_prepare_ms = elapsed_ms(prepare_start);
    clear_page_cache();
    return fail(result, Status::kResolveFailed, "page-fingerprint-mismatch");
  }
  result.page_matched = true;
  result.page_prepare_ms = elapsed_ms(prepare_start);

  // Starts as the selection and gains the enclosing forms. ids is passed separately and stays
  // unchanged, so the group check still sees only what was asked for.
  std::set<std::uint32_t> keep = ids;
  for (const std::uint32_t id : ids) {
    const PdfSourceObjectRecord* record = engine_->cached_index->find_record(id);
    if (record == nullptr) return fail(result, Status::kResolveFailed, "source-resolve-failed");
    if (const auto reason = Checks::validate_leaf_graphics_state(*record)) {
      return fail(result, Status::kSelectionBlocked, *reason);
    }
    if (const auto reason = Checks::collect_ancestor_forms(*record, *engine_->cached_index, ids, keep)) {
      return fail(result, Status::kSelectionBlocked, *reason);
    }
  }
  engine::FPDF_PAGE page = engine_->cached_page.get();
  // Every selected object is resolved before anything is switched, so a failure here leaves the
  // page's on/off states as they were.
  for (const std::uint32_t id : ids) {
    if (engine_->cached_index->resolve_and_validate(page, id) == nullptr) {
      return fail(result, Status::kResolveFailed, "source-resolve-failed");
    }
    ++result.resolved_object_count;
  }
  // A cached page still carries the states of the previous render, so everything is switched off
  // again before this selection is switched on.
  std::unordered_set<engine::FPDF_PAGEOBJECT> visited_forms;
  deactivate_object_tree(engine::page_holder(page), 0, visited_forms);
  const engine::PdfiumApi* api = engine::pdfium_api();
  // Forms are switched on along with the objects inside them. Their unselected content stays off,
  // because each object has its own state.
  for (const std::uint32_t id : keep) {
    engine::FPDF_PAGEOBJECT object = engine_->cached_index->resolve_and_validate(page, id);
    if (object == nullptr) return fail(result, Status::kResolveFailed, "ancestor-resolve-failed");
    api->FPDFPageObj_SetIsActive(object, 1);
  }

  const Clock::time_point render_start = Clock::now();
  const engine::ScopedBitmap bitmap = engine::create_bitmap(pixels->width, pixels->height, true);
  if (!bitmap) {
    result.render_ms = elapsed_ms(render_start);
    return fail(result, Status::kRenderFailed, "bitmap-create-failed");
  }
  // Starts fully transparent, so that alpha afterwards marks just the pixels that received paint.
  api->FPDFBitmap_FillRect(bitmap.get(), 0, 0, pixels->width, pixels->height, 0x00000000);
  // The whole page at `scale`, placed so that the pixel box's corner falls on the origin.
  const PageSize size = engine_page_size(page);
  // The negative offset shifts the page: with a pixel box at x = 20, page column 20 lands in
  // bitmap column 0. What falls outside the bitmap is cut off.
  api->FPDF_RenderPageBitmap(bitmap.get(), page, -pixels->x, -pixels->y,
                             static_cast<int>(std::lround(size.width * scale)),
                             static_cast<int>(std::lround(size.height * scale)), 0, 0);
  cv::Rect alpha;
  const auto copy_failure =
      copy_with_alpha_bounds(bitmap.get(), pixels->width, pixels->height, result.image, alpha);
  // Taken before the copy's outcome is examined, so a render with no visible output still reports
  // its time.
  result.render_ms = elapsed_ms(render_start);
  if (copy_failure) return fail(result, copy_failure->first, copy_failure->second);
  result.image_bytes = result.image.total() * result.image.elemSize();
  // The alpha box is relative to the bitmap, so the pixel origin is added before scaling back.
  // With origin 20, alpha from 3 and 5 wide, at scale 2, the content spans 11.5 to 14 points.
  result.content_bbox = {static_cast<float>((pixels->x + alpha.x) / scale),
                         static_cast<float>((pixels->y + alpha.y) / scale),
                         static_cast<float>((pixels->x + alpha.x + alpha.width) / scale),
                         static_cast<float>((pixels->y + alpha.y + alpha.height) / scale)};
  return result;
}

}  // namespace morvent::base
