/*
 * Finds rows of one-line texts whose cells line up in columns and turns each row into one
 * paragraph with tabs. Candidates are grouped into visual rows, each row's spans are cut into
 * cells, and rows that would tie two text columns together are dropped. The remaining rows must
 * share column pairs to count as a lattice, and their cell lefts are then snapped to common
 * positions. Rows refer to page objects by index, so the page is not touched until all checks have
 * passed, and the merges then run from the last row to the first.
 */
#include "analysis/page/docx_lattice_row_merge.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "analysis/page_layout/page_layout.h"
#include "analysis/tables/lattice_cell_rects.h"
#include "model/span_text.h"

namespace morvent::utils {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::Char;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// Rows that share a column pair with at least this many rows make a lattice.
constexpr int kSupportingRows = 3;

// For an even count this is the upper of the two middle values: 10, 12, 14 and 16 give 14. The
// list must not be empty.
float upper_median(std::vector<float> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

bool is_running_margin(const PageObject& object) {
  return object.type == ObjectType::kHeader || object.type == ObjectType::kFooter ||
         object.type == ObjectType::kPageNumber;
}

std::vector<SameLineTextCandidate> body_candidates(const std::vector<PageObject>& objects) {
  std::vector<SameLineTextCandidate> candidates;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (is_running_margin(objects[i])) continue;
    if (auto candidate = SingleLineObjects::single_line_candidate(objects, i)) candidates.push_back(*candidate);
  }
  SingleLineObjects::sort_candidates_by_position(candidates);
  return candidates;
}

// The candidate must come from this same object list, with nothing removed since, because its
// index is looked up again here.
const TextLine& line_of(const std::vector<PageObject>& objects, const SameLineTextCandidate& candidate) {
  return SingleLineObjects::get_single_line_text_object(objects[candidate.object_index])->lines.front();
}

float largest_font_size(const TextLine& line) {
  float largest = 0.0f;
  for (const TextSpan& span : line.spans) largest = std::max(largest, span.style.font_size);
  return largest;
}

bool centre_within(const Rect& a, const Rect& b, float tolerance) {
  return std::fabs((a.top + a.bottom) / 2.0f - (b.top + b.bottom) / 2.0f) <= tolerance;
}

bool joins_row(const std::vector<PageObject>& objects, const SameLineTextCandidate& first,
               const SameLineTextCandidate& next, float tolerance) {
  if (!centre_within(first.visible_rect, next.visible_rect, tolerance) ||
      !SingleLineObjects::share_visual_line(objects, first, next)) {
    return false;
  }
  const float a = largest_font_size(line_of(objects, first));
  const float b = largest_font_size(line_of(objects, next));
  // An unknown size, 0, does not keep texts apart. Otherwise the sizes may differ by at most half
  // the smaller one: 10 and 15 join, 10 and 16 do not.
  return !(a > 0.0f && b > 0.0f) || std::fabs(a - b) <= std::min(a, b) / 2.0f;
}

std::vector<std::vector<SameLineTextCandidate>> visual_rows(const std::vector<PageObject>& objects,
                                                            const std::vector<SameLineTextCandidate>& candidates) {
  std::vector<float> heights;
  for (const SameLineTextCandidate& c : candidates) heights.push_back(c.visible_rect.height());
  // Half the upper median height: with heights of 10, 12 and 12, two centres may lie up to 6
  // apart.
  const float tolerance = heights.empty() ? 0.0f : upper_median(heights) / 2.0f;
  std::vector<std::vector<SameLineTextCandidate>> rows;
  if (!(tolerance > 0.0f)) return rows;
  // Each text is compared with the first of its row, not with the one before it, so small vertical
  // offsets cannot add up along a row. The first text that does not fit starts the next row.
  for (std::size_t i = 0; i < candidates.size();) {
    std::vector<SameLineTextCandidate>& row = rows.emplace_back(1, candidates[i]);
    std::size_t j = i + 1;
    while (j < candidates.size() && joins_row(objects, candidates[i], candidates[j], tolerance)) row.push_back(candidates[j++]);
    i = j;
  }
  return rows;
}

std::vector<Rect> row_cells(const std::vector<PageObject>& objects, const std::vector<SameLineTextCandidate>& members) {
  // The spans of all members are measured as one line, so the cells belong to the row and not to a
  // single member. The pointers lead into the page's objects and are needed only for this call.
  std::vector<const TextSpan*> combined;
  for (const SameLineTextCandidate& member : members) {
    for (const TextSpan& span : line_of(objects, member).spans) combined.push_back(&span);
  }
  return LatticeCellRects::get_docx_lattice_cell_rects(combined);
}

// Text of several lines, or a list with several items or lines, serves as evidence of a text
// column. A single line does not, since it could be part of a lattice itself.
bool is_block(const PageObject& object) {
  if (const TextObject* text = object.get_text()) return text->lines.size() > 1;
  const auto* list = object.get_list();
  if (list == nullptr) return false;
  std::size_t lines = 0;
  for (const TextObject& item : list->item_objects) lines += item.lines.size();
  return list->item_objects.size() > 1 || lines > 1;
}

std::vector<Rect> block_rects(const std::vector<PageObject>& objects, const std::vector<DocxLatticeRow>& rows) {
  std::set<uint64_t> in_rows;
  for (const DocxLatticeRow& row : rows) {
    for (const SameLineTextCandidate& member : row.members) in_rows.insert(member.object_index);
  }
  std::vector<Rect> blocks;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!in_rows.count(i) && objects[i].rect.valid() && is_block(objects[i])) blocks.push_back(objects[i].rect);
  }
  return blocks;
}

bool overlaps_x(const Rect& a, const Rect& b) { return a.left < b.right && b.left < a.right; }

// A row whose members stand over two blocks side by side joins two text columns.
bool bridges_columns(const DocxLatticeRow& row, const std::vector<Rect>& blocks) {
  for (std::size_t u = 0; u < row.members.size(); ++u) {
    for (std::size_t v = u + 1; v < row.members.size(); ++v) {
      for (const Rect& b1 : blocks) {
        if (!overlaps_x(b1, row.members[u].visible_rect)) continue;
        for (const Rect& b2 : blocks) {
          // The blocks must stand side by side, apart horizontally yet sharing some height. The
          // row's own vertical position is not compared, so rows above and below the blocks are
          // treated alike.
          const bool disjoint = b2.right <= b1.left || b1.right <= b2.left;
          const bool level = std::max(b1.top, b2.top) < std::min(b1.bottom, b2.bottom);
          if (overlaps_x(b2, row.members[v].visible_rect) && disjoint && level) return true;
        }
      }
    }
  }
  return false;
}

// Column anchors: runs of sorted cell lefts no more than one cell height apart.
std::vector<float> column_anchors(const std::vector<DocxLatticeRow>& rows, float cell_height) {
  std::vector<float> lefts;
  for (const DocxLatticeRow& row : rows) {
    for (const Rect& cell : row.cells) lefts.push_back(cell.left);
  }
  std::sort(lefts.begin(), lefts.end());
  std::vector<float> anchors;
  for (std::size_t i = 0; i < lefts.size(); ++i) {
    // With a cell height of 12, lefts of 50, 58, 66 and 120 give the anchors 50 and 120. Each left
    // is compared with its neighbour, so a run can grow wider than one cell height; its leftmost
    // value is the anchor.
    if (i == 0 || lefts[i] - lefts[i - 1] > cell_height) anchors.push_back(lefts[i]);
  }
  return anchors;
}

std::size_t nearest_column(const std::vector<float>& anchors, float left) {
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < anchors.size(); ++i) {
    // A tie keeps the column further left.
    if (std::fabs(left - anchors[i]) < std::fabs(left - anchors[nearest])) nearest = i;
  }
  return nearest;
}

using ColumnPair = std::pair<std::size_t, std::size_t>;

std::set<ColumnPair> column_pairs(const DocxLatticeRow& row, const std::vector<float>& anchors) {
  // The set drops repeated columns and sorts them, so each pair has its smaller column first and
  // occurs once per row. Columns 0, 1 and 3 give the pairs 0-1, 0-3 and 1-3.
  std::set<std::size_t> columns;
  for (const Rect& cell : row.cells) columns.insert(nearest_column(anchors, cell.left));
  std::set<ColumnPair> pairs;
  for (auto a = columns.begin(); a != columns.end(); ++a) {
    for (auto b = std::next(a); b != columns.end(); ++b) pairs.emplace(*a, *b);
  }
  return pairs;
}

std::set<ColumnPair> supported_pairs(const std::vector<DocxLatticeRow>& rows, const std::vector<float>& anchors) {
  std::map<ColumnPair, int> counts;
  for (const DocxLatticeRow& row : rows) {
    // A row yields a pair at most once, so the count is one of rows, not of cells.
    for (const ColumnPair& pair : column_pairs(row, anchors)) ++counts[pair];
  }
  std::set<ColumnPair> supported;
  for (const auto& [pair, count] : counts) {
    if (count >= kSupportingRows) supported.insert(pair);
  }
  return supported;
}

void snap_cell_lefts(std::vector<DocxLatticeRow>& rows, const std::vector<float>& anchors,
                     const std::set<ColumnPair>& supported) {
  std::set<std::size_t> supported_columns;
  for (const ColumnPair& pair : supported) supported_columns.insert({pair.first, pair.second});
  std::map<std::size_t, std::vector<float>> lefts;
  for (const DocxLatticeRow& row : rows) {
    for (const Rect& cell : row.cells) lefts[nearest_column(anchors, cell.left)].push_back(cell.left);
  }
  for (DocxLatticeRow& row : rows) {
    row.snapped_lefts.clear();
    for (const Rect& cell : row.cells) {
      const std::size_t column = nearest_column(anchors, cell.left);
      // A column in no supported pair has no common position, so its cells keep their own lefts.
      row.snapped_lefts.push_back(supported_columns.count(column) ? upper_median(lefts[column]) : cell.left);
    }
  }
}

// Snaps the rows' cells to their columns; false when the rows make no lattice.
bool settle_lattice(std::vector<DocxLatticeRow>& rows) {
  if (rows.size() < kSupportingRows) return false;
  std::vector<float> heights;
  for (const DocxLatticeRow& row : rows) {
    for (const Rect& cell : row.cells) heights.push_back(cell.height());
  }
  const float cell_height = upper_median(heights);
  // The negated comparison also rejects a height that is not a number.
  if (!(cell_height > 0.0f)) return false;
  const std::vector<float> anchors = column_anchors(rows, cell_height);
  if (anchors.size() < 2) return false;
  const std::set<ColumnPair> supported = supported_pairs(rows, anchors);
  if (supported.empty()) return false;
  // Snapping comes before the removal below, so rows without a supported pair still count in the
  // column medians.
  snap_cell_lefts(rows, anchors, supported);
  std::erase_if(rows, [&](const DocxLatticeRow& row) {
    const std::set<ColumnPair> pairs = column_pairs(row, anchors);
    return std::none_of(pairs.begin(), pairs.end(), [&](const ColumnPair& p) { return supported.count(p) > 0; });
  });
  return rows.size() > 2;
}

uint64_t smallest_index(const DocxLatticeRow& row) {
  uint64_t smallest = row.members.front().object_index;
  for (const SameLineTextCandidate& m : row.members) smallest = std::min(smallest, m.object_index);
  return smallest;
}

uint64_t largest_index(const DocxLatticeRow& row) {
  uint64_t largest = 0;
  for (const SameLineTextCandidate& m : row.members) largest = std::max(largest, m.object_index);
  return largest;
}

// Orders the rows from the last object up; false when two rows' objects interleave.
bool order_rows_from_the_end(std::vector<DocxLatticeRow>& rows) {
  // A merge takes objects off the page, so working from the highest indices down keeps the indices
  // of the rows still to come valid.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const DocxLatticeRow& a, const DocxLatticeRow& b) { return smallest_index(a) > smallest_index(b); });
  for (std::size_t i = 1; i < rows.size(); ++i) {
    // Rows with objects 7, 9 and 3, 5 pass because 7 is above 5; rows with 4, 8 and 3, 5 fail
    // because 4 is not, and merging the first could shift object 5 of the second.
    if (!(smallest_index(rows[i - 1]) > largest_index(rows[i]))) return false;
  }
  return true;
}

// The box serves only when the origin is not a finite number.
float glyph_left(const Char& c) { return std::isfinite(c.origin.x) ? c.origin.x : c.box.left; }

Rect valid_glyph_union(const TextSpan& span) {
  Rect box;
  for (const Char& c : span.chars) box.union_rect(c.box, false);
  return box;
}

// Count, box and text are derived from the glyphs, so this has to follow each change to the span's
// chars.
void refresh_span(TextSpan& span) {
  span.char_count = static_cast<int32_t>(span.chars.size());
  span.rect = valid_glyph_union(span);
  set_span_text(span);
}

// Puts a tab before the glyph starting at `x` exactly; false when the line holds none.
bool start_cell_with_tab(TextLine& line, float x) {
  for (std::size_t s = 0; s < line.spans.size(); ++s) {
    TextSpan& span = line.spans[s];
    if (!span.overlays.empty()) continue;
    // The match is exact, so x has to be the cell's measured left and not the snapped one.
    const auto at = std::find_if(span.chars.begin(), span.chars.end(),
                                 [x](const Char& c) { return c.box.valid() && glyph_left(c) == x; });
    if (at == span.chars.end()) continue;
    if (at == span.chars.begin()) {
      span.is_split_piece = true;
      // A span that already carries more tabs keeps them.
      span.tab_count = std::max(span.tab_count, 1);
      return true;
    }
    // With glyphs at 50, 56, 120 and 126 and x at 120, the span keeps the first two and the tail
    // takes the others behind one tab. The copy gives the tail the same style.
    TextSpan tail = span;
    tail.chars.assign(at, span.chars.end());
    tail.overlays.clear();
    tail.is_split_piece = true;
    tail.tab_count = 1;
    refresh_span(tail);
    // The tail must be filled before this, because the erase invalidates the iterator. The
    // insertion comes last, as it can move the spans and leave the reference to this one dangling.
    span.chars.erase(at, span.chars.end());
    refresh_span(span);
    line.spans.insert(line.spans.begin() + static_cast<std::ptrdiff_t>(s) + 1, std::move(tail));
    return true;
  }
  return false;
}

void add_cell_tab(Page& page, const DocxLatticeRow& row, float x, float snapped) {
  for (const SameLineTextCandidate& member : row.members) {
    TextObject* text = page.objects[member.object_index].get_text();
    if (text == nullptr || text->lines.size() != 1 || text->lines.front().spans.empty()) continue;
    // A cell that starts at the member's own left edge gets no tab here. The visible box was taken
    // before any split, so it still covers the whole member when a second or third cell is looked
    // up.
    if (!(member.visible_rect.left < x && x <= member.visible_rect.right)) continue;
    TextLine& line = text->lines.front();
    if (!start_cell_with_tab(line, x)) return;
    // Tab stops count from the page's left margin and never go below 0: a column at 200 with a
    // margin of 72 gives 128. The stop is added only once the tab itself is in place.
    text->tab_stops.insert(std::max(0.0f, snapped - page.left_margin));
    Rect box;
    for (const TextSpan& span : line.spans) box.union_rect(span.rect, false);
    line.rect = box;
    text->rect = box;
    return;
  }
}

// Left-aligned members without indents, a tab before each later cell, then one paragraph.
void merge_row(Page& page, const DocxLatticeRow& row) {
  if (!row.members.empty() && row.cells.size() >= 2 && row.snapped_lefts.size() == row.cells.size()) {
    // The check also changes the members as it goes and ends at the first one without a text
    // object. The tabs are then left out, but the merge at the end is still tried.
    const bool all_text = std::all_of(row.members.begin(), row.members.end(), [&](const SameLineTextCandidate& m) {
      PageObject& object = page.objects[m.object_index];
      TextObject* text = object.get_text();
      if (text == nullptr) return false;
      object.horizontal_alignment = text->horizontal_alignment = AlignmentType::kLeft;
      text->left_indent = text->right_indent = 0.0f;
      return true;
    });
    // The first cell opens the paragraph and needs no tab, hence the start at 1.
    for (std::size_t k = 1; all_text && k < row.cells.size(); ++k) add_cell_tab(page, row, row.cells[k].left, row.snapped_lefts[k]);
  }
  // A row of one member is finished once its tabs are set.
  if (row.members.size() < 2) return;
  std::vector<std::size_t> indices;
  for (const SameLineTextCandidate& member : row.members) indices.push_back(member.object_index);
  // Members are in visual order, which can differ from their order on the page.
  std::sort(indices.begin(), indices.end());
  core::PageLayout::merge_docx_same_line_text_objects(page.objects, indices, page.left_margin, false);
}

}  // namespace

std::vector<DocxLatticeRow> collect_docx_lattice_rows(const Page& page) {
  std::vector<DocxLatticeRow> rows;
  for (std::vector<SameLineTextCandidate>& members : visual_rows(page.objects, body_candidates(page.objects))) {
    std::vector<Rect> cells = row_cells(page.objects, members);
    if (cells.size() >= 2) rows.push_back(DocxLatticeRow{std::move(members), std::move(cells), {}});
  }
  const std::vector<Rect> blocks = block_rects(page.objects, rows);
  // With fewer than two blocks there are no side-by-side columns to bridge.
  if (blocks.size() >= 2) std::erase_if(rows, [&](const DocxLatticeRow& row) { return bridges_columns(row, blocks); });
  return rows;
}

void merge_docx_lattice_rows_before_layout(Page& page) {
  std::vector<DocxLatticeRow> rows = collect_docx_lattice_rows(page);
  // Settling comes first, so a row that is dropped there cannot fail the page for interleaving.
  if (!settle_lattice(rows) || !order_rows_from_the_end(rows)) return;
  for (const DocxLatticeRow& row : rows) merge_row(page, row);
}

}  // namespace morvent::utils
