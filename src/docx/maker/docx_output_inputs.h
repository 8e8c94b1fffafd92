#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "docx/evidence/word_body_emission_contract.h"
#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"
#include "docx/model/vml_path_shape.h"
#include "model/image_object.h"

namespace morvent::conversion::docx {

// What the DOCX converter keeps of one page for the document maker.
struct DocxPageOutputs {
  std::vector<razizov::model::DrawingPathGroupProperties> drawing_path_groups;
  std::vector<std::uint64_t> drawing_path_group_tokens;  // parallel to drawing_path_groups
  std::vector<razizov::model::DrawingGroupProperties> drawing_groups;
  std::vector<std::uint64_t> drawing_group_tokens;  // parallel to drawing_groups
  std::vector<nimbel::common::ImageObject> path_visual_images;
  std::vector<razizov::model::VmlPathShapeProperties> vml_path_shapes;
  // The vector drawings as they were before the page's first committed drawing-group
  // replacement; absent for pages without one.
  std::optional<std::vector<razizov::model::DrawingPathGroupProperties>> baseline_drawing_path_groups;
  // The expected body of the page when its drawings were replaced.
  std::optional<WordBodyEmissionContract> replaced_page_contract;
};

// What the DOCX converter hands the document makers: one record per page, indexed by the
// page's position in the page list; a missing record reads as a page without drawings.
struct DocxOutputInputs {
  std::vector<DocxPageOutputs> pages;
  std::unordered_set<std::uint64_t> suppressed_source_output_tokens;

  // True when the token's output is not to be written.
  bool is_suppressed(std::uint64_t token) const {
    return suppressed_source_output_tokens.contains(token);
  }
};

// The contracts of the given pages whose drawings were replaced, in page order.
std::vector<WordBodyEmissionContract> replaced_page_contracts(std::span<const DocxPageOutputs> pages);

}  // namespace morvent::conversion::docx
