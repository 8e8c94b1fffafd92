#pragma once

#include <vector>

#include "model/path_records.h"
#include "model/text_model.h"

namespace morvent::utils {

class SpanLines {
 public:
  // Text lines of spans that no layout object claims. The spans are split at internal rows and
  // intrusions and left reordered. Plain mode orders them by visual rows and joins every pair
  // that continues each other; source-flow mode follows the order the source painted its text
  // and keeps glyphs apart where one of `paths` stands between them. `page_spans` (else
  // `spans`) is the page's text whose paint orders tell source continuity.
  static std::vector<nimbel::common::TextLine> merge_pdf_spans_to_text_lines(
      std::vector<nimbel::common::TextSpan>& spans, bool source_flow,
      const std::vector<nimbel::common::PathObject>* paths,
      const std::vector<nimbel::common::TextSpan>* page_spans);
};

}  // namespace morvent::utils
