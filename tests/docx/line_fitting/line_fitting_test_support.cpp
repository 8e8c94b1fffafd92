/*
 * Forwards slicing, twips distribution and span tests to the free functions of morvent::common, so
 * passes run on the real span arithmetic while faces and flow groups stay faked. The `common::`
 * prefix is needed: within a member the bare name would find the member itself and recurse.
 */
#include "line_fitting_test_support.h"

#include "docx/line_fitting/docx_font_pair_keys.h"
#include "docx/line_fitting/docx_span_slices.h"

namespace morvent::common::testing {

TextSpan FakeLineFittingCore::make_span_slice(const TextSpan& span, int begin, int end) const {
  return common::make_span_slice(span, begin, end);
}

void FakeLineFittingCore::append_span_slice(const TextSpan& span, int begin, int end, std::vector<TextSpan>& out) const {
  common::append_span_slice(span, begin, end, out);
}

void FakeLineFittingCore::append_taken_span_slice(TextSpan&& span, int begin, int end, std::vector<TextSpan>& out) const {
  common::append_taken_span_slice(std::move(span), begin, end, out);
}

bool FakeLineFittingCore::distribute_docx_non_space_twips(TextLine& line, int twips, DocxRunOrigins* origins) const {
  // Only a distribution that succeeded is logged, so distributed_twips holds applied amounts in
  // call order.
  if (!common::distribute_docx_non_space_twips(line, twips, origins)) return false;
  distributed_twips.push_back(twips);
  return true;
}

bool FakeLineFittingCore::is_docx_flow_metric_eligible_span(const TextSpan& span) const {
  return common::is_docx_flow_metric_eligible_span(span);
}

bool FakeLineFittingCore::span_has_non_boundary_visible_text(const TextSpan& span) const {
  return common::span_has_non_boundary_visible_text(span);
}

}  // namespace morvent::common::testing
