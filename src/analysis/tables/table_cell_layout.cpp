// Layout of a table and its cell paragraphs for output: placement in the container, cell
// paragraphs in reading order flush with their cell edges, a vertical alignment per cell and
// one horizontal alignment voted per column of body cells.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "analysis/alignment/alignment_entry_points.h"
#include "analysis/paragraphs/text_parser.h"
#include "analysis/tables/table_parser.h"
#include "analysis/utils/tolerant_sort.h"
#include "model/line_geometry.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::ConvertType;
using nimbel::common::Rect;
using nimbel::common::TableObject;
using nimbel::common::TextObject;

// Cells of the same columns, apart for those holding several lines.
struct CellAlignmentGroupKey {
  int32_t start_col = 0;
  int32_t end_col = 0;
  int32_t multi_line = 0;
  friend auto operator<=>(const CellAlignmentGroupKey&, const CellAlignmentGroupKey&) = default;
};

struct AlignmentVote {
  std::map<AlignmentType, int> counts;
  std::vector<std::size_t> cells;
};

// Reading order of cell paragraphs: valid boxes first, on one line by left, else by top.
bool cell_text_less(const TextObject& a, const TextObject& b) {
  const bool a_valid = a.rect.valid();
  const bool b_valid = b.rect.valid();
  if (a_valid != b_valid) return a_valid;
  if (!a_valid) return false;
  if (utils::LineGeometry::is_same_line(a.rect, b.rect, true)) return a.rect.left < b.rect.left;
  return a.rect.top < b.rect.top;
}

void sort_cell_text_objects(std::vector<TextObject>& paragraphs) {
  utils::tolerant_sort(paragraphs.begin(), paragraphs.end(), cell_text_less);
}

// A one-row paragraph keeps its gaps to the cell edges as indents; one close to the right
// edge and far from the left becomes right-aligned.
void apply_edge_rule(TextObject& paragraph, const Rect& cell) {
  constexpr float kNearRightShare = 0.2f;
  const float width = cell.right - cell.left;
  if (!(width > 0.0f)) return;
  const float left_gap = paragraph.rect.left - cell.left;
  const float right_gap = std::max(0.0f, cell.right - paragraph.rect.right);
  paragraph.left_indent = std::max(0.0f, left_gap);
  paragraph.right_indent = right_gap;
  if (left_gap > 0.0f && right_gap < kNearRightShare * width && std::max(0.0f, left_gap) > 2.0f * right_gap) {
    paragraph.horizontal_alignment = AlignmentType::kRight;
  }
  // Output fonts may run wider than the source's: a row that is neither right-aligned nor
  // centred needs no right indent, and would wrap against one.
  if (paragraph.horizontal_alignment != AlignmentType::kRight &&
      paragraph.horizontal_alignment != AlignmentType::kCenter) {
    paragraph.right_indent = 0.0f;
  }
}

void lay_out_paragraphs(std::vector<TextObject>& paragraphs, const Rect& cell, ConvertType type) {
  float previous_bottom = cell.top;
  for (TextObject& paragraph : paragraphs) {
    TextParser::process_layout(cell, previous_bottom, type, &paragraph, true);
    if (TextParser::is_single_visual_row(paragraph)) apply_edge_rule(paragraph, cell);
    previous_bottom = paragraph.rect.bottom;
  }
}

void settle_vertical_alignment(std::vector<TextObject>& paragraphs, const Rect& cell) {
  Rect content;
  for (const TextObject& paragraph : paragraphs) {
    if (!paragraph.lines.empty() && paragraph.rect.valid()) content.union_rect(paragraph.rect, false);
  }
  if (!content.valid() || !(content.height() < cell.height())) return;
  const AlignmentType vertical = utils::compute_vertical_alignment(cell, content);
  if (vertical == AlignmentType::kUndetermined) return;
  for (TextObject& paragraph : paragraphs) paragraph.vertical_alignment = vertical;
}

// How many lines the paragraph shows: its distinct source objects, or its lines and embedded
// line breaks.
std::size_t shown_line_count(const TextObject& paragraph) {
  std::set<uint32_t> sources;
  std::size_t feeds = 0;
  std::size_t returns = 0;
  for (const auto& line : paragraph.lines) {
    for (const auto& span : line.spans) {
      if (!span.chars.empty() && span.chars.front().source_object_id != 0) {
        sources.insert(span.chars.front().source_object_id);
      }
      for (const auto& c : span.chars) {
        feeds += c.code_point == '\n' ? 1 : 0;
        returns += c.code_point == '\r' ? 1 : 0;
      }
    }
  }
  const std::size_t lines = std::max(feeds, returns) + paragraph.lines.size() + (paragraph.lines.empty() ? 1 : 0);
  return std::max(sources.size(), lines);
}

bool is_header_cell(const TableObject& table, std::size_t cell) {
  return table.table_cells[cell].first.start_row == 1 && table.rows >= 2;
}

// Adds the common alignment of the cell's voting paragraphs to its column group's vote; a cell
// whose voting paragraphs disagree, or that has none, does not vote.
void cast_alignment_vote(const TableObject& table, std::size_t cell, std::map<CellAlignmentGroupKey, AlignmentVote>& votes) {
  const std::vector<TextObject>& paragraphs = table.cell_texts[cell];
  std::vector<AlignmentType> voting;
  for (const TextObject& p : paragraphs) {
    if (p.vote_excluded == 0) voting.push_back(p.horizontal_alignment);
  }
  if (voting.empty()) return;
  const AlignmentType common = voting.front();
  if (std::any_of(voting.begin(), voting.end(), [common](AlignmentType a) { return a != common; })) return;
  const bool multi_line = std::any_of(paragraphs.begin(), paragraphs.end(),
                                      [](const TextObject& p) { return shown_line_count(p) >= 2; });
  const auto& position = table.table_cells[cell].first;
  AlignmentVote& vote = votes[{position.start_col, position.end_col, multi_line ? 1 : 0}];
  vote.counts[common] += table.rows == 1 ? static_cast<int>(voting.size()) : 1;
  vote.cells.push_back(cell);
}

// The alignment with a clear majority (at least two votes, strictly more than any other and
// 60 % of all).
std::optional<AlignmentType> vote_winner(const AlignmentVote& vote) {
  constexpr int kMinVotes = 2;
  constexpr float kMinShare = 0.6f;
  int sum = 0;
  int best = 0;
  int other = 0;
  AlignmentType winner = AlignmentType::kUndetermined;
  for (const auto& [alignment, count] : vote.counts) {
    sum += count;
    if (count > best) {
      other = best;
      best = count;
      winner = alignment;
    } else {
      other = std::max(other, count);
    }
  }
  if (best < kMinVotes || best <= other || sum <= 0 ||
      static_cast<float>(best) / static_cast<float>(sum) < kMinShare) {
    return std::nullopt;
  }
  return winner;
}

void apply_column_votes(TableObject& table, const std::map<CellAlignmentGroupKey, AlignmentVote>& votes) {
  for (const auto& [key, vote] : votes) {
    const std::optional<AlignmentType> winner = vote_winner(vote);
    if (!winner) continue;
    for (std::size_t cell : vote.cells) {
      for (TextObject& paragraph : table.cell_texts[cell]) {
        paragraph.horizontal_alignment = *winner;
        if (TextParser::is_single_visual_row(paragraph)) apply_edge_rule(paragraph, table.table_cells[cell].second);
      }
    }
  }
}

}  // namespace

void TableParser::process_layout(const Rect& container, float previous_bottom, ConvertType type,
                                 TableObject* table) {
  constexpr float kCellInset = 1.0f;
  if (table == nullptr) return;
  table->space_before = std::max(0.0f, table->rect.top - previous_bottom);
  table->left_indent = table->rect.left - container.left;
  const bool docx = type == ConvertType::kDocx;
  if (docx) mark_docx_table_column_tabs(*table);
  std::map<CellAlignmentGroupKey, AlignmentVote> votes;
  const std::size_t cells = std::min(table->table_cells.size(), table->cell_texts.size());
  for (std::size_t i = 0; i < cells; ++i) {
    const Rect unshrunken = table->table_cells[i].second;
    Rect& box = table->table_cells[i].second;
    box = {box.left + kCellInset, box.top + kCellInset, box.right - kCellInset, box.bottom - kCellInset};
    std::vector<TextObject>& paragraphs = table->cell_texts[i];
    sort_cell_text_objects(paragraphs);
    lay_out_paragraphs(paragraphs, box, type);
    const bool upright =
        docx && reconstruct_docx_upright_vertical_cell_text(table->table_cells[i].first, unshrunken, &paragraphs);
    settle_vertical_alignment(paragraphs, box);
    if (!upright && !is_header_cell(*table, i)) cast_alignment_vote(*table, i, votes);
  }
  apply_column_votes(*table, votes);
}

}  // namespace morvent::core
