/*
 * Derives a page's row boundaries and maps objects back onto them. Background edges and table
 * lines enter the row list directly, while text bands and multi-line objects supply weighted
 * candidates; build_visual_boundaries combines the two and thin_rows removes slivers. The band
 * boxes are returned with the rows, because snap_to_text_row_band and visual_row_span_for later
 * use them to put every text of a band in the same row. RowPreferences is filled while candidates
 * are collected and must be complete before thinning.
 */
#include "writers/spreadsheet/xlsx_visual_rows.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <map>

#include "writers/spreadsheet/xlsx_visual_boundaries.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::PageObject;
using nimbel::common::Rect;

// Every row candidate has this weight, above the clustering threshold.
constexpr float kRowCandidateWeight = 2.0f;
constexpr float kRowMinimumClusterWeight = 1.5f;
// A position within this distance of a protected row or an object top counts as one.
constexpr float kSamePosition = 1.0f;

// What the thinning step prefers: rows it must keep and object tops it keeps when it can.
struct RowPreferences {
  std::vector<float> protected_rows;
  std::vector<float> object_tops;
};

float centre_y(const Rect& r) { return (r.top + r.bottom) * 0.5f; }

float vertical_overlap(const Rect& a, float top, float bottom) {
  return std::max(0.0f, std::min(a.bottom, bottom) - std::max(a.top, top));
}

// r and q lie on one visual line.
bool joins_band_member(const Rect& r, const Rect& q) {
  // Heights are floored at 1 to keep the division defined. A nearly flat box may then never reach
  // the 0.45 share, so it joins when its centre lies within 1 pt of the other box.
  const float h = r.height();
  const float qh = q.height();
  const float h1 = std::max(h, 1.0f);
  const float qh1 = std::max(qh, 1.0f);
  const float c = centre_y(r);
  const float cq = centre_y(q);
  const bool joined = vertical_overlap(r, q.top, q.bottom) / std::min(h1, qh1) >= 0.45f ||
                      (h < 1.0f && q.top - 1.0f <= c && c <= q.bottom + 1.0f) ||
                      (qh < 1.0f && r.top - 1.0f <= cq && cq <= r.bottom + 1.0f);
  // This mostly limits flat boxes beside low ones. A flat box centred at 104.9 is within reach of
  // a box from 100 to 104, but the centres are 2.9 apart and the limit is 0.6 * 4 = 2.4, so it is
  // refused.
  const bool aligned = std::fabs(c - cq) <= 0.6f * std::max(h1, qh1);
  return joined && aligned;
}

// The box must fit every member, not just one, so a chain of slightly shifted boxes cannot drag a
// band down the page.
bool band_accepts(const TextRowBand& band, const Rect& r) {
  return std::all_of(band.rects.begin(), band.rects.end(),
                     [&r](const Rect& q) { return joins_band_member(r, q); });
}

// Measured against the band's whole extent as a share of the lower of the two; it ranks bands that
// band_accepts has already let through.
float band_overlap(const TextRowBand& band, const Rect& r) {
  const float h1 = std::max(r.height(), 1.0f);
  return vertical_overlap(r, band.top, band.bottom) /
         std::min(h1, std::max(band.bottom - band.top, 1.0f));
}

// Positions beyond the page are moved to its edge, and values that are not finite are dropped
// before they can upset later sorting.
void add_candidate(std::vector<VisualBoundaryCandidate>& candidates, float y, const Rect& page) {
  if (std::isfinite(y)) {
    candidates.push_back({std::clamp(y, page.top, page.bottom), kRowCandidateWeight});
  }
}

void add_background_rows(std::vector<float>& rows, const std::vector<VisualBackground>& backgrounds,
                         const std::vector<PageObject*>& objects, const Rect& page) {
  for (const VisualBackground& background : backgrounds) {
    const Rect& b = background.rect;
    // Backgrounds that fail this test add no rows. The edges of the others are not protected, so
    // thin_rows may still remove them.
    if (!VisualBoundaries::background_bounds_grid(b, objects, page)) continue;
    VisualBoundaries::add_boundary(rows, b.top, page.top, page.bottom);
    VisualBoundaries::add_boundary(rows, b.bottom, page.top, page.bottom);
  }
}

// Table grid lines become protected rows; multi-line objects give their top and bottom as
// candidates; single-line texts are returned for the row bands.
std::vector<Rect> add_object_rows(std::vector<float>& rows,
                                  std::vector<VisualBoundaryCandidate>& candidates,
                                  RowPreferences& preferences,
                                  const std::vector<PageObject*>& objects,
                                  const std::unordered_set<const PageObject*>& covered,
                                  const Rect& page) {
  std::vector<Rect> single_lines;
  for (const PageObject* object : objects) {
    if (object == nullptr || !object->rect.valid() || covered.contains(object)) continue;
    if (const nimbel::common::TableObject* table = object->get_table()) {
      std::vector<float> scratch;
      // Remembers where the table's lines begin, so that only these become protected and not the
      // background edges already in the list. The other axis goes to `scratch` and is discarded.
      const std::size_t before = rows.size();
      VisualBoundaries::add_table_grid_boundaries(scratch, rows, *table, page);
      preferences.protected_rows.insert(preferences.protected_rows.end(),
                                        rows.begin() + static_cast<std::ptrdiff_t>(before),
                                        rows.end());
    } else if (object->get_image() != nullptr) {
      // Images add no row boundaries, so a picture does not cut the rows of the text around it.
      continue;
    } else if (VisualRows::is_single_line_text(*object)) {
      single_lines.push_back(object->rect);
    } else {
      preferences.object_tops.push_back(object->rect.top);
      add_candidate(candidates, object->rect.top, page);
      add_candidate(candidates, object->rect.bottom, page);
    }
  }
  return single_lines;
}

// A band's bottom is a candidate unless the next band follows closely below it.
bool band_bottom_is_row(const std::vector<TextRowBand>& bands, std::size_t i) {
  // Gap limit between neighbouring bands, as a share of the taller band, in points.
  constexpr float kBandGapShare = 1.25f;
  constexpr float kBandGapMin = 4.0f;
  constexpr float kBandGapMax = 12.0f;
  // The last band has no follower whose top could close its row, so its bottom is always a
  // candidate.
  if (i + 1 >= bands.size()) return true;
  const TextRowBand& band = bands[i];
  const TextRowBand& next = bands[i + 1];
  const float limit =
      std::clamp(kBandGapShare * std::max(band.bottom - band.top, next.bottom - next.top),
                 kBandGapMin, kBandGapMax);
  const float gap = next.top - band.bottom;
  // For bands 6 and 7 pt high the limit is 1.25 * 7 = 8.75. A gap of 5 adds no bottom, and the
  // upper row runs on to the next top instead of leaving a thin spacer row. Bands that overlap by
  // more than 1 pt keep the bottom too.
  return gap < -1.0f || gap > limit;
}

void add_band_rows(std::vector<VisualBoundaryCandidate>& candidates, VisualRowLayout& layout,
                   RowPreferences& preferences, std::vector<Rect> single_lines, const Rect& page) {
  const std::vector<TextRowBand> bands = VisualRows::build_text_row_bands(std::move(single_lines));
  std::vector<Rect> band_boxes;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    add_candidate(candidates, bands[i].top, page);
    if (band_bottom_is_row(bands, i)) add_candidate(candidates, bands[i].bottom, page);
    // The box spans the page's full width because bands are matched to texts by vertical position
    // alone.
    band_boxes.push_back({page.left, bands[i].top, page.right, bands[i].bottom});
    preferences.object_tops.push_back(bands[i].top);
  }
  layout.band_rects = RowBandBoxes(std::move(band_boxes));
}

// Drops rows thinner than the minimum height unless a table line, the page edge or two object
// tops need them.
std::vector<float> thin_rows(const std::vector<float>& rows, RowPreferences preferences,
                             float minimum) {
  // With fewer than three boundaries there is no inner one to remove.
  if (rows.size() < 3) return rows;
  std::sort(preferences.protected_rows.begin(), preferences.protected_rows.end());
  std::sort(preferences.object_tops.begin(), preferences.object_tops.end());
  const auto is_protected = [&](float y) {
    return VisualBoundaries::has_boundary_near(preferences.protected_rows, y, kSamePosition);
  };
  const auto is_object_top = [&](float y) {
    return VisualBoundaries::has_boundary_near(preferences.object_tops, y, kSamePosition);
  };
  std::vector<float> kept{rows.front()};
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const float v = rows[i];
    float& last = kept.back();
    // Compares with the last kept boundary, not the previous input. With minimum 4, boundaries 100
    // and 102 are too close: if only 100 is an object top, 102 is dropped; if both are, both stay
    // and the row is 2 pt high.
    if (v - last >= minimum || is_protected(last) || is_protected(v)) {
      kept.push_back(v);
    } else if (is_object_top(last)) {
      if (is_object_top(v)) kept.push_back(v);
    } else {
      // The kept boundary is neither protected nor an object top, so it gives way to the new one,
      // which becomes the base for the next comparison.
      last = v;
    }
  }
  return kept;
}

}  // namespace

bool VisualRows::is_single_line_text(const PageObject& object) {
  const nimbel::common::TextObject* text = object.get_text();
  return text != nullptr && text->lines.size() == 1;
}

std::vector<TextRowBand> VisualRows::build_text_row_bands(std::vector<Rect> rects) {
  std::erase_if(rects, [](const Rect& r) { return !r.valid(); });
  // Boxes are handled by vertical centre, so the result does not depend on the order of objects on
  // the page, apart from equal centres.
  std::sort(rects.begin(), rects.end(),
            [](const Rect& a, const Rect& b) { return centre_y(a) < centre_y(b); });
  std::vector<TextRowBand> bands;
  // Bands by bottom: a band can take a box only when its bottom reaches within 1 pt of the
  // box's top (every member must overlap the box or hold its centre within 1 pt).
  std::multimap<float, std::size_t> by_bottom;
  // Holds each band's entry in `by_bottom`, so the entry can be replaced when the band grows.
  // Multimap iterators survive inserting and erasing other entries.
  std::vector<std::multimap<float, std::size_t>::iterator> entry_of;
  std::vector<std::size_t> reachable;
  for (const Rect& r : rects) {
    reachable.clear();
    // The search starts 1.5 pt above the box, a little more than the 1 pt reach, so rounding
    // excludes no band. A box with top 100 looks at bands whose bottom is 98.5 or lower on the
    // page.
    for (auto it = by_bottom.lower_bound(r.top - 1.5f); it != by_bottom.end(); ++it) {
      reachable.push_back(it->second);
    }
    std::sort(reachable.begin(), reachable.end());  // first band created wins ties
    std::size_t chosen = bands.size();
    float best = 0.0f;
    for (const std::size_t b : reachable) {
      if (!band_accepts(bands[b], r)) continue;
      const float overlap = band_overlap(bands[b], r);
      // The first accepting band is taken even with overlap 0, which a flat box can have. Later
      // ones must be strictly better, so the lowest index wins a tie.
      if (chosen == bands.size() || overlap > best) {
        chosen = b;
        best = overlap;
      }
    }
    if (chosen == bands.size()) {
      bands.push_back({r.top, r.bottom, {r}});
      // `chosen` still holds the size from before the push, which is the new band's index.
      entry_of.push_back(by_bottom.emplace(r.bottom, chosen));
      continue;
    }
    TextRowBand& band = bands[chosen];
    band.top = std::min(band.top, r.top);
    band.rects.push_back(r);
    // The key of a map entry cannot be changed in place, so the entry is replaced, and only when
    // the bottom really moves.
    if (r.bottom > band.bottom) {
      band.bottom = r.bottom;
      by_bottom.erase(entry_of[chosen]);
      entry_of[chosen] = by_bottom.emplace(band.bottom, chosen);
    }
  }
  // Bands were created in order of their first box's centre; band_bottom_is_row needs neighbours
  // in order of top.
  std::sort(bands.begin(), bands.end(),
            [](const TextRowBand& a, const TextRowBand& b) { return a.top < b.top; });
  return bands;
}

VisualRowLayout VisualRows::build_visual_row_boundaries(
    const std::vector<PageObject*>& objects, const std::unordered_set<const PageObject*>& covered,
    const std::vector<VisualBackground>& backgrounds, const Rect& page) {
  VisualRowLayout layout;
  RowPreferences preferences;
  std::vector<VisualBoundaryCandidate> candidates;
  add_background_rows(layout.rows, backgrounds, objects, page);
  std::vector<Rect> single_lines =
      add_object_rows(layout.rows, candidates, preferences, objects, covered, page);
  add_band_rows(candidates, layout, preferences, std::move(single_lines), page);
  const float h = page.height();
  VisualBoundaries::build_visual_boundaries(layout.rows, std::move(candidates), page.top,
                                            page.bottom, std::clamp(h * 0.0025f, 1.5f, 3.0f),
                                            kRowMinimumClusterWeight);
  // Protecting both page edges keeps thinning from replacing the first boundary or dropping the
  // last.
  preferences.protected_rows.push_back(page.top);
  preferences.protected_rows.push_back(page.bottom);
  // The minimum height follows the page within 3 to 5 pt: a page 600 high gives 3.6, one of 842
  // would give 5.05 and is held at 5.
  layout.rows = thin_rows(layout.rows, std::move(preferences), std::clamp(h * 0.006f, 3.0f, 5.0f));
  return layout;
}

Rect VisualRows::snap_to_text_row_band(const PageObject& object, const Rect& rect,
                                       const RowBandBoxes& bands) {
  constexpr float kTie = 0.001f;
  constexpr float kCentreReach = 1.0f;  // the centre may lie this far outside the band
  if (!is_single_line_text(object)) return rect;
  const float rect_low = std::min(rect.top, rect.bottom);
  const float rect_high = std::max(rect.top, rect.bottom);
  const float c = centre_y(rect);
  const Rect* chosen = nullptr;
  float best = 0.0f;
  for (const std::size_t i : bands.near(c, kCentreReach)) {
    const Rect& band = bands.all()[i];
    const float low = std::min(band.top, band.bottom);
    const float high = std::max(band.top, band.bottom);
    const float u = std::min(high, rect_high) - std::max(low, rect_low);
    // Touching edges do not count as overlap, and the text's centre must lie in the band or within
    // 1 pt of it, so a tall box is not pulled to a band it merely brushes.
    if (u <= 0.0f || c < band.top - kCentreReach || c > band.bottom + kCentreReach) continue;
    // The larger overlap wins, and near equal ones go to the closer centre. A text from 104 to 116
    // overlaps band 100 to 112 by 8 and band 110 to 124 by 6, so it becomes 100 to 112.
    const bool better = chosen == nullptr || u > best + kTie ||
                        (std::fabs(u - best) <= kTie &&
                         std::fabs(centre_y(band) - c) < std::fabs(centre_y(*chosen) - c));
    if (better) {
      chosen = &band;
      best = u;
    }
  }
  // A text that matches no band keeps its own rectangle.
  if (chosen == nullptr) return rect;
  return {rect.left, chosen->top, rect.right, chosen->bottom};
}

std::pair<int, int> VisualRows::visual_row_span_for(const PageObject& object, const Rect& rect,
                                                    const std::vector<float>& rows) {
  if (!is_single_line_text(object)) {
    return VisualBoundaries::boundary_span_for(rows, rect.top, rect.bottom);
  }
  // Looking up the centre keeps a line in one row even where its box crosses a boundary; other
  // objects cover all rows of their span.
  const int row = VisualBoundaries::containing_boundary_interval_for(rows, centre_y(rect));
  return {row, row};
}

}  // namespace morvent::conversion::xlsx
