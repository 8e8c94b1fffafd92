/*
 * Switches page objects off so that chosen branches, or a page without its text or oversized
 * images, are what remains. Both walks go from the page holder down through nested forms, and each
 * change goes through the caller's ScopedActiveFlags. select_object_branches first checks each
 * branch against the page and collects handles in sets, and touches the flags only once something
 * is known to be kept.
 */
#include "pdf/images/object_branch.h"

#include "pdf/engine/pdfium_library.h"
#include "pdf/images/form_content.h"

#include <unordered_set>

namespace morvent::base {
namespace {

using ObjectSet = std::unordered_set<engine::FPDF_PAGEOBJECT>;

// Switches off, at any depth, the objects `matches` picks.
template <typename Matches>
void switch_off_where(const engine::PageObjectHolder& holder, int depth, const Matches& matches,
                      ScopedActiveFlags& flags) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  const int count = holder.count();
  for (int i = 0; i < count; ++i) {
    engine::FPDF_PAGEOBJECT object = holder.object(i);
    if (object == nullptr) continue;
    // A form that matches is switched off as a whole and not walked into.
    if (matches(api, object)) {
      // Objects already off are left out, so flags receives just the changes made here.
      if (object_is_active(object)) flags.set(object, false);
    } else if (api->FPDFPageObj_GetType(object) == engine::kFpdfPageObjForm &&
               depth < engine::kMaxFormDepth) {
      // Depth counts from 0 at the page, and forms at the limit are not entered, which bounds the
      // recursion.
      switch_off_where(engine::form_holder(object), depth + 1, matches, flags);
    }
  }
}

// Each ancestor is an object of the holder before it and has content; the object is one of
// the last holder's.
bool branch_is_whole(engine::FPDF_PAGE page, const ObjectBranch& branch) {
  if (branch.object == nullptr) return false;
  engine::PageObjectHolder holder = engine::page_holder(page);
  if (branch.ancestors != nullptr) {
    for (engine::FPDF_PAGEOBJECT form : *branch.ancestors) {
      // Membership is tested before the form is asked for its content, so a handle not found in
      // the holder is not passed on to the engine.
      if (index_in_holder(holder, form) < 0 || !has_form_content(form)) return false;
      holder = engine::form_holder(form);
    }
  }
  return index_in_holder(holder, branch.object) >= 0;
}

// Switches off the holder's objects outside `kept` and walks into the forms in `entered`.
void keep_only(const engine::PageObjectHolder& holder, const ObjectSet& kept,
               const ObjectSet& entered, int depth, ScopedActiveFlags& flags) {
  const int count = holder.count();
  for (int i = 0; i < count; ++i) {
    engine::FPDF_PAGEOBJECT object = holder.object(i);
    if (object == nullptr) continue;
    // A kept form that is not entered stays with all its content; an entered one is thinned out in
    // the same way.
    if (!kept.contains(object)) {
      if (object_is_active(object)) flags.set(object, false);
    } else if (entered.contains(object) && depth < engine::kMaxFormDepth) {
      keep_only(engine::form_holder(object), kept, entered, depth + 1, flags);
    }
  }
}

}  // namespace

bool select_object_branches(engine::FPDF_PAGE page, const std::vector<ObjectBranch>& branches,
                            ScopedActiveFlags& flags) {
  if (page == nullptr) return false;
  ObjectSet kept;
  ObjectSet entered;
  for (const ObjectBranch& branch : branches) {
    // A branch that does not fit the page is passed over, and the others still count.
    if (!branch_is_whole(page, branch)) continue;
    kept.insert(branch.object);
    if (branch.ancestors == nullptr) continue;
    for (engine::FPDF_PAGEOBJECT form : *branch.ancestors) {
      kept.insert(form);
      entered.insert(form);
    }
  }
  // Nothing has been switched off at this point, so a false result leaves the page as it was.
  if (kept.empty()) return false;
  keep_only(engine::page_holder(page), kept, entered, 0, flags);
  return true;
}

bool image_exceeds_source_bound(engine::FPDF_PAGEOBJECT object) {
  const engine::PdfiumApi* api = engine::pdfium_api();
  unsigned int width = 0, height = 0;
  // The product is taken in 64 bits, since 65536 x 65536 would wrap to 0 in 32.
  return object != nullptr && api->FPDFPageObj_GetType(object) == engine::kFpdfPageObjImage &&
         api->FPDFImageObj_GetImagePixelSize(object, &width, &height) &&
         std::uint64_t{width} * height > kMaxSourceImagePixels;
}

void switch_oversized_images_off(engine::FPDF_PAGE page, ScopedActiveFlags& flags) {
  if (page == nullptr) return;
  switch_off_where(
      engine::page_holder(page), 0,
      [](const engine::PdfiumApi*, engine::FPDF_PAGEOBJECT object) {
        return image_exceeds_source_bound(object);
      },
      flags);
}

void switch_text_off(engine::FPDF_PAGE page, ScopedActiveFlags& flags) {
  if (page == nullptr) return;
  switch_off_where(
      engine::page_holder(page), 0,
      [](const engine::PdfiumApi* api, engine::FPDF_PAGEOBJECT object) {
        return api->FPDFPageObj_GetType(object) == engine::kFpdfPageObjText;
      },
      flags);
}

}  // namespace morvent::base
