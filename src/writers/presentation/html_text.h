#pragma once

#include <string>

#include "model/catalogue_object.h"
#include "model/list_object.h"
#include "model/text_object.h"
#include "writers/presentation/html_document.h"

namespace velhtml {

// Text objects, lists and tables of contents as paragraphs of spans. `absolute` places each
// line at its rectangle (the page layout); otherwise the text flows.
class HtmlText {
 public:
  // Absolute: one `p` per line at the line's rectangle moved by minus the offset's corner.
  // Flow: one `p` for the whole text with its space before and line spacing. A span with a
  // link of a safe kind sits in an `a`; other links are written as their text.
  static void append_text(HtmlElement parent, const nimbel::common::TextObject& text,
                          const nimbel::common::Rect& offset, bool absolute);
  // One `p` per line of every item, without links.
  static void append_list(HtmlElement parent, const nimbel::common::ListObject& list,
                          bool absolute);
  // One `p` per line of every entry, without links; see append_entry_line.
  static void append_catalogue(HtmlElement parent,
                               const nimbel::common::CatalogueObject& catalogue, bool absolute);

 private:
  // `text` is the span's text as written (with what sets it apart from what follows).
  static void append_span(HtmlElement line, const nimbel::common::TextSpan& span, const std::string& text);
  static void append_plain_lines(HtmlElement parent, const nimbel::common::TextObject& text,
                                 bool absolute);
  static void append_entry_line(HtmlElement parent, const nimbel::common::TextLine& line,
                                const nimbel::common::Rect& contents, bool absolute, bool numbered);
};

}  // namespace velhtml
