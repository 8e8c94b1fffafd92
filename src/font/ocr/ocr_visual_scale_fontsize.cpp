/*
 * Runs the shared-size pass over one page: collect lines into style buckets, turn each bucket into
 * evidence, group it, and fit each group. Groups never span two buckets.
 */
#include "font/ocr/ocr_visual_scale_fontsize.h"

#include <cmath>

#include "font/ocr/ocr_container_walk.h"
#include "font/ocr/ocr_group_size_fitting.h"
#include "font/ocr/ocr_list_marker_sizes.h"

namespace font {

bool unify_docx_ocr_visual_scale_fontsize(nimbel::common::Page& page, const OcrSourceLineTables& tables,
                                          float pixel_size, OcrLineAdvance line_advance) {
  // A negative or non-finite pixel size means no tolerance.
  const float tolerance = std::isfinite(pixel_size) && pixel_size >= 0.0f ? pixel_size : 0.0f;
  const OcrLineSampling sampling{tables, tolerance, line_advance};
  OcrLineBuckets buckets = collect_ocr_page_line_refs(page, sampling);
  bool changed = false;
  for (auto& [key, lines] : buckets) {
    const auto evidence = ocr_size_evidence(lines);
    const auto groups = morvent::utils::resolve_docx_ocr_font_size_groups_impl(evidence, true, true);
    changed = fit_ocr_size_groups(lines, evidence, groups) || changed;
  }
  // Must come last, because it reads the item sizes just fitted; standing left of ||, it runs
  // whether or not they changed.
  return align_ocr_list_marker_sizes(page) || changed;
}

}  // namespace font
