/*
 * Joins a table that stops at the foot of one page with its continuation at the head of the next.
 * The pages are walked once in order with a pointer to the table that is still open. A fitting
 * continuation is moved into that table and erased from its own page, so a table over several
 * pages grows in the place where it began. Repeated header rows are dropped on the way, and a row
 * split by the page break is put together again.
 */
#include "analysis/page/table_continuation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

#include "analysis/page_layout/docx/docx_flow_spacer.h"

namespace morvent::utils {
namespace {

using nimbel::common::CellPosition;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Section;
using nimbel::common::SectionExportState;
using nimbel::common::TableObject;

// A table ending below this share of the page height stands at the page's foot; one starting
// above the other share stands at its head.
constexpr float kFootShare = 0.75f;
constexpr float kHeadShare = 0.25f;
// Column edges of the two parts may differ by this many points, widths also by this share.
constexpr float kEdgeTolerance = 6.0f;
constexpr float kWidthShare = 0.05f;
// Upper limit for the rows dropped as a repeated header.
constexpr int32_t kMaxRepeatedHeaderRows = 3;
// Points by which the width or height of neighbouring pages may differ.
constexpr float kPageSizeTolerance = 1.0f;

// Spacer paragraphs of the DOCX flow hold no content.
bool is_content(const PageObject& object) {
  const nimbel::common::TextObject* text = object.get_text();
  return text == nullptr || !core::is_docx_flow_spacer(*text);
}

// The objects of a section that flow in one column, or null when it has several columns.
std::vector<PageObject>* body_objects(Section& section) {
  // A materialized section is read from its flow list, whatever number of columns it has; an
  // untouched one qualifies with exactly one column.
  if (section.export_state == SectionExportState::kMaterialized) return &section.flow_objects;
  if (section.export_state == SectionExportState::kUntouched && section.columns.size() == 1) {
    return &section.columns.front().objects;
  }
  return nullptr;
}

// The list that holds the page's first (or last) body object; null when the page has none or
// the section that holds it runs in several columns.
std::vector<PageObject>* end_list(Page& page, bool last) {
  // Sets `stop` when the search must end at this section, and returns the list only when it holds
  // content. A section with nothing but spacers leaves `stop` false, so the search moves on to the
  // next one.
  const auto visit = [](Section& section, bool& stop) -> std::vector<PageObject>* {
    if (section.export_state == SectionExportState::kAbsorbed) return nullptr;
    std::vector<PageObject>* objects = body_objects(section);
    if (objects == nullptr) {
      // Columns without a usable list end the search without a result, as the page's first or last
      // object cannot be told from them; a section without columns is passed over.
      stop = !section.columns.empty();
      return nullptr;
    }
    stop = std::any_of(objects->begin(), objects->end(), is_content);
    return stop ? objects : nullptr;
  };
  bool stop = false;
  if (last) {
    for (auto it = page.sections.rbegin(); it != page.sections.rend() && !stop; ++it) {
      if (std::vector<PageObject>* objects = visit(*it, stop)) return objects;
    }
  } else {
    for (Section& section : page.sections) {
      if (std::vector<PageObject>* objects = visit(section, stop)) return objects;
      if (stop) break;
    }
  }
  return nullptr;
}

bool has_body_objects(Page& page) { return end_list(page, false) != nullptr; }

// The lists passed in come from end_list and hold at least one content object, so the result can
// be dereferenced.
std::vector<PageObject>::iterator first_content(std::vector<PageObject>& objects) {
  return std::find_if(objects.begin(), objects.end(), is_content);
}

TableObject* foot_table(Page& page) {
  std::vector<PageObject>* objects = end_list(page, true);
  if (objects == nullptr) return nullptr;
  // Found for certain, because end_list returns no list without content.
  const auto last = std::find_if(objects->rbegin(), objects->rend(), is_content);
  TableObject* table = last->get_table();
  // On a page 800 high the table must reach down to 600 or further.
  return table != nullptr && table->rect.bottom >= kFootShare * page.page_height ? table : nullptr;
}

// Edges and column widths are compared between the two pages, which makes sense only when the
// pages have the same size.
bool same_size(const Page& a, const Page& b) {
  return std::fabs(a.page_width - b.page_width) <= kPageSizeTolerance &&
         std::fabs(a.page_height - b.page_height) <= kPageSizeTolerance;
}

bool near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }

bool same_columns(const TableObject& a, const TableObject& b) {
  // A table needs at least two columns to be joined, and a width for each of them. Later steps
  // rely on this when they look at the cells after the first column.
  if (a.cols < 2 || a.cols != b.cols || a.width_of_cols.size() != static_cast<std::size_t>(a.cols) ||
      b.width_of_cols.size() != a.width_of_cols.size()) {
    return false;
  }
  if (!near(a.rect.left, b.rect.left, kEdgeTolerance) || !near(a.rect.right, b.rect.right, kEdgeTolerance)) return false;
  for (std::size_t c = 0; c < a.width_of_cols.size(); ++c) {
    const auto wa = static_cast<float>(a.width_of_cols[c]);
    const auto wb = static_cast<float>(b.width_of_cols[c]);
    // Wide columns get more slack: at a width of 200 it is 10 points, while at 100 the share gives
    // 5 and the fixed 6 points win.
    if (!near(wa, wb, std::max(kEdgeTolerance, kWidthShare * std::max(wa, wb)))) return false;
  }
  return true;
}

// The paragraphs of a cell run together without a separator, and blanks at both ends are cut. An
// index beyond the text list gives an empty string, as does a cell of blanks.
std::string cell_text(const TableObject& table, std::size_t index) {
  std::string text;
  if (index >= table.cell_texts.size()) return text;
  for (const nimbel::common::TextObject& paragraph : table.cell_texts[index]) text += paragraph.get_text(false);
  // isspace is undefined for negative values, so the bytes pass through unsigned char.
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && blank(static_cast<unsigned char>(text.back()))) text.pop_back();
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  return {first, text.end()};
}

// Indices of the cells that start in `row` (1-based), left to right.
std::vector<std::size_t> row_cells(const TableObject& table, int32_t row) {
  std::vector<std::size_t> cells;
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    if (table.table_cells[i].first.start_row == row) cells.push_back(i);
  }
  // The order of the stored cells is not relied on; comparing two rows cell by cell needs them
  // sorted by column.
  std::sort(cells.begin(), cells.end(), [&](std::size_t a, std::size_t b) {
    return table.table_cells[a].first.start_col < table.table_cells[b].first.start_col;
  });
  return cells;
}

// Rows are equal when their cells cover the same columns, span the same number of rows and hold
// the same trimmed text. A row in which no cell starts equals nothing.
bool same_row(const TableObject& a, int32_t row_a, const TableObject& b, int32_t row_b) {
  const std::vector<std::size_t> ca = row_cells(a, row_a);
  const std::vector<std::size_t> cb = row_cells(b, row_b);
  if (ca.empty() || ca.size() != cb.size()) return false;
  for (std::size_t i = 0; i < ca.size(); ++i) {
    const CellPosition& pa = a.table_cells[ca[i]].first;
    const CellPosition& pb = b.table_cells[cb[i]].first;
    if (pa.start_col != pb.start_col || pa.end_col != pb.end_col || pa.end_row - pa.start_row != pb.end_row - pb.start_row ||
        cell_text(a, ca[i]) != cell_text(b, cb[i])) {
      return false;
    }
  }
  return true;
}

// How many of the second part's first rows repeat the first part's header.
int32_t repeated_header_rows(const TableObject& first, const TableObject& second) {
  int32_t rows = 0;
  // Stops while both parts still have a row left over, so a part is never taken for header alone:
  // a second part of 2 rows can lose at most 1.
  while (rows < kMaxRepeatedHeaderRows && rows + 1 < second.rows && rows + 1 < first.rows &&
         same_row(first, rows + 1, second, rows + 1)) {
    ++rows;
  }
  for (const auto& [position, box] : second.table_cells) {
    if (position.start_row <= rows && position.end_row > rows) return 0;  // a header cell reaches into the body
  }
  return rows;
}

// True when the row has one unmerged cell for each column. The sorted position of a cell is then
// its column, which merge_into_last_row depends on.
bool single_slot_row(const TableObject& table, int32_t row) {
  const std::vector<std::size_t> cells = row_cells(table, row);
  return static_cast<int32_t>(cells.size()) == table.cols && std::all_of(cells.begin(), cells.end(), [&](std::size_t i) {
           const CellPosition& p = table.table_cells[i].first;
           return p.start_row == p.end_row && p.start_col == p.end_col;
         });
}

// The second part's first row continues the first part's last one: it holds nothing in its
// first column where that row holds a label.
bool continues_last_row(const TableObject& first, const TableObject& second, int32_t row) {
  if (row > second.rows || !single_slot_row(first, first.rows) || !single_slot_row(second, row)) return false;
  const std::vector<std::size_t> upper = row_cells(first, first.rows);
  const std::vector<std::size_t> lower = row_cells(second, row);
  if (!cell_text(second, lower.front()).empty() || cell_text(first, upper.front()).empty()) return false;
  // Some other cell must hold text; a wholly blank row is kept as a row of its own.
  return std::any_of(lower.begin() + 1, lower.end(), [&](std::size_t i) { return !cell_text(second, i).empty(); });
}

// Keeps a list parallel to the cells. With 6 cells and 4 entries, two blanks go in first so that
// the new entry lands at index 6; an entry the source lacks becomes a blank too.
template <typename T>
void append_padded(std::vector<T>& list, std::size_t size, const std::vector<T>& from, std::size_t index, T blank) {
  if (list.size() < size) list.resize(size, blank);
  list.push_back(index < from.size() ? from[index] : blank);
}

void append_cell(TableObject& into, TableObject& from, std::size_t index, CellPosition position) {
  // Taken before the cell itself is added, which is why `table_cells` grows last. The texts are
  // moved out of `from`, so a cell can be appended once only.
  const std::size_t size = into.table_cells.size();
  append_padded(into.cell_colors, size, from.cell_colors, index, nimbel::common::Color{255, 255, 255, 255});
  append_padded(into.cell_rects, size, from.cell_rects, index, nimbel::common::Rect{});
  append_padded(into.row_borders, size, from.row_borders, index, nimbel::common::CellBorderInfo{});
  if (into.cell_texts.size() < size) into.cell_texts.resize(size);
  into.cell_texts.push_back(index < from.cell_texts.size() ? std::move(from.cell_texts[index])
                                                           : std::vector<nimbel::common::TextObject>{});
  into.table_cells.push_back({position, from.table_cells[index].second});
}

// Grid records of `from` from row `first_row` (1-based) on, when both grids are complete.
template <typename T>
void append_grid_rows(std::vector<T>& into, std::size_t into_slots, const std::vector<T>& from, std::size_t from_slots,
                      std::size_t first_slot) {
  if (into.size() != into_slots || from.size() != from_slots) {
    // Records are found by row and column position, so a grid with gaps is emptied rather than
    // extended.
    into.clear();
    return;
  }
  into.insert(into.end(), from.begin() + static_cast<std::ptrdiff_t>(first_slot), from.end());
}

// Returns the height the last row gains.
int32_t merge_into_last_row(TableObject& into, TableObject& from, int32_t row) {
  // Both rows have passed single_slot_row, so equal positions in the two lists mean the same
  // column.
  const std::vector<std::size_t> upper = row_cells(into, into.rows);
  const std::vector<std::size_t> lower = row_cells(from, row);
  for (std::size_t c = 0; c < upper.size(); ++c) {
    if (upper[c] >= into.cell_texts.size() || lower[c] >= from.cell_texts.size()) continue;
    for (auto& paragraph : from.cell_texts[lower[c]]) into.cell_texts[upper[c]].push_back(std::move(paragraph));
  }
  const int32_t height = from.height_of_rows[static_cast<std::size_t>(row - 1)];
  // The two pieces become one row with the sum of their heights; no row is added.
  into.height_of_rows.back() += height;
  return height;
}

void join(TableObject& into, TableObject& from) {
  // First row of `from`, counted from 1, that is still to be taken over; the repeated header rows
  // before it are skipped.
  int32_t first_row = repeated_header_rows(into, from) + 1;
  const auto cols = static_cast<std::size_t>(into.cols);
  // Both slot counts are needed as they were before the join, to tell whether the grids are
  // complete.
  const std::size_t into_slots = static_cast<std::size_t>(into.rows) * cols;
  const std::size_t from_slots = static_cast<std::size_t>(from.rows) * cols;
  int32_t added = 0;
  if (continues_last_row(into, from, first_row)) {
    added += merge_into_last_row(into, from, first_row);
    ++first_row;
  }
  // Moves row `first_row` to the place after the last row. With 10 rows here, one repeated header
  // row and one continued row there, `first_row` is 3 and the offset 8, so row 3 becomes row 11.
  const int32_t offset = into.rows - (first_row - 1);
  for (std::size_t i = 0; i < from.table_cells.size(); ++i) {
    CellPosition position = from.table_cells[i].first;
    // These cells were dropped as header or merged into the last row. None of them reaches further
    // down, because header cells that do so cancel the header match and a continued row has no
    // merged cells.
    if (position.start_row < first_row) continue;
    position.start_row += offset;
    position.end_row += offset;
    append_cell(into, from, i, position);
  }
  // With 4 columns and `first_row` 3, the grid records are copied from slot 8 on.
  const std::size_t first_slot = static_cast<std::size_t>(first_row - 1) * cols;
  append_grid_rows(into.merged_rects, into_slots, from.merged_rects, from_slots, first_slot);
  append_grid_rows(into.col_borders, into_slots, from.col_borders, from_slots, first_slot);
  for (std::size_t r = static_cast<std::size_t>(first_row - 1); r < from.height_of_rows.size(); ++r) {
    into.height_of_rows.push_back(from.height_of_rows[r]);
    added += from.height_of_rows[r];
  }
  // The heights are the measure for the row count; joinable has made sure that both agreed in each
  // part beforehand.
  into.rows = static_cast<int32_t>(into.height_of_rows.size());
  // Grows by the heights of the rows taken over, including a continued one but not the dropped
  // header.
  into.rect.bottom += static_cast<float>(added);
  for (auto& image : from.images) into.images.push_back(std::move(image));
  for (auto& fill : from.fills) into.fills.push_back(std::move(fill));
  for (auto& stroke : from.strokes) into.strokes.push_back(std::move(stroke));
  for (auto& link : from.links) into.links.push_back(std::move(link));
}

// Rows as tall as this share of the page hold a page's body, not a table's row.
bool has_page_high_row(const TableObject& table, const Page& page) {
  // On a page 800 high, a row above 320 keeps the table from being joined.
  constexpr float kMaxRowShare = 0.4f;
  return std::any_of(table.height_of_rows.begin(), table.height_of_rows.end(),
                     [&](int32_t h) { return static_cast<float>(h) > kMaxRowShare * page.page_height; });
}

bool joinable(const TableObject& open, const Page& page, const PageObject& head) {
  const TableObject* table = head.get_table();
  // The null test must come first, since the other tests read the table. The row counts have to
  // match the height lists because join looks heights up by row number.
  return table != nullptr && table->rect.top <= kHeadShare * page.page_height && same_columns(open, *table) &&
         table->rows == static_cast<int32_t>(table->height_of_rows.size()) &&
         open.rows == static_cast<int32_t>(open.height_of_rows.size()) && !has_page_high_row(open, page) &&
         !has_page_high_row(*table, page);
}

}  // namespace

void TableContinuation::join_tables_across_pages(std::vector<Page>& pages) {
  // Points to a table held by an object of an earlier page, so the object lists of pages already
  // passed must not change during the walk.
  TableObject* open = nullptr;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    Page& page = pages[i];
    if (open != nullptr && i > 0 && same_size(pages[i - 1], page)) {
      std::vector<PageObject>* head = end_list(page, false);
      if (head != nullptr && joinable(*open, page, *first_content(*head))) {
        const auto table = first_content(*head);
        join(*open, *table->get_table());
        // The join has emptied much of this table, so the erase must follow it directly; `table`
        // is no longer valid afterwards.
        head->erase(head->begin(), table + 1);  // with the spacers above it
        page.continues_previous_table = true;
      }
    }
    // Looked up after the erase, so it sees what is left of the page. Another table at the foot
    // takes over as the open one.
    if (TableObject* foot = foot_table(page)) {
      // A page that held nothing but the continuation keeps the table open, so a table over three
      // pages ends up as one. Without that exception the third part would stay separate.
      open = foot;
    } else if (!(page.continues_previous_table && !has_body_objects(page))) {
      open = nullptr;
    }
  }
}

}  // namespace morvent::utils
