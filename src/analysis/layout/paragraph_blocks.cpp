#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <optional>

#include "analysis/layout/layout_sorter.h"
#include "analysis/layout/pdf_layout.h"

namespace morvent::core {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Rect;

// A box overlapping the row by this share of the smaller height lies on the row.
constexpr float kRowShare = 0.5f;
// A line below may reach up into the row by this share of the row height (descenders).
constexpr float kNextLineOverlapShare = 0.25f;
// The widest white (in row heights) a run-in heading leaves before its paragraph's text.
constexpr float kRunInGapHeights = 2.0f;
// The text after a run-in heading is at least this wide (in row heights): a page number at the
// end of a contents row is narrower and stays apart.
constexpr float kRunInTextHeights = 3.0f;
// The white before the text beside the row that tells a gutter (in row heights) ...
constexpr float kGutterStripHeights = 0.5f;
// ... and the share of it the next line must run under.
constexpr float kBridgedGapShare = 0.5f;

float vertical_overlap(const Rect& a, const Rect& b) { return std::min(a.bottom, b.bottom) - std::max(a.top, b.top); }

bool lies_on_row(const Rect& row, const Rect& box) {
  const float smaller = std::min(row.height(), box.height());
  const float overlap = vertical_overlap(row, box);
  return smaller > 0.0f && overlap > 0.0f && overlap >= kRowShare * smaller;
}

// A box that overlaps the row's height by at least half of the smaller of the two, and starts
// less than a row height right of the row's end, continues the row: it is a further span of the
// same line. A box further right sits beyond a gutter or a wide gap.
bool continues_row(const Rect& row, const Rect& box) {
  return lies_on_row(row, box) && box.left - row.right < std::max(row.height(), box.height());
}

// The share of the white just before `box` (its last half row height) that text of the next
// line below covers. A gutter stays white down the column, whatever a ragged line before it
// leaves; the white after a run-in heading ("1.2 Scope.") is bridged by the paragraph's next
// line, which runs on under the text beside the heading.
float gap_share_bridged_below(const Rect& row, const Rect& box, const Rect& block, const std::vector<Rect>& lines) {
  const float height = std::max(row.height(), box.height());
  const float gap_right = box.left;
  const float gap_left = std::max(row.right, gap_right - kGutterStripHeights * height);
  if (!(gap_right > gap_left) || !(height > 0.0f)) return 0.0f;
  float covered = 0.0f;
  for (const Rect& line : lines) {
    const bool next_line = line.top >= row.bottom - kNextLineOverlapShare * height && line.top < row.bottom + height;
    if (!next_line || !block.contain_rect(line)) continue;
    covered += std::max(0.0f, std::min(line.right, gap_right) - std::max(line.left, gap_left));
  }
  return std::min(covered / (gap_right - gap_left), 1.0f);
}

// A box beyond the row-height gap still continues the row when it is less than two heights
// away, is text rather than a page number, and the next line runs under the white before it.
bool continues_run_in_row(const Rect& row, const Rect& box, const Rect& block, const std::vector<Rect>& lines) {
  const float height = std::max(row.height(), box.height());
  const float gap = box.left - row.right;
  return lies_on_row(row, box) && gap < kRunInGapHeights * height && box.width() >= kRunInTextHeights * height &&
         gap_share_bridged_below(row, box, block, lines) >= kBridgedGapShare;
}

Rect joined(const Rect& a, const Rect& b) {
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The lines of one block, split where a paragraph starts. Line boxes are span boxes, so a row of
// several spans is one line: its further spans join the row's paragraph, and the short-line test
// reads the block's whole previous row (in row order the line before a right-column line is the
// left column's, which always ends short of the right column).
void cut_block(const Rect& block, const std::vector<Rect>& lines, const Rect& reference, std::vector<Rect>& out) {
  constexpr float kIndentShare = 0.1f;     // a first line indented past this share of the width
  constexpr float kShortLineShare = 0.05f;  // a last line ending short of this share
  const float width = reference.right - reference.left;
  const float indent_limit = reference.left + kIndentShare * width;
  const float short_limit = reference.right - kShortLineShare * width;
  std::optional<Rect> group;
  std::optional<Rect> row;
  bool row_is_one_box = false;  // only a row's first box can be a run-in heading
  auto close = [&] {
    if (group && group->valid()) out.push_back(*group);
    group.reset();
  };
  for (const Rect& line : lines) {
    if (!block.contain_rect(line)) continue;
    if (group && (continues_row(*row, line) ||
                  (row_is_one_box && continues_run_in_row(*row, line, block, lines)))) {
      row = joined(*row, line);
      group = joined(*group, line);
      row_is_one_box = false;
      continue;
    }
    const bool opens = !group || line.left > indent_limit || row->right < short_limit;
    row = line;
    row_is_one_box = true;
    if (opens) {
      close();
      group = line;
    } else {
      group = joined(*group, line);
    }
  }
  close();
}

// The gap from box `i` down to the nearest box wholly below it that shares some of its width:
// the next line of the same column. Consecutive boxes in row order are no such pair on a page
// whose columns do not keep a common baseline grid. None when that box is further below than
// two heights of the taller box: the gap then parts blocks, not lines. Boxes are sorted by top.
std::optional<float> gap_to_line_below(const std::vector<Rect>& sorted, std::size_t i) {
  constexpr float kMaxLineGapHeights = 2.0f;
  const Rect& line = sorted[i];
  for (std::size_t j = i + 1; j < sorted.size(); ++j) {
    const Rect& below = sorted[j];
    if (below.top <= line.bottom || below.right <= line.left || below.left >= line.right) continue;
    const float gap = below.top - line.bottom;
    if (gap > kMaxLineGapHeights * std::max(line.height(), below.height())) return std::nullopt;
    return gap;
  }
  return std::nullopt;
}

}  // namespace

int get_theta_line_gap_y(const std::vector<Rect>& lines) {
  constexpr int kDefaultGap = 9;
  if (lines.size() < 2) return kDefaultGap;
  // Boxes with a NaN corner have no place in the row order (and would break the sort).
  std::vector<Rect> sorted;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(sorted),
               [](const Rect& r) { return !std::isnan(r.top) && !std::isnan(r.left) && !std::isnan(r.bottom); });
  std::stable_sort(sorted.begin(), sorted.end(), [](const Rect& a, const Rect& b) {
    return std::pair{a.top, a.left} < std::pair{b.top, b.left};
  });
  std::map<int, int> tally;
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    const std::optional<float> gap = gap_to_line_below(sorted, i);
    // Gaps beyond any int range cannot be a line gap.
    if (gap && *gap < 1e9f) ++tally[static_cast<int>(*gap)];
  }
  int best = -1;
  int best_count = 0;
  for (const auto& [gap, count] : tally) {
    if (count > best_count) {
      best = gap;
      best_count = count;
    }
  }
  return best < 0 ? kDefaultGap : best + 1;
}

void get_all_child_node_rect(const SortNode& node, std::vector<Rect>& out) {
  if (node.children.empty()) {
    if (node.objects.empty()) return;
    Rect block{};
    for (const Object& object : node.objects) block.union_rect(object.rect, false);
    out.push_back(block);
    return;
  }
  for (const SortNode& child : node.children) get_all_child_node_rect(child, out);
}

std::vector<Rect> PDFLayout::decompose_text_object_area(const std::vector<Rect>& lines, bool use_text_extent) {
  if (lines.size() == 1) return lines;
  const int threshold = get_theta_line_gap_y(lines);
  std::vector<Object> objects;
  objects.reserve(lines.size());
  for (const Rect& line : lines) objects.emplace_back(ObjectType::kParagraph, line, 1.0f, -1);
  std::vector<Rect> blocks;
  get_all_child_node_rect(LayoutSorter::FindYGap(objects, threshold), blocks);
  return excision_by_paragraph(blocks, lines, use_text_extent);
}

std::vector<Rect> PDFLayout::decompose_text_object_area(const std::vector<nimbel::common::TextLine>& lines,
                                                        bool use_text_extent) {
  std::vector<Rect> boxes;
  boxes.reserve(lines.size());
  for (const auto& line : lines) boxes.push_back(line.rect);
  return decompose_text_object_area(boxes, use_text_extent);
}

std::vector<Rect> PDFLayout::excision_by_paragraph(const std::vector<Rect>& blocks, const std::vector<Rect>& lines,
                                                   bool use_text_extent) {
  std::vector<Rect> out;
  if (lines.empty()) return out;
  Rect extent{};
  if (use_text_extent) {
    for (const Rect& line : lines) extent.union_rect(line, true);
  }
  for (const Rect& block : blocks) {
    cut_block(block, lines, use_text_extent && extent.valid() ? extent : block, out);
  }
  return out;
}

}  // namespace morvent::core
