#pragma once

#include <string>
#include <vector>

#include "analysis/spans/consumed_paths.h"
#include "analysis/tables/table_route.h"
#include "analysis/utils/analysis_options.h"
#include "model/object.h"
#include "model/page.h"
#include "model/table_object.h"

namespace morvent::core {

// Holds the route raster: analysis/tables/table_route_request.h.
struct TableRouteRequest;

// Turns a layout object classified as a table into a table page object of its page.
class TableParser {
 public:
  TableParser() = delete;

  // Recognises, checks and fills the table and appends it to the page's objects. Without a
  // usable grid nothing is appended; every span not placed in a cell or caption (all of them
  // then) goes to the page's loose spans. Always true.
  static bool parse(const nimbel::common::Object& object, const utils::AnalysisOptions& options,
                    nimbel::common::Page& page, std::vector<nimbel::common::TextSpan>& spans,
                    utils::TableRunFunction table_run, utils::TableResultFunction table_result,
                    const std::string& work_directory, const std::vector<nimbel::common::Object>* layout_objects,
                    const utils::PathConsumedSink& on_path_consumed);

  // The AI route (ai_table on, confidence below 1.0) reads the page raster at 1536 pixels on
  // the longer page side; the rules route the line-path raster at one pixel per point.
  static TableRouteRequest route_request(const nimbel::common::Object& object, const utils::AnalysisOptions& options,
                                         const nimbel::common::Page& page, utils::TableRunFunction table_run,
                                         utils::TableResultFunction table_result);
  // The rules-route retry after a failed AI route: a ruled-table copy of the object.
  static TableRouteRequest rules_retry_request(const nimbel::common::Object& object, const nimbel::common::Page& page);

  // The unmerged grid from the row heights and column widths (last row and column end at the
  // box), with one empty border record per grid cell; both stay empty without a bounded grid.
  static void build_physical_cells(nimbel::common::TableObject& table);
  // A scanned cell background that is plain paper: nearly grey and light.
  static bool scan_cell_background_is_paper(const nimbel::common::Color& color);

  // Heights and widths add up to the box, cells tile the grid on its lines, and every glyph
  // inside lies in the cell its grid slot names; plus the two coarse-grid rules.
  static bool is_table_structure_consistent(const nimbel::common::TableObject& table,
                                            const std::vector<nimbel::common::TextSpan>& spans);
  // The caption box is really the table's first row (its centre in the band, 80 % inside).
  static bool is_caption_owned_by_first_table_row(const nimbel::common::Rect& caption,
                                                  const nimbel::common::TableObject& table);
  // Cell borders from the page's line segments: every side of every cell and grid cell takes
  // the nearest line along it (single, dotted or double); the lines used leave `lines` as
  // "table-border" (rulings that run past the table stay), then every line and dot inside.
  static void match_table_cell_style(nimbel::common::TableObject& table, std::vector<nimbel::common::PathObject>& lines,
                                     const utils::PathConsumedSink& callback);
  // Lines of `lines` and dots of `points` (may be one list) lying within 2 pt of the table.
  static void remove_overlapping_line_and_points(const nimbel::common::TableObject& table,
                                                 std::vector<nimbel::common::PathObject>& lines,
                                                 std::vector<nimbel::common::PathObject>& points,
                                                 const utils::PathConsumedSink& callback);
  // Cell borders from thin filled rectangles up to 6 pt thick; those on cell text take no part
  // unless they rule an outer frame.
  static void match_filled_table_cell_borders(nimbel::common::TableObject& table,
                                              std::vector<nimbel::common::PathObject>& paths,
                                              const utils::PathConsumedSink& callback);
  // Cell borders from single stroked open polylines whose strokes all lie on cell sides.
  static void match_stroked_composite_table_borders(nimbel::common::TableObject& table,
                                                    std::vector<nimbel::common::PathObject>& paths,
                                                    const utils::PathConsumedSink& callback);
  // Removes fills that repeat a cell's background over that cell ("table-background"); a fill
  // containing the whole table stays.
  static void match_table_cell_background(const nimbel::common::TableObject& table,
                                          std::vector<nimbel::common::PathObject>& paths,
                                          const utils::PathConsumedSink& callback);

  // Places the table in its container (space before, left indent), shrinks every cell box by
  // 1 pt, lays out each cell's paragraphs in reading order with a vertical alignment per cell,
  // and gives the body cells of a column group the alignment most of them share.
  static void process_layout(const nimbel::common::Rect& container, float previous_bottom,
                             nimbel::common::ConvertType type, nimbel::common::TableObject* table);

  // Word output: marks a column tab before each OCR span that follows a gap recurring at one x
  // across the lines (authored spaces making such a gap are removed). `alignments` holds the
  // alignment of each line's paragraph; justified lines take no part. Returns the spans marked.
  static int mark_docx_stable_cell_column_tabs(std::vector<nimbel::common::TextLine>* lines,
                                               const std::vector<nimbel::common::AlignmentType>* alignments);
  // Word output: the column-tab marking over the lines of each group of cells in the same
  // columns (header cells apart).
  static void mark_docx_table_column_tabs(nimbel::common::TableObject& table);
  // Word output: a narrow merged cell whose OCR text is a column of single upright East Asian
  // glyphs becomes one centred paragraph of one line per glyph. False when anything does not
  // fit; the paragraphs are then unchanged.
  static bool reconstruct_docx_upright_vertical_cell_text(const nimbel::common::CellPosition& position,
                                                          const nimbel::common::Rect& cell,
                                                          std::vector<nimbel::common::TextObject>* paragraphs);

  // Word output: shrinks the source text of one cell paragraph so that each of the lines Word
  // will show fits the cell's height. OCR text keeps its size.
  static void fit_docx_cell_text_font_size(const nimbel::common::Rect& cell, nimbel::common::TextObject* paragraph);
  // Fits each paragraph, then shrinks them all together when their Word lines exceed the cell.
  static void fit_docx_cell_text_font_sizes(const nimbel::common::Rect& cell,
                                            std::vector<nimbel::common::TextObject>* paragraphs);

  // Word output, per cell after page layout: fits the cell's text to the cell's height, with
  // the box widened to the cell's grid columns. A one-row cell fits its paragraphs together.
  static void fit_docx_table_cell_text(nimbel::common::TableObject& table, std::size_t cell);
  // The box cell `cell` (which must have a record) is fitted in: its recognised box, widened to
  // the table's grid columns it spans when those are known.
  static nimbel::common::Rect docx_cell_fitting_box(const nimbel::common::TableObject& table, std::size_t cell);

  // An AI table whose top sits on a thin filled bar starts at the ruling line `y` below it.
  static bool adjust_ai_table_top_for_independent_fill_rule(nimbel::common::TableObject* table, float y,
                                                            const std::vector<nimbel::common::PathObject>& paths);
};

}  // namespace morvent::core
