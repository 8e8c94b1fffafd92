/*
 * Builds the XML parts of an OFD package as strings, one complete document per call, and writes no
 * files itself. Each part method makes its root through new_root, fills it from the plain
 * structures it is given and returns the text from saved. Lengths go through OfdXml::number, so
 * they are formatted alike in all parts. No state lives between calls: the ids that tie pictures
 * and texts to their resources come from the caller and must agree across the parts.
 */
#include "writers/ofd/ofd_xml.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include <pugixml.hpp>

#include "ooxml/xml_text.h"
#include "model/xml_chars.h"

namespace velofd {
namespace {

using razizov::serialize::detail::set_attr;
using razizov::serialize::detail::set_text;

constexpr const char* kNamespace = "http://www.ofdspec.org/2016";
// Font and picture file names are written as given, so they must be relative to this folder.
constexpr const char* kResourceFolder = "Res";

// A new document whose root element `name` carries the OFD namespace.
pugi::xml_node new_root(pugi::xml_document& xml, const char* name) {
  pugi::xml_node declaration = xml.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  pugi::xml_node root = xml.append_child(name);
  root.append_attribute("xmlns:ofd") = kNamespace;
  return root;
}

pugi::xml_node child_text(pugi::xml_node parent, const char* name, const std::string& value) {
  pugi::xml_node child = parent.append_child(name);
  set_text(child, value);
  return child;
}

std::string saved(const pugi::xml_document& xml) {
  std::ostringstream out;
  xml.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

// The last two numbers are a size, not the far corner: a box from 10, 20 to 110, 70 is written "10
// 20 100 50".
std::string box(double left, double top, double width, double height) {
  return OfdXml::number(left) + " " + OfdXml::number(top) + " " + OfdXml::number(width) + " " +
         OfdXml::number(height);
}

std::size_t code_point_count(const std::string& text) {
  std::size_t count = 0;
  // Counts the bytes that do not continue a UTF-8 sequence (those are 10xxxxxx): "é" is C3 A9, of
  // which just C3 counts.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

void append_picture(pugi::xml_node layer, const OfdPageContent::Picture& picture) {
  pugi::xml_node image = layer.append_child("ofd:ImageObject");
  set_attr(image, "ID", picture.id);
  set_attr(image, "Boundary", box(picture.left, picture.top, picture.width, picture.height));
  // The picture's unit square stretched over the box.
  set_attr(image, "CTM", OfdXml::number(picture.width) + " 0 0 " + OfdXml::number(picture.height) + " 0 0");
  set_attr(image, "ResourceID", picture.resource);
}

void append_text(pugi::xml_node layer, const OfdPageContent::Text& text) {
  pugi::xml_node object = layer.append_child("ofd:TextObject");
  set_attr(object, "ID", text.id);
  set_attr(object, "Boundary", box(text.left, text.top, text.width, text.height));
  set_attr(object, "Font", text.font);
  set_attr(object, "Size", OfdXml::number(text.size));
  // Unpainted text keeps its characters and its place, so it can still be searched, but its glyphs
  // are not filled.
  if (!text.painted) set_attr(object, "Fill", "false");
  set_attr(object.append_child("ofd:FillColor"), "Value", "0 0 0");
  pugi::xml_node code = object.append_child("ofd:TextCode");
  set_attr(code, "X", "0");
  set_attr(code, "Y", OfdXml::number(text.baseline));
  // The characters spread evenly over the box.
  const std::string characters = morvent::utils::xml_safe_text(text.text);
  // Counted after the cleaning, so that the advances match the characters actually written below.
  const std::size_t count = code_point_count(characters);
  // Five characters over 50 mm give "g 4 10": four steps of 50 / 5, so the last character starts
  // at 40 and has the final 10 to itself. A single character needs no step, and for empty text
  // `count - 1` would wrap round.
  if (count > 1) {
    set_attr(code, "DeltaX", "g " + std::to_string(count - 1) + " " + OfdXml::number(text.width / static_cast<double>(count)));
  }
  set_text(code, characters);
}

}  // namespace

std::string OfdXml::number(double value) {
  // NaN and infinity would print as words, which no reader can take as a length.
  if (!std::isfinite(value)) return "0";
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  std::string text = buffer;
  // Three decimals are printed, so the point stops the stripping before it reaches the whole part:
  // 100.000 becomes "100." and then "100", while 2.500 becomes "2.5".
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  // For example, -0.0004 prints as "-0.000" and is stripped to "-0".
  return text == "-0" ? "0" : text;
}

std::string OfdXml::entry(const std::string& doc_id, const std::string& title) {
  pugi::xml_document xml;
  pugi::xml_node root = new_root(xml, "ofd:OFD");
  root.append_attribute("Version") = "1.0";
  root.append_attribute("DocType") = "OFD";
  pugi::xml_node body = root.append_child("ofd:DocBody");
  pugi::xml_node info = body.append_child("ofd:DocInfo");
  child_text(info, "ofd:DocID", doc_id);
  if (!title.empty()) child_text(info, "ofd:Title", title);
  child_text(info, "ofd:Creator", "Morvent");
  child_text(info, "ofd:CreatorVersion", "1.2.0");
  child_text(body, "ofd:DocRoot", "Doc_0/Document.xml");
  return saved(xml);
}

std::string OfdXml::document(const OfdDocument& document, float page_width, float page_height) {
  pugi::xml_document xml;
  pugi::xml_node root = new_root(xml, "ofd:Document");
  pugi::xml_node common = root.append_child("ofd:CommonData");
  // The highest id given out, so this part has to be made after the pages and resources have
  // theirs.
  child_text(common, "ofd:MaxUnitID", std::to_string(document.max_unit_id));
  child_text(common.append_child("ofd:PageArea"), "ofd:PhysicalBox", box(0, 0, page_width, page_height));
  // Both resource files are named whatever they hold, so both must exist; their methods return a
  // bare root when there is nothing to list.
  child_text(common, "ofd:PublicRes", "PublicRes.xml");
  child_text(common, "ofd:DocumentRes", "DocumentRes.xml");
  pugi::xml_node pages = root.append_child("ofd:Pages");
  for (const OfdPageEntry& entry : document.pages) {
    pugi::xml_node page = pages.append_child("ofd:Page");
    set_attr(page, "ID", entry.id);
    set_attr(page, "BaseLoc", entry.base_location);
  }
  return saved(xml);
}

std::string OfdXml::public_resources(const std::vector<OfdFontResource>& fonts) {
  pugi::xml_document xml;
  pugi::xml_node root = new_root(xml, "ofd:Res");
  root.append_attribute("BaseLoc") = kResourceFolder;
  if (fonts.empty()) return saved(xml);
  pugi::xml_node list = root.append_child("ofd:Fonts");
  for (const OfdFontResource& font : fonts) {
    pugi::xml_node node = list.append_child("ofd:Font");
    set_attr(node, "ID", font.id);
    set_attr(node, "FontName", font.name);
    set_attr(node, "FamilyName", font.name);
    if (!font.file.empty()) child_text(node, "ofd:FontFile", font.file);
  }
  return saved(xml);
}

std::string OfdXml::document_resources(const std::vector<OfdImageResource>& images) {
  pugi::xml_document xml;
  pugi::xml_node root = new_root(xml, "ofd:Res");
  root.append_attribute("BaseLoc") = kResourceFolder;
  if (images.empty()) return saved(xml);
  pugi::xml_node list = root.append_child("ofd:MultiMedias");
  for (const OfdImageResource& image : images) {
    pugi::xml_node node = list.append_child("ofd:MultiMedia");
    set_attr(node, "ID", image.id);
    set_attr(node, "Type", "Image");
    child_text(node, "ofd:MediaFile", image.file);
  }
  return saved(xml);
}

std::string OfdXml::page(const OfdPageContent& content) {
  pugi::xml_document xml;
  pugi::xml_node root = new_root(xml, "ofd:Page");
  child_text(root.append_child("ofd:Area"), "ofd:PhysicalBox", box(0, 0, content.width, content.height));
  pugi::xml_node layer = root.append_child("ofd:Content").append_child("ofd:Layer");
  set_attr(layer, "ID", content.layer_id);
  // Objects of a layer are painted in document order: the pictures go first so that painted text
  // ends up over them.
  for (const OfdPageContent::Picture& picture : content.pictures) append_picture(layer, picture);
  for (const OfdPageContent::Text& text : content.texts) append_text(layer, text);
  return saved(xml);
}

}  // namespace velofd
