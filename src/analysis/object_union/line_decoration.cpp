/*
 * Ties text lines to the page's drawn paths in two steps that share the page's annotations.
 * Matching turns paths into fills and strokes, and styling then reads those same lists, so
 * matching has to run first for drawn rules to show in the text.
 */
#include "analysis/object_union/line_decoration.h"

#include "analysis/spans/rule_decorations.h"
#include "analysis/spans/shape_text_style.h"

namespace morvent::core {
namespace {

// How far (points) below a line's box an underline may lie.
constexpr float kUnderlineExtent = 2.0f;

}  // namespace

void match_page_decorations(std::vector<nimbel::common::TextLine>& lines, nimbel::common::Page& page,
                            const utils::PathConsumedSink& on_path_consumed, const nimbel::common::Rect* cell) {
  utils::RuleDecorations::match_path_fill(lines, page.annotations.fills, page.paths.non_line_paths, cell,
                                          on_path_consumed);
  // Strokes are matched without the cell, which only the fill match above takes into account.
  utils::RuleDecorations::match_path_stroke_new(lines, page.annotations.strokes, page.paths.line_segments,
                                                kUnderlineExtent, on_path_consumed);
}

void apply_page_shapes(std::vector<nimbel::common::TextLine>& lines, nimbel::common::Page& page) {
  utils::ShapeTextStyle::parse_shapes_to_text_style(lines, page.annotations.fills, page.annotations.strokes,
                                                    page.annotations.links);
}

}  // namespace morvent::core
