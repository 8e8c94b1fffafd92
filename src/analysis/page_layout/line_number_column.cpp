#include <algorithm>
#include <cmath>

#include "analysis/page_layout/line_number_lists.h"

namespace morvent::core {

using nimbel::common::PageObject;

namespace {

// A column holds at least this many consecutive numbers.
constexpr std::size_t kMinColumnRows = 16;
// Neighbouring numbers of a chain lie this close (pt) on their left or right edges.
constexpr float kChainEdgeTolerance = 12.0f;
// The numbers of a column align within this (pt) on one edge.
constexpr float kAlignmentSpread = 2.0f;
// Rows of one number this close (pt) in left and top are one row.
constexpr float kRepeatTolerance = 0.5f;

bool repeats(const DocxLineNumberRow& kept, const DocxLineNumberRow& row) {
  return kept.number == row.number && std::fabs(kept.left - row.left) <= kRepeatTolerance &&
         std::fabs(kept.top - row.top) <= kRepeatTolerance;
}

// The rows of every text and list object, from the top, repeats dropped.
std::vector<DocxLineNumberRow> page_rows(const std::vector<PageObject>& objects) {
  std::vector<DocxLineNumberRow> rows;
  for (const PageObject& object : objects) {
    if (const auto* list = object.get_list()) {
      for (const auto& marker : list->marker_objects) append_docx_line_number_rows(marker, rows, false);
      for (const auto& body : list->item_objects) append_docx_line_number_rows(body, rows, true);
      for (const auto& group : list->item_groups) {
        for (const auto& paragraph : group) append_docx_line_number_rows(paragraph, rows, true);
      }
    } else if (const auto* text = object.get_text()) {
      append_docx_line_number_rows(*text, rows, false);
    }
  }
  std::stable_sort(rows.begin(), rows.end(), [](const DocxLineNumberRow& a, const DocxLineNumberRow& b) {
    if (a.top != b.top) return a.top < b.top;
    if (a.left != b.left) return a.left < b.left;
    return a.confirmed && !b.confirmed;
  });
  std::vector<DocxLineNumberRow> kept;
  for (const DocxLineNumberRow& row : rows) {
    if (kept.empty() || !repeats(kept.back(), row)) kept.push_back(row);
  }
  return kept;
}

bool continues_chain(const DocxLineNumberRow& before, const DocxLineNumberRow& row) {
  const float edge = std::min(std::fabs(before.left - row.left), std::fabs(before.right - row.right));
  return before.top < row.top && before.number == row.number - 1 && edge <= kChainEdgeTolerance;
}

// The longest chain of rows numbered one up from the row before, in ascending order.
std::vector<DocxLineNumberRow> longest_chain(const std::vector<DocxLineNumberRow>& rows) {
  std::vector<std::size_t> length(rows.size(), 1);
  std::vector<std::size_t> previous(rows.size(), rows.size());
  std::size_t end = 0;
  for (std::size_t j = 0; j < rows.size(); ++j) {
    for (std::size_t l = 0; l < j; ++l) {
      if (continues_chain(rows[l], rows[j]) && length[l] + 1 > length[j]) {
        length[j] = length[l] + 1;
        previous[j] = l;
      }
    }
    if (length[j] > length[end]) end = j;
  }
  std::vector<DocxLineNumberRow> chain;
  for (std::size_t at = end; at < rows.size(); at = previous[at]) chain.push_back(rows[at]);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

float spread(std::vector<float> values) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  return *high - *low;
}

float middle(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Most steps lie within a quarter of the middle step, and none below 0.7 of it or above three
// times it (1 pt of slack).
bool is_evenly_spaced(const std::vector<DocxLineNumberRow>& chain) {
  std::vector<float> steps;
  for (std::size_t i = 1; i < chain.size(); ++i) steps.push_back(chain[i].top - chain[i - 1].top);
  const float m = middle(steps);
  if (!(m > 0.0f)) return false;
  const auto near = std::count_if(steps.begin(), steps.end(), [m](float s) { return s >= 0.75f * m && s <= 1.25f * m; });
  if (2 * static_cast<std::size_t>(near) < steps.size()) return false;
  const float low = std::max(0.7f * m, 1.0f);
  const float high = 3.0f * m + 1.0f;
  return std::all_of(steps.begin(), steps.end(), [&](float s) { return s >= low && s <= high; });
}

}  // namespace

std::optional<DocxLineNumberColumn> detect_docx_line_number_column(const std::vector<PageObject>& objects) {
  const std::vector<DocxLineNumberRow> rows = page_rows(objects);
  if (rows.size() < kMinColumnRows) return std::nullopt;
  const std::vector<DocxLineNumberRow> chain = longest_chain(rows);
  if (chain.size() < kMinColumnRows) return std::nullopt;
  std::vector<float> lefts;
  std::vector<float> rights;
  for (const DocxLineNumberRow& row : chain) {
    lefts.push_back(row.left);
    rights.push_back(row.right);
  }
  const float left_spread = spread(lefts);
  const float right_spread = spread(rights);
  if (left_spread > kAlignmentSpread && right_spread > kAlignmentSpread) return std::nullopt;
  if (!is_evenly_spaced(chain)) return std::nullopt;
  DocxLineNumberColumn column;
  column.min_number = chain.front().number;
  column.max_number = chain.back().number;
  column.right_edge = left_spread > right_spread;
  column.edge_x = middle(column.right_edge ? rights : lefts);
  return column;
}

}  // namespace morvent::core
