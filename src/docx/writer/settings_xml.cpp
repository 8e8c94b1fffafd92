/*
 * Builds the settings part as a pugixml tree and returns it as text. The root with its namespaces
 * comes first, then the children one after another in schema order. Nothing here sorts them, so
 * the order of the calls is the order in the file, and a new setting has to be added at its schema
 * position.
 */
#include "docx/writer/settings_xml.h"

#include "docx/package/xml_save.h"
#include "ooxml/namespaces.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

constexpr const char* kCompatibilitySettingUri = "http://schemas.microsoft.com/office/word";
// Half an inch, at 1440 twips to the inch.
constexpr const char* kDefaultTabStop = "720";  // twips
constexpr const char* kCompatibilityMode = "14";

void append_root(pugi::xml_document& xml) {
  pugi::xml_node root = xml.append_child("w:settings");
  set_attr(root, "xmlns:mc", ns::kMc);
  set_attr(root, "xmlns:o", ns::kO);
  set_attr(root, "xmlns:r", ns::kR);
  set_attr(root, "xmlns:m", ns::kM);
  set_attr(root, "xmlns:v", ns::kV);
  set_attr(root, "xmlns:w10", ns::kW10);
  set_attr(root, "xmlns:w", ns::kW);
  set_attr(root, "xmlns:w14", ns::kW14);
  set_attr(root, "xmlns:w15", ns::kW15);
  set_attr(root, "xmlns:w16cex", ns::kW16cex);
  set_attr(root, "xmlns:w16cid", ns::kW16cid);
  set_attr(root, "xmlns:w16", ns::kW16);
  set_attr(root, "xmlns:w16sdtdh", ns::kW16sdtdh);
  set_attr(root, "xmlns:w16se", ns::kW16se);
  set_attr(root, "xmlns:sl", ns::kSl);
  // Each prefix listed here must also be declared on the root, as the lines above do; an
  // undeclared one makes the part invalid for Word. A reader that does not know these namespaces
  // may skip their content.
  set_attr(root, "mc:Ignorable", "w14 w15 w16se w16cid w16 w16cex w16sdtdh");
}

// w:doNotExpandShiftReturn is a compatibility option: the schema places it in w:compat.
void append_compat(pugi::xml_node settings) {
  // The on/off options stand ahead of w:compatSetting, as the schema requires.
  pugi::xml_node compat = settings.append_child("w:compat");
  compat.append_child("w:ulTrailSpace");
  compat.append_child("w:doNotExpandShiftReturn");
  compat.append_child("w:shapeLayoutLikeWW8");
  compat.append_child("w:useFELayout");
  pugi::xml_node setting = compat.append_child("w:compatSetting");
  set_attr(setting, "w:name", "compatibilityMode");
  set_attr(setting, "w:uri", kCompatibilitySettingUri);
  set_attr(setting, "w:val", kCompatibilityMode);
}

void append_doc_vars(pugi::xml_node settings, const model::Doc& doc) {
  // Without variables the w:docVars element is left out altogether.
  if (doc.docVars.empty()) return;
  pugi::xml_node vars = settings.append_child("w:docVars");
  for (const auto& [name, value] : doc.docVars) {
    pugi::xml_node var = vars.append_child("w:docVar");
    set_attr(var, "w:name", name);
    set_attr(var, "w:val", value);
  }
}

}  // namespace

std::string build_settings_xml(const model::Doc& doc) {
  pugi::xml_document xml;
  append_root(xml);
  pugi::xml_node settings = xml.document_element();
  // The colour itself is not written here; this switch makes Word show the page background in its
  // print layout.
  if (doc.backgroundColor) settings.append_child("w:displayBackgroundShape");
  if (doc.readOnly) {
    // Schema order puts protection ahead of the tab stop.
    pugi::xml_node protection = settings.append_child("w:documentProtection");
    set_attr(protection, "w:edit", "readOnly");
    // Without enforcement the restriction would be recorded but not in effect.
    set_attr(protection, "w:enforcement", "1");
  }
  set_attr(settings.append_child("w:defaultTabStop"), "w:val", kDefaultTabStop);
  set_attr(settings.append_child("w:characterSpacingControl"), "w:val", "doNotCompress");
  append_compat(settings);
  append_doc_vars(settings, doc);
  return save_xml_with_declaration(xml);
}

}  // namespace razizov::serialize::detail
