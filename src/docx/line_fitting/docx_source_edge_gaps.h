#pragma once

#include <vector>

#include "font/font_info.h"
#include "model/geometry.h"
#include "model/text_model.h"

// The free space around each run of a line and the width its edge glyphs lack: narrow glyphs
// (a full stop, a digit one) have ink much narrower than their advance, and in the source the
// difference is part of the neighbouring gap. The fitting moves it from the gap into the run.
namespace morvent::common {

// The advance that the ink of a run's first, last or only glyph does not cover, in points.
struct BoundaryGlyphDeficit {
  float leading = 0.0f;
  float trailing = 0.0f;
  float single = 0.0f;  // the run's only glyph: half goes to each side
};

// n + 1 gaps for n spans: entry i (0 < i < n) between spans i-1 and i; entry 0 from the
// container's left edge to the first valid box and entry n from the last valid box to its right
// edge, copied to the entries next to those boxes. Invalid boxes give 0.
std::vector<float> measure_source_edge_gaps(const nimbel::common::TextLine& line,
                                            const nimbel::common::Rect& container);

// The advance `c` lacks at `size` in `face`, 0 when its ink covers 70 % of the advance or the
// lack is under 8 % of the size. Letters are measured only in runs of fewer than three
// visible characters.
float compute_boundary_glyph_width_deficit(const nimbel::common::Char& c, const nimbel::common::FontInfo& face,
                                           float size, int visible_count);

// The deficits of the run's first and last glyph (or its only one) in `face`.
BoundaryGlyphDeficit measure_boundary_glyph_deficit(const nimbel::common::TextSpan& span,
                                                    const nimbel::common::FontInfo& face);

// Takes the deficits out of the gaps before and after the run (as far as they reach) and
// returns the width taken, which the run's source width gains.
float absorb_boundary_glyph_deficit(const BoundaryGlyphDeficit& deficit, float& gap_before, float& gap_after);

}  // namespace morvent::common
