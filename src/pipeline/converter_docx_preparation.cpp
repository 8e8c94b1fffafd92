// DOCX preparation passes across pages: list chains with their marker levels, and inline
// annotation symbols.
#include "pipeline/converter.h"
#include "docx/annotation_symbols/inline_annotation_symbols.h"
#include "docx/lists/docx_list_chains.h"
#include "docx/lists/docx_list_marker_levels.h"
#include "font/font_adjuster.h"

namespace morvent::common {

void Converter::assign_docx_list_chain_ids(bool group_chains) {
  core::DocxListChainCallback callback;
  if (group_chains) {
    callback = [this](const std::vector<nimbel::common::ListObject*>& lists, std::size_t level,
                      nimbel::common::ListLevelStyle& chain_level) {
      resolve_docx_list_marker_chain_level(lists, level, chain_level);
    };
  }
  core::assign_docx_list_chain_ids(document, group_chains, callback);
}

void Converter::resolve_docx_list_marker_chain_level(const std::vector<nimbel::common::ListObject*>& lists,
                                                     std::size_t level_index,
                                                     nimbel::common::ListLevelStyle& chain_level) {
  if (font_manager == nullptr) return;
  core::resolve_docx_list_marker_chain_level(lists, level_index, chain_level, docx_list_marker_evidence,
                                             *font_manager);
}

void Converter::inline_docx_annotation_symbol_controls(nimbel::common::Page& page, font::FontAdjuster& adjuster) {
  core::inline_docx_annotation_symbol_controls(page, adjuster);
}

}  // namespace morvent::common
