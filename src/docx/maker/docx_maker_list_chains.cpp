/*
 * Gathers one numbering state per chain id from the lists of all pages, so pages_ has to be filled
 * beforehand.
 */
#include "docx/maker/docx_maker.h"
#include "analysis/page_layout/docx/list_numbering_styles.h"
#include "model/page_lists.h"

namespace morvent::conversion::docx {

using utils::DocxListNumbering;

void DocxMaker::collect_export_chain_numbering_states() {
  export_chain_numbering_states_.clear();
  for (const nimbel::common::Page& page : pages_) {
    nimbel::common::for_each_list_object(page, [this](nimbel::common::ListObject& list) {
      if (list.chain_id >= 0 && !list.numbering.levels.empty()) collect_export_chain_numbering_state(list);
    });
  }
}

void DocxMaker::collect_export_chain_numbering_state(const nimbel::common::ListObject& list) {
  const nimbel::common::ListNumberingStyle refreshed = DocxListNumbering::build_refreshed_list_numbering_style(list);
  // The first list met in page order creates the entry and gives its style and starting numbers;
  // later lists of the chain only complete that style.
  ExportChainNumberingState& state = export_chain_numbering_states_[list.chain_id];
  if (state.numbering_style.levels.empty()) {
    state.numbering_style = refreshed;
    state.first_starts = DocxListNumbering::resolve_list_first_numbering_starts(list, refreshed);
  } else {
    DocxListNumbering::complete_chain_style(state.numbering_style, refreshed);
  }
  // Resets the id, so no id brought in from a list's style is taken for a registered one.
  state.numbering_style.id = -1;
}

}  // namespace morvent::conversion::docx
