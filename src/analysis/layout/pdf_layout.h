#pragma once

#include <functional>
#include <vector>

#include "analysis/layout/sort_node.h"
#include "model/page.h"

namespace cv {
class Mat;
}  // namespace cv

namespace morvent::core {

// Layout objects derived from the page itself when no layout model is used (paragraphs from the
// text spans, standard tables from the ruled line segments and grids of filled cells, borderless
// tables from rows of cells between rules and from figure columns), and the page's floating
// frames.
class PDFLayout {
 public:
  // One paragraph object per paragraph rect of the page's usable spans, in block order.
  static std::vector<nimbel::common::Object> compose_paragraph_without_ai(const nimbel::common::Page& page);
  // Boxes of the valid, horizontal, unrotated spans: rows top to bottom, left to right in a row.
  static std::vector<nimbel::common::Rect> compose_lines_without_ai(const std::vector<nimbel::common::TextSpan>& spans);
  // Cuts line boxes into blocks along the gap tree and the blocks into paragraph rects.
  static std::vector<nimbel::common::Rect> decompose_text_object_area(const std::vector<nimbel::common::Rect>& lines,
                                                                      bool use_text_extent);
  static std::vector<nimbel::common::Rect> decompose_text_object_area(
      const std::vector<nimbel::common::TextLine>& lines, bool use_text_extent);
  // Each block's lines grouped into paragraphs: a line indented past 10 % of the width, or one
  // after a line ending short of the last 5 %, opens a new paragraph. The width comes from the
  // union of all lines when use_text_extent is set, else from the block.
  static std::vector<nimbel::common::Rect> excision_by_paragraph(const std::vector<nimbel::common::Rect>& blocks,
                                                                 const std::vector<nimbel::common::Rect>& lines,
                                                                 bool use_text_extent);
  // Builds floating frames and appends them to the page's fat objects. Whole-page mode wraps
  // every line and object into one frame (flowing in the body when flow is set); candidate mode
  // makes a frame of each image or drawn box (at most max_area_fraction of the page) holding
  // the lines, objects, header and footer objects and images inside it. Taken lines and images
  // leave their lists; taken objects leave `objects`.
  static void process_fat_object(nimbel::common::Page* page, std::vector<nimbel::common::PageObject>* objects,
                                 std::vector<nimbel::common::TextLine>& lines, bool whole_page,
                                 float max_area_fraction, const std::vector<nimbel::common::Rect>* layout_rects,
                                 bool flow);
  // Moves each frame made only of text onto the ruled box drawn around it (a framing path group
  // or two vertical and two horizontal lines), the smaller when both fit; a box two frames fit
  // moves neither. A frame holding the picture of its own drawn box keeps its rect as its frame.
  static void adjust_fat_object_rects_with_path_frames(nimbel::common::Page* page);
  // Crops every formula of the page's own objects out of the page raster into an inline
  // picture of its text object (once; an empty crop leaves the formula as it is).
  static void prepare_formula_images(nimbel::common::Page& page);
  // Joins the pieces of each display formula of the page's own objects into one formula object
  // and crops its picture, whatever the formula option, so the formula lays out as one block.
  // The crops are cut from the raster `page_raster` gives, asked for once before the first crop
  // with the crop boxes in its pixels (it need be exact only inside them); without it, from the
  // page's image.
  using PageRasterSource = std::function<cv::Mat(const std::vector<nimbel::common::Rect>& crops)>;
  static void picture_display_formulas(nimbel::common::Page& page, const PageRasterSource& page_raster = {});
  // Replaces each formula holding a picture by a one-line paragraph showing that picture, and
  // removes the chars other text objects have inside the formula's rect.
  static void process_formula_for_image(nimbel::common::Page& page);
  // One standard-table object per connected group of ruled borders that is not a frame round
  // the page body (the list of line paths is reordered); away from those, the edges of grids of
  // filled cells among the other paths count as rules.
  static std::vector<nimbel::common::Object> compose_table_without_ai(
      std::vector<nimbel::common::PathObject>& line_paths,
      const std::vector<nimbel::common::PathObject>& other_paths);
  // One borderless-table object per table that the page's text and horizontal rules show away
  // from `ruled_tables`: rows in columns between rules of one extent, or figure columns under a
  // header without rules.
  static std::vector<nimbel::common::Object> compose_borderless_table_without_ai(
      const nimbel::common::Page& page, const std::vector<nimbel::common::Object>& ruled_tables);
};

// A span the layout without AI reads: a valid box, horizontal and not turned.
bool is_layout_span(const nimbel::common::TextSpan& span);

// The gap tolerance for cutting line boxes into blocks: the most frequent whole-point gap between
// a box and the nearest box wholly below it with some width in common, when no more than two
// heights of the taller box (the smallest gap on a tie), plus one; 9 when there is none.
int get_theta_line_gap_y(const std::vector<nimbel::common::Rect>& lines);

// Appends the union of each leaf's boxes, depth first.
void get_all_child_node_rect(const SortNode& node, std::vector<nimbel::common::Rect>& out);

}  // namespace morvent::core
