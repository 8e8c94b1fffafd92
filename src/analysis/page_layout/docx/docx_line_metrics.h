#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "model/text_object.h"

// Word line boxes of the DOCX flow: the line pitch of a paragraph and, from the frozen font
// plans of its runs, where Word puts the baseline inside each line box.
namespace morvent::core {

// Per-line maxima of the runs' Word metrics, in twips. The ink extremes are in twips above
// the baseline (ink_below is a minimum).
struct DocxFrozenLineMetrics {
  static constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
  int64_t box_above = kLowest;
  int64_t box_below = kLowest;
  int64_t design_box_above = kLowest;
  int64_t design_box_below = kLowest;
  int64_t em_above = kLowest;
  int64_t em_below = kLowest;
  int64_t ink_above = kLowest;
  int64_t ink_below = std::numeric_limits<int64_t>::max();
  bool any_run = false;
  bool has_ink = false;
};

// The predicted Word line box of one line, and its gaps to the em box and the ink (twips).
struct DocxLineBoxLeading {
  int64_t line_pitch = 0;
  int64_t above = 0;
  int64_t below = 0;
  int64_t em_top_gap = 0;
  int64_t em_bottom_gap = 0;
  int64_t ink_top_gap = 0;
  int64_t ink_bottom_gap = 0;
  bool valid = false;
};

// The line pitch (points) the flow assumes for the paragraph: the exact value (or, for
// all-OCR lines, their ink height), else the dominant single-line height times the multiple,
// else the first line's height; 0 for null.
float resolve_docx_flow_line_height(const nimbel::common::TextObject* text);

// Folds the line's runs into `metrics`; false when a run with text lacks a verified frozen
// plan or has unusable metrics (the record must then not be used).
bool resolve_docx_frozen_line_metrics(const nimbel::common::TextLine& line, DocxFrozenLineMetrics* metrics);

// Word's line box for `line` of `text`, a taller list marker paragraph and inline images
// included; invalid without verified metrics with ink or for a rotated paragraph.
DocxLineBoxLeading resolve_docx_line_box_leading(const nimbel::common::TextObject* text,
                                                 const nimbel::common::TextLine* line,
                                                 const nimbel::common::TextObject* marker = nullptr);

// How far Word's parts above and below the baseline exceed the source line's (twips).
bool resolve_docx_source_baseline_line_leading(const nimbel::common::TextLine* line,
                                               const DocxLineBoxLeading& leading, int64_t* above,
                                               int64_t* below);

// The height that inline images taller than their line's ascent add (twips, at least 0).
int64_t resolve_docx_inline_drawing_extra_height_twips(const nimbel::common::TextObject& text);

}  // namespace morvent::core

namespace morvent::utils {

// The exact line height (points) of OCR lines: per line the ceiling, in twentieths, of the
// ink extent of its verified runs (the largest run font size when one is not verified); the
// maximum over the lines, never below a usable fallback.
float resolve_docx_ocr_exact_line_height(const std::vector<nimbel::common::TextLine>& lines, float fallback);

}  // namespace morvent::utils
