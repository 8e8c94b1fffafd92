/*
 * Judges whether a page is in effect one scanned image, and how dense that image is. Both methods
 * hold the engine lock while they walk the page's objects and the forms nested in them, carrying a
 * matrix that maps each form's content to page space. The first sums the extent of readable text
 * and the area of boxes, then compares the sums with the page size. The second looks for the
 * largest image and relates its pixels to its placed area.
 */
#include "pdf/text/scanned_page_test.h"

#include "pdf/engine/engine_objects.h"
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/page_char_records.h"
#include "pdf/pdf_manager.h"
#include "pdf/text/visible_words.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_set>
#include <vector>

namespace morvent::base {
namespace {

// An alpha of 25 (0.098) counts as faint, 26 (0.102) does not.
constexpr unsigned int kFaintAlpha = 26;  // below 0.1 of 255
// On a page 842 points long, text extents adding up to more than 210.5 rule out an image page.
constexpr float kTextShareOfLongerSide = 0.25f;
constexpr float kNoText = 0.0001f;

// Plain sums over objects: overlapping boxes count each time, so the area can exceed the page's.
struct PageCoverage {
  float area = 0.0f;
  float text_extent = 0.0f;
};

struct ImageDensityCandidate {
  double area = 0.0;
  float pixels_per_point = 0.0f;
};

// The object's box; all zero when the engine reports none.
CharRect object_box(engine::FPDF_PAGEOBJECT object) {
  const engine::FS_RECTF box = engine::object_bounds(object).value_or(engine::FS_RECTF{});
  return {box.left, box.bottom, box.right, box.top};
}

double box_area(const CharRect& box) { return (box.right - box.left) * (box.top - box.bottom); }

// Touching edges count as contained; a box that sticks out on one side does not.
bool contains(const CharRect& outer, const CharRect& inner) {
  return outer.left <= inner.left && inner.right <= outer.right && outer.bottom <= inner.bottom &&
         inner.top <= outer.top;
}

// A form without a readable matrix leaves its content where it is.
TextMatrix form_matrix(engine::FPDF_PAGEOBJECT form) {
  const engine::FS_MATRIX m = engine::object_matrix(form).value_or(engine::kIdentityMatrix);
  return {m.a, m.b, m.c, m.d, m.e, m.f};
}

struct PlacedImage {
  std::size_t position = 0;  // in its holder's object list
  CharRect box;
};

// The image objects of a holder's `objects` in order, their boxes mapped by `m`.
std::vector<PlacedImage> placed_images(const std::vector<engine::FPDF_PAGEOBJECT>& objects,
                                       const TextMatrix& m) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  std::vector<PlacedImage> images;
  for (std::size_t k = 0; k < objects.size(); ++k) {
    // Null entries are skipped but still counted in k, so a position stays an index into
    // `objects`.
    if (objects[k] != nullptr && api->FPDFPageObj_GetType(objects[k]) == engine::kFpdfPageObjImage) {
      images.push_back({k, object_box(objects[k]).transformed(m)});
    }
  }
  return images;
}

// The extent a text object at `index` adds: 0 when an image from its own position on covers it.
float text_extent(const std::vector<PlacedImage>& images, std::size_t index, const CharRect& box) {
  // Later objects paint over earlier ones, so only images after the text can hide it. The search
  // relies on images being in ascending position: with images at 2 and 7, text at 5 starts at the
  // one at 7.
  const auto later = std::lower_bound(images.begin(), images.end(), index,
                                      [](const PlacedImage& image, std::size_t i) { return image.position < i; });
  for (auto image = later; image != images.end(); ++image) {
    // One image must hold the whole box; two that each cover half of it do not hide the text.
    if (contains(image->box, box)) return 0.0f;
  }
  const auto width = static_cast<float>(box.right - box.left);
  const auto height = static_cast<float>(box.top - box.bottom);
  // std::max returns its first argument when that is NaN, so a NaN width would win over a usable
  // height.
  return std::isnan(width) ? height : std::max(width, height);
}

bool is_faint_or_invisible(engine::FPDF_PAGEOBJECT text) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  const int mode = api->FPDFTextObj_GetTextRenderMode(text);
  unsigned int r = 0, g = 0, b = 0, a = 255;
  if (mode == engine::kFpdfTextRenderInvisible) return true;
  if (mode == engine::kFpdfTextRenderStroke) {
    // When the colour cannot be read the text counts as visible. The same holds for fill below,
    // and render modes other than these three are not tested for alpha.
    return api->FPDFPageObj_GetStrokeColor(text, &r, &g, &b, &a) && a < kFaintAlpha;
  }
  if (mode == engine::kFpdfTextRenderFill) {
    return api->FPDFPageObj_GetFillColor(text, &r, &g, &b, &a) && a < kFaintAlpha;
  }
  return false;
}

using TextObjects = std::unordered_set<engine::FPDF_PAGEOBJECT>;

void cover_form(engine::FPDF_PAGEOBJECT form, const TextMatrix& m, PageCoverage& coverage,
                const TextObjects& with_words, int depth) {
  // Bounds the recursion; content nested deeper adds nothing.
  if (depth > engine::kMaxFormDepth) return;
  const engine::PdfiumApi* api = engine::pdfium_api();
  const std::vector<engine::FPDF_PAGEOBJECT> objects = engine::form_holder(form).objects();
  // Only images in this form's own list can cover its text.
  const std::vector<PlacedImage> images = placed_images(objects, m);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    engine::FPDF_PAGEOBJECT object = objects[i];
    if (object == nullptr) continue;
    const int type = api->FPDFPageObj_GetType(object);
    const CharRect box = object_box(object).transformed(m);
    if (type == engine::kFpdfPageObjForm) {
      // The inner form's matrix applies first, then the one that led here; swapping them would
      // misplace nested content.
      cover_form(object, compose(form_matrix(object), m), coverage, with_words, depth + 1);
    } else if (type == engine::kFpdfPageObjText) {
      // Skipped text adds neither extent nor area.
      if (is_faint_or_invisible(object) || !with_words.contains(object)) continue;
      coverage.text_extent += text_extent(images, i, box);
    }
    coverage.area += static_cast<float>(box_area(box));
  }
}

void find_dominant_image_density(const engine::PageObjectHolder& holder, const TextMatrix& m,
                                 ImageDensityCandidate& candidate, int depth) {
  if (depth > engine::kMaxFormDepth) return;
  const engine::PdfiumApi* api = engine::pdfium_api();
  for (engine::FPDF_PAGEOBJECT object : holder.objects()) {
    if (object == nullptr) continue;
    const int type = api->FPDFPageObj_GetType(object);
    if (type == engine::kFpdfPageObjForm) {
      find_dominant_image_density(engine::form_holder(object), compose(form_matrix(object), m),
                                  candidate, depth + 1);
      continue;
    }
    unsigned int width = 0, height = 0;
    // An image without a known, non-empty pixel size has no density and cannot become the
    // candidate.
    if (type != engine::kFpdfPageObjImage || !api->FPDFImageObj_GetImagePixelSize(object, &width, &height) ||
        width < 1 || height < 1) {
      continue;
    }
    const double area = box_area(object_box(object).transformed(m));
    // The area starts at 0, so an empty box never gets through to the division below. Of equal
    // areas the first found stays.
    if (area > candidate.area) {
      candidate.area = area;
      // The root of pixels per square point: 2480 x 3508 pixels on 595 x 842 points give about
      // 4.17. Working in double keeps the pixel product from overflowing.
      candidate.pixels_per_point =
          static_cast<float>(std::sqrt(static_cast<double>(width) * height / area));
    }
  }
}

}  // namespace

TextMatrix compose(const TextMatrix& f, const TextMatrix& t) {
  // Order matters: doubling and then moving by 10 gives an offset of 10, moving by 10 and then
  // doubling gives 20.
  return {t.a * f.a + t.c * f.b,       t.b * f.a + t.d * f.b,       t.a * f.c + t.c * f.d,
          t.b * f.c + t.d * f.d,       t.a * f.e + t.c * f.f + t.e, t.b * f.e + t.d * f.f + t.f};
}

bool PDFManager::is_image_page() {
  engine::FPDF_TEXTPAGE text_page = get_text_page();
  // The words of chars read already need no engine: found before the hold.
  std::optional<TextObjects> words;
  if (const std::vector<EngineCharInfo>* read = chars_in_memory(text_page)) words = objects_with_visible_words(*read);
  engine::EngineLock lock;
  engine::FPDF_PAGE page = get_page();
  if (page == nullptr) return false;
  const engine::PdfiumApi* api = engine::pdfium_api();
  const std::vector<engine::FPDF_PAGEOBJECT> objects = engine::page_holder(page).objects();
  // A page without objects is not an image page; without this exit its zero text extent would make
  // it one.
  if (objects.empty()) return false;
  // Chars not yet in memory have to be read through the engine, hence under the lock.
  if (!words) words = objects_with_visible_words(text_page);
  const TextObjects& with_words = *words;
  const std::vector<PlacedImage> images = placed_images(objects, TextMatrix{});
  PageCoverage coverage;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    engine::FPDF_PAGEOBJECT object = objects[i];
    if (object == nullptr) continue;
    const int type = api->FPDFPageObj_GetType(object);
    if (type == engine::kFpdfPageObjForm) {
      cover_form(object, form_matrix(object), coverage, with_words, 1);
      continue;
    }
    const CharRect box = object_box(object);
    if (type == engine::kFpdfPageObjText) {
      if (text_page == nullptr || !with_words.contains(object)) continue;
      coverage.text_extent += text_extent(images, i, box);
    }
    coverage.area += static_cast<float>(box_area(box));
  }
  const float width = get_page_width();
  const float height = get_page_height();
  const float longer = std::isnan(width) ? height : std::max(width, height);
  // For 595 x 842 points: extents above 210.5 mean a text page, and none at all means an image
  // page whatever the area. In between, say 150, the boxes must add up to a third of the page,
  // about 166,997 square points.
  if (coverage.text_extent > kTextShareOfLongerSide * longer) return false;
  if (coverage.text_extent <= kNoText) return true;
  return coverage.area >= width * height / 3.0f;
}

float PDFManager::get_scan_page_image_density() {
  engine::EngineLock lock;
  engine::FPDF_PAGE page = get_page();
  if (page == nullptr) return 0.0f;
  ImageDensityCandidate candidate;
  find_dominant_image_density(engine::page_holder(page), TextMatrix{}, candidate, 0);
  const double page_area = static_cast<double>(get_page_width()) * get_page_height();
  // Zero stands for no density: the largest image covers less than a third of the page, or the
  // page has no area.
  return page_area > 0 && candidate.area >= page_area / 3.0 ? candidate.pixels_per_point : 0.0f;
}

}  // namespace morvent::base
