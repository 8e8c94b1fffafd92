/*
 * Assembles the whole document package from the model. buildPackage first writes the fixed
 * relationships, content types and parts, then builds the body tree, lets the header and footer
 * step work with its section nodes, adds numbering and styles, and turns the tree into the main
 * part last. One SerializationState runs through these later steps, and its relationship counter
 * supplies the ids of the numbering and styles relationships. Changing the order of the steps
 * therefore changes ids and can break the use of the body tree.
 */
#include "docx/writer/package_assembly.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ooxml/ooxml_names.h"
#include "docx/package/xml_save.h"
#include "docx/writer/body_flush.h"
#include "docx/writer/document_xml.h"
#include "docx/writer/font_table_xml.h"
#include "docx/writer/header_footer_parts.h"
#include "docx/writer/numbering_xml.h"
#include "docx/writer/properties_xml.h"
#include "docx/writer/settings_xml.h"
#include "docx/writer/styles_xml.h"
#include "docx/writer/theme_xml.h"

namespace razizov::serialize {

namespace detail {

namespace {

constexpr const char* kMainPart = "word/document.xml";

void add_part(opc::Package& package, const std::string& partName, std::vector<std::uint8_t> data,
              const std::string& contentType) {
  opc::Part part;
  part.name = partName;
  part.data = std::move(data);
  part.contentType = contentType;
  package.addPart(std::move(part));
}

void add_xml_part(opc::Package& package, const std::string& partName, std::string_view xmlText,
                  const std::string& contentType) {
  // The iterator pair selects the vector's range constructor, so the text is copied byte for byte
  // with no terminator added.
  add_part(package, partName, {xmlText.begin(), xmlText.end()}, contentType);
}

void add_related_xml_part(opc::Package& package, SerializationState& state,
                          const std::string& type, const std::string& target,
                          const std::string& partName, std::string_view xmlText,
                          const std::string& contentType) {
  // The target is relative to the folder of the main part while partName is the full name, as in
  // "styles.xml" and "word/styles.xml"; the two must name the same part.
  const std::string id = "rId" + std::to_string(state.relationshipCounter++);
  package.addPartRelationship(kMainPart, opc::Relationship{id, type, target, false});
  add_xml_part(package, partName, xmlText, contentType);
}

}  // namespace

void add_legacy_root_relationships(opc::Package& package) {
  package.addRootRelationship({"rId1", opc::kRelOfficeDocument, kMainPart, false});
  package.addRootRelationship({"rId2", opc::kRelCoreProperties, "docProps/core.xml", false});
  package.addRootRelationship({"rId3", opc::kRelExtendedProperties, "docProps/app.xml", false});
}

// Ids need to be unique only within one source, so this "rId1" does not clash with the root's. It
// does occupy that id for the main part, so ids counted for the same part must not produce "rId1"
// again.
void add_legacy_document_settings_relationship(opc::Package& package) {
  package.addPartRelationship(kMainPart, {"rId1", opc::kRelSettings, "settings.xml", false});
  package.addPartRelationship(kMainPart,
                              {"rIdFontTable", opc::kRelFontTable, "fontTable.xml", false});
}

// Override names begin with a slash, unlike the names given to add_part. Document, numbering and
// styles are declared here although their parts are added only later in buildPackage, so a part
// dropped there must lose its entry here as well.
void add_legacy_content_type_overrides(opc::Package& package) {
  package.addOverrideContentType("/word/document.xml", opc::kDocumentContentType);
  package.addOverrideContentType("/word/numbering.xml", opc::kNumberingContentType);
  package.addOverrideContentType("/word/styles.xml", opc::kStylesContentType);
  package.addOverrideContentType("/word/settings.xml", opc::kSettingsContentType);
  package.addOverrideContentType("/word/fontTable.xml", opc::kFontTableContentType);
  package.addOverrideContentType("/word/theme/theme1.xml", opc::kThemeContentType);
  package.addOverrideContentType("/docProps/core.xml", opc::kCorePropertiesContentType);
  package.addOverrideContentType("/docProps/app.xml", opc::kExtendedPropertiesContentType);
}

void add_legacy_minimal_parts(opc::Package& package, const model::Doc& doc) {
  // Settings and font table go in through add_xml_part because
  // add_legacy_document_settings_relationship has already related them to the main part;
  // add_related_xml_part would add a second relationship.
  add_xml_part(package, "word/settings.xml", build_settings_xml(doc), opc::kSettingsContentType);
  add_xml_part(package, "word/fontTable.xml", build_font_table_xml(doc),
               opc::kFontTableContentType);
  add_xml_part(package, "docProps/core.xml", build_core_props_xml(),
               opc::kCorePropertiesContentType);
  add_xml_part(package, "docProps/app.xml", build_app_props_xml(),
               opc::kExtendedPropertiesContentType);
  add_xml_part(package, "word/theme/theme1.xml", build_theme1_xml(), opc::kThemeContentType);
}

void emit_document_numbering_part(opc::Package& package, SerializationState& state,
                                  const model::Doc& doc) {
  add_related_xml_part(package, state, opc::kRelNumbering, "numbering.xml", "word/numbering.xml",
                       build_numbering_xml(doc), opc::kNumberingContentType);
}

void emit_document_styles_part(opc::Package& package, SerializationState& state,
                               const model::Doc& doc) {
  add_related_xml_part(package, state, opc::kRelStyles, "styles.xml", "word/styles.xml",
                       build_styles_xml(doc), opc::kStylesContentType);
}

// The body's tree is let go once it is text, before the flushed text is spliced into the part.
void emit_document_main_part(opc::Package& package, DocumentXmlBuildResult& body) {
  const std::string xml = save_xml_with_declaration(body.document);
  body.document.reset();
  add_part(package, kMainPart, splice_flushed_body(xml, body.flushedBody, body.rawRuns), opc::kDocumentContentType);
  // Swapping with an empty temporary gives back the vector's memory at once, whereas clear() would
  // keep its capacity.
  std::vector<std::string>().swap(body.flushedBody);
}

}  // namespace detail

opc::Package buildPackage(const model::Doc& doc) {
  opc::Package package;
  detail::SerializationState state;
  detail::add_legacy_root_relationships(package);
  detail::add_legacy_document_settings_relationship(package);
  detail::add_legacy_content_type_overrides(package);
  detail::add_legacy_minimal_parts(package, doc);
  auto body = detail::build_document_xml(package, doc, state);
  // The section nodes are used while body->document still exists. emit_document_main_part saves
  // the tree and then resets it, so a change made to the tree after that call would not reach the
  // part.
  detail::emit_document_header_footer_parts(package, doc, state, body->sectPr,
                                            body->sectionNodes);
  detail::emit_document_numbering_part(package, state, doc);
  detail::emit_document_styles_part(package, state, doc);
  detail::emit_document_main_part(package, *body);
  return package;
}

}  // namespace razizov::serialize
