#pragma once

#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "docx/evidence/word_body_emission_contract.h"
#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"
#include "docx/model/vml_path_shape.h"
#include "model/image_object.h"

namespace morvent::conversion::docx {

// What the DOCX converter keeps per page for the document maker, each list indexed by the
// page's position in the page list; a missing entry reads as an empty list.
struct DocxOutputInputs {
  template <typename T>
  using PerPage = std::vector<std::vector<T>>;

  PerPage<razizov::model::DrawingPathGroupProperties> drawing_path_groups;
  PerPage<std::uint64_t> drawing_path_group_tokens;
  PerPage<razizov::model::DrawingGroupProperties> drawing_groups;
  PerPage<std::uint64_t> drawing_group_tokens;
  PerPage<nimbel::common::ImageObject> path_visual_images;
  PerPage<razizov::model::VmlPathShapeProperties> vml_path_shapes;
  // A page's vector drawings as they were before its first committed drawing-group
  // replacement; absent for pages without one.
  std::vector<std::optional<std::vector<razizov::model::DrawingPathGroupProperties>>>
      baseline_drawing_path_groups;
  std::unordered_set<std::uint64_t> suppressed_source_output_tokens;
  // The expected body of each page whose drawings were replaced; empty for the others.
  std::vector<std::optional<WordBodyEmissionContract>> replaced_page_contracts;

  // The contracts of all pages whose drawings were replaced.
  std::vector<WordBodyEmissionContract> make_word_body_emission_contracts() const;
  // The drawing path groups with every replaced page's baseline in place of its current ones.
  PerPage<razizov::model::DrawingPathGroupProperties> make_baseline_drawing_path_groups() const;
  // True when the token's output is not to be written.
  bool is_suppressed(std::uint64_t token) const {
    return suppressed_source_output_tokens.contains(token);
  }
};

}  // namespace morvent::conversion::docx
