#pragma once

#include <cstdint>
#include <vector>

#include "font/sfnt/font_mapper.h"
#include "writers/page_text_layer.h"

namespace morvent::base {
class OutputPdfDocument;
}  // namespace morvent::base

namespace nimbel::generator::pdf {

// Writes the text layers of a searchable PDF: each run in the font the font mapper gives for it
// (a standard font for text the standard encoding holds, else the embedded fallback font,
// subset to the characters the document uses), as invisible text at its place.
class MRVPDFGenerator {
 public:
  MRVPDFGenerator();

  // Page i of `pages` onto page i of `document`; the number of runs placed.
  int write_text_layers(morvent::base::OutputPdfDocument& document,
                        const std::vector<std::vector<morvent::conversion::TextLayerRun>>& pages);

 private:
  // The mapper's font for `name` in the document: a standard font by its index, else the
  // program subset to `code_points`; -1 when the document refuses it.
  int load_font(morvent::base::OutputPdfDocument& document, const char* name,
                const std::vector<std::uint32_t>& code_points);

  nimbel::font::FontMapper mapper_;
};

}  // namespace nimbel::generator::pdf
