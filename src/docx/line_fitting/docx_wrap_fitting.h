#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "docx/line_fitting/docx_paragraph_fit.h"
#include "docx/line_fitting/docx_run_measures.h"
#include "model/text_model.h"

// Word re-wraps every paragraph it opens, and breaks a line at the source's word only when the
// runs' widths, whole twips of spacing included, bring it there. These sweeps choose the
// tracking, in whole twips spread over a line's letters, that keeps each line's wrap, turn
// sub-twip spacing into whole twips and compress lines predicted wider than their source.
namespace morvent::common {

// The paragraph's widths in twips, fixed when the sweeps start.
struct DocxWrapWidths {
  int32_t container = 1;     // the container rectangle; 1 when below 2
  int32_t left = 0;          // the left indent
  int32_t first_line = 0;    // the first line's indent, at least 0
  int32_t continuation = 0;  // the other lines' indent, at least 0
  int32_t right = 0;         // the right indent; for one line not right-aligned only a negative one

  static DocxWrapWidths of(const DocxParagraphFit& fit);
  // The room of a line that starts at `indent`: at least 1.
  int32_t available_after(int32_t indent) const;
  int32_t available_twips(std::size_t line) const;
};

class DocxWrapFitting {
 public:
  // `run_widths` holds the measurements earlier passes left for the lines as they are now.
  explicit DocxWrapFitting(DocxParagraphFit& fit, DocxParagraphRunWidths run_widths = {});

  // The four sweeps over all lines in order: soft-wrap preservation, sub-twip consolidation,
  // fit to target and uniform line tracking.
  void fit_wraps();

  // Soft-wrap preservation: a line that wrapped in the source gets the least tracking with
  // which the next line's first word no longer fits after it.
  void preserve_soft_wrap(std::size_t line);
  // A line whose runs carry only fractions of a twip gets their total as whole twips.
  void consolidate_sub_twip_spacing(std::size_t line);
  // A line predicted wider than its target (the room, at most its source extent) is
  // compressed, step by step.
  void fit_to_target(std::size_t line);

  // The run measurements of each line as the sweeps left it.
  DocxParagraphRunWidths& run_widths() { return run_widths_; }

 private:
  void remember_fitted_natural(std::size_t line, float natural);
  void forget_fitted_natural(std::size_t line);
  // distribute_docx_non_space_twips on the line, its run measurements following the rebuild.
  bool distribute_twips(std::size_t line, int32_t twips);

  DocxParagraphFit& fit_;
  DocxRunMeasures measures_;
  DocxWrapWidths widths_;
  // Each line's predicted width as fit to target last measured it, while the line is unchanged.
  std::vector<std::optional<float>> fitted_natural_;
  DocxParagraphRunWidths run_widths_;
};

}  // namespace morvent::common
