/*
 * Turns the document model into the w:document tree of the main part by walking the top-level
 * blocks once, in order, and handing each known kind to its writer. One EmitContext carries the
 * caches, the counters and the raw run store through those writers, and the flush is told after
 * each block so that finished children can leave the tree. The result ends up owning the tree, the
 * section nodes and the flushed segments.
 */
#include "docx/writer/document_xml.h"

#include <string>

#include "docx/model/table_of_contentsdt.h"
#include "docx/writer/body_flush.h"
#include "docx/writer/flow_dispatch.h"
#include "docx/writer/menu_paragraph_xml.h"
#include "docx/writer/root_namespaces.h"
#include "docx/writer/section_xml.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

const std::string kMainPart = "word/document.xml";

// The map is keyed by the address of the section break in the model, so a lookup needs that same
// object, still alive.
void append_section_break(DocumentXmlBuildResult& result, pugi::xml_node body,
                          const model::SectionBreak& section) {
  pugi::xml_node sectPr = append_section_break_paragraph(body, section);
  result.sectionNodes.emplace(&section, sectPr);
}

}  // namespace

std::unique_ptr<DocumentXmlBuildResult> build_document_xml(opc::Package& package,
                                                           const model::Doc& doc,
                                                           SerializationState& state,
                                                           std::size_t flush_batch) {
  auto result = std::make_unique<DocumentXmlBuildResult>();
  pugi::xml_node root = result->document.append_child("w:document");
  append_legacy_document_root_namespaces(root);
  if (doc.backgroundColor) set_attr(root.append_child("w:background"), "w:color", *doc.backgroundColor);
  pugi::xml_node body = root.append_child("w:body");
  EmitContext ctx(package, kMainPart, state);
  RunPropertiesCache run_properties;
  RunPropertiesCache mark_properties(true);
  // The context only borrows these pointers: the two caches end with this function, while rawRuns
  // belongs to the result that is returned.
  ctx.rawRuns = &result->rawRuns;
  ctx.runProperties = &run_properties;
  ctx.markProperties = &mark_properties;
  BodyFlush flush(body, flush_batch);
  for (const auto& block : doc.blocks) {
    if (!block) continue;
    switch (block->kind()) {
      case model::BlockKind::kParagraph:
      case model::BlockKind::kMenuParagraph:
      case model::BlockKind::kTable:
        append_supported_flow_block(ctx, body, *block, kEmitAllFlow);
        break;
      case model::BlockKind::kTableOfContentSDT:
        append_table_of_contents_sdt(ctx, body,
                                     static_cast<const model::TableOfContentSDT&>(*block));
        break;
      case model::BlockKind::kSectionBreak:
        append_section_break(*result, body, static_cast<const model::SectionBreak&>(*block));
        break;
      // Other kinds add nothing to the body but still count towards the flush batch; null blocks
      // do not.
      default:
        break;
    }
    flush.block_added();
  }
  result->sectPr = ensure_trailing_section_properties(doc, body);
  // Moves the texts out of the flush, so it comes after the last block_added.
  result->flushedBody = flush.take_segments();
  return result;
}

}  // namespace razizov::serialize::detail
