/*
 * Builds the XML text of one header or footer part, with the differences between the two kinds
 * passed in as a root name and a namespace function. The raw fragment goes in first, then the
 * paragraphs through the flow dispatcher. The first paragraph takes a separate path that fills
 * gaps in its properties from a template paragraph. The relationship counter in the shared state
 * is lent to the part while it is written and put back before returning.
 */
#include "docx/writer/header_footer_xml.h"

#include <cstring>
#include <utility>
#include <vector>

#include "docx/package/xml_save.h"
#include "docx/writer/flow_dispatch.h"
#include "docx/writer/paragraph_xml.h"
#include "docx/writer/root_namespaces.h"
#include "docx/writer/schema_order.h"
#include "docx/writer/xml_util.h"
#include "utils/xml_tree_chars.h"

namespace razizov::serialize::detail {

namespace {

// The template's spacing attributes lead, with the paragraph's values where it sets them;
// the paragraph's other attributes follow.
void merge_spacing(pugi::xml_node spacing, pugi::xml_node templateSpacing) {
  // The values are copied to strings because removing the attributes ends the life of the
  // originals. With template before=120 line=240 and paragraph before=0 after=60, the result is
  // before=0 line=240 after=60.
  std::vector<std::pair<std::string, std::string>> own;
  for (pugi::xml_attribute attr : spacing.attributes()) own.emplace_back(attr.name(), attr.value());
  spacing.remove_attributes();
  for (pugi::xml_attribute attr : templateSpacing.attributes()) spacing.append_copy(attr);
  for (const auto& [name, value] : own) {
    pugi::xml_attribute existing = spacing.attribute(name.c_str());
    if (!existing) existing = spacing.append_attribute(name.c_str());
    // Assigning to an attribute copied from the template keeps its place and changes only the
    // value.
    existing = value.c_str();
  }
}

// Adds the template's property elements the paragraph does not set, in schema position.
void merge_template_properties(pugi::xml_node pPr, pugi::xml_node templatePPr) {
  for (pugi::xml_node child : templatePPr.children()) {
    // An element the paragraph already has wins whole, so its w:jc hides the template's; w:spacing
    // alone is combined.
    pugi::xml_node own = pPr.child(child.name());
    if (own) {
      if (std::strcmp(child.name(), "w:spacing") == 0) merge_spacing(own, child);
      continue;
    }
    // The new element starts empty, so attributes and children are copied one by one after it is
    // placed.
    pugi::xml_node copy = insert_in_order(pPr, child.name(), kPPrOrder);
    for (pugi::xml_attribute attr : child.attributes()) copy.append_copy(attr);
    for (pugi::xml_node sub : child.children()) copy.append_copy(sub);
  }
}

void append_raw_xml(pugi::xml_node root, const std::string& rawXml) {
  if (rawXml.empty()) return;
  // The fragment is parsed in a document of its own that dies on return, hence the copies into
  // root. Text that fails to parse adds nothing.
  pugi::xml_document fragment;
  if (!fragment.load_string(rawXml.c_str())) return;
  for (pugi::xml_node node : fragment.children()) morvent::utils::keep_xml_chars(root.append_copy(node));
}

template <typename Content>
std::string build_part_xml(opc::Package& package, SerializationState& state,
                           const std::string& partName, const Content& content,
                           const char* rootName, void (*declare)(pugi::xml_node)) {
  // Relationship ids are scoped to a part. If the main document stands at 9 and this part uses
  // rId1 and rId2, the main document must continue at 9; without the restore it would reuse ids it
  // has already given out.
  const std::int32_t main_relationships = state.relationshipCounter;
  state.relationshipCounter = 1;
  EmitContext ctx(package, partName, state);
  pugi::xml_document document;
  pugi::xml_node root = document.append_child(rootName);
  declare(root);
  append_raw_xml(root, content.rawXml);
  append_header_footer_blocks(ctx, root, content.templateParagraph, content.blocks);
  state.relationshipCounter = main_relationships;
  return save_xml_pretty_with_declaration(document);
}

}  // namespace

std::string build_header_xml(opc::Package& package, SerializationState& state,
                             const std::string& partName, const model::Header& header) {
  return build_part_xml(package, state, partName, header, "w:hdr",
                        &append_legacy_header_root_namespaces);
}

std::string build_footer_xml(opc::Package& package, SerializationState& state,
                             const std::string& partName, const model::Footer& footer) {
  return build_part_xml(package, state, partName, footer, "w:ftr",
                        &append_legacy_footer_root_namespaces);
}

void append_header_footer_blocks(EmitContext& ctx, pugi::xml_node root,
                                 const model::Paragraph& templateParagraph,
                                 const model::BlockList& blocks) {
  bool first = true;
  for (const auto& block : blocks) {
    // The cast below relies on the kHeaderFooter policy admitting only kinds whose objects are
    // Paragraphs.
    if (!block || !supports_flow_block(*block, BlockEmitPolicy::kHeaderFooter)) continue;
    const auto& paragraph = static_cast<const model::Paragraph&>(*block);
    if (first) {
      append_header_footer_first_paragraph(ctx, root, templateParagraph, paragraph);
    } else {
      append_supported_flow_block(ctx, root, paragraph, kEmitParagraph);
    }
    // Cleared only once a paragraph has been written, so skipped blocks at the front do not use up
    // the template merge.
    first = false;
  }
  // The schema wants at least one block in a header or footer, so an empty list still gives a w:p.
  if (first) {
    pugi::xml_node p = root.append_child("w:p");
    append_paragraph_pPr(p.append_child("w:pPr"), templateParagraph);
  }
}

void append_header_footer_first_paragraph(EmitContext& ctx, pugi::xml_node root,
                                          const model::Paragraph& templateParagraph,
                                          const model::Paragraph& first) {
  pugi::xml_node p = root.append_child("w:p");
  pugi::xml_node pPr = p.append_child("w:pPr");
  append_paragraph_pPr(pPr, first);
  // The template is rendered into a throwaway document so the merge can compare the two sets by
  // element name. The paragraph's own properties must already be in pPr, since the merge only
  // fills what is absent there.
  pugi::xml_document scratch;
  pugi::xml_node templatePPr = scratch.append_child("w:pPr");
  append_paragraph_pPr(templatePPr, templateParagraph);
  merge_template_properties(pPr, templatePPr);
  for (const auto& node : first.inlines) {
    if (node) append_inline_node(ctx, p, *node);
  }
}

}  // namespace razizov::serialize::detail
