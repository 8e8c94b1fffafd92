/*
 * Writes the entries of a table of contents as paragraphs and wraps a whole table in a structured
 * document tag. For an entry, a reduced style is built first and turned into w:pPr, then the title
 * and a tab run go into the link, and the page number closes the paragraph. The wrapper sends its
 * blocks through append_supported_flow_block with a mask naming the block kinds it accepts.
 */
#include "docx/writer/menu_paragraph_xml.h"

#include "docx/model/paragraph.h"
#include "docx/writer/flow_dispatch.h"
#include "docx/writer/paragraph_xml.h"
#include "docx/writer/run_properties_xml.h"
#include "docx/writer/run_xml.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

// A paragraph carrying only what an entry writes of its style: style id, automatic spacing
// of East Asian text, line and paragraph spacing, left and right indents, alignment, and the
// tab stops (the title's, when set, and the page number's).
model::Paragraph entry_properties(const model::MenuParagraph& entry) {
  const model::ParagraphStyle& s = entry.style;
  model::Paragraph holder;
  model::ParagraphStyle& out = holder.style;
  out.styleId = s.styleId;
  out.autoSpaceDE = s.autoSpaceDE;
  out.autoSpaceDN = s.autoSpaceDN;
  out.jc = s.jc;
  out.lineRule = s.lineRule;
  out.line = s.line;
  out.spacingBefore = s.spacingBefore;
  out.spacingAfter = s.spacingAfter;
  out.indentLeft = s.indentLeft;
  out.indentRight = s.indentRight;
  // The title's stop must lie strictly between zero and the page number's, which also keeps the
  // stops in ascending order: 400 with 9000 gives two stops, 9000 with 9000 only the second.
  if (entry.titleTabPosition > 0 && entry.titleTabPosition < entry.tabPosition) {
    out.tabStops.push_back(model::TabStop{entry.titleTabPosition, nimbel::common::CatalogueTabType::kNone, "left"});
  }
  out.tabStops.push_back(model::TabStop{entry.tabPosition, entry.leader, entry.tabAlignment});
  return holder;
}

void append_title(EmitContext& ctx, pugi::xml_node link, const model::MenuParagraph& entry) {
  // Ordered parts replace titleRuns altogether; the two are never merged.
  if (!entry.orderedTitleParts.empty()) {
    for (const auto& part : entry.orderedTitleParts) {
      if (part) append_inline_node(ctx, link, *part);
    }
    return;
  }
  for (const auto& run : entry.titleRuns) {
    if (run) append_legacy_text_run(link, *run);
  }
  // An empty titleRuns still yields one empty run ahead of the tab, while a list holding only null
  // pointers yields none.
  if (entry.titleRuns.empty()) link.append_child("w:r").append_child("w:rPr");
}

}  // namespace

void append_menu_paragraph(EmitContext& ctx, pugi::xml_node parent,
                           const model::MenuParagraph& entry) {
  pugi::xml_node p = parent.append_child("w:p");
  append_paragraph_pPr(p.append_child("w:pPr"), entry_properties(entry));
  // An entry without a bookmark to go to is no link.
  pugi::xml_node link = p;
  // Until replaced, link is a handle to the same node as p, so without an anchor the title and tab
  // land directly in the paragraph.
  if (!entry.anchor.empty()) {
    link = p.append_child("w:hyperlink");
    set_attr(link, "w:history", "true");
    set_attr(link, "w:anchor", entry.anchor);
  }
  append_title(ctx, link, entry);
  pugi::xml_node tab_run = link.append_child("w:r");
  append_run_style_rPr(tab_run.append_child("w:rPr"), entry.tabRunStyle);
  tab_run.append_child("w:tab");
  append_legacy_text_run(p, entry.pageNumberRun);
}

void append_table_of_contents_sdt(EmitContext& ctx, pugi::xml_node parent,
                                  const model::TableOfContentSDT& toc) {
  pugi::xml_node sdt = parent.append_child("w:sdt");
  pugi::xml_node part_object = sdt.append_child("w:sdtPr").append_child("w:docPartObj");
  set_attr(part_object.append_child("w:docPartGallery"), "w:val", "Table of Contents");
  part_object.append_child("w:docPartUnique");
  sdt.append_child("w:sdtEndPr");
  pugi::xml_node content = sdt.append_child("w:sdtContent");
  constexpr BlockEmitMask kTocContent = kEmitParagraph | kEmitMenuParagraph;
  for (const auto& block : toc.blocks) {
    if (block) append_supported_flow_block(ctx, content, *block, kTocContent);
  }
}

}  // namespace razizov::serialize::detail
