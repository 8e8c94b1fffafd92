#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "ooxml/xml_text.h"

namespace razizov::serialize::detail {

// The two places an element writer can put its output: a pugixml tree, or text laid out byte
// for byte as the tree's raw print lays it out. A writer written once against this interface
// (open, attr, text, close, empty) serves both. Each attribute name is set once per element.

// Appends below `parent`; `open` makes the new child the current element, `close` returns to
// its parent.
class XmlTreeSink {
 public:
  explicit XmlTreeSink(pugi::xml_node parent) : node_(parent) {}

  void open(const char* name) { node_ = node_.append_child(name); }
  void attr(const char* name, std::string_view value) { add_attr(node_, name, value); }
  void attr(const char* name, std::int64_t value) { add_attr(node_, name, value); }
  void text(std::string_view value) { set_text(node_, value); }
  void close() { node_ = node_.parent(); }
  void empty(const char* name) { node_.append_child(name); }

 private:
  pugi::xml_node node_;
};

// Appends to `out`; between two pieces of writing every opened element is closed.
class XmlTextSink {
 public:
  explicit XmlTextSink(std::string& out) : out_(out) {}

  void open(const char* name);
  void attr(const char* name, std::string_view value);
  void attr(const char* name, std::int64_t value);
  void text(std::string_view value);
  void close();
  void empty(const char* name);
  // Appends XML written earlier by a text sink, as the current element's next content.
  void append_xml(std::string_view xml);

 private:
  void end_start_tag();
  template <typename Value>
  void write_attr(const char* name, Value value);

  std::string& out_;
  std::vector<const char*> open_;  // names of the elements not yet closed
  bool in_start_tag_ = false;      // the last opened element's start tag still takes attributes
};

// An element `name` whose one attribute is w:val, through either sink.
template <typename Sink>
void write_val(Sink& sink, const char* name, std::string_view value) {
  sink.open(name);
  sink.attr("w:val", value);
  sink.close();
}

template <typename Sink>
void write_val(Sink& sink, const char* name, std::int64_t value) {
  sink.open(name);
  sink.attr("w:val", value);
  sink.close();
}

}  // namespace razizov::serialize::detail
