#include "docx/writer/xml_sink.h"

namespace razizov::serialize::detail {

void XmlTextSink::end_start_tag() {
  if (in_start_tag_) out_ += '>';
  in_start_tag_ = false;
}

void XmlTextSink::open(const char* name) {
  end_start_tag();
  out_ += '<';
  out_ += name;
  open_.push_back(name);
  in_start_tag_ = true;
}

template <typename Value>
void XmlTextSink::write_attr(const char* name, Value value) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  append_attr_value_text(out_, value);
  out_ += '"';
}

void XmlTextSink::attr(const char* name, std::string_view value) { write_attr(name, value); }

void XmlTextSink::attr(const char* name, std::int64_t value) { write_attr(name, value); }

// Element text always ends the start tag, even when it is empty: the tree then holds an empty
// text child, printed as a start and an end tag.
void XmlTextSink::text(std::string_view value) {
  end_start_tag();
  append_element_text(out_, value);
}

void XmlTextSink::close() {
  if (open_.empty()) return;
  if (in_start_tag_) {
    out_ += "/>";
  } else {
    out_ += "</";
    out_ += open_.back();
    out_ += '>';
  }
  open_.pop_back();
  in_start_tag_ = false;
}

void XmlTextSink::empty(const char* name) {
  end_start_tag();
  out_ += '<';
  out_ += name;
  out_ += "/>";
}

void XmlTextSink::append_xml(std::string_view xml) {
  end_start_tag();
  out_ += xml;
}

}  // namespace razizov::serialize::detail
