#pragma once

#include "analysis/spans/text_backdrop.h"
#include "model/page.h"

namespace morvent::utils {

class SymbolSpanPass {
 public:
  // Cleans the page's spans once, before they are assigned to layout objects: near-white text
  // that the bare paper hides goes (OCR text turns black), stray short and blank spans join
  // their neighbours, and the spans emptied on the way leave the list.
  static void process_symbol_span(nimbel::common::Page& page, const BareBackdrop& backdrop = {});
};

}  // namespace morvent::utils
