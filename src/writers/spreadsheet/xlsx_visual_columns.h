#pragma once

// Column boundaries of the visual sheet layout: the x positions that cut one page into sheet
// columns, from section columns, table grid lines, large backgrounds, text edges and the gaps
// between side-by-side texts.

#include <vector>

#include "model/page.h"
#include "writers/spreadsheet/xlsx_visual_background.h"

namespace morvent::conversion::xlsx {

// The boundaries that delimit the columns of one vertical band (a section or a table).
struct ProtectedVisualBoundaryGroup {
  std::vector<float> xs;
  float top = 0.0f;
  float bottom = 0.0f;
};

class VisualColumns {
 public:
  // The page objects of every column of every section, in that nested order.
  static std::vector<nimbel::common::PageObject*> collect_visual_objects(
      nimbel::common::Page& page);
  // Replaces each contents object of the list by one paragraph per visible span of its entries
  // (plus a dot leader span where the entry's dots are not drawn as text), created in
  // `expanded`, which must outlive the list.
  static void expand_visual_catalogue_objects(std::vector<nimbel::common::PageObject*>& objects,
                                              std::vector<nimbel::common::PageObject>& expanded);
  // The page's boundaries from 0 to its width; empty for a page without a valid size.
  // `catalogue_expanded`: the object list holds contents entries split into paragraphs.
  static std::vector<float> build_visual_page_x_boundaries(
      const nimbel::common::Page& page, const std::vector<nimbel::common::PageObject*>& objects,
      const std::vector<VisualBackground>& backgrounds, bool catalogue_expanded);
  // False when a and b delimit different columns of one band, or of two bands sharing more
  // than 1 pt of height; false also when either belongs to no band.
  static bool can_merge_protected_visual_boundaries(
      float a, float b, const std::vector<ProtectedVisualBoundaryGroup>& groups);
  // Adds a boundary in the gap between side-by-side texts that no boundary separates yet.
  static void add_separating_boundaries_for_visual_text(
      std::vector<float>& result, const std::vector<nimbel::common::PageObject*>& objects,
      const nimbel::common::Rect& page);
};

}  // namespace morvent::conversion::xlsx
