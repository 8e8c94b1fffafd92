#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "model/path_records.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/engine/engine_objects.h"
#include "pdf/paths/advanced_paths.h"

namespace morvent::base {

// The source id of an engine page object (0 when unknown); the page object index supplies it.
using SourceIdOf = std::function<std::uint32_t(engine::FPDF_PAGEOBJECT)>;

// What one level of the walk passes down to the contents of its forms.
struct PathWalkLevel {
  float page_height = 0.0f;
  float opacity = 1.0f;  // factor on colour alphas
  engine::FS_MATRIX page_matrix{1, 0, 0, 1, 0, 0};
  engine::FS_MATRIX form_matrix{1, 0, 0, 1, 0, 0};  // enclosing form matrices, innermost first
  const SourceIdOf* source_id_of = nullptr;         // null: paths carry no source id
  InheritedCompositingState inherited;
  int depth = 0;  // forms entered so far
};

// The page-object walk that collects paths (static members of `PDFPathUtils`). Call with the
// engine mutex held.
class PathObjectWalk {
 public:
  // Appends one path per path object of `holder` and, recursively, of its forms. Every object
  // takes the counter's value as its paint-sequence number, a form after its contents.
  static void get_path_objects_from_obj_holder(const engine::PageObjectHolder& holder,
                                               std::vector<nimbel::common::PathObject>& paths,
                                               const PathWalkLevel& level, int& layer_counter);
  // Path objects of the page including those inside forms; -1 for a null page.
  static int get_path_count_for_pdf_page(engine::FPDF_PAGE page);
};

// A path painted inside a form with a non-normal blend mode takes that mode and becomes
// advanced; a path with its own non-normal mode keeps it.
void apply_inherited_blend(nimbel::common::PathObject& path,
                           const InheritedCompositingState& inherited);

// The opacity factor behind an 8-bit alpha: the engine reports alphas rounded to 1/255, so
// the shortest decimal (up to three places) that rounds to the same alpha is taken, as
// documents write opacities such as 0.5 or 0.35.
float opacity_of_alpha(unsigned int alpha);

}  // namespace morvent::base
