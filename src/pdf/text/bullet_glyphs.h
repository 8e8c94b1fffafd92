#pragma once

#include "model/geometry.h"
#include "pdf/engine/pdfium_api.h"
#include "pdf/engine_char_info.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace morvent::base {

// A glyph outline as path points: one per move and line, three per curve (a quadratic
// curve counts as the cubic it is raised to), closing lines included.
struct GlyphPath {
  std::vector<nimbel::common::Point> points;
};

enum ListShape : int { kNoListShape = 0, kSquare = 1, kDiamond = 2, kCircle = 3 };

// The outline of a glyph of the font's embedded program at `size` points: `value` is the
// font's character code when `is_char_code`, else a Unicode code point. None when the font
// embeds no program or the glyph has no outline. Call under the engine lock.
std::optional<GlyphPath> glyph_path(engine::FPDF_FONT font, std::uint32_t value, bool is_char_code,
                                    float size);

// Square, diamond or circle by the outline's shape, whatever the direction it is drawn in and
// the corner it starts at: five points of a rhombus are a square when its sides run along
// the axes and a diamond otherwise; twenty-five points are a circle.
ListShape get_list_shape(const GlyphPath& path);

// The bullet code point of an outline: U+0020 without points, else that of its shape; false
// for an outline of no shape.
bool cal_symbol_from_glyph_path(const GlyphPath& path, std::uint32_t& code);

// An outline that may be a bullet: 0, 5 or 25 points.
bool is_maybe_list_symbol(engine::FPDF_FONT font, std::uint32_t value, bool is_char_code, float size);

// `rect` mapped by `matrix` and flipped against `height`.
nimbel::common::Rect GetRect(int height, const TextMatrix& matrix, const CharRect& rect);

float distance(const nimbel::common::Point& a, const nimbel::common::Point& b);

}  // namespace morvent::base
