#pragma once

#include <string>

#include <pugixml.hpp>

#include "writers/markup/markdown_text_blocks.h"

namespace velmarkdown {

// A "div" of "p" elements written as inline HTML (headers, footers, captions, page markers).
class Paragraph_html : public Basic {
 public:
  Paragraph_html();

  // Sets the "div"'s "style".
  void SetParagraphStyle(const std::string& style);
  // Appends a "p" with the text and makes it the current one.
  void AppendTextNode(const std::string& text, const std::string& style);
  // The current "p"'s style: `style`, a ";" when missing, then the inline display.
  void SetCurrentNodeTextStyle(const std::string& style);
  std::string GetString() override;

 private:
  pugi::xml_document document_;
  pugi::xml_node div_;
  pugi::xml_node current_;
};

}  // namespace velmarkdown
