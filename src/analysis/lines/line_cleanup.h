#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

class LineCleanup {
 public:
  // The last step of every line builder: attaches inline-script lines (unless
  // skip_script_attach), splits mixed-baseline subscripts and drops exact duplicate glyphs
  // (unless preserve_chars), marks superscripts, merges neighbouring spans of one style (when
  // merge_spans), drops what became empty, ends Korean lines with a joining space, removes
  // glyphs painted twice, rebuilds span texts and recomputes span and line boxes.
  static void clean_up_textline(std::vector<nimbel::common::TextLine>& lines, bool preserve_chars,
                                bool merge_spans, bool docx = false, bool skip_script_attach = false);
};

}  // namespace morvent::utils
