#pragma once

#include <string>

#include "docx/line_fitting/docx_span_faces.h"
#include "model/text_model.h"

// Which runs of a line Word measures with East-Asian widths: a character of ambiguous width
// drawn narrow in the source goes into a run of its own hinted "default"; the other runs of
// East-Asian text are hinted "eastAsia" and take the line's East-Asian font.
namespace morvent::common {

// The first family of a line's full-width characters, and whether they are most of its visible
// characters (DOCX only).
struct LineEastAsianWidths {
  std::string family;
  bool mostly_fullwidth = false;
};

LineEastAsianWidths measure_line_east_asian_widths(const nimbel::common::TextLine& line, bool docx);

// Cuts each unhinted East-Asian-profile span where its ambiguous-width characters switch
// between drawn narrow (hinted "default") and not; the slices' plans lose their metrics.
void split_narrow_ambiguous_width_characters(nimbel::common::TextLine& line, bool mostly_fullwidth,
                                             const DocxSpanFaces& faces);

// An East-Asian-profile span gets the hint "eastAsia" and, when its characters call for it,
// the line's East-Asian font.
void apply_east_asian_hint(nimbel::common::TextSpan& span, const LineEastAsianWidths& line);

}  // namespace morvent::common
