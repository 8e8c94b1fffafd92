#pragma once

#include <string>

#include <pugixml.hpp>

namespace velhtml {

// The tags an HTML document is built from; the value indexes the tag-name table.
enum class HtmlElementType : int {
  kA = 0,
  kBr = 1,
  kBody = 2,
  kDiv = 3,
  kHead = 4,
  kHtml = 5,
  kFrame = 6,
  kFrameset = 7,
  kIframe = 8,
  kImg = 9,
  kMeta = 10,
  kP = 11,
  kSpan = 12,
  kStyle = 13,
  kTable = 14,
  kTitle = 15,
  kTd = 16,
  kTr = 17,
  kH1 = 18,  // to kH6 = 23, the headings of six levels
  kH2 = 19,
  kH3 = 20,
  kH4 = 21,
  kH5 = 22,
  kH6 = 23,
};

// A handle of one element of a document's tree (the document owns the node). Every element
// that HTML lets hold content starts with an empty text node, so it is written with an end tag
// and its text comes before its child elements; `br`, `frame`, `img` and `meta` are written as
// empty-element tags. Texts and attribute values keep only characters XML allows.
class HtmlElement {
 public:
  HtmlElement() = default;
  // Appends a new element of `type` as the last child of `parent`.
  HtmlElement(pugi::xml_node parent, HtmlElementType type);
  // A handle of an existing element.
  explicit HtmlElement(pugi::xml_node node) : node_(node) {}

  pugi::xml_node AppendChild(HtmlElementType type);
  // Sets the element's text (UTF-8); the writer escapes it.
  void SetText(const std::string& text);
  void SetStyle(const std::string& css);
  // Appends the attribute; attributes are written in the order they were set.
  void SetCommonAttribute(const std::string& name, const std::string& value);
  pugi::xml_node node() const { return node_; }

 private:
  pugi::xml_node node_;
};

// One HTML file built in memory: `html` with `head` and a `body`, or, for a frameset
// document, a `frameset` of two columns in place of the body.
class HtmlDocument {
 public:
  explicit HtmlDocument(bool frameset);

  pugi::xml_node GetBody() const { return body_; }
  pugi::xml_node GetHead() const { return head_; }
  pugi::xml_node AppendBodyElement(HtmlElementType type);
  // Writes the tree as UTF-8 without declaration or indentation; false when the file cannot be
  // written.
  bool SaveToFile(const std::string& path) const;

 private:
  pugi::xml_document document_;
  pugi::xml_node head_;
  pugi::xml_node body_;
};

}  // namespace velhtml
