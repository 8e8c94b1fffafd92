#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "analysis/merging/line_scales.h"
#include "analysis/page_layout/list_layout_evidence.h"
#include "model/enums.h"
#include "model/geometry.h"
#include "model/list_object.h"
#include "model/page.h"
#include "model/text_object.h"

namespace morvent::core {

// The page layout: the per-page driver, bands, margins, sections, column and frame layout, and
// its decisions for one paragraph.
class PageLayout {
 public:
  PageLayout() = delete;

  // Width of a text line in points, measured the way the output will set it.
  using LineWidthMeasure = std::function<float(const nimbel::common::TextLine&)>;

  // Lays out one analysed page in place: margin bands and page numbers, object merges, sections
  // with columns holding the objects in reading order, floating frames and page margins; DOCX
  // pages larger than the output allows are scaled down. With margin_objects_as_paragraphs,
  // header, footer and page-number objects are plain paragraphs first. ink_rects and
  // line_width may be null.
  static void process_page_layout(nimbel::common::ConvertType type, nimbel::common::Page& page,
                                  bool margin_objects_as_paragraphs, const utils::OcrInkRects* ink_rects,
                                  const LineWidthMeasure* line_width);
  // Lays the column's objects out top-down from previous_bottom (DOCX first splits blocks into
  // visual paragraphs); returns the bottom of the last object that advanced the flow.
  static float process_column_layout(nimbel::common::ConvertType type, nimbel::common::Column& column,
                                     float previous_bottom, const utils::OcrInkRects* ink_rects);
  // Hands one object to the layout of its payload kind inside the container; images and
  // objects without payload are left alone.
  static void lay_out_object(const nimbel::common::Rect& container, float previous_bottom,
                             nimbel::common::ConvertType type, nimbel::common::PageObject& object);

  // Stores what the paragraph layout measured: alignments, left and right spaces, indents and
  // the fills-container flag. DOCX takes the spaces from the glyph extent inside a valid
  // container; an undetermined alignment becomes left with indents read off the first two
  // lines; centred and right-aligned paragraphs lose their indents (and a centred one-line OCR
  // paragraph in DOCX its spaces). Null is ignored.
  static void apply_paragraph_layout_evidence(const nimbel::common::Rect& container,
                                              nimbel::common::ConvertType type,
                                              nimbel::common::AlignmentType horizontal,
                                              nimbel::common::AlignmentType vertical, float left_gap,
                                              float right_gap, float first_indent, float second_indent,
                                              float leftmost_origin, float rightmost_edge, bool fills_container,
                                              bool ocr_provenance, nimbel::common::TextObject* text);
  // Line spacing of a paragraph of two or more lines for every format but DOCX: the line
  // advance (the slope of the line centres) as a multiple of the dominant single-line height,
  // at least 1.02, or as exact points when no line height is known.
  static void resolve_paragraph_line_spacing(nimbel::common::TextObject* text, nimbel::common::ConvertType type);

  // DOCX line spacing after font metrics (docx_paragraph_line_spacing.cpp). Null is ignored.
  // The exact line height (points, positive) of a table-cell paragraph: the pitch of its lines,
  // else its tallest line, at least its largest font size.
  static float resolve_docx_cell_exact_line_height(const nimbel::common::TextObject& text);
  // The lines Word shows for the paragraph: its lines plus the larger of its LF and CR counts.
  static int resolve_docx_cell_serialized_line_count(const nimbel::common::TextObject& text);
  // Exact lines for a cell paragraph, its space before within the room the cell leaves.
  static void normalize_docx_cell_text_layout(const nimbel::common::Rect& cell, nimbel::common::TextObject* text);
  // The same for every paragraph of a one-row cell; their spaces before shrink to fit together.
  static void normalize_docx_cell_text_layouts(const nimbel::common::Rect& cell,
                                               std::vector<nimbel::common::TextObject>* texts);
  // The paragraph's Word line spacing: exact at its line height on a ruling path of the page,
  // else the export policy's decision.
  static void apply_docx_line_spacing_after_font_metrics(nimbel::common::TextObject* text,
                                                         const nimbel::common::PathComponents* paths,
                                                         bool first_line_ink);
  // The item bodies' decisions, and the list's Word extent when all its paragraphs are exact.
  static void apply_docx_list_line_spacing_after_font_metrics(nimbel::common::ListObject* list);
  // A text-frame paragraph's frame rectangle for `width` and its line spacing, the frame then
  // moved onto the source baseline.
  static void apply_docx_text_frame_line_spacing_after_font_metrics(nimbel::common::TextObject* text, float width);
  // A single-column frame widened to the measured width (rounded up to whole twips).
  static void apply_docx_single_column_text_frame_width_after_font_metrics(nimbel::common::FatObject* frame,
                                                                           float width);
  // The right indent that keeps the last line's final tab and its runs before the column edge.
  static void apply_docx_terminal_tab_capacity_after_font_metrics(
      nimbel::common::TextObject* text, const nimbel::common::Rect& column,
      const std::function<float(const nimbel::common::TextSpan&)>& width);

  // Not built yet (least forms that log and change nothing): the flow right space of a column's
  // objects settled against the column before its lines are fitted, and upright vertical OCR
  // captions normalised once the page is fitted.
  static void refresh_docx_flow_right_space_to_column(const nimbel::common::Rect& column,
                                                      std::vector<nimbel::common::PageObject>& objects);
  static void normalize_docx_ocr_upright_vertical_captions(nimbel::common::Page& page);

  // Running header and footer bands.
  // Header and footer objects (in the object list, the frames and the section columns) that a
  // body path or picture would hide in the header or footer story become paragraphs.
  static void duplicate_header_footer(nimbel::common::Page& page);
  // Moves the text and images of the header band (above the lowest header bottom, when that is
  // within the top quarter) and the footer band (below the highest footer top, within the bottom
  // quarter) into header_objects and footer_objects; a multi-line text becomes one paragraph per
  // line. Emptied text objects leave the object list; emptied images stay with a zero box.
  static void process_header_footer(nimbel::common::Page& page);

  // Page margins.
  // The four body margins and content_rect from the content rectangle and the header and footer
  // lists; a page without sections or objects, or without a valid content_rect, gets the default
  // margins and keeps its content_rect.
  static void update_page_margin(nimbel::common::Page& page);

  // Sections and columns.
  // Sweeps the page's layout boxes from top to bottom into horizontal blocks of compatible
  // column structure, merges the blocks and appends one section per block (none when the boxes
  // give fewer than two sweep lines). DOCX also cuts objects at the block borders.
  static void get_page_sections(nimbel::common::ConvertType type, nimbel::common::Page& page);
  // One group box per column group, in order of creation (a list of fewer than two objects is
  // returned as it is). Order-dependent: callers pass sorted lists.
  static std::vector<nimbel::common::PageObject> group_by_columns(const std::vector<nimbel::common::PageObject>& objects);
  // Copies of the objects grouped into rows of vertically overlapping objects.
  static std::vector<std::vector<nimbel::common::PageObject>> group_by_rows(
      const std::vector<nimbel::common::PageObject>& objects);
  // A block: the column groups of the objects by left edge, with their union.
  static nimbel::common::Column get_prepare_column_object(const std::vector<nimbel::common::PageObject>& objects);
  // Replaces the blocks by merged runs of blocks whose column areas line up. A block whose areas
  // run right to left leaves the page in one block of one column (logged) and gives false.
  static bool merge_columns(std::vector<nimbel::common::Column>& blocks);
  // A section of the block's column groups (its columns without objects), with the given box
  // count.
  static nimbel::common::Section create_section(int count, const nimbel::common::Column& block, float y,
                                                const nimbel::common::Page& page);
  // Appends the block's section when it is valid and has columns; the page's last section then
  // grows to the block's vertical extent.
  static void close_section(int count, nimbel::common::Column& block, float y, nimbel::common::Page& page);
  // Moves every layout object into the first column holding its centre (so an object on the
  // edge of two columns goes to the earlier one); an object in no column goes to the nearest
  // column, except images, which stay in the page's list. Each column is sorted by top edge.
  static void distribute_objects_to_columns(nimbel::common::Page& page);

  // DOCX document passes over all pages.
  // Before the pages are laid out: one- and two-line texts of the top or bottom tenth of the
  // page whose words (page numbers aside) recur at the same height on another page become
  // header or footer objects, so that the band pass moves them.
  static void mark_running_margin_objects(std::vector<nimbel::common::Page>& pages);
  // Before the pages are laid out: a page without a footer band of its own takes the band of an
  // earlier or later page of exactly the same size when its unconfirmed objects there sit in
  // that band; they become footer objects.
  static void propagate_docx_footer_bands(std::vector<nimbel::common::Page>& pages);
  // After the pages are laid out: pages of one sheet size share the smallest left and right
  // margins found among them (a size whose pages hold only one-line paragraphs first gets
  // right = left), and the content of the outer columns keeps its place on the page through
  // its indents and tab stops.
  static void unify_docx_page_margins(std::vector<nimbel::common::Page>& pages);

  // Paragraph indents settled by the DOCX line fitting (docx_paragraph_spaces.cpp). Null
  // pointers are left alone.
  // Each indent becomes at most its measured boundary gap (a NaN or negative gap counts as 0).
  static void constrain_docx_paragraph_boundary_spaces(float* left, float* right, float left_gap, float right_gap);
  // The right indent is lowered to what a line of `extent` leaves of `available` when that is
  // less; nothing changes unless the indent and room are finite, the room positive and the
  // extent positive finite.
  static void expand_docx_paragraph_right_space_for_source_extent(float* right, float available, float extent);

  // DOCX export.
  // The last DOCX layout pass of a page: the header and footer distances are settled, and every
  // paragraph of the section columns, text frames, body, header and footer gets Word's indents,
  // whole-twip spacing and text-box overlay heights.
  static void finalize_docx_export_layout(nimbel::common::Page& page);
  // Merges the listed one-line text objects (in the order given) into one paragraph at the
  // first listed position: a run standing apart by a character or more starts with a tab whose
  // stop is its left edge less `tab_origin`. Trailing whitespace is cut when asked, else only
  // left out of the boxes. False (nothing changed) without two indices and a first one-line text.
  static bool merge_docx_same_line_text_objects(std::vector<nimbel::common::PageObject>& objects,
                                                const std::vector<std::size_t>& indices, float tab_origin,
                                                bool trim_trailing_whitespace);
  // Keeps the estimated Word flow of the page's sections inside the page body: spacer heights
  // and spaces before shrink, last section first; what tables add beyond their source boxes
  // lowers the bottom margin.
  static void fit_docx_page_flow_to_export_sections(nimbel::common::Page& page);
  // Makes Word's flow start every object of the page's section columns and single-column
  // text frames where the source had it: spacer paragraphs of exact height replace the spaces
  // before, the top margin drops so that the first line boxes fit, and the whitespace shrinks
  // again where the flow would leave the page body. ink holds the OCR source-line ink boxes.
  static void materialize_docx_flow_spacers(nimbel::common::Page& page, const utils::OcrInkRects& ink);

  // DOCX export paragraphs (docx_export_paragraphs.cpp): pure builders of the materialised
  // export content.
  // One paragraph per numbered line: the number line's spans, a tab and the body line (without
  // its own copy of the number), left-aligned at the column, with `tab_stop` added.
  static nimbel::common::TextObject materialize_docx_line_number_paragraph(
      const nimbel::common::TextObject& source, const nimbel::common::TextLine& body,
      const nimbel::common::TextLine* number, const nimbel::common::Rect& column, float left_edge, float tab_stop,
      bool keep_space_before, bool keep_space_after);
  // A number line for a line whose margin number is missing: the template's first span saying
  // `number`, on the geometry line's box.
  static nimbel::common::TextLine materialize_docx_inferred_line_number(const nimbel::common::TextLine& template_line,
                                                                        const nimbel::common::TextLine& geometry,
                                                                        int32_t number);
  // The label's first line put in front of the body's first line after a tab, hanging by
  // `hanging` at the label's place; none without two texts with spans on their first lines.
  static std::optional<nimbel::common::TextObject> materialize_docx_hanging_pair(
      const nimbel::common::PageObject& label, const nimbel::common::PageObject& body, float left_edge, float hanging,
      float tab_stop);
  // The body with the prefix's first-line spans in front of its first line.
  static nimbel::common::TextObject materialize_docx_prefixed_list_body(const nimbel::common::TextObject& body,
                                                                         const nimbel::common::TextObject& prefix);

  // List levels and items from measured geometry (list_layout_evidence.cpp). Positions are
  // measured from the container's left edge.
  // Zero indents, offsets and tab stop, no layout; the marker alignment stays. Null is ignored.
  static void clear_list_level_layout(nimbel::common::ListLevelStyle* level);
  // The level's marker alignment, left and hanging indents, first-line offset and body tab stop.
  static void apply_list_level_layout_evidence(const nimbel::common::Rect& container, nimbel::common::ConvertType format,
                                               const ListLevelLayoutEvidence& evidence,
                                               nimbel::common::ListLevelStyle* level);
  // The item body's indents and tab stops: searchable PDF sets them from the item's own marker
  // and text; every other format clears them and takes the layout of its level style.
  static void apply_list_item_layout_evidence(const nimbel::common::Rect& container, nimbel::common::ConvertType format,
                                              const ListItemLayoutEvidence& evidence,
                                              const nimbel::common::ListLevelStyle* level,
                                              nimbel::common::TextObject* body);
  // Word: a numbered item's paragraph takes the indents of a level that has measured layout
  // (left at the text, the marker hanging inside the container); other levels change nothing.
  static void take_list_level_indents(const nimbel::common::ListLevelStyle& level, nimbel::common::TextObject* body);
  // Word tab stop of item `item`'s body: its distance from the marker's first ink glyph, plus the
  // level's marker position. 0 when unknown.
  static float resolve_docx_list_item_body_tab_stop(const nimbel::common::ListObject& list, std::size_t item,
                                                    const nimbel::common::ListLevelStyle& level);
  // DOCX: an item whose lines stand apart (no wrap, gaps at least a line high) becomes an
  // unmarked paragraph of its first line plus one detached paragraph per further line.
  static bool split_docx_detached_list_item_lines(const nimbel::common::Rect& container, std::size_t item,
                                                  nimbel::common::ListObject* list);
};

}  // namespace morvent::core
