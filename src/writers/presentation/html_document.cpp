/*
 * Builds an HTML tree on pugixml and writes it to disk. An HtmlDocument owns the nodes and sets up
 * the fixed skeleton; HtmlElement handles and raw nodes only refer into it, so they must not
 * outlive it.
 */
#include "writers/presentation/html_document.h"

#include <array>

#include "model/string_utils.h"
#include "model/xml_chars.h"

namespace velhtml {

namespace {

// The order must follow the values of HtmlElementType, since tag_name indexes without a check: kH1
// is 18 and "h1" is entry 18. A new type needs its entry at the same position.
constexpr std::array<const char*, 24> kTagNames = {"a",      "br",  "body", "div", "head", "html",  "frame", "frameset",
                                                   "iframe", "img", "meta", "p",   "span", "style", "table", "title",
                                                   "td",     "tr",  "h1",   "h2",  "h3",   "h4",    "h5",    "h6"};

const char* tag_name(HtmlElementType type) { return kTagNames[static_cast<std::size_t>(type)]; }

// Elements that HTML gives no end tag: written as "<img ... />", which HTML parsers accept,
// where an end tag would be an error.
bool is_void(HtmlElementType type) {
  return type == HtmlElementType::kBr || type == HtmlElementType::kFrame ||
         type == HtmlElementType::kImg || type == HtmlElementType::kMeta;
}

}  // namespace

HtmlElement::HtmlElement(pugi::xml_node parent, HtmlElementType type)
    : node_(parent.append_child(tag_name(type))) {
  if (!is_void(type)) node_.append_child(pugi::node_pcdata);
}

pugi::xml_node HtmlElement::AppendChild(HtmlElementType type) {
  return HtmlElement(node_, type).node();
}

void HtmlElement::SetText(const std::string& text) {
  pugi::xml_node first = node_.first_child();
  // The first text node is reused, so a second call replaces the text. If the element starts with
  // something else or is empty, a text node is put in front, keeping the text ahead of the
  // children.
  if (first.type() != pugi::node_pcdata) first = node_.prepend_child(pugi::node_pcdata);
  first.set_value(morvent::utils::xml_safe_text(text).c_str());
}

void HtmlElement::SetStyle(const std::string& css) { SetCommonAttribute("style", css); }

void HtmlElement::SetCommonAttribute(const std::string& name, const std::string& value) {
  // Appends without looking for an existing attribute of that name, so each name should be set
  // once per element.
  node_.append_attribute(name.c_str()).set_value(morvent::utils::xml_safe_text(value).c_str());
}

HtmlDocument::HtmlDocument(bool frameset) {
  const pugi::xml_node root = document_.append_child(tag_name(HtmlElementType::kHtml));
  head_ = HtmlElement(root, HtmlElementType::kHead).node();
  if (!frameset) {
    body_ = HtmlElement(root, HtmlElementType::kBody).node();
    return;
  }
  HtmlElement frames(root, HtmlElementType::kFrameset);
  frames.SetCommonAttribute("cols", "200pt,*");
  frames.SetCommonAttribute("rows", "*");
  // The frameset takes the body's role, so AppendBodyElement adds frames to it; the first gets the
  // 200pt column and the second the rest.
  body_ = frames.node();
}

pugi::xml_node HtmlDocument::AppendBodyElement(HtmlElementType type) {
  return HtmlElement(body_, type).node();
}

bool HtmlDocument::SaveToFile(const std::string& path) const {
  const std::string file = morvent::utils::StringUtils::str_to_u8str(path);
  // The tab has no effect, because the flags do not include pugixml's indent option.
  return document_.save_file(file.c_str(), "\t", pugi::format_no_declaration, pugi::encoding_utf8);
}

}  // namespace velhtml
