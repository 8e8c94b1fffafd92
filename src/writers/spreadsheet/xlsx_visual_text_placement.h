#pragma once

// Texts, lists, contents and pictures of a visual sheet page written into the cells their
// rectangles cover: single-line texts side by side in one row joined into one cell text, the
// start column and indent of each text, rows grown to fit it, and its markers cleared.

#include <optional>
#include <unordered_set>
#include <vector>

#include "model/page_object.h"
#include "writers/spreadsheet/xlsx_visual_page_grid.h"

namespace morvent::conversion::xlsx {

// Page rows and sheet columns an object is written to.
using VisualCellSpan = VisualTableGridSpan;

// The single-line texts joined with their row neighbours, by visual-object index: the joined
// text at the group's first member, and the members that went into another's text.
struct VisualJoinedTexts {
  std::vector<std::optional<nimbel::common::TextObject>> merged;
  std::vector<bool> merged_away;
};

class VisualTextPlacement {
 public:
  // Spaces standing for a gap of `gap` points before text of `font_size`: one per half size
  // (at least 2 pt), from 1 to 12.
  static int join_space_count(float gap, float font_size);
  // Joins the single-line texts (not over a table, not pieces of `expanded`) that share one row,
  // touch in their columns and agree in stacking order, rotation and height. A group whose first
  // member is in `left_aligned` becomes left aligned.
  static VisualJoinedTexts join_row_texts(
      const std::vector<nimbel::common::PageObject*>& objects,
      const std::vector<nimbel::common::PageObject>& expanded,
      const std::unordered_set<const nimbel::common::PageObject*>& left_aligned,
      const VisualPageGrid& grid);
  // One text into the cells of `span` (rows and first column at least 0): moved off a column it
  // barely enters, kept out of the tables' cells, left aligned when centred or right aligned on
  // cells that reach past it on one side, indented to where it begins inside its first column,
  // rows grown to fit it, its markers claimed.
  static void write_text(VisualPageGrid& grid, const nimbel::common::TextObject& text,
                         const nimbel::common::Rect& rect, VisualCellSpan span, bool force_string);
  // The picture at the cell under its top-left corner, offset inside it, at its own size.
  static void write_image(VisualPageGrid& grid, const nimbel::common::ImageObject& image);
  // Every marker picture of the page: in the cell of the text that claimed it, else at the cell
  // under its own top-left corner.
  static void write_marker_images(VisualPageGrid& grid);
};

}  // namespace morvent::conversion::xlsx
