#pragma once

#include <vector>

#include "analysis/page/single_line_objects.h"
#include "model/page.h"

namespace morvent::utils {

// The one-line texts of one visual row, their combined line's cells left to right, and each
// cell's column left (its own left when its column is not shared by enough rows).
struct DocxLatticeRow {
  std::vector<SameLineTextCandidate> members;
  std::vector<nimbel::common::Rect> cells;
  std::vector<float> snapped_lefts;
};

// The visual rows of one-line body texts with at least two cells each, less the rows that
// would join two side-by-side text columns.
std::vector<DocxLatticeRow> collect_docx_lattice_rows(const nimbel::common::Page& page);

// DOCX, before page layout: at least three rows of one-line texts whose cells share column
// positions become one paragraph per row, each later cell behind a tab at its column's left.
// A page whose rows interleave in object order is left as it is.
void merge_docx_lattice_rows_before_layout(nimbel::common::Page& page);

}  // namespace morvent::utils
