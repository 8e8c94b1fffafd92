#pragma once

#include <cstdint>

#include "font/ocr/ocr_line_ref.h"
#include "font/ocr/ocr_source_line_tables.h"
#include "model/text_object.h"

// Measuring the OCR lines of one text object for the shared-size pass: what each line's source
// geometry says about its size, and the width it must fill.
namespace font {

// The distance from one line of a text box to the next (the caller's box line advance).
using OcrLineAdvance = float (*)(const nimbel::common::TextObject& text);

struct OcrLineSampling {
  const OcrSourceLineTables& tables;
  float tolerance = 0.0f;  // points per raster pixel: how far a measured extent may be off
  OcrLineAdvance line_advance = nullptr;
};

// How the walk reached a text object.
struct OcrTextObjectRole {
  float width = 0.0f;  // of its container
  bool measured = true;
  bool container_grouped = true;
  bool header_or_footer = false;
  uint64_t container_id = 0;  // not 0
};

// Counted characters are all but U+0000, tab, line feed and carriage return; visible ones are
// counted characters other than spaces.
bool is_ocr_counted_char(uint32_t cp);
bool is_ocr_visible_char(uint32_t cp);

// Adds every measurable line of `text` to the bucket of its bold and italic style.
void sample_ocr_text_object(nimbel::common::TextObject& text, const OcrTextObjectRole& role,
                            const OcrLineSampling& sampling, OcrLineBuckets& buckets);

}  // namespace font
