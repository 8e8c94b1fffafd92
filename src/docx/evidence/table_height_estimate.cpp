/*
 * Estimates a table's drawn height by starting from the row decisions of
 * resolve_docx_table_row_height_decisions and then checking each cell's stacked paragraphs against
 * the rows it spans. Where the content plus the rule below it is taller, the shortfall goes to one
 * AtLeast row of the span, while Exact rows keep their height. Cells are taken in table order and
 * each sees the growth made by earlier ones, so the heights vector carries the running result. The
 * rule above the first row is added at the end, and the sum is rounded up to twips. Work is in
 * points until that last step.
 */
#include "docx/evidence/table_height_estimate.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "analysis/geometry/ocr_lines.h"
#include "analysis/page_layout/docx/docx_flow_units.h"
#include "analysis/page_layout/docx/docx_line_metrics.h"
#include "analysis/paragraphs/dominant_line_height.h"
#include "docx/evidence/docx_table_records.h"
#include "docx/evidence/table_row_heights.h"

namespace morvent::conversion::docx {

namespace {

using nimbel::common::BorderInfo;
using nimbel::common::CellBorderStyle;
using nimbel::common::TableObject;
using nimbel::common::TextLineSpacingType;
using nimbel::common::TextObject;
using morvent::core::kTwipsLimit;
using razizov::model::Table;

// Word draws a visible rule no thinner than this (points).
constexpr double kThinnestRule = 0.5;

// Comparisons with NaN are false, but infinity would pass the sign test alone, so both tests are
// needed.
bool positive_finite(double value) { return std::isfinite(value) && value > 0.0; }

// A rule's width in points, to the nearest quarter point; 0 for no rule.
double rule_width(const BorderInfo& side) {
  // The style decides whether there is a rule. A styled side of width 0 still yields 0.5, and a
  // width of 1.4 becomes round(5.6) / 4 = 1.5.
  if (side.style == CellBorderStyle::kNone) return 0.0;
  return std::max(std::round(static_cast<double>(side.width) * 4.0) / 4.0, kThinnestRule);
}

// Spacing in whole twips (points); negative or not finite counts 0.
double whole_twips(float points) {
  // One twip is 1/20 point, so 3.33 pt becomes round(66.6) / 20 = 3.35 pt.
  if (!std::isfinite(points) || points < 0.0f) return 0.0;
  return std::round(static_cast<double>(points) * 20.0) / 20.0;
}

// Both ends are inclusive, so a cell in a single row has r0 == r1.
struct CellRange {
  int r0, r1, c0, c1;  // 0-based, inclusive
};

// Turns the cell's 1-based position into indexes that are within the table. Callers index per-row
// vectors with the result unchecked, so a reversed or out-of-bounds position must come back empty.
std::optional<CellRange> cell_range(const TableObject& table, std::size_t cell) {
  const auto& p = table.table_cells[cell].first;
  const CellRange range{p.start_row - 1, p.end_row - 1, p.start_col - 1, p.end_col - 1};
  if (range.r0 < 0 || range.r1 < range.r0 || range.r1 >= table.rows || range.c0 < 0 || range.c1 < range.c0 ||
      range.c1 >= table.cols) {
    return std::nullopt;
  }
  return range;
}

// Borders can be looked up by row and column only when there is one entry per grid position;
// otherwise the callers fall back to the per-cell records.
bool grid_borders_complete(const TableObject& table) {
  return grid_borders(table).size() == static_cast<std::size_t>(table.rows) * static_cast<std::size_t>(table.cols);
}

// The rule below each row, as Word adds it to the row's content.
std::vector<double> row_rule_allowances(const TableObject& table) {
  // One entry per row, holding the widest bottom rule found in it. Needs at least one row, because
  // the fallback fill below stops one before the end.
  std::vector<double> allowance(static_cast<std::size_t>(table.rows), 0.0);
  if (grid_borders_complete(table)) {
    const auto& borders = grid_borders(table);
    for (int r = 0; r < table.rows; ++r) {
      for (int c = 0; c < table.cols; ++c) {
        // Grid entries are stored row by row: in a 4-column table, row 2, column 1 is entry 9.
        const double width = rule_width(borders[static_cast<std::size_t>(r * table.cols + c)].bottom);
        allowance[static_cast<std::size_t>(r)] = std::max(allowance[static_cast<std::size_t>(r)], width);
      }
    }
    return allowance;
  }
  bool contributed = false;
  const auto& records = record_borders(table);
  for (std::size_t i = 0; i < table.table_cells.size() && i < records.size(); ++i) {
    const auto range = cell_range(table, i);
    if (!range) continue;
    // A cell's bottom rule lies under its last row, so a merged cell over rows 0 to 2 contributes
    // to row 2 only.
    double& row = allowance[static_cast<std::size_t>(range->r1)];
    row = std::max(row, rule_width(records[i].bottom));
    contributed = true;
  }
  // With no usable record at all, a thinnest rule is assumed between rows, and the last row keeps
  // 0. A record whose side has no rule still counts as contributing and prevents this.
  if (!contributed) std::fill(allowance.begin(), allowance.end() - 1, kThinnestRule);
  return allowance;
}

// The rule above the first row.
double top_rule_allowance(const TableObject& table) {
  double allowance = 0.0;
  if (grid_borders_complete(table)) {
    for (int c = 0; c < table.cols; ++c) allowance = std::max(allowance, rule_width(grid_borders(table)[c].top));
    return allowance;
  }
  const auto& records = record_borders(table);
  for (std::size_t i = 0; i < table.table_cells.size() && i < records.size(); ++i) {
    if (table.table_cells[i].first.start_row == 1) allowance = std::max(allowance, rule_width(records[i].top));
  }
  return allowance;
}

// The height of one of the paragraph's lines in Word (points); 0 when it cannot be told.
double paragraph_line_height(const TextObject& text) {
  const double value = text.line_spacing;
  if (text.line_spacing_type == TextLineSpacingType::kExact && positive_finite(value)) {
    // all_of is true for an empty list, so the emptiness test keeps a paragraph without lines on
    // the plain exact value.
    const bool ocr = !text.lines.empty() && std::all_of(text.lines.begin(), text.lines.end(), utils::is_ocr_only_line);
    return ocr ? utils::resolve_docx_ocr_exact_line_height(text.lines, text.line_spacing) : value;
  }
  // Also reached for exact spacing whose value is not positive; the natural height is then used
  // without a multiplier.
  double height = utils::resolve_dominant_metric_single_line_height(text);
  if (!positive_finite(height) && !text.lines.empty()) height = text.lines.front().rect.height();
  if (!positive_finite(height)) return 0.0;
  const bool counts_lines = text.line_spacing_type == TextLineSpacingType::kMultiple ||
                            text.line_spacing_type == TextLineSpacingType::kSingle;
  // For these two types the value is a factor: a 12 pt line at 1.5 gives 18 pt. Other types keep
  // the natural height.
  return counts_lines && positive_finite(value) ? height * value : height;
}

// The cell's paragraphs stacked as Word stacks them: a space between two paragraphs is the
// larger of the upper one's space after and the lower one's space before.
double cell_content_height(const std::vector<TextObject>& texts) {
  // The first space before and the last space after count in full. Two 12 pt paragraphs with
  // before/after of 6/10 and 4/0 give 6 + 12 + max(4, 10) + 12 + 0 = 40 pt.
  double height = 0.0;
  std::optional<double> previous_after;
  for (const TextObject& text : texts) {
    // A paragraph without lines still counts as one line.
    double lines = paragraph_line_height(text) * static_cast<double>(std::max<std::size_t>(text.lines.size(), 1));
    if (!text.images.empty() && text.rect.valid()) lines = std::max(lines, static_cast<double>(text.rect.height()));
    // A skipped paragraph leaves previous_after alone, so its neighbours are spaced as if they
    // were adjacent.
    if (!positive_finite(lines)) continue;
    const double before = whole_twips(text.space_before);
    height += (previous_after ? std::max(before, *previous_after) : before) + lines;
    previous_after = whole_twips(text.space_after);
  }
  return height + previous_after.value_or(0.0);
}

// The last row of the range whose height Word may grow.
std::optional<int> growable_row(const std::vector<DocxTableRowHeightDecision>& decisions, const CellRange& range) {
  // Searches upwards from the bottom, so a span whose last row is Exact can still grow in a row
  // above it.
  for (int r = range.r1; r >= range.r0; --r) {
    if (decisions[static_cast<std::size_t>(r)].rule == Table::RowHeightRule::AtLeast) return r;
  }
  return std::nullopt;
}

}  // namespace

// Returns 0 for a table without rows, for a decision list of the wrong length, and for a total
// that is not positive or reaches kTwipsLimit.
std::int64_t estimate_docx_table_height_twips(const TableObject& table) {
  if (table.rows < 1) return 0;
  const auto decisions = resolve_docx_table_row_height_decisions(table);
  if (decisions.size() != static_cast<std::size_t>(table.rows)) return 0;
  std::vector<double> heights;
  for (const auto& decision : decisions) heights.push_back(decision.height_pt < 1 ? 0.0 : decision.height_pt);
  const std::vector<double> rules = row_rule_allowances(table);
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    const auto range = cell_range(table, i);
    if (!range || i >= table.cell_texts.size() || table.cell_texts[i].empty()) continue;
    const auto grown = growable_row(decisions, *range);
    // All rows of the span are Exact, so its content cannot change the table's height.
    if (!grown) continue;
    double content = cell_content_height(table.cell_texts[i]);
    if (!positive_finite(content)) continue;
    // The rule takes up room together with the content. It is not added to the total separately,
    // so a row that is already tall enough absorbs it.
    content += rules[static_cast<std::size_t>(range->r1)];
    double span = 0.0;
    for (int r = range->r0; r <= range->r1; ++r) span += heights[static_cast<std::size_t>(r)];
    // Two AtLeast rows of 20 pt under a cell needing 50 pt leave 10 pt missing, and the lower row
    // becomes 30 pt. Only the shortfall is added, so a later cell over the same rows does not
    // count that growth twice.
    if (span < content) heights[static_cast<std::size_t>(*grown)] += content - span;
  }
  double total = top_rule_allowance(table);
  for (const double height : heights) total += height;
  // Rounding up keeps a fraction of a twip: 100.51 pt is 2010.2 twips and gives 2011.
  const double twips = std::ceil(total * 20.0);
  return positive_finite(twips) && twips < kTwipsLimit ? static_cast<std::int64_t>(twips) : 0;
}

}  // namespace morvent::conversion::docx
