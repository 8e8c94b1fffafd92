#pragma once

#include <cstdint>
#include <vector>

#include "docx/line_fitting/docx_paragraph_word_widths.h"
#include "docx/line_fitting/docx_plan_measures.h"
#include "docx/line_fitting/docx_span_slices.h"
#include "font/font_adjuster.h"
#include "font/font_info.h"
#include "model/text_model.h"

// What the per-span fitting of a paragraph and its converter give the post-fit spacing passes:
// span slices and whole-twip tracking, the faces that measure a span, the closing of flow run
// groups, the line-end punctuation decision and the font adjuster. The paragraph's fitting
// implements it; the passes see nothing else of it.
namespace morvent::common {

// The post-fit spacing passes of a DOCX paragraph, numbered in the order they run.
enum class DocxParagraphPass : int32_t {
  kEdgeSpaceLimit = 1,
  kInlineOverlays = 2,
  kFlowRunGroups = 3,
  kFirstWordGapSplit = 4,
  kSecondSplitAndFlowLineSpacing = 5,
  kSourceWordGapSpacing = 6,
  kWrapFitting = 7,
  kUniformLineTracking = 8,
  kRightSpaceExpansion = 9,
  kPredictedSeamSpaceCompensation = 10,
  kRunMerge = 11,
  kInlineOverlaysAgain = 12,
  kPlanFinalisation = 13,
  kSeamSpaceAdvanceCompensation = 14,
};

class LineFittingCore {
 public:
  virtual ~LineFittingCore() = default;

  // The characters [begin, end) of the span as a span of their own, with the overlays that sit
  // over them; only a slice from 0 keeps the span's tab.
  virtual nimbel::common::TextSpan make_span_slice(const nimbel::common::TextSpan& span, int begin,
                                                   int end) const = 0;
  // The same slice appended to `out` (which does not hold the span), built in place; the taken
  // form cuts it from a span that is not needed afterwards.
  virtual void append_span_slice(const nimbel::common::TextSpan& span, int begin, int end,
                                 std::vector<nimbel::common::TextSpan>& out) const = 0;
  virtual void append_taken_span_slice(nimbel::common::TextSpan&& span, int begin, int end,
                                       std::vector<nimbel::common::TextSpan>& out) const = 0;
  // Adds `twips` of width to the line as whole-twip spacing of its non-space characters,
  // splitting spans where the spacing changes; false leaves the line unchanged. When the line
  // changes and `origins` is not null, it receives where each run of the rebuilt line came from.
  virtual bool distribute_docx_non_space_twips(nimbel::common::TextLine& line, int twips,
                                               DocxRunOrigins* origins) const = 0;
  // The catalogue face that measures the span's Word width (a face without per-code-point
  // metrics when there is none), and the span's source PDF font record. A run bound to a face
  // samples with its plan's face, found by the plan's face id.
  virtual const nimbel::common::FontInfo& span_face_for_sampling(const nimbel::common::TextSpan& span) = 0;
  virtual const nimbel::common::FontInfo& span_source_font(const nimbel::common::TextSpan& span) = 0;
  // Characters, not OCR, unrotated, not Wingdings, not a boundary placeholder, no fraction
  // overlay and no NUL, TAB, LF or CR.
  virtual bool is_docx_flow_metric_eligible_span(const nimbel::common::TextSpan& span) const = 0;
  // A character other than NUL, TAB, LF, CR, SPACE, NBSP, ZWSP and IDEOGRAPHIC SPACE.
  virtual bool span_has_non_boundary_visible_text(const nimbel::common::TextSpan& span) const = 0;
  // Gives the group of spans of line `line_index` one scale and spacing from their summed
  // widths; `span_indices` is emptied.
  virtual void flush_flow_run_group(int line_index, std::vector<int>& span_indices) = 0;
  // The converter's line-end punctuation hanging decision: 1 lets punctuation hang past the
  // line end.
  virtual int32_t hanging_punctuation_decision() const = 0;
  virtual font::FontAdjuster& font_adjuster() = 0;
  // The Word widths of the document's bound runs measured so far, the paragraph's own when the
  // converter keeps none.
  virtual DocxParagraphWordWidths& word_widths() = 0;
  // The plan measurements of the document's bound runs taken so far, the paragraph's own when
  // the converter keeps none.
  virtual DocxPlanMeasures& plan_measures() = 0;

  // Called as each pass starts; logs the pass at debug level.
  virtual void on_docx_paragraph_pass(DocxParagraphPass pass);
};

}  // namespace morvent::common
