#pragma once

#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Moves lines that hold only a super- or subscript (a footnote mark, an exponent, a chemical
// index) into the line of their host text, then removes emptied lines and lines with invalid
// boxes. With docx set, spans with OCR provenance pair only where they may share a visual row.
void attach_inline_script_lines(std::vector<nimbel::common::TextLine>& lines, bool docx);

bool text_line_can_attach_as_inline_script(const nimbel::common::TextLine& script,
                                           const nimbel::common::TextLine& host, bool docx);
// A script line of several spans whose first span scripts the host line's last text and whose
// further spans continue the script or return to the host's row.
bool text_line_starts_with_inline_script_continuation(const nimbel::common::TextLine& script,
                                                      const nimbel::common::TextLine& host,
                                                      bool docx);
// An initial capital (one or two visible characters, at least 2.5 times the size and twice the
// height) with the small text starting right after it.
bool is_probable_drop_cap_pair(const nimbel::common::TextSpan& small,
                               const nimbel::common::TextSpan& large);
bool spans_can_merge_as_inline_script(const nimbel::common::TextSpan& a,
                                      const nimbel::common::TextSpan& b);

}  // namespace morvent::utils
