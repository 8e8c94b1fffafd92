/*
 * Builds a "div" of "p" elements in a pugixml document the object owns and prints it on request;
 * the two node handles point into that document.
 */
#include "writers/markup/markdown_html_paragraph.h"

#include "writers/markup/markdown_html_print.h"

namespace velmarkdown {

namespace {

constexpr const char* kInlineDisplay = "margin-right: -4px;display: inline;";

}  // namespace

Paragraph_html::Paragraph_html() : div_(document_.append_child("div")) {}

void Paragraph_html::SetParagraphStyle(const std::string& style) {
  set_html_attribute(div_, "style", style);
}

void Paragraph_html::AppendTextNode(const std::string& text, const std::string& style) {
  current_ = div_.append_child("p");
  current_.text().set(text.c_str());
  SetCurrentNodeTextStyle(style);
}

// Before the first text node there is no current "p" and the call does nothing. "color:red"
// becomes "color:red;margin-right: -4px;display: inline;", replacing the earlier style.
void Paragraph_html::SetCurrentNodeTextStyle(const std::string& style) {
  if (!current_) return;
  std::string value = style;
  if (!value.empty() && value.back() != ';') value += ';';
  set_html_attribute(current_, "style", value + kInlineDisplay);
}

std::string Paragraph_html::GetString() { return print_html_block(document_); }

}  // namespace velmarkdown
