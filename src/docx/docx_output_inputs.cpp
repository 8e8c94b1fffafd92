#include "docx/docx_output_inputs.h"

namespace morvent::conversion::docx {

std::vector<WordBodyEmissionContract> DocxOutputInputs::make_word_body_emission_contracts() const {
  std::vector<WordBodyEmissionContract> contracts;
  for (const auto& contract : replaced_page_contracts) {
    if (contract) contracts.push_back(*contract);
  }
  return contracts;
}

}  // namespace morvent::conversion::docx
