/*
 * Decides which headers and footers become parts of the package and which section properties point
 * at them. The sections are walked in view order, with one KindParts object for headers and
 * another for footers, each remembering the parts it has written and the content placed last. Part
 * text comes from the header and footer XML builders, while the references use relationship ids
 * drawn from the shared counter for the main document. Without section registrations, a header and
 * footer pair goes straight to the final section.
 */
#include "docx/writer/header_footer_parts.h"

#include <string>
#include <utility>

#include "ooxml/ooxml_names.h"
#include "docx/writer/header_footer_xml.h"
#include "docx/writer/section_xml.h"

namespace razizov::serialize::detail {

namespace {

constexpr const char* kMainPart = "word/document.xml";

// What differs between headers and footers, so that KindParts needs a single code path. KindParts
// keeps a reference to it, so an instance must outlive its user.
struct PartKind {
  const char* stem;  // "header" or "footer"
  const char* contentType;
  const char* relationshipType;
  const char* referenceElement;
};

constexpr PartKind kHeaderKind{"header", opc::kHeaderContentType, opc::kRelHeader,
                               "w:headerReference"};
constexpr PartKind kFooterKind{"footer", opc::kFooterContentType, opc::kRelFooter,
                               "w:footerReference"};

// The two overloads let the KindParts template call one name and have the content type choose the
// builder.
std::string build_part_xml(opc::Package& package, SerializationState& state,
                           const std::string& name, const model::Header& header) {
  return build_header_xml(package, state, name, header);
}

std::string build_part_xml(opc::Package& package, SerializationState& state,
                           const std::string& name, const model::Footer& footer) {
  return build_footer_xml(package, state, name, footer);
}

std::string add_document_relationship(opc::Package& package, SerializationState& state,
                                      const char* type, const std::string& target) {
  // The counter is used, then advanced: at 7 this returns "rId7" and leaves 8.
  std::string id = "rId" + std::to_string(state.relationshipCounter++);
  package.addPartRelationship(kMainPart, opc::Relationship{id, type, target, false});
  return id;
}

// The parts written for one kind: one part per header (footer), which every section that
// shows it after another one references; a section showing the same one as the section before
// it inherits it.
template <typename Content>
class KindParts {
 public:
  KindParts(opc::Package& package, SerializationState& state, const PartKind& kind)
      : package_(package), state_(state), kind_(kind) {}

  // The relationship target of `content`'s part, written on first use.
  std::string ensure_written(const Content& content) {
    // Content is identified by address, not by value: two equal headers held as separate objects
    // get two parts, and the objects must stay in place while this map is used.
    if (auto found = written_.find(&content); found != written_.end()) return found->second;
    // The target is relative to the main part's folder, so "header1.xml" here is the part
    // "word/header1.xml" and the content type override "/word/header1.xml".
    const std::string target = kind_.stem + std::to_string(nextNumber_++) + ".xml";
    const std::string name = "word/" + target;
    package_.addOverrideContentType("/" + name, kind_.contentType);
    const std::string xml = build_part_xml(package_, state_, name, content);
    opc::Part part;
    part.name = name;
    part.data.assign(xml.begin(), xml.end());
    part.contentType = kind_.contentType;
    package_.addPart(std::move(part));
    package_.ensurePartRels(name);
    written_.emplace(&content, target);
    return target;
  }

  // One view's step: a content other than the previous one gets a reference to its part; the
  // same content again is inherited.
  void place(const Content* content, pugi::xml_node sectionNode) {
    // A missing content leaves previous_ alone, so the sequence A, none, A makes one reference:
    // the third section still inherits A.
    if (!content) return;
    // For A, A, B, A the references go to header1, nothing, header2 and header1 again; the last
    // one reuses the part already written.
    if (content != previous_ && sectionNode) reference(sectionNode, ensure_written(*content));
    previous_ = content;
  }

 private:
  // Each reference gets a relationship of its own, even when the target already has one.
  void reference(pugi::xml_node sectionNode, const std::string& target) {
    const std::string id =
        add_document_relationship(package_, state_, kind_.relationshipType, target);
    insert_reference_node(sectionNode, kind_.referenceElement, id.c_str());
  }

  opc::Package& package_;
  SerializationState& state_;
  const PartKind& kind_;
  std::unordered_map<const Content*, std::string> written_;
  // Counted per object, so header1.xml and footer1.xml can stand side by side.
  std::int32_t nextNumber_ = 1;
  const Content* previous_ = nullptr;
};

// A static object gives the reference a lasting address, which the map in KindParts needs for its
// key.
const model::Header& empty_header() {
  static const model::Header header;
  return header;
}

const model::Footer& empty_footer() {
  static const model::Footer footer;
  return footer;
}

}  // namespace

void emit_document_header_footer_parts(
    opc::Package& package, const model::Doc& doc, SerializationState& state,
    pugi::xml_node sectPr,
    const std::unordered_map<const model::SectionBreak*, pugi::xml_node>& sectionNodes) {
  KindParts<model::Header> headers(package, state, kHeaderKind);
  KindParts<model::Footer> footers(package, state, kFooterKind);
  if (doc.hasSectionHeaderFooterRegistrations()) {
    for (const model::SectionHFView& view : doc.sectionHeaderFooterViews()) {
      pugi::xml_node node = sectPr;
      // The last section's properties are the body's own sectPr; earlier ones are found through
      // their break. A break without a node yields an empty handle, and place then adds no
      // reference.
      if (!view.isLast) {
        const auto found = sectionNodes.find(view.section);
        node = found != sectionNodes.end() ? found->second : pugi::xml_node();
      }
      headers.place(view.header, node);
      footers.place(view.footer, node);
    }
    return;
  }
  if (!doc.documentHeader() && !doc.documentFooter()) return;
  const model::Header& header = doc.documentHeader() ? *doc.documentHeader() : empty_header();
  const model::Footer& footer = doc.documentFooter() ? *doc.documentFooter() : empty_footer();
  const std::string header_target = headers.ensure_written(header);
  const std::string footer_target = footers.ensure_written(footer);
  const std::string header_id =
      add_document_relationship(package, state, opc::kRelHeader, header_target);
  const std::string footer_id =
      add_document_relationship(package, state, opc::kRelFooter, footer_target);
  insert_reference_node(sectPr, kFooterKind.referenceElement, footer_id.c_str());
  insert_reference_node(sectPr, kHeaderKind.referenceElement, header_id.c_str());
}

}  // namespace razizov::serialize::detail
