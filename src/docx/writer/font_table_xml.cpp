/*
 * Builds the font table part as text: a w:fonts root with one w:font child per entry of the
 * document's table. Each entry's optional fields become elements only when present, and numeric
 * fields are turned into fixed-width hexadecimal on the way.
 */
#include "docx/writer/font_table_xml.h"

#include <cstdio>
#include <string_view>

#include <pugixml.hpp>

#include "docx/package/xml_save.h"
#include "docx/writer/xml_util.h"
#include "model/string_utils.h"
#include "ooxml/namespaces.h"

namespace razizov::serialize::detail {

namespace {

const char* family_name(model::FontFamilyClass family) {
  switch (family) {
    case model::FontFamilyClass::kRoman: return "roman";
    case model::FontFamilyClass::kSwiss: return "swiss";
    case model::FontFamilyClass::kModern: return "modern";
    case model::FontFamilyClass::kDecorative: return "decorative";
    case model::FontFamilyClass::kAuto: break;
  }
  // Reached for kAuto and for a value outside the enum.
  return "auto";
}

std::string byte_hex(std::uint8_t byte) {
  // Two digits and the terminator; a byte cannot need more. 10 becomes "0A".
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02X", byte);
  return digits;
}

void set_val(pugi::xml_node font, const char* name, std::string_view value) {
  set_attr(font.append_child(name), "w:val", value);
}

void append_signature(pugi::xml_node font, const model::FontSignature& signature) {
  pugi::xml_node sig = font.append_child("w:sig");
  static constexpr const char* kUsb[] = {"w:usb0", "w:usb1", "w:usb2", "w:usb3"};
  // kUsb has four names, so unicodeRanges must not hold more than four values.
  for (std::size_t index = 0; index < signature.unicodeRanges.size(); ++index) {
    set_attr(sig, kUsb[index], uint32_to_hex(signature.unicodeRanges[index]));
  }
  set_attr(sig, "w:csb0", uint32_to_hex(signature.codePageRanges[0]));
  set_attr(sig, "w:csb1", uint32_to_hex(signature.codePageRanges[1]));
}

// The schema fixes the order of w:font's children, and the calls below follow it; a new element
// has to go in at its schema position.
void append_font(pugi::xml_node root, const model::FontTableEntry& entry) {
  pugi::xml_node font = root.append_child("w:font");
  set_attr(font, "w:name", morvent::utils::StringUtils::str_to_u8str(entry.name));
  if (entry.altName) set_val(font, "w:altName", *entry.altName);
  if (entry.panose) {
    std::string panose;
    // The bytes are joined without separators: 2 then 15 gives "020F".
    for (std::uint8_t byte : *entry.panose) panose += byte_hex(byte);
    set_val(font, "w:panose1", panose);
  }
  set_val(font, "w:charset", byte_hex(entry.charset));
  set_val(font, "w:family", family_name(entry.family));
  // The element's presence is itself the flag, so a TrueType font gets none.
  if (!entry.trueType) font.append_child("w:notTrueType");
  set_val(font, "w:pitch", entry.fixedPitch ? "fixed" : "variable");
  if (entry.signature) append_signature(font, *entry.signature);
}

}  // namespace

std::string uint32_to_hex(std::uint32_t value) {
  // Eight digits and the terminator. Leading zeros stay: 255 becomes "000000FF".
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(value));
  return digits;
}

std::string build_font_table_xml(const model::Doc& doc) {
  pugi::xml_document xml;
  pugi::xml_node root = xml.append_child("w:fonts");
  set_attr(root, "xmlns:w", ns::kW);
  for (const model::FontTableEntry& entry : doc.fontTable) append_font(root, entry);
  return save_xml_with_declaration(xml);
}

}  // namespace razizov::serialize::detail
