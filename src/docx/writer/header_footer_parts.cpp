#include "docx/writer/header_footer_parts.h"

#include "model/vel_logger.h"

namespace razizov::serialize::detail {

void emit_document_header_footer_parts(
    opc::Package&, const model::Doc& doc, SerializationState&, pugi::xml_node,
    const std::unordered_map<const model::SectionBreak*, pugi::xml_node>&) {
  if (doc.documentHeader() || doc.documentFooter() || doc.hasSectionHeaderFooterRegistrations()) {
    morvent::log_format(morvent::kLogWarning,
                        "docx: headers and footers are not written by this version");
  }
}

}  // namespace razizov::serialize::detail
