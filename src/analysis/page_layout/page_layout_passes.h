#pragma once

#include <vector>

#include "analysis/merging/line_scales.h"
#include "analysis/page_layout/page_layout.h"
#include "model/page.h"

// The passes of the page layout driver, one group per file.
namespace morvent::core {

class PageLayoutPasses {
 public:
  PageLayoutPasses() = delete;

  // Objects without a valid rectangle (images excepted) and text objects without lines go.
  static void remove_empty_objects(std::vector<nimbel::common::PageObject>& objects);
  // Header, footer and page-number objects become paragraphs.
  static void make_margin_objects_paragraphs(std::vector<nimbel::common::PageObject>& objects);
  // A lone middle dot beside a page number joins it.
  static void join_page_number_dots(std::vector<nimbel::common::PageObject>& objects);
  // DOCX: page numbers, and OCR text on their rows, move to the header or footer list.
  static void move_docx_page_numbers_to_margins(nimbel::common::Page& page);

  // The page's columns of running text: where the body objects' horizontal coverage leaves
  // gutters, the columns (each as high as the objects) that hold a paragraph of three lines or
  // more; none unless there are two (a page in columns, not a few scattered pieces).
  static std::vector<nimbel::common::Rect> page_gutter_columns(
      const std::vector<nimbel::common::PageObject>& objects);
  // DOCX: in each gutter column, a one-line object beside a line after a wide gap joins that
  // line behind a tab (a label and its value), before the sections are cut.
  static void merge_docx_aligned_rows_in_gutter_columns(nimbel::common::Page& page);

  // Content extents, margins and the section and column frames between them; every page gets
  // at least one section.
  static void frame_page_sections(nimbel::common::ConvertType type, nimbel::common::Page& page);
  // Every column takes the objects whose centre lies inside it (or, images aside, that lie
  // nearest to it) and lays them out.
  static void distribute_and_lay_out_columns(nimbel::common::ConvertType type, nimbel::common::Page& page,
                                             const utils::OcrInkRects* ink);
  // The two do not overlap horizontally (touching counts as apart between valid rectangles).
  static bool apart_horizontally(const nimbel::common::Rect& a, const nimbel::common::Rect& b);
  // DOCX, per column: flowing images become floating frames (their rectangles collected), and
  // so do the captions below them.
  static void lift_docx_inline_images(nimbel::common::Page& page, nimbel::common::Column& column,
                                      std::vector<nimbel::common::Rect>& image_rects);
  static void lift_docx_image_captions(nimbel::common::Page& page, nimbel::common::Column& column,
                                       const std::vector<nimbel::common::Rect>& image_rects);
  // Images left in the page's list join the first column they overlap, or else a frame of
  // their own.
  static void attach_leftover_images(nimbel::common::Page& page);
  static void frame_unplaced_images(nimbel::common::Page& page);
  // Sorts, merges and lays out the members of every floating frame.
  static void lay_out_frames(nimbel::common::ConvertType type, nimbel::common::Page& page,
                             const utils::OcrInkRects* ink);
  // DOCX: contents blocks that page analysis placed in floating frames join the page's flow
  // objects, so that their entries are written in the body; frames left empty are dropped.
  static void release_docx_contents_from_frames(nimbel::common::Page& page);
  // DOCX: the bottom margin leaves room for frame text that reaches below it.
  static void extend_docx_bottom_margin_to_frames(nimbel::common::Page& page);
  // DOCX: a page larger than Word allows is scaled down with everything placed on it.
  static void scale_docx_page(nimbel::common::Page& page);
  // DOCX: every paragraph of a column takes the alignment and (once its runs have font plans) the
  // right indent that Word's own line breaking in that column keeps.
  static void align_docx_column_texts(nimbel::common::Page& page);
  // DOCX: the bottom margin reaches down to the lowest footer object (a recognised page image
  // full of vector paths has none); returns the bottom margin as it was.
  static float settle_docx_bottom_margin(nimbel::common::Page& page);
  // DOCX: the header and footer sit 4 mm inside the top and bottom margins (a footer never below
  // its lowest object), so a footer never pushes the body up. A page without a bottom margin
  // places its footer from the margin it had before.
  static void settle_docx_margin_distances(nimbel::common::Page& page, float entry_bottom_margin);
  // DOCX, after the export indent rule: the items of a numbered or bulleted list take Word's
  // indents of their level again (a level without measured layout leaves the item's own),
  // lose their space after (and, marker-less, their space before) and align left; continuation
  // paragraphs likewise. `in_frame` also drops the space after of marker-less items.
  static void finalize_docx_list_paragraph_layout(nimbel::common::ListObject& list, bool in_frame);
  // A contents block of a page; one that follows another block in its column with nothing but
  // flow spacers between them carries those spacers.
  struct DocxCatalogueBlock {
    nimbel::common::CatalogueObject* catalogue = nullptr;
    bool follows_block = false;
    std::vector<nimbel::common::TextObject*> spacers_above;
  };
  // DOCX, after the export indent rule: the entries of a page's contents blocks align left
  // without a space after, on exact lines at least as tall as their runs, spaced before as their
  // first lines are apart in the source (also across a block that follows another, whose spacers
  // shrink when the entry above grew into them; any other block's first entry, placed by the
  // flow, keeps its ink where it was), with the page labels on one stop at the right edge of the
  // widest entry.
  static void finalize_docx_catalogue_paragraph_layout(const std::vector<DocxCatalogueBlock>& blocks);

  // DOCX: margin line numbers become numbered text lines again (lists of them included), then
  // numbered clauses and headings left as paragraphs become the lists they belong to.
  static void repair_docx_clause_lists(std::vector<nimbel::common::PageObject>& objects,
                                       const nimbel::common::Rect& flow);

  // Passes that other parts of the page layout provide; until they are built they keep the
  // page as it is and say so in a debug line.
  static void expand_docx_native_line_extents(nimbel::common::Page& page,
                                              const PageLayout::LineWidthMeasure& line_width);
};

}  // namespace morvent::core
