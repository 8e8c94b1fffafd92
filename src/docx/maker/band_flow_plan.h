#pragma once

#include <optional>
#include <span>
#include <vector>

// Where the rows of a header or footer go when they are written as flowing paragraphs: the
// space before each row and after the last, so that every row stands where the source prints
// it, or none when the rows cannot stand there without moving the body.
namespace morvent::conversion::docx {

// One row of band text, twips: its top from the page top and its exact line height.
struct BandFlowRow {
  int top = 0;
  int height = 0;
};

struct BandFlowPlacement {
  bool header = true;
  int band_distance = 0;  // the section's header distance from the page top, or footer distance from the bottom
  int body_edge = 0;      // from the page top: the body's top (header) or bottom (footer)
  int page_height = 0;
};

struct BandFlowSpacing {
  std::vector<int> before;  // per row
  int after_last = 0;
};

// A header starts at its distance from the page top and must end above the body; a footer ends
// at its distance from the page bottom and must start below the body. Rows must follow one
// another; half a point of overlap is taken up.
std::optional<BandFlowSpacing> plan_band_flow(std::span<const BandFlowRow> rows, const BandFlowPlacement& placement);

}  // namespace morvent::conversion::docx
