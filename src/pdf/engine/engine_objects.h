#pragma once

// Reading the page objects of a loaded page: the object lists of a page and of its forms, and
// each object's box and matrix. Call with the engine mutex held.

#include "pdf/engine/pdfium_types.h"

#include <optional>
#include <vector>

namespace morvent::base::engine {

// Forms nested deeper than this below the page are not entered by any walk over page objects
// (a form placed on the page is at depth 1).
inline constexpr int kMaxFormDepth = 64;

// Matrices (a, b, c, d, e, f) of the engine's interface: (x, y) maps to
// (a·x + c·y + e, b·x + d·y + f).
inline constexpr FS_MATRIX kIdentityMatrix{1, 0, 0, 1, 0, 0};

// An ordered engine object list: a page's, or the content of a form object. Empty when both
// are null or the engine is not loaded.
struct PageObjectHolder {
  FPDF_PAGE page = nullptr;
  FPDF_PAGEOBJECT form = nullptr;

  // The engine's count: negative when `form` is not a form object.
  int count() const;
  // Null outside 0 .. count() - 1.
  FPDF_PAGEOBJECT object(int index) const;
  // All objects in paint order (entries may be null where the engine gives none).
  std::vector<FPDF_PAGEOBJECT> objects() const;
};

inline PageObjectHolder page_holder(FPDF_PAGE page) { return {page, nullptr}; }
inline PageObjectHolder form_holder(FPDF_PAGEOBJECT form) { return {nullptr, form}; }

// Keeps this thread's list of `page`'s objects: from the first question on, the page's holder
// answers count, object and objects from memory (the engine validates the page dictionary on
// each of its object reads). One page per thread; the list goes when the page closes or another
// page is kept. Only for a page whose object list does not change while it is open.
void keep_page_object_list(FPDF_PAGE page);
// Forgets the kept list when it is `page`'s. No engine call.
void forget_page_object_list(FPDF_PAGE page);

// The object's box in its holder's space; nullopt when the engine reports none.
std::optional<FS_RECTF> object_bounds(FPDF_PAGEOBJECT object);
// The object's own matrix (into its holder's space); nullopt when the engine reports none.
std::optional<FS_MATRIX> object_matrix(FPDF_PAGEOBJECT object);

}  // namespace morvent::base::engine
