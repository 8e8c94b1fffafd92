// Small repairs of a scanned table's cell grid: doubly claimed grid cells go to one side of the
// ruling line the raster shows, unclaimed ones become cells of their own.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "utils/image_colors.h"
#include "analysis/spans/near_white_text.h"
#include "analysis/tables/table_limits.h"
#include "analysis/tables/table_parser.h"
#include "analysis/tables/table_row_repairs.h"
#include "model/vel_logger.h"
#include "utils/vel_cv_utils.h"

namespace morvent::core {
namespace {

using nimbel::common::Color;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// Grid cells are numbered from 0 row by row, index = row * cols + column, the same numbering used
// for merged_rects. Both index lists are in ascending order.
struct GridCoverage {
  std::vector<uint16_t> counts;  // logical cells per grid cell
  std::vector<std::size_t> uncovered;
  std::vector<std::size_t> overlaps;
};

// None when some cell lies outside the grid.
std::optional<GridCoverage> grid_coverage(const TableObject& table) {
  const auto cols = static_cast<std::size_t>(table.cols);
  GridCoverage coverage;
  coverage.counts.assign(static_cast<std::size_t>(table.rows) * cols, 0);
  for (const auto& [p, box] : table.table_cells) {
    // Positions are 1-based and inclusive. Checking them first keeps the index into counts within
    // bounds.
    if (p.start_row < 1 || p.start_row > p.end_row || p.end_row > table.rows || p.start_col < 1 ||
        p.start_col > p.end_col || p.end_col > table.cols) {
      return std::nullopt;
    }
    for (int32_t r = p.start_row - 1; r < p.end_row; ++r) {
      for (int32_t c = p.start_col - 1; c < p.end_col; ++c) {
        uint16_t& n = coverage.counts[static_cast<std::size_t>(r) * cols + static_cast<std::size_t>(c)];
        // The count stops at its maximum; wrapping to 0 would report a heavily claimed grid cell
        // as uncovered.
        if (n < UINT16_MAX) ++n;
      }
    }
  }
  for (std::size_t i = 0; i < coverage.counts.size(); ++i) {
    if (coverage.counts[i] == 0) coverage.uncovered.push_back(i);
    if (coverage.counts[i] >= 2) coverage.overlaps.push_back(i);
  }
  return coverage;
}

// Limits how much of a grid may be wrong before it is left alone: 80 grid cells allow 1 repair,
// 250 allow 2, and 1000 reach the cap of 4.
std::size_t repair_budget(const TableObject& table) {
  constexpr std::size_t kCellsPerRepair = 100;
  constexpr std::size_t kMaxRepairs = 4;
  const std::size_t cells = static_cast<std::size_t>(table.rows) * static_cast<std::size_t>(table.cols);
  return cells < kCellsPerRepair ? 1 : std::min(kMaxRepairs, cells / kCellsPerRepair);
}

// The scale is table units per raster pixel, so at 0.5 an edge at 100 lands on pixel 200. A scale
// of 0 is treated as 1, which also avoids dividing by zero.
Rect to_raster(const Rect& box, float scale) {
  if (scale == 0.0f || scale == 1.0f) return box;
  return {box.left / scale, box.top / scale, box.right / scale, box.bottom / scale};
}

// Gives a grid cell claimed by the cell ending and the cell starting at its row to the side
// whose edge shows a ruling line. False when the claim or the raster gives no clear answer.
bool settle_overlap(TableObject& table, std::size_t index, const cv::Mat& raster, float scale) {
  constexpr float kLine = 0.25f;
  constexpr float kMargin = 0.15f;
  const auto r = static_cast<int32_t>(index / static_cast<std::size_t>(table.cols));
  const auto c = static_cast<int32_t>(index % static_cast<std::size_t>(table.cols));
  std::vector<std::size_t> owners;
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    const auto& p = table.table_cells[i].first;
    if (p.start_row <= r + 1 && r + 1 <= p.end_row && p.start_col <= c + 1 && c + 1 <= p.end_col) owners.push_back(i);
  }
  if (owners.size() != 2) return false;
  auto* upper = &table.table_cells[owners[0]];
  auto* lower = &table.table_cells[owners[1]];
  // The order of the cells in the table does not tell which one lies above, so the roles are
  // swapped if the first owner does not end at this row.
  if (upper->first.end_row != r + 1) std::swap(upper, lower);
  // The two cells may share just this one row and must span the same columns. With different
  // spans, moving an edge would also change grid cells that are not in dispute.
  if (upper->first.end_row != r + 1 || lower->first.start_row != r + 1 ||
      upper->first.start_col != lower->first.start_col || upper->first.end_col != lower->first.end_col) {
    return false;
  }
  const Rect& box = table.merged_rects[index];
  const float top = scan_horizontal_line_ratio(raster, scale, box.left, box.right, box.top);
  const float bottom = scan_horizontal_line_ratio(raster, scale, box.left, box.right, box.bottom);
  // A line under the disputed row closes the upper cell, so the lower one starts a row later: at
  // grid row 3, spans 1-3 and 3-5 become 1-3 and 4-5. Ratios of 0.6 below and 0.1 above decide it;
  // 0.5 on both sides does not. The last condition leaves the lower cell at least one row.
  if (bottom >= kLine && bottom - top >= kMargin && lower->first.end_row > r + 1) {
    lower->first.start_row = r + 2;
    lower->second.top = box.bottom;
    return true;
  }
  // The mirror case: a line above the row gives it to the lower cell. Since r is 0-based, it is
  // also the 1-based number of the row above, where the upper cell now ends.
  if (top >= kLine && top - bottom >= kMargin && upper->first.start_row <= r) {
    upper->first.end_row = r;
    upper->second.bottom = box.top;
    return true;
  }
  return false;
}

Color sampled_background(const cv::Mat& raster, float scale, const Rect& box) {
  constexpr unsigned char kTolerance = 15;
  constexpr float kLuminance = 0.9f;
  Color colour = utils::ImageColors::sample_scan_cell_background(utils::VelCVUtils::image_crop(raster, to_raster(box, scale)));
  // A colour that passes for paper keeps its channels but gets alpha 0, so the new cell has no
  // visible fill.
  if (utils::NearWhiteText::is_near_white(colour, kTolerance, kLuminance) ||
      TableParser::scan_cell_background_is_paper(colour)) {
    colour.a = 0;
  }
  return colour;
}

// Appends to the cells, texts and colours together, because the three lists are matched by
// position. It can fail after some cells were added, and the caller then has to restore the table.
bool add_uncovered_cells(TableObject& table, const std::vector<std::size_t>& uncovered, const cv::Mat& raster,
                         float scale) {
  for (std::size_t index : uncovered) {
    const Rect& box = table.merged_rects[index];
    if (!box.valid()) return false;
    // With 3 columns, index 7 gives row 3 and column 2.
    const auto r = static_cast<int32_t>(index / static_cast<std::size_t>(table.cols)) + 1;
    const auto c = static_cast<int32_t>(index % static_cast<std::size_t>(table.cols)) + 1;
    table.table_cells.push_back({{r, r, c, c}, box});
    table.cell_texts.emplace_back();
    table.cell_colors.push_back(sampled_background(raster, scale, box));
  }
  return true;
}

bool is_repairable(const TableObject& table) {
  return has_bounded_grid(table) && table.table_cells.size() == table.cell_texts.size() &&
         table.table_cells.size() == table.cell_colors.size() &&
         table.merged_rects.size() == static_cast<std::size_t>(table.rows) * static_cast<std::size_t>(table.cols);
}

// Texts and colours are only ever appended to during a repair, so cutting them back to the old
// count is enough. The cells need the full copy because settling an overlap edits them in place.
void restore(TableObject& table, decltype(TableObject::table_cells) cells) {
  const std::size_t count = cells.size();
  table.table_cells = std::move(cells);
  table.cell_texts.resize(count);
  table.cell_colors.resize(count);
}

}  // namespace

// Works as a transaction: either every grid cell ends up claimed exactly once, or the table is put
// back as it was. False also covers a grid that had nothing to repair.
bool repair_small_scan_table_grid_anomalies(TableObject& table, const cv::Mat& raster, float scale) {
  if (!is_repairable(table)) return false;
  const std::size_t budget = repair_budget(table);
  std::optional<GridCoverage> coverage = grid_coverage(table);
  if (!coverage || coverage->uncovered.size() > budget || coverage->overlaps.size() > budget ||
      (coverage->uncovered.empty() && coverage->overlaps.empty())) {
    return false;
  }
  auto kept = table.table_cells;
  std::size_t corrected = 0;
  while (coverage && !coverage->overlaps.empty() && corrected < budget) {
    const std::size_t index = coverage->overlaps.front();
    if (coverage->counts[index] != 2 || !settle_overlap(table, index, raster, scale)) break;
    ++corrected;
    // Coverage is counted afresh after each correction, since one moved edge can settle several
    // overlaps: two cells that both span columns 1 to 3 share three grid cells.
    coverage = grid_coverage(table);
  }
  if (!coverage || !coverage->overlaps.empty() || coverage->uncovered.size() > budget ||
      !add_uncovered_cells(table, coverage->uncovered, raster, scale)) {
    restore(table, std::move(kept));
    return false;
  }
  // Taken now because the next line replaces the coverage this count comes from.
  const std::size_t added = coverage->uncovered.size();
  coverage = grid_coverage(table);
  if (!coverage || !coverage->uncovered.empty() || !coverage->overlaps.empty()) {
    restore(table, std::move(kept));
    return false;
  }
  log_format(kLogDebug, "Repaired scan table grid topology: rows={}, cols={}, corrected_overlaps={}, added_cells={}",
             table.rows, table.cols, corrected, added);
  return corrected > 0 || added > 0;
}

// Returns the share of pixels darker than 180 in a band 3 table units high around y. At scale 1, a
// full-width dark line one pixel thick fills about a third of the band, enough for the 0.25 that
// settle_overlap asks for. An empty crop gives 0, which reads as no line.
float scan_horizontal_line_ratio(const cv::Mat& raster, float scale, float x1, float x2, float y) {
  constexpr float kHalfBand = 1.5f;
  constexpr int kDark = 180;
  const cv::Mat crop = utils::VelCVUtils::image_crop(raster, to_raster({x1, y - kHalfBand, x2, y + kHalfBand}, scale));
  if (crop.empty()) return 0.0f;
  cv::Mat grey;
  if (crop.channels() == 4) {
    cv::cvtColor(crop, grey, cv::COLOR_BGRA2GRAY);
  } else if (crop.channels() == 3) {
    cv::cvtColor(crop, grey, cv::COLOR_BGR2GRAY);
  } else if (crop.channels() == 1) {
    grey = crop;
  } else {
    return 0.0f;
  }
  const auto total = static_cast<float>(grey.total());
  if (total == 0.0f) return 0.0f;
  cv::Mat dark;
  // The inverted threshold marks values up to and including its limit, hence kDark - 1 to count
  // 179 but not 180.
  cv::threshold(grey, dark, kDark - 1, 255, cv::THRESH_BINARY_INV);
  return static_cast<float>(cv::countNonZero(dark)) / total;
}

}  // namespace morvent::core
