/*
 * Derives one set of column boundaries shared by all pages of a document. Each page of usable
 * width is cut on its own, its boundaries become candidates of equal weight, and
 * build_visual_boundaries combines them over the widest page. A document of fewer than two pages
 * gets an empty result.
 */
#include <algorithm>
#include <cmath>

#include "writers/spreadsheet/xlsx_converter.h"
#include "writers/spreadsheet/xlsx_visual_backgrounds.h"
#include "writers/spreadsheet/xlsx_visual_boundaries.h"
#include "writers/spreadsheet/xlsx_visual_columns.h"

namespace morvent::conversion::xlsx {
namespace {

// Null stands for a page without an entry, so the captured lists may be shorter than the page
// list.
template <typename T>
const T* entry_of(const std::vector<T>& lists, std::size_t page_index) {
  return page_index < lists.size() ? &lists[page_index] : nullptr;
}

}  // namespace

std::vector<float> Xlsx::make_visual_document_x_boundaries() {
  constexpr std::size_t kMaxDocumentBoundaries = 8192;
  if (document.pages.size() < 2) return {};
  std::vector<VisualBoundaryCandidate> candidates;
  std::vector<float> largest_page;
  float max_width = 0.0f;
  for (std::size_t i = 0; i < document.pages.size(); ++i) {
    nimbel::common::Page& page = document.pages[i];
    if (!(page.page_width > 0.0f) || !std::isfinite(page.page_width)) continue;
    std::vector<nimbel::common::PageObject*> objects = VisualColumns::collect_visual_objects(page);
    // Holds the paragraphs that objects points to after the expansion, so it has to live until the
    // page's boundaries are built.
    std::vector<nimbel::common::PageObject> expanded;
    VisualColumns::expand_visual_catalogue_objects(objects, expanded);
    const std::vector<VisualBackground> backgrounds = VisualBackgrounds::collect_visual_backgrounds(
        page, objects, entry_of(captured_paths, i), entry_of(captured_fills, i), nullptr);
    std::vector<float> boundaries = VisualColumns::build_visual_page_x_boundaries(
        page, objects, backgrounds, !expanded.empty());
    for (float x : boundaries) candidates.push_back({x, 1.0f});
    // Most boundaries, not greatest width, decides here, and the earlier page wins a tie. The move
    // must follow the loop that reads them.
    if (boundaries.size() > largest_page.size()) largest_page = std::move(boundaries);
    max_width = std::max(max_width, page.page_width);
  }
  // No page had a usable width, so a single column of width 1 is returned.
  if (!(max_width > 0.0f)) return {0.0f, 1.0f};
  std::vector<float> result;
  VisualBoundaries::build_visual_boundaries(result, std::move(candidates), 0.0f, max_width,
                                            std::clamp(0.004f * max_width, 2.0f, 4.0f), 1.0f);
  if (result.size() > kMaxDocumentBoundaries) {
    VisualBoundaries::normalize_boundaries(largest_page, 0.0f, max_width);
    return largest_page;
  }
  return result;
}

}  // namespace morvent::conversion::xlsx
