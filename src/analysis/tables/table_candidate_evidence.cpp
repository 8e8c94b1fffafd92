// Evidence the rules route weighs between a ruled and a borderless grid.
#include "analysis/tables/table_candidate_evidence.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>

#include "analysis/tables/source_glyphs.h"
#include "analysis/tables/table_limits.h"
#include "analysis/tables/table_top.h"

namespace morvent::utils {
namespace {

using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TableObject;

// Rules within this distance (points) form one column of rules.
constexpr float kRuleGroupDistance = 2.0f;
// A column of rules runs through this share of the object's height; the columns spread over
// this share of its width.
constexpr float kRuleHeightShare = 0.65f;
constexpr float kRuleSpreadShare = 0.7f;
// Nested split: a ruled cell with more than kNestedColumns stream columns of kNestedRows rows.
constexpr int kNestedColumns = 2;
constexpr int kNestedRows = 3;
constexpr int kNestedMinExtraCols = 2;

// A cluster of vertical rules. The x is the mean of its members, top and bottom are their joint
// extent, and count is the weight that lets the mean be updated without keeping the members.
struct RuleColumn {
  float x;
  float top;
  float bottom;
  int count;
};

// A vertical rule within the object's width: its x and its extent clipped to the object.
bool vertical_rule(const Rect& rect, const nimbel::common::PathObject& path, RuleColumn* rule) {
  Point a;
  Point b;
  float tolerance = 1.0f;
  if (!core::line_endpoints(path, &a, &b, &tolerance) || std::fabs(a.x - b.x) > tolerance) return false;
  const float x = (a.x + b.x) * 0.5f;
  if (x < rect.left - kRuleGroupDistance || x > rect.right + kRuleGroupDistance) return false;
  const float top = std::max(rect.top, std::min(a.y, b.y));
  const float bottom = std::min(rect.bottom, std::max(a.y, b.y));
  *rule = {x, top, bottom, 1};
  // The y axis runs downwards, so a rule wholly above or below the object ends up with top past
  // bottom. In an object from 100 to 300, a rule from 20 to 80 is clipped to top 100 and bottom 80
  // and is refused.
  return top < bottom;
}

void add_to_columns(std::vector<RuleColumn>& columns, const RuleColumn& rule) {
  for (RuleColumn& column : columns) {
    if (std::fabs(column.x - rule.x) > kRuleGroupDistance) continue;
    // The x follows the mean, so the grouping depends on path order. Rules at 10 and 11.8 give
    // 10.9, and a rule at 12.5 then joins at a distance of 1.6, though it lies 2.5 from the first.
    column.x = (static_cast<float>(column.count) * column.x + rule.x) / static_cast<float>(column.count + 1);
    column.top = std::min(column.top, rule.top);
    column.bottom = std::max(column.bottom, rule.bottom);
    ++column.count;
    return;
  }
  columns.push_back(rule);
}

// Cells are tried in table order, so a point on an edge shared by two cells belongs to the earlier
// one. The result is an index into table_cells, or -1.
int first_cell_at(const TableObject& table, Point p) {
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    if (core::point_in_grown(table.table_cells[i].second, p, 0.0f)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

bool spans_lie_in_cells(const TableObject& table, const std::vector<nimbel::common::TextSpan>& spans) {
  return std::all_of(spans.begin(), spans.end(), [&](const nimbel::common::TextSpan& span) {
    const Point centre = core::box_centre(span.rect);
    return !core::point_in_grown(table.rect, centre, 0.0f) || first_cell_at(table, centre) >= 0;
  });
}

bool is_simple_grid(const TableObject& table) {
  if (table.rows <= 0 || table.cols <= 0) return false;
  // Widened to 64 bits so that a large row and column count cannot overflow the product. A 3 x 4
  // grid with one cell merged over two columns has 11 cells, not 12, and fails here.
  if (static_cast<int64_t>(table.table_cells.size()) != static_cast<int64_t>(table.rows) * table.cols) return false;
  return std::all_of(table.table_cells.begin(), table.table_cells.end(), [](const auto& cell) {
    return cell.first.start_row == cell.first.end_row && cell.first.start_col == cell.first.end_col;
  });
}

int vertical_rule_count(const Rect& rect, const std::vector<nimbel::common::PathObject>* paths) {
  if (paths == nullptr || !rect.valid()) return 0;
  std::vector<RuleColumn> columns;
  for (const nimbel::common::PathObject& path : *paths) {
    RuleColumn rule{};
    if (vertical_rule(rect, path, &rule)) add_to_columns(columns, rule);
  }
  std::vector<float> xs;
  for (const RuleColumn& column : columns) {
    // Height is tested only after grouping, because a rule drawn in pieces, one per row, reaches
    // the needed share only through the joint extent.
    if (column.bottom - column.top >= kRuleHeightShare * rect.height()) xs.push_back(column.x);
  }
  if (xs.size() < 2) return 0;
  std::sort(xs.begin(), xs.end());
  // The outermost columns decide the spread: in an object 200 points wide they must be at least
  // 140 apart. Three columns at 100, 200 and 300 pass and give 2, the number of gaps between them.
  if (kRuleSpreadShare * rect.width() > xs.back() - xs.front()) return 0;
  return static_cast<int>(xs.size()) - 1;
}

bool has_nested_split(const TableObject& ruled, const TableObject& stream, const std::vector<Rect>& word_rects) {
  if (word_rects.empty() || !core::has_bounded_grid(stream) || stream.rows < kNestedRows ||
      stream.cols < ruled.cols + kNestedMinExtraCols) {
    return false;
  }
  // One bit per stream row for each (ruled cell, stream column).
  std::map<std::pair<int, int>, std::vector<uint64_t>> marks;
  // Rounded up to whole 64-bit words: 64 rows need one, 65 need two.
  const std::size_t words = (static_cast<std::size_t>(stream.rows) + 63) / 64;
  for (const Rect& word : word_rects) {
    const Point centre = core::box_centre(word);
    const int ruled_cell = first_cell_at(ruled, centre);
    const int stream_cell = first_cell_at(stream, centre);
    if (ruled_cell < 0 || stream_cell < 0) continue;
    const auto& p = stream.table_cells[static_cast<std::size_t>(stream_cell)].first;
    // A merged stream cell names no single row and column, so its words are no evidence. The range
    // checks also keep the bit index below within the vector.
    if (p.start_row != p.end_row || p.start_col != p.end_col || p.start_col < 1 || p.start_col > stream.cols ||
        p.start_row < 1 || p.start_row > stream.rows) {
      continue;
    }
    std::vector<uint64_t>& bits = marks[{ruled_cell, p.start_col}];
    // Fills a new entry with zeros; on later words the size already fits and the bits stay.
    bits.resize(words, 0);
    const auto row = static_cast<std::size_t>(p.start_row - 1);
    bits[row / 64] |= uint64_t{1} << (row % 64);
  }
  std::map<int, int> full_columns;  // per ruled cell: stream columns with enough rows
  for (const auto& [key, bits] : marks) {
    int rows = 0;
    // Rows are counted, not words: five words in one stream row set the same bit and count once.
    for (uint64_t word : bits) rows += std::popcount(word);
    // The counter rises only for a column with enough rows, so the third such column in one ruled
    // cell ends the search.
    if (rows >= kNestedRows && ++full_columns[key.first] > kNestedColumns) return true;
  }
  return false;
}

}  // namespace morvent::utils
