/*
 * Narrows what the engine draws by switching page objects inactive around a rendering. The
 * path-only flag goes through a scoped object that tests each active top-level object: forms stay,
 * paths are judged by their point statistics, and the rest is hidden. The second scoped class
 * walks into forms instead and keeps paths whatever their shape. Both record their changes in a
 * flag holder, so the scoped object must outlive the engine's draw call.
 */
#include "pdf/page_render.h"

#include "pdf/engine/engine_objects.h"
#include "pdf/engine/pdfium_library.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace morvent::base {
namespace {

constexpr float kSmallMarkSide = 9.0f;
constexpr int kMinComplexPoints = 3;
constexpr std::size_t kManyDistinctValues = 30;

struct PathPoints {
  std::map<float, int> x_counts;
  std::map<float, int> y_counts;
  int count = 0;
  float left = 0, bottom = 0, right = 0, top = 0;
};

// Points that can't be read are skipped and not counted, so a path with no readable point keeps
// count 0, empty maps and a zero box.
PathPoints read_path_points(const engine::PdfiumApi* api, engine::FPDF_PAGEOBJECT path) {
  PathPoints points;
  const int segments = api->FPDFPath_CountSegments(path);
  for (int i = 0; i < segments; ++i) {
    float x = 0, y = 0;
    if (!api->FPDFPathSegment_GetPoint(api->FPDFPath_GetPathSegment(path, i), &x, &y)) continue;
    // The first point seeds the box; otherwise the initial zeros would stretch it to the origin.
    if (points.count == 0) {
      points.left = points.right = x;
      points.bottom = points.top = y;
    }
    points.left = std::min(points.left, x);
    points.right = std::max(points.right, x);
    points.bottom = std::min(points.bottom, y);
    points.top = std::max(points.top, y);
    ++points.x_counts[x];
    ++points.y_counts[y];
    ++points.count;
  }
  return points;
}

// The point box mapped by the object's matrix, rounded outward, is at most 9 x 9.
bool is_small_mark(engine::FPDF_PAGEOBJECT path, const PathPoints& points) {
  const engine::FS_MATRIX m = engine::object_matrix(path).value_or(engine::kIdentityMatrix);
  const float xs[] = {points.left, points.right};
  const float ys[] = {points.bottom, points.top};
  // All four corners are mapped because a rotation or skew can make any of them the extreme one.
  float left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
  for (float x : xs) {
    for (float y : ys) {
      const float mx = m.a * x + m.c * y + m.e;
      const float my = m.b * x + m.d * y + m.f;
      left = std::min(left, mx);
      right = std::max(right, mx);
      bottom = std::min(bottom, my);
      top = std::max(top, my);
    }
  }
  // Position matters as well as size: a box from 0.6 to 9.1 is 8.5 wide but rounds to 0..10, which
  // is over 9.
  return std::ceil(right) - std::floor(left) <= kSmallMarkSide &&
         std::ceil(top) - std::floor(bottom) <= kSmallMarkSide;
}

bool all_unique(const std::map<float, int>& counts) {
  return std::all_of(counts.begin(), counts.end(), [](const auto& entry) { return entry.second == 1; });
}

bool drawn_in_path_only(const engine::PdfiumApi* api, engine::FPDF_PAGEOBJECT object) {
  switch (api->FPDFPageObj_GetType(object)) {
    case engine::kFpdfPageObjForm:
      return true;
    case engine::kFpdfPageObjPath:
      return path_qualifies_for_path_only(object);
    default:
      return false;
  }
}

}  // namespace

bool path_qualifies_for_path_only(engine::FPDF_PAGEOBJECT path) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  const PathPoints points = read_path_points(api, path);
  if (points.count < kMinComplexPoints || is_small_mark(path, points)) return true;
  // Both axes must exceed the limit; 31 distinct x values with 30 distinct y values go on to the
  // uniqueness test.
  if (points.x_counts.size() > kManyDistinctValues && points.y_counts.size() > kManyDistinctValues) {
    return false;
  }
  // One repeated coordinate is enough to qualify. A rectangle repeats each x and y, whereas a
  // large triangle through (0,0), (10,3), (4,8) repeats none and is left out.
  return !(all_unique(points.x_counts) && all_unique(points.y_counts));
}

ScopedPathOnlyObjects::ScopedPathOnlyObjects(engine::FPDF_PAGE page) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  for (engine::FPDF_PAGEOBJECT object : engine::page_holder(page).objects()) {
    // Objects that are already inactive are skipped, so they are not counted as hidden here.
    if (!object_is_active(object) || drawn_in_path_only(api, object)) continue;
    hidden_.set(object, false);
  }
}

ScopedPathsOnly::ScopedPathsOnly(engine::FPDF_PAGE page) {
  hide_non_paths(engine::page_holder(page), 0);
}

void ScopedPathsOnly::hide_non_paths(const engine::PageObjectHolder& holder, int depth) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  for (engine::FPDF_PAGEOBJECT object : holder.objects()) {
    if (!object_is_active(object)) continue;
    const int type = api->FPDFPageObj_GetType(object);
    if (type == engine::kFpdfPageObjForm) {
      // The form itself stays active, since hiding it would take the paths inside with it. Forms
      // at the depth limit are not entered, which also bounds the recursion.
      if (depth < engine::kMaxFormDepth) hide_non_paths(engine::form_holder(object), depth + 1);
    } else if (type != engine::kFpdfPageObjPath) {
      hidden_.set(object, false);
    }
  }
}

void render_page_bitmap(engine::FPDF_BITMAP bitmap, engine::FPDF_PAGE page, int start_x,
                        int start_y, int size_x, int size_y, int rotate, int flags) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  const int engine_flags = flags & ~kRenderPathOnly;
  // Declared outside the branch so that the hidden objects stay hidden until the engine call below
  // has returned.
  std::optional<ScopedPathOnlyObjects> path_only;
  if ((flags & kRenderPathOnly) != 0) path_only.emplace(page);
  api->FPDF_RenderPageBitmap(bitmap, page, start_x, start_y, size_x, size_y, rotate,
                             engine_flags);
}

}  // namespace morvent::base
