#pragma once

#include <string>
#include <vector>

#include "model/text_model.h"

// What the fitting of an all-OCR DOCX paragraph reports and normalises per segment of a line.
namespace morvent::common {

// Near-black grey text (brightest channel 1..175, channels within 12 of each other) is written
// black: recognition reads black ink on a scan as dark grey.
void snap_docx_ocr_text_colour(nimbel::common::Style& style);

// One segment's measures for the diagnostic line.
struct OcrSegmentTrace {
  bool in_table_cell = false;
  float available_width = 0.0f;
  const float* left = nullptr;   // the paragraph's left space, when it has one
  const float* right = nullptr;  // the paragraph's right space, when it has one
  double natural = 0.0;          // Word width of the segment's runs as they stand
  double target = 0.0;           // the width the segment is fitted to
  double ink = 0.0;              // the width its glyph boxes cover
  int slots = 0;                 // characters that take spacing
  std::string first_text;        // UTF-8 of its first ten characters
};

// The first ten non-NUL code points of the runs, in UTF-8.
std::string ocr_segment_trace_text(const std::vector<nimbel::common::TextSpan>& runs);

// "[C4] cell=.. avail=.. indL=.. indR=.. nat=.. flow=.. ink=.. slots=.. | text\n".
std::string format_docx_ocr_segment_trace(const OcrSegmentTrace& trace);

// Writes the diagnostic line to standard error when the environment key "C4_DBG" is set; the
// line holds document text, so nothing is written without the key.
void trace_docx_ocr_segment(const OcrSegmentTrace& trace);

}  // namespace morvent::common
