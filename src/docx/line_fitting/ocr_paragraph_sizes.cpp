/*
 * Gives the lines of a recognised paragraph their sizes in two passes, both skipped without an OCR
 * font plan: one line at a time, then the paragraph as a block. The second pass works on lines the
 * first has already adjusted, so their order matters.
 */
#include "docx/line_fitting/ocr_paragraph_sizes.h"

#include <cmath>
#include <optional>

#include "font/ocr/ocr_block_fontsize.h"
#include "font/ocr/ocr_textline_fitting.h"

namespace morvent::common {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::TextLine;

// Every call of the block unification spreads sizes within half the median.
constexpr float kBlockTolerance = 0.5f;

// A DOCX table-cell paragraph is bounded by the height of its cell.
std::optional<font::OcrBlockContainerBounds> block_bounds(const nimbel::common::Rect& rect,
                                                          const font::ParagraphContext& context,
                                                          ConvertType type) {
  if (type != ConvertType::kDocx || !context.in_table_cell || !rect.valid()) return std::nullopt;
  const float height = rect.bottom - rect.top;
  // A cell height that is zero, negative or not finite gives no bounds, and the block pass then
  // runs without them.
  if (!(height > 0.0f) || !std::isfinite(height)) return std::nullopt;
  // Only the height of the cell is handed over; the other bound stays 0.
  return font::OcrBlockContainerBounds{0.0f, height};
}

}  // namespace

void fit_ocr_line_sizes(std::vector<TextLine>& lines, const nimbel::common::Rect& rect,
                        const font::ParagraphContext& context, const LineFittingServices& services) {
  if (services.ocr_plan == nullptr) return;
  const font::OcrTextTarget target{services.type == ConvertType::kSearchablePdf, services.type == ConvertType::kDocx};
  const bool median = target.word_processor && !context.in_table_cell;
  for (TextLine& line : lines) {
    font::adjust_ocr_textline(line, target, *services.ocr_plan, services.ocr_source_lines, median);
  }
  font::unify_ocr_block_fontsize(lines, target, services.ocr_source_lines, kBlockTolerance,
                                 block_bounds(rect, context, services.type));
}

}  // namespace morvent::common
