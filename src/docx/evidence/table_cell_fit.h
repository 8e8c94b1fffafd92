#pragma once

#include <cstddef>

#include "model/table_object.h"

// Whether the text of one table cell is proven to fit the cell's source height in Word, from the
// glyph boxes, the resolved font plans and the cell and grid rectangles.
namespace morvent::conversion::docx {

// Why a row height can only be a minimum, or 0 when the cell's content is proven to fit.
enum DocxRowHeightReason : int {
  kRowContentFits = 0,
  kRowRuledWithoutContent = 1,
  kTableGeometryUnusable = 2,
  kCellOutsideGrid = 3,
  kGridMisaligned = 4,
  kCellOcrText = 5,
  kCellLineSpacingUnusable = 6,
  kCellGlyphBoxesMissing = 7,
  kCellInkOutside = 8,
  kCellPlanMismatch = 9,
  kCellLineBoxesMisfit = 10,
  kCellDoesNotFit = 11,
  kRowUnruledWithoutContent = 12,
};

struct DocxCellFit {
  int reason = kRowContentFits;
  bool content = false;  // the cell holds output content
};

DocxCellFit judge_docx_table_cell_fit(const nimbel::common::TableObject& table, std::size_t cell);

bool span_has_visible_text(const nimbel::common::TextSpan& span);
bool text_object_has_output_content(const nimbel::common::TextObject& text);
// The span's plan measures what the writer will write: face, family, size, scale and spacing.
bool resolved_plan_matches_serialized_span(const nimbel::common::TextSpan& span);
// The span's width in Word from its plan (points); 0 when the plan has no natural width.
double target_span_width(const nimbel::common::TextSpan& span);
// The union of the grid rectangles the cell covers; the zero box when a range is out of order or
// bounds, or one of them is invalid.
nimbel::common::Rect physical_grid_rect_for_logical_cell(const nimbel::common::TableObject& table, std::size_t cell);
// `inner` is valid and lies within `outer` widened by 0.5 pt.
bool source_rect_inside(const nimbel::common::Rect& inner, const nimbel::common::Rect& outer);

}  // namespace morvent::conversion::docx
