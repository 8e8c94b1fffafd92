#pragma once

#include "model/page.h"

// Two-column sections that are not columns in Word's sense, rewritten as flow: a narrow column
// of labels beside the text they introduce (a short hanging section) becomes hanging
// paragraphs, a column of margin line numbers becomes numbered lines; and list items whose
// numbering Word cannot write become text led by their marker.
namespace morvent::core {

// Every code point of the text is a letter or a digit (Unicode classes, any script) or one of
// tab, line feed, carriage return, space, parentheses, hyphen-minus and full stop, and one is
// a letter or digit.
bool is_docx_label_text(const nimbel::common::TextObject& text);
// Two columns, the left one at most 0.45 of the right one's width and holding only labels (one,
// or as many as the right column holds objects).
bool can_make_docx_short_hanging_section(const nimbel::common::Section& section);
// A section of the page would be written as flow rather than as its columns.
bool docx_page_requires_flow_materialization(const nimbel::common::Page& page);
// Paragraphs that the layout split off below a one-label hanging section join its text column;
// a following section left empty goes.
void normalize_docx_export_sections(nimbel::common::Page& page);
// Rewrites the page's hanging, sandwiched and margin line-number sections, and sections that are
// one row of one-line texts, into flow objects and prefixes the markers of word-numbered
// one-item lists; a second call changes nothing.
void materialize_docx_export_content(nimbel::common::Page& page);

}  // namespace morvent::core
