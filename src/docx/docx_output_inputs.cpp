/*
 * Builds two derived views without changing the stored lists: a flat contract list in page order,
 * and a copy of the path groups with baselines laid over it.
 */
#include "docx/docx_output_inputs.h"

#include <algorithm>

namespace morvent::conversion::docx {

std::vector<WordBodyEmissionContract> DocxOutputInputs::make_word_body_emission_contracts() const {
  std::vector<WordBodyEmissionContract> contracts;
  for (const auto& contract : replaced_page_contracts) {
    if (contract) contracts.push_back(*contract);
  }
  return contracts;
}

DocxOutputInputs::PerPage<razizov::model::DrawingPathGroupProperties>
DocxOutputInputs::make_baseline_drawing_path_groups() const {
  PerPage<razizov::model::DrawingPathGroupProperties> groups = drawing_path_groups;
  // With five pages of groups and three baseline entries, pages 3 and 4 keep their current groups.
  for (std::size_t n = 0; n < std::min(groups.size(), baseline_drawing_path_groups.size()); ++n) {
    if (baseline_drawing_path_groups[n]) groups[n] = *baseline_drawing_path_groups[n];
  }
  return groups;
}

}  // namespace morvent::conversion::docx
