#pragma once

#include <functional>

#include "model/text_object.h"

// Geometry of the Word text frames that hold text kept out of the page flow, once the output
// fonts are known: the width the lines need, the frame of horizontal text, and the frame moved
// so that Word's first baseline lands on the source one.
namespace morvent::core {

// Predicted width of a span's run in Word (points).
using DocxRunWidth = std::function<float(const nimbel::common::TextSpan&)>;

// Fewer than half of the lines that have spans run vertically (and one line has spans).
bool is_horizontal_docx_text(const nimbel::common::TextObject& text);
// The tab stop nearest to x (the earlier of two only when strictly nearer; past the last stop,
// the last one); none without stops.
const float* nearest_docx_tab_stop(const nimbel::common::TextObject& text, float x);

// The width (points) the frame needs for the lines: the farthest run end (tab-led runs snapped
// to their stop), the summed run widths or the line's right edge; 0 when it cannot be told.
float resolve_docx_text_frame_required_width_after_font_metrics(const nimbel::common::TextObject& text,
                                                                const DocxRunWidth& width);
// The object's rectangle grown to its largest font size (keeping its vertical centre) and to
// `width` (rounded up to whole twips); all zero for rotated, vertical or unplaced text.
nimbel::common::Rect resolve_docx_horizontal_text_frame_rect_after_font_metrics(
    const nimbel::common::TextObject& text, float width);
// The frame rectangle moved vertically so that Word's first baseline falls on the source's, at
// least as tall as the exact lines it holds.
nimbel::common::Rect resolve_docx_baseline_aligned_horizontal_text_frame_rect_after_font_metrics(
    const nimbel::common::TextObject& text);

}  // namespace morvent::core
