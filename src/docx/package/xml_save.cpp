/*
 * Turns pugixml trees and single nodes into strings through a writer that appends each chunk
 * pugixml hands over. The whole-document saves differ in formatting only and share one helper.
 */
#include "docx/package/xml_save.h"

#include "ooxml/xml_declaration.h"

namespace {

class StringWriter final : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override {
    out_.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out_;
};

std::string save_with(pugi::xml_document& doc, const char* indent, unsigned flags) {
  // This must precede the save: pugixml writes a default declaration of its own for a tree without
  // one. It may change doc, so the saves take it non-const.
  razizov::serialize::detail::ensure_part_declaration(doc);
  std::string out;
  StringWriter writer(out);
  doc.save(writer, indent, flags, pugi::encoding_auto);
  return out;
}

}  // namespace

namespace razizov::opc {

std::string save_xml_with_declaration_raw(pugi::xml_document& doc) {
  return save_with(doc, "", pugi::format_raw);
}

}  // namespace razizov::opc

namespace razizov::serialize::detail {

std::string save_xml_with_declaration(pugi::xml_document& doc) {
  return save_with(doc, "", pugi::format_raw);
}

std::string save_xml_pretty_with_declaration(pugi::xml_document& doc) {
  return save_with(doc, "  ", pugi::format_indent);
}

// Printing a node adds no declaration, so outputs can be joined.
void append_raw_node_xml(pugi::xml_node node, std::string& out) {
  StringWriter writer(out);
  node.print(writer, "", pugi::format_raw, pugi::encoding_auto);
}

}  // namespace razizov::serialize::detail
