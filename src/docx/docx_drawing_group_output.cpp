/*
 * Replaces drawings of a page with planned drawing groups and keeps the earlier path groups as a
 * baseline for a save that has to be retried. Plans are built first from the source evidence and
 * the ownership state, then turned into patches and committed page by page. After that the
 * evidence is released for all records, while the ownership state stays for the emission
 * contracts. Planning therefore cannot be repeated after the commit step.
 */
#include <algorithm>
#include <array>

#include "docx/docx_converter.h"
#include "docx/drawing/source_drawing_group_finalization.h"
#include "docx/drawing/source_drawing_group_materializer.h"
#include "docx/drawing/source_drawing_group_planning.h"
#include "docx/drawing/source_drawing_group_transaction.h"
#include "docx/evidence/source_path_paint_snapshot.h"
#include "model/vel_logger.h"
#include "pdf/source/pdf_source_page_objects.h"

// Drawing-group output of the preparation step: each page's plans, the commit of their patches
// with the baseline kept aside, and the emission contracts of the replaced pages.
namespace morvent::conversion::docx {

namespace {

// All three parts are needed. Once apply_source_drawing_group_output has released the evidence,
// this is false for each record.
bool has_drawing_evidence(const Docx::SourcePageState& state) {
  return state.object_index && state.paint_snapshot && state.ownership.valid;
}

}  // namespace

// Collects pointers into the page record and the document, so the result is valid only while
// neither is resized. Pages whose paths were not mapped get no emitted groups and no page.
SourceDrawingCompileInput Docx::drawing_compile_input(SourcePageState& state) {
  SourceDrawingCompileInput input;
  input.object_index = state.object_index.get();
  input.paint_snapshot = state.paint_snapshot.get();
  input.ownership_state = &state.ownership;
  input.page_number = state.page_number;
  // Derived from the page number and separate from state.page_index, which is the position in the
  // document: page number 5 gives 4 here, wherever the page stands in document.pages.
  input.page_index = state.page_number - 1;
  if (state.page_index < 0) return input;
  const auto position = static_cast<std::size_t>(state.page_index);
  PageRecord* record = existing_page_record(position);
  if (record == nullptr || !record->paths_mapped) return input;
  input.emitted_groups = &record->outputs.drawing_path_groups;
  input.emitted_group_tokens = &record->outputs.drawing_path_group_tokens;
  if (position < document.pages.size()) input.page = &document.pages[position];
  return input;
}

void Docx::build_source_drawing_group_plans() {
  if (!source_drawing_group_output_enabled()) return;
  for (PageRecord& record : page_records) {
    SourcePageState& state = record.source;
    if (!has_drawing_evidence(state)) continue;
    state.drawing_plan = plan_source_drawing_group_output_page(drawing_compile_input(state));
    // Checks the plan against the ownership state that build_source_output_manifest fills, so
    // planning has to come after it.
    require_exact_page_anchor_inventory(state.drawing_plan, state.ownership);
  }
}

void Docx::apply_source_drawing_group_output() {
  for (std::size_t i = 0; i < page_records.size(); ++i) {
    SourcePageState& state = page_records[i].source;
    DocxPageOutputs& emitted = page_records[i].outputs;
    const auto& plans = state.drawing_plan.groups;
    // This also skips pages with no plans at all, since none_of is true for an empty list. With
    // the output switched off, the loop does nothing and only the release below takes effect.
    if (std::none_of(plans.begin(), plans.end(), source_drawing_plan_qualifies)) continue;
    if (!has_drawing_evidence(state) || !page_records[i].paths_mapped) continue;
    SourceDrawingOutputPatch patch = materialize_source_drawing_group_page(drawing_compile_input(state), state.drawing_plan);
    if (!patch.ready) continue;
    std::optional<std::vector<razizov::model::DrawingPathGroupProperties>> before;
    // Copied before the commit, which works on the emitted groups directly. The copy is made only
    // if the patch replaces path groups, as the baseline holds nothing else.
    if (!patch.path_group_replacements.empty()) before = emitted.drawing_path_groups;
    nimbel::common::Page* page = i < document.pages.size() ? &document.pages[i] : nullptr;
    SourcePageOutputState outputs{page,
                                  &emitted.drawing_path_groups,
                                  &emitted.drawing_path_group_tokens,
                                  &emitted.drawing_groups,
                                  &emitted.drawing_group_tokens,
                                  &state.ownership};
    // Counted now because the patch is moved into the commit and cannot be read for the log line
    // afterwards.
    const std::array<std::size_t, 5> counts{patch.path_group_replacements.size(), patch.hybrid_replacements.size(),
                                            patch.vector_group_replacements.size(),
                                            patch.atomic_picture_replacements.size(),
                                            patch.drawing_group_replacements.size()};
    std::string reason;
    if (!commit_source_drawing_group_patch(std::move(patch), outputs, &reason)) {
      log_format(kLogDebug, "Source drawing group commit refused: page={} reason={}", state.page_number, reason);
      // A refused commit leaves the baseline unset for this page and does not stop the others.
      continue;
    }
    log_format(kLogInfo, "Source drawing groups committed: page={} compound={} hybrid={} vector={} atomic={} mixed={}",
               state.page_number, counts[0], counts[1], counts[2], counts[3], counts[4]);
    if (!before) continue;
    // The baseline keeps the groups from before the first committed replacement.
    if (!emitted.baseline_drawing_path_groups) emitted.baseline_drawing_path_groups = std::move(before);
  }
  // Runs for all records, including those skipped above, to free the source evidence before
  // saving. Steps that need the object index or the captured paths must be done by now.
  for (PageRecord& record : page_records) {
    record.source.object_index.reset();
    record.source.paint_snapshot.reset();
    record.source.drawing_plan = SourceDrawingPagePlan();
    record.captured_paths.reset();
  }
}

// Gives each page with committed replacements the contract its written body is expected to meet.
// It has to follow the commit step, and pages without replacements get none from here.
// DocxDocumentSaving hands the contracts to the first maker, and breaking one leads to the retry
// with baseline drawings.
void Docx::set_replaced_page_contracts() {
  for (PageRecord& record : page_records) {
    const SourcePageOutputOwnershipState& ownership = record.source.ownership;
    if (ownership.valid && !ownership.replacement_transactions.empty()) {
      record.outputs.replaced_page_contract = make_expected_word_body_emission_contract(ownership);
    }
  }
}

}  // namespace morvent::conversion::docx
