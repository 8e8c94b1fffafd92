#include "docx/maker/docx_maker.h"
#include "docx/maker/list_numbering_styles.h"

namespace morvent::conversion::docx {

using utils::DocxListNumbering;

void DocxMaker::collect_export_chain_numbering_states() {
  export_chain_numbering_states_.clear();
  for (const nimbel::common::Page& page : pages_) {
    // A page without sections is emitted from its objects as one column.
    if (page.sections.empty()) collect_export_chain_numbering_states(page.objects);
    for (const nimbel::common::Section& section : page.sections) {
      for (const nimbel::common::Column& column : section.columns) collect_export_chain_numbering_states(column.objects);
      collect_export_chain_numbering_states(section.flow_objects);  // flow content
    }
    for (const nimbel::common::FatObject& fat : page.fat_objects) collect_export_chain_numbering_states(fat);
  }
}

void DocxMaker::collect_export_chain_numbering_states(const nimbel::common::FatObject& fat) {
  collect_export_chain_numbering_states(fat.members);
}

void DocxMaker::collect_export_chain_numbering_states(const std::vector<nimbel::common::PageObject>& objects) {
  for (const nimbel::common::PageObject& object : objects) {
    const nimbel::common::ListObject* list = object.get_list();
    if (list == nullptr || list->chain_id < 0 || list->numbering.levels.empty()) continue;
    const nimbel::common::ListNumberingStyle refreshed = DocxListNumbering::build_refreshed_list_numbering_style(*list);
    ExportChainNumberingState& state = export_chain_numbering_states_[list->chain_id];
    if (state.numbering_style.levels.empty()) {
      state.numbering_style = refreshed;
      state.first_starts = DocxListNumbering::resolve_list_first_numbering_starts(*list, refreshed);
    } else {
      DocxListNumbering::complete_chain_style(state.numbering_style, refreshed);
    }
    state.numbering_style.id = -1;
  }
}

}  // namespace morvent::conversion::docx
