#pragma once

#include <cstdint>
#include <vector>

#include "analysis/merging/line_scales.h"
#include "model/page_object.h"

// Splitting DOCX text blocks into one paragraph per visual paragraph, and the line measures
// that decision reads.
namespace morvent::core {

// One byte per sorted line of a block.
using LineMarks = std::vector<std::uint8_t>;

// Replaces the list by one in which every text block whose lines show paragraph gaps,
// outdented or indented first lines, or tall lines among ordinary ones is cut into one
// paragraph object per run of lines. True when some block was cut. The ink map may be null.
bool split_docx_flow_text_objects(std::vector<nimbel::common::PageObject>& objects,
                                  const utils::OcrInkRects* ink);

// Lines that belong to a visual line far taller than the median one; all zero when none or
// every visual line is tall.
LineMarks get_tall_line_marks(const std::vector<nimbel::common::TextLine>& lines, const utils::OcrInkRects* ink);
// Lines that start a new paragraph: after a wide gap, or at an outer or inner edge of OCR
// hanging or native first-line-indent text.
LineMarks get_paragraph_break_marks(const std::vector<nimbel::common::TextLine>& lines);

// 0 for an invalid line box; else the largest of the box height, the run font sizes and the
// positive run line heights.
float flow_line_measure(const nimbel::common::TextLine& line);
// Sorts lines into rows from the top, each row from the left. A line joins the row of the
// topmost line it shares a visual row with; the order depends only on the lines, never on
// their input order.
void sort_lines_for_paragraph_split(std::vector<nimbel::common::TextLine>& lines);

}  // namespace morvent::core
