/*
 * Derives text lines, paragraphs and tables from the geometry of a page's spans and paths alone.
 * Lines are composed first, and paragraphs are then cut from those line boxes. Ruled tables come
 * from line paths and from rules derived from the other paths. Borderless tables are searched for
 * in the text rows, and the caller passes in the ruled tables already found so that their areas
 * count as taken; the ruled search therefore has to run first.
 */
#include <algorithm>
#include <cmath>

#include "analysis/layout/body_frame_tables.h"
#include "analysis/layout/contents_rows.h"
#include "analysis/layout/figure_column_tables.h"
#include "analysis/layout/filled_cell_rules.h"
#include "analysis/layout/pdf_layout.h"
#include "analysis/layout/rule_framed_tables.h"
#include "analysis/layout/text_cell_rows.h"
#include "analysis/lines/band_order.h"
#include "model/rotation_tolerance.h"
#include "pdf/paths/pdf_path_algorithm.h"

namespace morvent::core {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// Boxes that only touch do not overlap: 10 to 20 and 20 to 30 share a height of 0.
bool overlaps_vertically(const Rect& a, const Rect& b) {
  return std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 0.0f && a.height() > 0.0f && b.height() > 0.0f;
}

}  // namespace

// Vertical or visibly rotated spans would give boxes that do not stand for a row of text. The line
// composer drops them before it looks for contents rows, so they affect neither step.
bool is_layout_span(const TextSpan& span) {
  return span.rect.valid() && span.orientation == nimbel::common::Orientation::kHorizontal &&
         std::fabs(span.rotation) <= nimbel::common::kRotationTolerance;
}

std::vector<Rect> PDFLayout::compose_lines_without_ai(const std::vector<TextSpan>& spans) {
  // Holds pointers into the caller's spans, which stay valid because the list is not changed
  // during the call.
  std::vector<const TextSpan*> usable;
  for (const TextSpan& span : spans) {
    if (is_layout_span(span)) usable.push_back(&span);
  }
  // A contents row is one line box, so the gutters before its page number and after its section
  // number do not cut it apart.
  const std::vector<Rect> entry_rows = ContentsRows::entry_row_boxes(usable);
  // Starts with the contents rows. A span lying inside one of them is already covered by its box
  // and is not added again, as it would otherwise show up as a second line.
  std::vector<Rect> lines = entry_rows;
  for (const TextSpan* span : usable) {
    const bool in_entry_row = std::any_of(entry_rows.begin(), entry_rows.end(), [span](const Rect& row) {
      return row.contain_rect(span->rect) && overlaps_vertically(row, span->rect);
    });
    if (!in_entry_row) lines.push_back(span->rect);
  }
  // Rows (boxes overlapping the row's first box vertically) top to bottom, left to right within
  // a row: a strict weak ordering where pairwise overlap is not transitive.
  utils::order_by_bands(
      lines, [](const Rect& r) { return r.top; }, overlaps_vertically, [](const Rect& r) { return r.left; });
  return lines;
}

std::vector<Object> PDFLayout::compose_paragraph_without_ai(const nimbel::common::Page& page) {
  std::vector<Object> paragraphs;
  if (page.spans.empty()) return paragraphs;
  // With false, indents and short last lines are measured against each block's own width instead
  // of the extent of all lines, so a narrow column is not judged by the full text width.
  for (const Rect& rect : decompose_text_object_area(compose_lines_without_ai(page.spans), false)) {
    paragraphs.emplace_back(ObjectType::kParagraph, rect, 1.0f, -1);
  }
  return paragraphs;
}

namespace {

void append_border_tables(const std::vector<nimbel::common::PathGroup>& groups, std::vector<Object>& tables) {
  for (const auto& group : groups) {
    if (group.paths.empty()) continue;
    // Seeded with the first path rather than an empty rect, which would pull the box towards the
    // origin. The check above is needed for front to be valid.
    Rect box = group.paths.front().bbox;
    for (const auto& path : group.paths) {
      box = {std::min(box.left, path.bbox.left), std::min(box.top, path.bbox.top),
             std::max(box.right, path.bbox.right), std::max(box.bottom, path.bbox.bottom)};
    }
    for (const Rect& table : BodyFrameTables::tables_of(group, box)) {
      tables.emplace_back(ObjectType::kStandardTable, table, 1.0f, -1);
    }
  }
}

}  // namespace

// Runs in two passes: tables bordered by the line paths first, then tables bordered by rules taken
// from the other paths. The second pass is told the areas found by the first, and its tables
// follow them in the result.
std::vector<Object> PDFLayout::compose_table_without_ai(std::vector<nimbel::common::PathObject>& line_paths,
                                                       const std::vector<nimbel::common::PathObject>& other_paths) {
  std::vector<Object> tables;
  if (!line_paths.empty()) append_border_tables(base::PDFPathAlgorithm::find_table_borders(line_paths), tables);
  // Filled before the second pass adds to tables, so it lists the tables of the first pass only.
  std::vector<Rect> ruled;
  for (const Object& table : tables) ruled.push_back(table.rect);
  std::vector<nimbel::common::PathObject> cell_rules = FilledCellRules::rules_of(other_paths, ruled);
  if (!cell_rules.empty()) append_border_tables(base::PDFPathAlgorithm::find_table_borders(cell_rules), tables);
  return tables;
}

// Looks for framed tables before figure columns. Areas found by the first search are added to the
// taken ones, and the rows are built anew, so the second search works on rows made without that
// text.
std::vector<Object> PDFLayout::compose_borderless_table_without_ai(const nimbel::common::Page& page,
                                                                   const std::vector<Object>& ruled_tables) {
  std::vector<Rect> taken;
  for (const Object& table : ruled_tables) taken.push_back(table.rect);
  const std::vector<TextCellRow> rows = TextCellRows::rows_of(page.spans, taken);
  const std::vector<Rect> framed = RuleFramedTables::find(rows, page.paths.line_segments);
  std::vector<Rect> boxes = framed;
  // Without framed tables nothing more is taken, so the rows stay the same.
  std::vector<TextCellRow> outside_framed;
  if (!framed.empty()) {
    taken.insert(taken.end(), framed.begin(), framed.end());
    outside_framed = TextCellRows::rows_of(page.spans, taken);
  }
  // Refers to one of the two row lists without copying it; both outlive the loop below.
  const std::vector<TextCellRow>& figure_rows = framed.empty() ? rows : outside_framed;
  for (const Rect& box : FigureColumnTables::find(figure_rows, page.paths.line_segments)) boxes.push_back(box);
  std::vector<Object> tables;
  for (const Rect& box : boxes) tables.emplace_back(ObjectType::kUnstandardTable, box, 1.0f, -1);
  return tables;
}

}  // namespace morvent::core
