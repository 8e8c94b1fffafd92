#include "analysis/layout/rule_framed_tables.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "pdf/paths/line_segment_queries.h"

namespace morvent::core {
namespace {

using nimbel::common::PathObject;
using nimbel::common::Rect;

// Rules whose ends lie this close (points) have one extent.
constexpr float kExtentTolerance = 2.0f;
// A row with one cell this wide against the rules is running text, not a table row.
constexpr float kProseWidthShare = 0.6f;
// Most words a table cell holds, as the median over the cells of the framed rows.
constexpr int kMaxMedianWords = 4;
constexpr std::size_t kMinRows = 3;
// Share of the framed rows that must hold two cells or more.
constexpr float kMinMultiCellShare = 0.6f;
// Share of the multi-cell rows whose cells must cover a column: columns run through the table,
// where the pieces of a formula under a fraction bar stand wherever they fall.
constexpr float kColumnShare = 0.5f;

struct Rule {
  float y = 0.0f;
  float left = 0.0f;
  float right = 0.0f;
  float half_thickness = 0.0f;
};

std::vector<Rule> horizontal_rules(const std::vector<PathObject>& line_segments) {
  std::vector<Rule> rules;
  for (const PathObject& path : line_segments) {
    if (base::LineSegmentQueries::get_line_segment_type(path) != nimbel::common::LineSegmentType::kHorizontal) continue;
    const auto ends = base::LineSegmentQueries::get_endpoints_for_line_segment(path);
    if (ends.size() != 2) continue;
    const float left = std::min(ends[0].x, ends[1].x);
    const float right = std::max(ends[0].x, ends[1].x);
    if (!(right - left >= RuleFramedTables::kMinRuleLength)) continue;
    rules.push_back({(ends[0].y + ends[1].y) / 2.0f, left, right, path.bbox.height() / 2.0f});
  }
  std::sort(rules.begin(), rules.end(), [](const Rule& a, const Rule& b) { return a.y < b.y; });
  return rules;
}

bool same_extent(const Rule& a, const Rule& b) {
  return std::fabs(a.left - b.left) <= kExtentTolerance && std::fabs(a.right - b.right) <= kExtentTolerance;
}

// The row's cells that lie within the rule's extent.
std::vector<TextCell> cells_within(const TextCellRow& row, const Rule& rule) {
  std::vector<TextCell> cells;
  for (const TextCell& cell : row.cells) {
    const float x = (cell.box.left + cell.box.right) / 2.0f;
    if (x >= rule.left - kExtentTolerance && x <= rule.right + kExtentTolerance) cells.push_back(cell);
  }
  return cells;
}

// The rows between two rules of a frame, cut to its extent.
struct FramedRows {
  std::vector<std::vector<TextCell>> rows;
  bool prose = false;  // some row is running text
  bool tabular = false;  // some row holds two cells or more

  void append(FramedRows&& other) {
    rows.insert(rows.end(), std::make_move_iterator(other.rows.begin()), std::make_move_iterator(other.rows.end()));
  }
};

FramedRows rows_between(const std::vector<TextCellRow>& rows, const Rule& upper, const Rule& lower) {
  FramedRows framed;
  for (const TextCellRow& row : rows) {
    const float y = (row.box.top + row.box.bottom) / 2.0f;
    if (y <= upper.y || y >= lower.y) continue;
    std::vector<TextCell> cells = cells_within(row, upper);
    if (cells.empty()) continue;
    framed.tabular = framed.tabular || cells.size() >= 2;
    framed.prose = framed.prose ||
                   (cells.size() == 1 && cells[0].box.width() >= kProseWidthShare * (upper.right - upper.left));
    framed.rows.push_back(std::move(cells));
  }
  return framed;
}

// A stretch between two rules continues a table when it holds table rows or nothing.
bool continues_table(const FramedRows& stretch) { return !stretch.prose && (stretch.rows.empty() || stretch.tabular); }

int median_words(const std::vector<std::vector<TextCell>>& rows) {
  std::vector<int> words;
  for (const std::vector<TextCell>& row : rows) {
    for (const TextCell& cell : row) words.push_back(cell.words);
  }
  std::nth_element(words.begin(), words.begin() + static_cast<long>(words.size() / 2), words.end());
  return words[words.size() / 2];
}

bool holds_table(const FramedRows& framed, const Rule& frame) {
  if (framed.rows.size() < kMinRows) return false;
  std::vector<std::vector<Rect>> multi;
  for (const std::vector<TextCell>& row : framed.rows) {
    if (row.size() < 2) continue;
    multi.emplace_back();
    for (const TextCell& cell : row) multi.back().push_back(cell.box);
  }
  if (multi.size() < kMinRows ||
      static_cast<float>(multi.size()) < kMinMultiCellShare * static_cast<float>(framed.rows.size())) {
    return false;
  }
  if (median_words(framed.rows) > kMaxMedianWords) return false;
  return column_runs(multi, frame.left, frame.right, kColumnShare).size() >= 2;
}

// A vertical rule inside the frame makes it a ruled grid, not a table ruled only across.
bool has_vertical_rule(const Rect& frame, const std::vector<PathObject>& line_segments) {
  return std::any_of(line_segments.begin(), line_segments.end(), [&](const PathObject& path) {
    return base::LineSegmentQueries::get_line_segment_type(path) == nimbel::common::LineSegmentType::kVertical &&
           path.bbox.left < frame.right && path.bbox.right > frame.left && path.bbox.top < frame.bottom &&
           path.bbox.bottom > frame.top;
  });
}

}  // namespace

std::vector<Rect> RuleFramedTables::find(const std::vector<TextCellRow>& rows,
                                         const std::vector<PathObject>& line_segments) {
  // A page ruled more densely than this is a drawing: its rules frame no table, and pairing
  // them would take time growing with the square of their number.
  constexpr std::size_t kMaxRules = 1000;
  const std::vector<Rule> rules = horizontal_rules(line_segments);
  std::vector<Rect> tables;
  if (rules.size() > kMaxRules) return tables;
  std::vector<bool> used(rules.size(), false);
  for (std::size_t top = 0; top < rules.size(); ++top) {
    if (used[top]) continue;
    // Extend the frame rule by rule while the stretches between them hold table rows.
    FramedRows framed;
    std::size_t bottom = top;
    for (std::size_t next = top + 1; next < rules.size(); ++next) {
      if (!same_extent(rules[top], rules[next])) continue;
      FramedRows stretch = rows_between(rows, rules[bottom], rules[next]);
      if (!continues_table(stretch)) break;
      framed.append(std::move(stretch));
      bottom = next;
    }
    if (bottom == top || !holds_table(framed, rules[top])) continue;
    for (std::size_t i = top; i <= bottom; ++i) used[i] = used[i] || same_extent(rules[top], rules[i]);
    const Rule& first = rules[top];
    const Rule& last = rules[bottom];
    const Rect frame{std::min(first.left, last.left), first.y - first.half_thickness, std::max(first.right, last.right),
                     last.y + last.half_thickness};
    if (!has_vertical_rule(frame, line_segments)) tables.push_back(frame);
  }
  return tables;
}

}  // namespace morvent::core
