#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <tuple>

#include "analysis/merging/visual_line.h"
#include "analysis/page_layout/flow_text_split.h"

namespace morvent::core {

using nimbel::common::TextLine;

namespace {

// Every field a line is ordered by; `row` is filled in once the rows are known.
struct LineKey {
  std::size_t row = 0;
  float left = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  std::string text;
  std::size_t index = 0;  // position in the input, read only to move the line

  auto tied() const { return std::tie(row, left, top, bottom, right, text); }
};

bool is_above(const LineKey& a, const LineKey& b) {
  return std::tie(a.top, a.left, a.bottom, a.right, a.text) < std::tie(b.top, b.left, b.bottom, b.right, b.text);
}

// A NaN coordinate orders as +infinity, so that the keys stay totally ordered.
float ordered(float value) { return std::isnan(value) ? std::numeric_limits<float>::infinity() : value; }

std::vector<LineKey> line_keys(const std::vector<TextLine>& lines) {
  std::vector<LineKey> keys(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto& rect = lines[i].rect;
    keys[i] = {0, ordered(rect.left), ordered(rect.top), ordered(rect.bottom), ordered(rect.right),
               lines[i].get_text(), i};
  }
  return keys;
}

// Walks the lines from the top; each joins the nearest open row whose first line it shares a
// visual row with, else starts a row.
void assign_rows(const std::vector<TextLine>& lines, std::vector<LineKey>& keys) {
  std::sort(keys.begin(), keys.end(), is_above);
  std::vector<std::size_t> row_heads;  // positions in `keys`
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto head = std::find_if(row_heads.rbegin(), row_heads.rend(), [&](std::size_t row_head) {
      return utils::VisualLine::is_same_visual_line(lines[keys[row_head].index], lines[keys[i].index]);
    });
    if (head != row_heads.rend()) {
      keys[i].row = keys[*head].row;
    } else {
      keys[i].row = row_heads.size();
      row_heads.push_back(i);
    }
  }
}

// A total order: row first, then left, top, bottom, right and text.
bool text_line_less_for_paragraph_split(const LineKey& a, const LineKey& b) { return a.tied() < b.tied(); }

}  // namespace

void sort_lines_for_paragraph_split(std::vector<TextLine>& lines) {
  std::vector<LineKey> keys = line_keys(lines);
  assign_rows(lines, keys);
  std::stable_sort(keys.begin(), keys.end(), text_line_less_for_paragraph_split);
  std::vector<TextLine> sorted;
  sorted.reserve(lines.size());
  for (const LineKey& key : keys) sorted.push_back(std::move(lines[key.index]));
  lines = std::move(sorted);
}

}  // namespace morvent::core
