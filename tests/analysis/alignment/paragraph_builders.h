#pragma once

#include <algorithm>
#include <vector>

#include "analysis/alignment/vel_align_utils.h"
#include "analysis/alignment/visible_glyph_rect.h"
#include "analysis/text_builders.h"
#include "model/text_object.h"

// Paragraphs of lines given by their horizontal extents, for the alignment tests.
namespace morvent::testing {

// Lines 12 pt high and 14 pt apart.
inline constexpr float kLineHeight = 12.0f;
inline constexpr float kLinePitch = 14.0f;

struct Extent {
  float left;
  float right;
};

// One span of ten letters filling left..right on the given row.
inline nimbel::common::TextLine extent_line(Extent e, float top) {
  return line({span({e.left, top, e.right, top + kLineHeight}, 10, 10)}, {e.left, top, e.right, top + kLineHeight});
}

// A paragraph of one line per extent, from y = 0 downwards; its rectangle is the lines' union.
inline nimbel::common::TextObject paragraph(const std::vector<Extent>& extents) {
  nimbel::common::TextObject text;
  float top = 0;
  for (const Extent& e : extents) {
    text.lines.push_back(extent_line(e, top));
    text.rect.union_rect(text.lines.back().rect, false);
    top += kLinePitch;
  }
  return text;
}

// The classifier's run context of the paragraph after its set-up (without the gap scan) and
// the four feature steps, with the default settings.
inline utils::VelAlignUtils::RunContext features(const nimbel::common::Rect& container,
                                                 const nimbel::common::TextObject& text) {
  const utils::VelAlignUtils classifier{utils::AlignSettings{}};
  utils::VelAlignUtils::RunContext ctx;
  ctx.container = &container;
  ctx.text = &text;
  ctx.line_count = text.lines.size();
  ctx.container_width = container.right - container.left;
  const utils::VisibleGlyphRects visible = utils::get_visible_glyph_rects(text);
  ctx.glyph_width = std::max(1.0f, visible.text.width());
  ctx.visible_lines = visible.lines;
  ctx.narrow = utils::AlignSettings{}.narrow_ratio > ctx.glyph_width / ctx.container_width;
  classifier.prepare_vectors(ctx);
  classifier.compute_trim_stats(ctx);
  classifier.detect_first_line_indent(ctx);
  classifier.compute_space_features(ctx);
  return ctx;
}

}  // namespace morvent::testing
