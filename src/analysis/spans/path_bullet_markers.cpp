/*
 * Gives each text line at most one bullet: lines are served in list order, each takes the nearest
 * fitting path that no earlier line took, and a one-glyph span built from that path goes in front
 * of its spans. The search and the final removal share one flag per path, so the paths keep their
 * indices until the last line is done.
 */
#include "analysis/spans/path_bullet_markers.h"

#include <cstddef>
#include <optional>

#include "model/span_text.h"

namespace morvent::utils {
namespace {

using nimbel::common::Char;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

// The path could be the bullet of a line of font size `size`.
bool is_bullet_candidate(const PathObject& path, const Rect& line, float size) {
  const Rect& box = path.bbox;
  // The gap must be below the font size: at size 10 with the line starting at 100, a right edge at
  // 91 fits and one at 90 does not.
  return path.has_fill && box.valid() && box.width() < size && box.height() < size &&
         box.top < line.bottom && box.bottom > line.top && box.right <= line.left &&
         line.left - box.right < size;
}

// The nearest candidate not yet adopted (the first of equal right edges).
std::optional<std::size_t> nearest_bullet(const std::vector<PathObject>& paths,
                                          const std::vector<bool>& adopted, const Rect& line,
                                          float size) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (adopted[i] || !is_bullet_candidate(paths[i], line, size)) continue;
    // Candidates end at or before the line's left edge, so the largest right edge is the nearest.
    if (!best || paths[i].bbox.right > paths[*best].bbox.right) best = i;
  }
  return best;
}

// A one-glyph span standing for the path, styled like the line's first span in the path's
// fill colour.
TextSpan marker_span(const PathObject& path, const TextLine& line) {
  // Needs a first span with at least one glyph; the caller skips other lines.
  const TextSpan& first = line.spans.front();
  TextSpan marker;
  marker.style = first.style;
  marker.style.color = path.fill_color;
  marker.max_font_value = first.max_font_value;
  marker.rect = path.bbox;
  Char glyph;
  glyph.code_point = PathBulletMarkers::kMarkerCodePoint;
  glyph.keep = true;
  glyph.ascent = first.chars.front().ascent;
  glyph.descent = first.chars.front().descent;
  glyph.origin = {path.bbox.left, line.rect.bottom};
  glyph.box = path.bbox;
  marker.chars.push_back(glyph);
  marker.char_count = 1;
  set_span_text(marker);
  return marker;
}

}  // namespace

void PathBulletMarkers::adopt_path_bullet_markers(std::vector<TextLine>& lines,
                                                  std::vector<PathObject>& paths,
                                                  const PathConsumedSink& consumed) {
  if (lines.empty() || paths.empty()) return;
  std::vector<bool> adopted(paths.size(), false);
  for (TextLine& line : lines) {
    if (!line.rect.valid() || line.spans.empty() || line.spans.front().chars.empty()) continue;
    const float size = line.spans.front().style.font_size;
    // Written as a negation so that a NaN size is skipped too.
    if (!(size > 0.0f)) continue;
    const std::optional<std::size_t> bullet = nearest_bullet(paths, adopted, line.rect, size);
    if (!bullet) continue;
    line.spans.insert(line.spans.begin(), marker_span(paths[*bullet], line));
    // Grown only after the marker is built, because the marker's origin takes its y from the
    // line's bottom before the bullet widens the box.
    line.rect.union_rect(paths[*bullet].bbox, false);
    adopted[*bullet] = true;
  }
  remove_consumed_paths(paths, adopted, base::PathConsumptionReason::kListBulletMarker, consumed);
}

}  // namespace morvent::utils
