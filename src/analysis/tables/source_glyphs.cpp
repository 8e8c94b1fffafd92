/*
 * Finds evidence of columns in the glyph boxes of a region. Glyphs are collected from the text
 * spans, grouped into rows by vertical overlap, and each row's wide gaps are matched against those
 * of the rows before it. A gap that at least two rows have in common counts as a column separator.
 */
#include "analysis/tables/source_glyphs.h"

#include <algorithm>
#include <cwctype>

namespace morvent::core {
namespace {

using nimbel::common::Rect;

// A horizontal gap between glyphs, narrowed to what the rows sharing it have in common.
struct SourceGapBand {
  float left = 0.0f;
  float right = 0.0f;
  int count = 0;
  // Keeps two gaps of one row from both counting towards the same band.
  std::size_t last_row = 0;
};

float median_glyph_height(const std::vector<Rect>& glyphs) {
  std::vector<float> heights;
  for (const Rect& box : glyphs) {
    if (box.valid() && box.height() > 0.0f) heights.push_back(box.height());
  }
  if (heights.empty()) return 0.0f;
  std::sort(heights.begin(), heights.end());
  // For an even number of heights this is the upper of the middle two: 8, 10, 12, 14 gives 12.
  return heights[heights.size() / 2];
}

// Matches the gap to the band of another row it overlaps most, or records a new band.
void record_gap(std::vector<SourceGapBand>& bands, float left, float right, std::size_t row) {
  SourceGapBand* best = nullptr;
  float best_overlap = 0.0f;
  for (SourceGapBand& band : bands) {
    if (band.last_row == row) continue;
    const float overlap = std::min(band.right, right) - std::max(band.left, left);
    // Gaps that merely touch have overlap 0 and do not match, so a band keeps a positive width
    // when it is narrowed. A band of 100 to 140 met by a gap of 120 to 160 becomes 120 to 140 with
    // count 2.
    if (overlap > best_overlap) {
      best_overlap = overlap;
      best = &band;
    }
  }
  if (best == nullptr) {
    bands.push_back({left, right, 1, row});
    return;
  }
  best->left = std::max(best->left, left);
  best->right = std::min(best->right, right);
  ++best->count;
  best->last_row = row;
}

}  // namespace

bool is_space_code_point(uint32_t code_point) { return std::iswspace(static_cast<wint_t>(code_point)) != 0; }

std::vector<Rect> collect_source_glyph_rects(const Rect& rect, const std::vector<nimbel::common::TextSpan>& spans) {
  std::vector<Rect> glyphs;
  for (const nimbel::common::TextSpan& span : spans) {
    if (!rect.intersect(span.rect, 0.0f)) continue;
    const std::size_t before = glyphs.size();
    for (const nimbel::common::Char& c : span.chars) {
      if (!is_space_code_point(c.code_point) && c.box.valid() && point_in_grown(rect, box_centre(c.box), 0.0f)) {
        glyphs.push_back(c.box);
      }
    }
    // A span that yielded no glyph of its own is represented by its whole box, provided its centre
    // lies in the region.
    if (glyphs.size() == before && span.rect.valid() && point_in_grown(rect, box_centre(span.rect), 0.0f)) {
      glyphs.push_back(span.rect);
    }
  }
  return glyphs;
}

std::vector<SourceRowGeometry> group_source_rows(std::vector<Rect> glyphs) {
  std::sort(glyphs.begin(), glyphs.end(), [](const Rect& a, const Rect& b) {
    // The sum of top and bottom is twice the centre, which sorts the same way without halving.
    const float ca = a.top + a.bottom;
    const float cb = b.top + b.bottom;
    return ca != cb ? ca < cb : a.left < b.left;
  });
  std::vector<SourceRowGeometry> rows;
  for (const Rect& box : glyphs) {
    auto row = std::find_if(rows.begin(), rows.end(), [&](const SourceRowGeometry& r) {
      // Any real overlap with the row's current extent is enough, and the extent grows with each
      // glyph. For a row at 10 to 20, a box at 19 to 29 joins and stretches it to 29, while one at
      // 20 to 30 starts a new row.
      return box.top < r.bottom && box.bottom > r.top;
    });
    if (row == rows.end()) {
      rows.push_back({box.top, box.bottom, {box}});
      continue;
    }
    row->top = std::min(row->top, box.top);
    row->bottom = std::max(row->bottom, box.bottom);
    row->glyphs.push_back(box);
  }
  std::sort(rows.begin(), rows.end(), [](const SourceRowGeometry& a, const SourceRowGeometry& b) { return a.top < b.top; });
  return rows;
}

bool has_repeated_source_column_separator(const std::vector<Rect>& glyphs) {
  const float height = median_glyph_height(glyphs);
  if (!(height > 0.0f)) return false;
  std::vector<SourceRowGeometry> rows = group_source_rows(glyphs);
  std::vector<SourceGapBand> bands;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::vector<Rect>& boxes = rows[i].glyphs;
    std::sort(boxes.begin(), boxes.end(), [](const Rect& a, const Rect& b) { return a.left < b.left; });
    float reach = boxes.front().right;
    for (std::size_t k = 1; k < boxes.size(); ++k) {
      // A gap must be at least one median glyph height wide, which leaves out ordinary word
      // spaces. At height 10 and reach 50, a glyph starting at 62 records a gap and one at 58 does
      // not.
      if (boxes[k].left >= reach + height) record_gap(bands, reach, boxes[k].left, i);
      // The furthest right edge so far is kept, as a wide glyph can extend past the one that
      // follows it.
      reach = std::max(reach, boxes[k].right);
    }
  }
  return std::any_of(bands.begin(), bands.end(), [](const SourceGapBand& band) { return band.count > 1; });
}

}  // namespace morvent::core
