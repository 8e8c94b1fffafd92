/*
 * Collects copies of the contracts that pages carry; pages without one are skipped, so a result
 * index is not a page index.
 */
#include "docx/maker/docx_output_inputs.h"

namespace morvent::conversion::docx {

std::vector<WordBodyEmissionContract> replaced_page_contracts(std::span<const DocxPageOutputs> pages) {
  std::vector<WordBodyEmissionContract> contracts;
  for (const DocxPageOutputs& page : pages) {
    if (page.replaced_page_contract) contracts.push_back(*page.replaced_page_contract);
  }
  return contracts;
}

}  // namespace morvent::conversion::docx
