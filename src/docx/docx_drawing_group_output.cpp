#include <algorithm>
#include <array>

#include "docx/docx_converter.h"
#include "docx/drawing/source_drawing_group_finalization.h"
#include "docx/drawing/source_drawing_group_materializer.h"
#include "docx/drawing/source_drawing_group_planning.h"
#include "docx/drawing/source_drawing_group_transaction.h"
#include "docx/evidence/source_path_paint_snapshot.h"
#include "model/vel_logger.h"
#include "pdf/source/pdf_page_object_index.h"

// Drawing-group output of the preparation step: each page's plans, the commit of their patches
// with the baseline kept aside, and the emission contracts of the replaced pages.
namespace morvent::conversion::docx {

namespace {

template <typename T>
void grow_to_position(std::vector<T>& list, std::size_t position) {
  if (list.size() <= position) list.resize(position + 1);
}

bool has_drawing_evidence(const Docx::SourcePageState& state) {
  return state.object_index && state.paint_snapshot && state.ownership.valid;
}

}  // namespace

SourceDrawingCompileInput Docx::drawing_compile_input(SourcePageState& state) {
  SourceDrawingCompileInput input;
  input.object_index = state.object_index.get();
  input.paint_snapshot = state.paint_snapshot.get();
  input.ownership_state = &state.ownership;
  input.page_number = state.page_number;
  input.page_index = state.page_number - 1;
  if (state.page_index < 0) return input;
  const auto position = static_cast<std::size_t>(state.page_index);
  if (position >= output_inputs.drawing_path_groups.size() ||
      position >= output_inputs.drawing_path_group_tokens.size()) {
    return input;
  }
  input.emitted_groups = &output_inputs.drawing_path_groups[position];
  input.emitted_group_tokens = &output_inputs.drawing_path_group_tokens[position];
  if (position < document.pages.size()) input.page = &document.pages[position];
  return input;
}

void Docx::build_source_drawing_group_plans() {
  if (!source_drawing_group_output_enabled()) return;
  for (SourcePageState& state : source_pages) {
    if (!has_drawing_evidence(state)) continue;
    state.drawing_plan = plan_source_drawing_group_output_page(drawing_compile_input(state));
    require_exact_page_anchor_inventory(state.drawing_plan, state.ownership);
  }
}

void Docx::apply_source_drawing_group_output() {
  for (std::size_t i = 0; i < source_pages.size(); ++i) {
    SourcePageState& state = source_pages[i];
    const auto& plans = state.drawing_plan.groups;
    if (std::none_of(plans.begin(), plans.end(), source_drawing_plan_qualifies)) continue;
    if (!has_drawing_evidence(state) || i >= output_inputs.drawing_path_groups.size() ||
        i >= output_inputs.drawing_path_group_tokens.size()) {
      continue;
    }
    SourceDrawingOutputPatch patch = materialize_source_drawing_group_page(drawing_compile_input(state), state.drawing_plan);
    if (!patch.ready) continue;
    std::optional<std::vector<razizov::model::DrawingPathGroupProperties>> before;
    if (!patch.path_group_replacements.empty()) before = output_inputs.drawing_path_groups[i];
    grow_to_position(output_inputs.drawing_groups, i);
    grow_to_position(output_inputs.drawing_group_tokens, i);
    nimbel::common::Page* page = i < document.pages.size() ? &document.pages[i] : nullptr;
    SourcePageOutputState outputs{page, &output_inputs.drawing_path_groups[i], &output_inputs.drawing_path_group_tokens[i],
                                  &output_inputs.drawing_groups[i], &output_inputs.drawing_group_tokens[i],
                                  &state.ownership};
    const std::array<std::size_t, 5> counts{patch.path_group_replacements.size(), patch.hybrid_replacements.size(),
                                            patch.vector_group_replacements.size(),
                                            patch.atomic_picture_replacements.size(),
                                            patch.drawing_group_replacements.size()};
    std::string reason;
    if (!commit_source_drawing_group_patch(std::move(patch), outputs, &reason)) {
      log_format(kLogDebug, "Source drawing group commit refused: page={} reason={}", state.page_number, reason);
      continue;
    }
    log_format(kLogInfo, "Source drawing groups committed: page={} compound={} hybrid={} vector={} atomic={} mixed={}",
               state.page_number, counts[0], counts[1], counts[2], counts[3], counts[4]);
    if (!before) continue;
    grow_to_position(output_inputs.baseline_drawing_path_groups, i);
    // The baseline keeps the groups from before the first committed replacement.
    if (!output_inputs.baseline_drawing_path_groups[i]) output_inputs.baseline_drawing_path_groups[i] = std::move(before);
  }
  for (SourcePageState& state : source_pages) {
    state.object_index.reset();
    state.paint_snapshot.reset();
    state.drawing_plan = SourceDrawingPagePlan();
  }
  std::vector<nimbel::common::PathComponents>().swap(captured_path_components);
}

std::vector<std::optional<WordBodyEmissionContract>> Docx::make_word_body_emission_contracts() const {
  std::vector<std::optional<WordBodyEmissionContract>> contracts(source_pages.size());
  for (std::size_t i = 0; i < source_pages.size(); ++i) {
    const SourcePageOutputOwnershipState& ownership = source_pages[i].ownership;
    if (ownership.valid && !ownership.replacement_transactions.empty()) {
      contracts[i] = make_expected_word_body_emission_contract(ownership);
    }
  }
  return contracts;
}

}  // namespace morvent::conversion::docx
