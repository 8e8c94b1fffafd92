#pragma once

#include <vector>

#include "docx/line_fitting/line_fitting_core.h"
#include "docx/line_fitting/paragraph_context.h"
#include "model/enums.h"
#include "model/geometry.h"
#include "model/text_model.h"

namespace morvent::common {

// One paragraph under fitting: its lines (changed in place), the container rectangle, its
// context, its left and right indents in points (either may be null), the output format and
// the fitting core the passes call.
struct DocxParagraphFit {
  std::vector<nimbel::common::TextLine>& lines;
  const nimbel::common::Rect& rect;
  const font::ParagraphContext& context;
  float* left = nullptr;
  float* right = nullptr;
  nimbel::common::ConvertType type = nimbel::common::ConvertType::kDocx;
  LineFittingCore& core;

  bool is_docx() const { return type == nimbel::common::ConvertType::kDocx; }
};

}  // namespace morvent::common
