#pragma once

#include "pdf/engine/pdfium_api.h"

namespace morvent::base {

// An ordered engine object list: a page's, or the content of a form object.
struct PageObjectHolder {
  engine::FPDF_PAGE page = nullptr;
  engine::FPDF_PAGEOBJECT form = nullptr;

  int count() const;
  engine::FPDF_PAGEOBJECT object(int index) const;
};

inline PageObjectHolder page_holder(engine::FPDF_PAGE page) { return {page, nullptr}; }
inline PageObjectHolder form_holder(engine::FPDF_PAGEOBJECT form) { return {nullptr, form}; }

}  // namespace morvent::base
