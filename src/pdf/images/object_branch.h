#pragma once

#include "pdf/engine/pdfium_api.h"
#include "pdf/scoped_active_flags.h"

#include <cstdint>
#include <vector>

namespace morvent::base {

// One object of the page and the forms that enclose it, outermost first (each an object of the
// holder before it, the first one of the page).
struct ObjectBranch {
  const std::vector<engine::FPDF_PAGEOBJECT>* ancestors = nullptr;
  engine::FPDF_PAGEOBJECT object = nullptr;
};

// Leaves only the given branches of the page's object tree drawn: their forms and objects keep
// their flags, every other object on the way is switched off; the content of a branch's own
// object is left as it is. Branches whose chain is broken (a form or the object not where the
// chain says) are left out. The changed flags are recorded in `flags`. False, with nothing
// changed, when no branch is whole. Call under the engine lock.
bool select_object_branches(engine::FPDF_PAGE page, const std::vector<ObjectBranch>& branches,
                            ScopedActiveFlags& flags);

// Images whose dictionary claims more pixels than this are never handed to the engine's
// renderer, which would decode every claimed pixel whatever the raster's size.
inline constexpr std::uint64_t kMaxSourceImagePixels = std::uint64_t{1} << 27;

// Whether the object is an image claiming more than kMaxSourceImagePixels pixels.
bool image_exceeds_source_bound(engine::FPDF_PAGEOBJECT object);

// Switches off every image of the page and of its forms that exceeds the source bound; the
// flags are recorded in `flags`. Call under the engine lock.
void switch_oversized_images_off(engine::FPDF_PAGE page, ScopedActiveFlags& flags);

// Switches off every text object of the page and of its forms (down to engine::kMaxFormDepth),
// so that page rasters show no text; the flags are recorded in `flags`. Call under the engine
// lock.
void switch_text_off(engine::FPDF_PAGE page, ScopedActiveFlags& flags);

}  // namespace morvent::base
