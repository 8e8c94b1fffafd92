#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "analysis/spans/consumed_paths.h"
#include "model/page.h"
#include "model/table_object.h"

namespace morvent::core {

// Where cell background colours come from.
struct CellColourSource {
  cv::Mat raster;                // page raster (scanned pages) or line-path raster
  bool transparent = false;      // OCR with the AI route: every cell shows no fill
  bool scanned = false;          // the page is an OCR image page
  float points_per_pixel = 1.0f; // of the raster on a scanned page
};

// Cuts every span whose located glyphs fall into more than one cell into one piece per run of
// glyphs in the same cell (glyphs in no cell form runs of their own). A word, glyphs that touch,
// is never cut: it goes whole to the cell that holds most of its glyphs.
void split_spans_at_cells(const nimbel::common::TableObject& table, std::vector<nimbel::common::TextSpan>& spans);
// Each cell takes its spans from `spans` as paragraphs (decorated by the page's rules and
// shapes) and a background colour unless the recognizer gave one.
void fill_cells(nimbel::common::TableObject& table, std::vector<nimbel::common::TextSpan>& spans,
                nimbel::common::Page& page, const CellColourSource& colours,
                const utils::PathConsumedSink& on_path_consumed);
// The page's images inside the table move into it, smallest first.
void move_page_images_to_table(nimbel::common::TableObject& table, nimbel::common::Page& page);
// A span whose centre lies in the table and at least half of it in one cell joins that cell's
// paragraph on its line (or becomes a paragraph); every other span goes to `page_spans`.
void place_leftover_spans(nimbel::common::TableObject& table, std::vector<nimbel::common::TextSpan>& spans,
                          std::vector<nimbel::common::TextSpan>& page_spans);

}  // namespace morvent::core
