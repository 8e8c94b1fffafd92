#pragma once

#include <vector>

#include "model/path_records.h"
#include "pdf/engine/pdfium_api.h"

namespace morvent::base {

// One engine path object as a page-model path (static members of `PDFPathUtils`). Call with
// the engine mutex held.
class PathObjectReader {
 public:
  // The path in page points: `matrix` is its containing matrix (form matrices, then the page
  // matrix); segments, paint, dash, line style and compositing are read from the engine, and
  // the clip paths are applied when they can be read.
  static nimbel::common::PathObject extract_path_from_page_object(engine::FPDF_PAGEOBJECT object,
                                                                  float page_height,
                                                                  const engine::FS_MATRIX& matrix);
  // The clip paths of an object, mapped by `matrix` and flipped; empty with `failed` set when
  // one of them cannot be read.
  static std::vector<nimbel::common::ClipPath> extract_clip_path_from_page_object(
      engine::FPDF_PAGEOBJECT object, float page_height, const engine::FS_MATRIX& matrix,
      bool* failed = nullptr);
  // `width` times the largest scale factor of `matrix`.
  static float compute_approx_transformed_stroke_width(float width,
                                                       const engine::FS_MATRIX& matrix);
};

}  // namespace morvent::base
