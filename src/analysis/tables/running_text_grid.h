#pragma once

#include <vector>

#include "model/path_records.h"
#include "model/table_object.h"
#include "model/text_model.h"

namespace morvent::core {

// Whether a ruled grid is prose read as a table: a frame with rules under its text lines whose
// column lines fall inside words. A grid row is crossed where a column line has text of one line
// on both sides, in two cells; it is split where that text ends in a letter or digit on one side
// and resumes with one less than a word space further on.
class RunningTextGrid {
 public:
  // Split on most crossed rows, with no vertical rule inside the table away from its sides
  // (`lines` are the page's line segments).
  static bool is_prose_grid(const nimbel::common::TableObject& table,
                            const std::vector<nimbel::common::TextSpan>& spans,
                            const std::vector<nimbel::common::PathObject>& lines);
};

}  // namespace morvent::core
