#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

#include "docx/model/drawing_path_group.h"
#include "model/page.h"

namespace morvent::conversion::docx {

// The vector drawings of a page that run with its header or footer (a rule under the running
// head, a line over the foot): the same drawing stands at the same place on the page before or
// after, wholly above the page's body content (header) or below it (footer). Written in the
// header or footer part they are shared by the pages that show them, instead of repeating in
// the body of every page.
struct BandDrawings {
  std::vector<std::size_t> header;  // indexes into the page's drawing path groups
  std::vector<std::size_t> footer;

  bool holds(std::size_t index) const;
};

// The same drawing: frame, stacking side and shapes (not the stacking order among the page's
// other drawings).
bool same_drawing(const razizov::model::DrawingPathGroupProperties& a,
                  const razizov::model::DrawingPathGroupProperties& b);

// One record per page. `drawings[i]` are page i's drawing path groups; `movable(i, g)` says
// whether group g of page i may leave the body at all.
std::vector<BandDrawings> find_band_drawings(
    std::span<const nimbel::common::Page> pages,
    std::span<const std::span<const razizov::model::DrawingPathGroupProperties>> drawings,
    const std::function<bool(std::size_t, std::size_t)>& movable);

}  // namespace morvent::conversion::docx
