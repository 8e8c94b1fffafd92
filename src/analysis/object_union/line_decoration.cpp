#include "analysis/object_union/line_decoration.h"

#include "analysis/spans/rule_decorations.h"
#include "analysis/spans/shape_text_style.h"

namespace morvent::core {
namespace {

// Thickest rule (points) that still reads as a text decoration.
constexpr float kMaxStrokeWidth = 2.0f;

}  // namespace

void match_page_strokes(std::vector<nimbel::common::TextLine>& lines, nimbel::common::Page& page,
                        const utils::PathConsumedSink& on_path_consumed) {
  utils::RuleDecorations::match_path_stroke_new(lines, page.annotations.strokes, page.paths.line_segments,
                                                kMaxStrokeWidth, on_path_consumed);
}

void apply_page_shapes(std::vector<nimbel::common::TextLine>& lines, nimbel::common::Page& page) {
  utils::ShapeTextStyle::parse_shapes_to_text_style(lines, page.annotations.fills, page.annotations.strokes,
                                                    page.annotations.links);
}

}  // namespace morvent::core
