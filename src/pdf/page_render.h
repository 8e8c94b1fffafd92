#pragma once

#include "pdf/engine/engine_objects.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/scoped_active_flags.h"

#include <vector>

namespace morvent::base {

// Render flag beyond the engine's own: draw only the page's forms (whole) and its qualifying
// paths, leaving out text, images, shadings and complex paths.
inline constexpr int kRenderPathOnly = 0x8000;

// FPDF_RenderPageBitmap that also understands kRenderPathOnly. Call under the engine lock.
void render_page_bitmap(engine::FPDF_BITMAP bitmap, engine::FPDF_PAGE page, int start_x,
                        int start_y, int size_x, int size_y, int rotate, int flags);

// Whether a top-level path object is drawn by a path-only rendering: small marks (at most
// 9 x 9 units once mapped and rounded outward) and paths of fewer than 3 points always; others
// unless they have more than 30 distinct x and y values, or every x and every y is unique.
bool path_qualifies_for_path_only(engine::FPDF_PAGEOBJECT path);

// Switches the page's non-qualifying top-level objects inactive and restores every changed
// flag when it goes (whatever way the rendering ends). Call under the engine lock.
class ScopedPathOnlyObjects {
 public:
  explicit ScopedPathOnlyObjects(engine::FPDF_PAGE page);

  std::size_t hidden_count() const { return hidden_.recorded_count(); }

 private:
  ScopedActiveFlags hidden_;
};

// Switches off every text, image and shading object of the page and of the forms inside it
// (down to engine::kMaxFormDepth), so that a rendering draws all its paths and nothing else;
// restores every changed flag when it goes. Call under the engine lock.
class ScopedPathsOnly {
 public:
  explicit ScopedPathsOnly(engine::FPDF_PAGE page);

 private:
  void hide_non_paths(const engine::PageObjectHolder& holder, int depth);

  ScopedActiveFlags hidden_;
};

}  // namespace morvent::base
