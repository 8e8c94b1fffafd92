#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "docx/line_fitting/paragraph_context.h"
#include "font/font_compensation_policy.h"
#include "font/font_info.h"
#include "font/ocr/ocr_source_line_tables.h"
#include "model/text_model.h"

namespace morvent::common {

// Target geometry of single OCR glyphs, shaped once per face, size, scale, vertical alignment and
// code point for one paragraph.
using OcrGlyphKey = std::tuple<const nimbel::common::FontInfo*, long, std::int32_t, int, std::uint32_t>;
using OcrGlyphGeometryCache = std::map<OcrGlyphKey, font::DocxOcrGlyphGeometry>;

// What one paragraph's segment fitting reads beside the line.
struct OcrSegmentContext {
  const nimbel::common::FontInfo* ocr_face = nullptr;  // the OCR document face
  const font::ParagraphContext* paragraph = nullptr;
  const float* left = nullptr;
  const float* right = nullptr;
  bool wrap_control = false;
  const font::OcrSourceLineTables* source_lines = nullptr;  // the converter's OCR source-line geometry
};

// Cuts the line into segments at tabs and placeholders and gives each segment one horizontal
// scale and character spacing, so that Word reproduces the width its recognised glyphs cover
// (the line box for a one-segment line); returns the line's natural width in Word with the
// spacing it got.
float fit_ocr_line_segments(nimbel::common::TextLine& line, const OcrSegmentContext& context,
                            OcrGlyphGeometryCache& cache);

}  // namespace morvent::common
