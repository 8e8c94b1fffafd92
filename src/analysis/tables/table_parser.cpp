// The table pipeline of one layout object: recognition, checks and refinement, captions, cell
// filling, border records, and the page object.
#include "analysis/tables/table_parser.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "analysis/tables/numeric_tail.h"
#include "analysis/tables/running_text_grid.h"
#include "analysis/tables/table_captions.h"
#include "analysis/tables/table_cell_fill.h"
#include "analysis/tables/table_grid_split.h"
#include "analysis/tables/table_limits.h"
#include "analysis/tables/table_row_repairs.h"
#include "analysis/tables/table_route_request.h"
#include "analysis/tables/table_top.h"
#include "model/page_object.h"
#include "model/vel_logger.h"
#include "utils/vel_cv_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::Object;
using nimbel::common::Page;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextSpan;
using utils::TableRoute;

struct Recognition {
  int code = utils::kTableEmpty;
  TableObject table;
  bool ai = false;  // the grid came from the AI route
};

std::pair<int, TableObject> predict(const TableRouteRequest& request, const std::vector<TextSpan>& spans,
                                    const std::string& work_directory, const Page& page) {
  return TableRoute::table_predict(request.object, request.raster, spans, request.run, request.result,
                                   work_directory, &page.paths.line_segments, request.scale);
}

// The route's answer; a failed AI route is retried once on the rules route.
Recognition recognise(const Object& object, const utils::AnalysisOptions& options, const Page& page,
                      const std::vector<TextSpan>& spans, utils::TableRunFunction run,
                      utils::TableResultFunction result, const std::string& work_directory) {
  const TableRouteRequest request = TableParser::route_request(object, options, page, run, result);
  auto [code, table] = predict(request, spans, work_directory, page);
  if (code == utils::kTableComplete || !request.ai) return {code, std::move(table), request.ai};
  auto [retry_code, retry_table] = predict(TableParser::rules_retry_request(object, page), spans, work_directory, page);
  return {retry_code, std::move(retry_table), false};
}

void return_spans_to_page(std::vector<TextSpan>& spans, Page& page) {
  std::move(spans.begin(), spans.end(), std::back_inserter(page.spans));
  spans.clear();
}

// An AI grid is checked as it came; a rules grid is trimmed and split at the page's rules, its
// invalid cells dropped, then checked. None when the grid is rejected.
std::optional<TableTop> refine(TableObject& table, bool ai, const std::vector<TextSpan>& spans,
                               const std::vector<PathObject>& lines, std::vector<Rect>& caption_rects) {
  if (ai) {
    if (!TableParser::is_table_structure_consistent(table, spans)) {
      log_format(kLogDebug, "Discarded invalid AI table result without modification: rows={}, cols={}, cells={}",
                 table.rows, table.cols, table.table_cells.size());
      return std::nullopt;
    }
    const TableTop top = settle_ai_table_top(table, lines, spans, caption_rects);
    drop_owned_captions(table, caption_rects);
    return top;
  }
  const TableTop top = trim_rules_table_top(table, lines, spans, caption_rects);
  repair_first_column(table);
  split_table_rows_by_path_lines(table, lines, spans);
  split_table_columns_by_path_lines(table, lines, spans);
  const std::size_t removed = TableRoute::remove_invalid_table_cells(table);
  if (removed > 0) {
    log_format(kLogDebug, "Discarded invalid table cells: rows={}, cols={}, removed={}", table.rows, table.cols,
               removed);
  }
  if (!TableParser::is_table_structure_consistent(table, spans)) {
    log_format(kLogDebug, "Discarded inconsistent table result: rows={}, cols={}", table.rows, table.cols);
    return std::nullopt;
  }
  if (RunningTextGrid::is_prose_grid(table, spans, lines)) {
    log_format(kLogDebug, "Discarded ruled grid over running text: rows={}, cols={}", table.rows, table.cols);
    return std::nullopt;
  }
  return top;
}

CellColourSource colour_source(const utils::AnalysisOptions& options, bool ai, const Page& page) {
  CellColourSource colours;
  colours.transparent = options.ocr && ai;
  colours.scanned = page.is_ocr_page;
  colours.points_per_pixel = page.image_scale;
  if (!colours.transparent) {
    colours.raster = utils::VelCVUtils::image_object_to_mat_view(page.is_ocr_page ? page.page_image : page.second_image);
  }
  return colours;
}

// Captions taken out of the first row may let the table start at its top rule.
void move_first_row_captions(TableObject& table, const std::vector<Rect>& caption_rects, const TableTop& top,
                             Page& page) {
  if (!extract_caption_chars_from_first_row_cells(&table, caption_rects, top.border_y, top.top_adjusted, &page.spans)) {
    return;
  }
  if (top.top_adjusted && top.border_y > table.rect.top + 1.0f) apply_table_top(table, top.border_y);
  TableParser::build_physical_cells(table);
}

// For a spreadsheet laid out like the page: one grid row per stacked paragraph, and on a
// scanned page the small grid defects mended from the raster.
void repair_rows(TableObject& table, const utils::AnalysisOptions& options, bool ai, const Page& page) {
  if (ai || !options.visual_sheet()) return;
  normalize_multiline_table_rows(table);
  TableParser::build_physical_cells(table);
  if (page.is_ocr_page &&
      repair_small_scan_table_grid_anomalies(table, utils::VelCVUtils::image_object_to_mat_view(page.page_image),
                                             page.image_scale)) {
    TableParser::build_physical_cells(table);
  }
}

bool has_no_border(const nimbel::common::CellBorderInfo& info) {
  using nimbel::common::CellBorderStyle;
  return info.left.style == CellBorderStyle::kNone && info.right.style == CellBorderStyle::kNone &&
         info.top.style == CellBorderStyle::kNone && info.bottom.style == CellBorderStyle::kNone &&
         info.side_5.style == CellBorderStyle::kNone && info.side_6.style == CellBorderStyle::kNone;
}

// Recognised borders come back for OCR tables; other tables take their borders and
// backgrounds from the page's paths, which then leave the page.
void settle_borders(TableObject& table, const utils::AnalysisOptions& options, bool ai, Page& page,
                    const utils::PathConsumedSink& on_path_consumed) {
  auto& lines = page.paths.line_segments;
  auto& shapes = page.paths.non_line_paths;
  if ((ai && options.ocr) || page.is_ocr_page) {
    TableRoute::restore_recognized_table_borders(table);
  } else {
    TableParser::match_table_cell_style(table, lines, on_path_consumed);
    TableParser::match_filled_table_cell_borders(table, shapes, on_path_consumed);
    TableParser::match_stroked_composite_table_borders(table, shapes, on_path_consumed);
    if (std::all_of(table.col_borders.begin(), table.col_borders.end(), has_no_border)) table.col_borders.clear();
    TableParser::match_table_cell_background(table, shapes, on_path_consumed);
  }
  TableParser::remove_overlapping_line_and_points(table, lines, shapes, on_path_consumed);
}

void fill_table(TableObject& table, const TableTop& top, bool ai, const Object& object,
                const utils::AnalysisOptions& options, Page& page, std::vector<TextSpan>& spans,
                const std::vector<Rect>& caption_rects, const utils::PathConsumedSink& on_path_consumed) {
  if (!caption_rects.empty()) move_caption_spans(spans, caption_rects, top.border_y, top.top_adjusted, page.spans);
  TableParser::build_physical_cells(table);
  split_spans_at_cells(table, spans);
  fill_cells(table, spans, page, colour_source(options, ai, page), on_path_consumed);
  move_page_images_to_table(table, page);
  place_leftover_spans(table, spans, page.spans);
  move_first_row_captions(table, caption_rects, top, page);
  for (auto& paragraphs : table.cell_texts) merge_split_numeric_tail_fragments(&paragraphs);
  repair_rows(table, options, ai, page);
  settle_borders(table, options, ai, page, on_path_consumed);
  nimbel::common::PageObject& added = page.objects.emplace_back(object.type, table.rect, object.confidence, -1);
  *added.get_table() = std::move(table);
}

}  // namespace

bool TableParser::parse(const Object& object, const utils::AnalysisOptions& options, Page& page,
                        std::vector<TextSpan>& spans, utils::TableRunFunction table_run,
                        utils::TableResultFunction table_result, const std::string& work_directory,
                        const std::vector<Object>* layout_objects, const utils::PathConsumedSink& on_path_consumed) {
  Recognition recognition = recognise(object, options, page, spans, table_run, table_result, work_directory);
  TableObject& table = recognition.table;
  if (recognition.code != utils::kTableComplete || !table.rect.valid() || !has_bounded_grid(table)) {
    return_spans_to_page(spans, page);
    return true;
  }
  std::vector<Rect> caption_rects;
  if (layout_objects != nullptr) caption_rects = collect_caption_boxes(object.rect, table, *layout_objects);
  const std::optional<TableTop> top = refine(table, recognition.ai, spans, page.paths.line_segments, caption_rects);
  if (!top) {
    return_spans_to_page(spans, page);
    return true;
  }
  fill_table(table, *top, recognition.ai, object, options, page, spans, caption_rects, on_path_consumed);
  return true;
}

}  // namespace morvent::core
