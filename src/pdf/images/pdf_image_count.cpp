/*
 * Walks a page's object tree to count images, count objects or look for an object type, entering
 * form objects recursively. The exported functions take the engine lock once and start at depth 0;
 * the recursive helpers rely on that hold. Forms nested at kMaxFormDepth are not entered, which
 * bounds the recursion.
 */
#include "pdf/engine/engine_lock.h"
#include "pdf/engine/pdfium_library.h"
#include "pdf/images/pdf_image.h"


namespace morvent::base {
namespace {

// A null object reads as 0, PDFium's unknown type, so it is neither counted as an image nor
// entered as a form.
int object_type(engine::FPDF_PAGEOBJECT object) {
  return object == nullptr ? 0 : engine::pdfium_api()->FPDFPageObj_GetType(object);
}

void count_images(const engine::PageObjectHolder& holder, int depth, int& count) {
  const int n = holder.count();
  for (int i = 0; i < n; ++i) {
    engine::FPDF_PAGEOBJECT object = holder.object(i);
    const int type = object_type(object);
    if (type == engine::kFpdfPageObjImage) {
      ++count;
    } else if (type == engine::kFpdfPageObjForm && depth < engine::kMaxFormDepth) {
      count_images(engine::form_holder(object), depth + 1, count);
    }
  }
}

// The first object of `type` at any depth.
bool holds_type(const engine::PageObjectHolder& holder, int type, int depth) {
  const int n = holder.count();
  for (int i = 0; i < n; ++i) {
    engine::FPDF_PAGEOBJECT object = holder.object(i);
    const int object_kind = object_type(object);
    // Tested before descending, so the search stops at the first match.
    if (object_kind == type) return true;
    if (object_kind == engine::kFpdfPageObjForm && depth < engine::kMaxFormDepth &&
        holds_type(engine::form_holder(object), type, depth + 1)) {
      return true;
    }
  }
  return false;
}

// A form counts as one object plus its contents: a page with one form holding three plain objects
// gives 4.
int layer_count(const engine::PageObjectHolder& holder, int depth) {
  const int n = holder.count();
  int count = 0;
  for (int i = 0; i < n; ++i) {
    engine::FPDF_PAGEOBJECT object = holder.object(i);
    ++count;
    if (depth < engine::kMaxFormDepth && has_form_content(object)) {
      count += layer_count(engine::form_holder(object), depth + 1);
    }
  }
  return count;
}

}  // namespace

// Adds to `count` without resetting it, so the caller must set the starting value.
void count_image_in_form(const engine::PageObjectHolder& holder, int& count) {
  engine::EngineLock lock;
  count_images(holder, 0, count);
}

bool contains_text_object(const engine::PageObjectHolder& holder) {
  engine::EngineLock lock;
  return holds_type(holder, engine::kFpdfPageObjText, 0);
}

bool is_exist_shading_in_holder(const engine::PageObjectHolder& holder) {
  engine::EngineLock lock;
  return holds_type(holder, engine::kFpdfPageObjShading, 0);
}

int page_content_layer_count(const engine::PageObjectHolder& holder) {
  engine::EngineLock lock;
  return layer_count(holder, 0);
}

int PDFImage::get_image_count_for_pdf_page(engine::FPDF_PAGE page) {
  // A null page gives -1, which stays distinct from a page without images (0).
  if (page == nullptr) return -1;
  int count = 0;
  count_image_in_form(engine::page_holder(page), count);
  return count;
}

bool PDFImage::is_exist_shading(engine::FPDF_PAGE page) {
  return page != nullptr && is_exist_shading_in_holder(engine::page_holder(page));
}

}  // namespace morvent::base
