#include "docx/line_fitting/ocr_paragraph_fitting.h"

#include <algorithm>
#include <optional>

#include "font/font_adjuster.h"
#include "font/ocr/ocr_block_fontsize.h"
#include "font/ocr/ocr_textline_fitting.h"
#include "font/positive_finite.h"

namespace morvent::common {
namespace {

using nimbel::common::ConvertType;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// Every call of the block unification spreads sizes within half the median.
constexpr float kBlockTolerance = 0.5f;
// Lines whose first sizes lie within this ratio of each other are unified as one block.
constexpr float kSimilarSizeRatio = 1.25f;

bool has_similar_sizes(const std::vector<TextLine>& lines) {
  std::optional<float> smallest;
  std::optional<float> largest;
  for (const TextLine& line : lines) {
    if (line.spans.empty()) continue;
    const float size = line.spans.front().style.font_size;
    if (!font::is_positive_finite(size)) return false;
    smallest = std::min(smallest.value_or(size), size);
    largest = std::max(largest.value_or(size), size);
  }
  return smallest && *largest <= kSimilarSizeRatio * *smallest;
}

// The plan of a span whose size or spacing changed is measured again, so the writer's check of
// it holds.
void refinalize_span_plans(std::vector<TextLine>& lines) {
  for (TextLine& line : lines) {
    for (TextSpan& span : line.spans) {
      if (!span.font_plan.present) continue;
      const nimbel::common::FontInfo* face = font::FontAdjuster::find_resolved_font_face(span.font_plan.physical_id);
      if (face == nullptr) continue;
      font::FontAdjuster::invalidate_resolved_font_plan_metrics(span);
      font::FontAdjuster::finalize_resolved_font_plan(span, *face,
                                                      font::FontAdjuster::renderer_profile_for_docx_span(span, false));
    }
  }
}

}  // namespace

void fit_ocr_paragraph_lines(std::vector<TextLine>& lines, const nimbel::common::Rect& rect,
                             const font::ParagraphContext& context, const LineFittingServices& services) {
  if (services.ocr_plan == nullptr) return;
  const bool docx = services.type == ConvertType::kDocx;
  const bool median = docx && !context.in_table_cell;
  for (TextLine& line : lines) {
    font::adjust_ocr_textline(line, services.type, *services.ocr_plan, services.ocr_source_lines, median);
  }
  if (has_similar_sizes(lines)) {
    std::optional<font::OcrBlockContainerBounds> bounds;
    if (docx && context.in_table_cell) bounds = font::OcrBlockContainerBounds{0.0f, rect.bottom - rect.top};
    font::unify_ocr_block_fontsize(lines, services.type, services.ocr_source_lines, kBlockTolerance, bounds);
  } else {
    for (TextLine& line : lines) {
      std::vector<TextLine> alone(1, std::move(line));
      font::unify_ocr_block_fontsize(alone, services.type, services.ocr_source_lines, kBlockTolerance, std::nullopt);
      line = std::move(alone.front());
    }
  }
  if (docx) refinalize_span_plans(lines);
}

}  // namespace morvent::common
