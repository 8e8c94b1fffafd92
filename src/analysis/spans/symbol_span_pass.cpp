/*
 * Runs the two cleaning steps over the page's spans, then erases every span without a valid box,
 * which is how the merge step marks the ones it emptied.
 */
#include "analysis/spans/symbol_span_pass.h"

#include <vector>

#include "analysis/spans/near_white_text.h"
#include "analysis/spans/stray_symbol_spans.h"

namespace morvent::utils {

void SymbolSpanPass::process_symbol_span(nimbel::common::Page& page, const BareBackdrop& backdrop) {
  hide_invisible_near_white_text(page, backdrop);
  StraySymbolSpans::merge_stray_symbol_spans(page.spans);
  std::erase_if(page.spans,
                [](const nimbel::common::TextSpan& span) { return !span.rect.valid(); });
}

}  // namespace morvent::utils
