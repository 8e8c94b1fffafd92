#pragma once

#include <vector>

#include "analysis/paragraphs/tab_advance_predictor.h"
#include "docx/line_fitting/paragraph_context.h"
#include "docx/lists/docx_list_marker_evidence.h"
#include "model/list_object.h"

namespace font {

class FontManager;

// The list branch of page-object line fitting: each item's body and marker are fitted, the
// marker runs and the list's levels take the style of the markers seen, a level's suffix tab is
// dropped where the marker would run past it, and numbered OCR markers are recorded for the
// Word levels of their chain.
class ListItemFitting {
 public:
  // What the branch uses of the page fitting around it.
  class Steps {
   public:
    virtual ~Steps() = default;
    // The Word-unit steps (tab stops, after-fitting policies, marker evidence) run.
    virtual bool docx() const = 0;
    virtual const morvent::core::DocxTabAdvancePredictor* tab_predictor() const = 0;
    // The document's fonts; null when there are none.
    virtual const FontManager* font_manager() const = 0;
    virtual morvent::core::DocxListMarkerEvidenceTable& marker_evidence() = 0;
    // The configured output family on every span of the lines.
    virtual void apply_configured_output_font(std::vector<nimbel::common::TextLine>& lines) = 0;
    // Fits the lines to their source widths; `left` and `right` are the paragraph's indents.
    virtual void process_textline_layout(std::vector<nimbel::common::TextLine>& lines,
                                         const nimbel::common::Rect& rect, const ParagraphContext& context,
                                         float* left, float* right) = 0;
    // DOCX: text-frame width or terminal-tab capacity, then line spacing; `context` is the
    // list's incoming context.
    virtual void apply_docx_after_fitting_policies(nimbel::common::TextObject& text, const nimbel::common::Rect& rect,
                                                   const ParagraphContext& context, bool paths) = 0;
    // The resolved line spacing of the list's item bodies.
    virtual void apply_docx_list_line_spacing_after_font_metrics(nimbel::common::ListObject& list) = 0;
  };

  // Fits every item of `list`, placed in `rect` under `context`. Items beyond the markers are
  // fitted as bodies only.
  static void fit_list_object(nimbel::common::ListObject& list, const nimbel::common::Rect& rect,
                              const ParagraphContext& context, Steps& steps);
};

}  // namespace font
