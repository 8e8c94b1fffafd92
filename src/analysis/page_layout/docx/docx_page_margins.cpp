/*
 * Gives pages of one sheet size the same left and right margins, the smallest that its pages with
 * content have, while the content keeps its place. Sheets without a paragraph of several lines
 * first get a right margin equal to the left one. This comes before the smallest margins are
 * gathered, because it changes the values they are taken from. Each page then takes its sheet's
 * margins, and paragraphs, lists and tables in the outer columns are indented by the distance the
 * margin moved out. The sheet size in whole twips links these steps, and a page without such a key
 * is left unchanged.
 */
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "analysis/page_layout/docx/docx_flow_units.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/text_paint_order.h"
#include "model/ooxml_units.h"

namespace morvent::core {

using nimbel::common::Column;
using nimbel::common::ListObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Section;
using nimbel::common::TextObject;

namespace {

using nimbel::common::kTwipsPerPoint;

// The sheet size in twips, ordered by width then height.
using PageSheetKey = std::pair<int32_t, int32_t>;

// Margins (twips) of the pages of one sheet size that hold content; the smallest of each side
// is used.
struct PageSheetMarginSamples {
  std::vector<int64_t> left;
  std::vector<int64_t> right;
};

// Sizes that convert to the same whole twips share a key, which spares comparing floats.
// Orientation matters: 612 by 792 points gives (12240, 15840), the turned sheet (15840, 12240),
// and the two are unified separately. None when a side has no twips value or does not fit 32 bits.
std::optional<PageSheetKey> sheet_key(const Page& page) {
  const std::optional<int64_t> width = docx_twips(page.page_width);
  const std::optional<int64_t> height = docx_twips(page.page_height);
  if (!width || !height || *width > INT32_MAX || *height > INT32_MAX || *width < INT32_MIN || *height < INT32_MIN) {
    return std::nullopt;
  }
  return PageSheetKey{static_cast<int32_t>(*width), static_cast<int32_t>(*height)};
}

// Only objects in section columns count, so a page with nothing but a header or footer adds no
// margin sample.
bool has_content(const Page& page) {
  return std::any_of(page.sections.begin(), page.sections.end(), [](const Section& section) {
    return std::any_of(section.columns.begin(), section.columns.end(),
                       [](const Column& column) { return !column.objects.empty(); });
  });
}

// Calls visit on every paragraph of the object: a text block, a list's parts, a table of
// contents' heading and entries. Tables are left out.
template <typename Visit>
void for_each_paragraph(PageObject& object, Visit visit) {
  // A table cell may wrap at its own width, so its lines say nothing about the page's text edge;
  // table indents are moved separately in shift_column_content.
  if (object.get_table() != nullptr) return;
  utils::TextPaintOrder::for_each_text_object(object, visit);
}

bool has_multi_line_paragraph(Page& page) {
  bool found = false;
  for (Section& section : page.sections) {
    for (Column& column : section.columns) {
      for (PageObject& object : column.objects) {
        // The visitor cannot stop the walk, so `found ||` keeps an earlier hit from being
        // overwritten by a later single-line paragraph.
        for_each_paragraph(object, [&](TextObject& text) { found = found || text.lines.size() > 1; });
        if (found) return true;
      }
    }
  }
  return false;
}

// Sheet sizes with content, each with whether some of its pages hold a paragraph of several lines.
std::map<PageSheetKey, bool> census_multi_line_sheets(std::vector<Page>& pages) {
  std::map<PageSheetKey, bool> multi_line;
  for (Page& page : pages) {
    const std::optional<PageSheetKey> key = sheet_key(page);
    if (!key || !has_content(page)) continue;
    // A new entry starts as false, which records the sheet as having content even when no
    // paragraph of several lines turns up.
    bool& counted = multi_line[*key];
    counted = counted || has_multi_line_paragraph(page);
  }
  return multi_line;
}

// Reaches pages without content too, provided another page of the same sheet has some. A sheet
// without any entry in the census keeps its margins.
void make_single_line_sheets_symmetric(std::vector<Page>& pages, const std::map<PageSheetKey, bool>& multi_line) {
  for (Page& page : pages) {
    const std::optional<PageSheetKey> key = sheet_key(page);
    if (!key) continue;
    const auto entry = multi_line.find(*key);
    if (entry != multi_line.end() && !entry->second) page.right_margin = page.left_margin;
  }
}

// The smallest left and right margins (points, through whole twips) of every sheet size.
std::map<PageSheetKey, std::pair<float, float>> smallest_sheet_margins(const std::vector<Page>& pages) {
  std::map<PageSheetKey, PageSheetMarginSamples> samples;
  for (const Page& page : pages) {
    const std::optional<PageSheetKey> key = sheet_key(page);
    const std::optional<int64_t> left = docx_twips(page.left_margin);
    const std::optional<int64_t> right = docx_twips(page.right_margin);
    // A page skipped here for an unconvertible margin still receives the sheet's result if other
    // pages supplied samples.
    if (!key || !left || !right || !has_content(page)) continue;
    samples[*key].left.push_back(*left);
    samples[*key].right.push_back(*right);
  }
  std::map<PageSheetKey, std::pair<float, float>> smallest;
  for (const auto& [key, sheet] : samples) {
    // An entry is created only together with a value for both sides, so neither list is empty and
    // min_element has something to point to.
    const int64_t left = *std::min_element(sheet.left.begin(), sheet.left.end());
    const int64_t right = *std::min_element(sheet.right.begin(), sheet.right.end());
    smallest[key] = {static_cast<float>(static_cast<double>(left) / kTwipsPerPoint),
                     static_cast<float>(static_cast<double>(right) / kTwipsPerPoint)};
  }
  return smallest;
}

// Tab stops are measured from the left edge, so they move with the left indent and ignore the
// right one. The set is rebuilt because its elements cannot be changed in place.
void shift_paragraph(TextObject& text, float left, float right) {
  text.left_indent += left;
  text.right_indent += right;
  if (left == 0.0f) return;
  std::set<float> moved;
  for (const float stop : text.tab_stops) moved.insert(stop + left);
  text.tab_stops = std::move(moved);
}

void shift_list_levels(ListObject& list, float left) {
  for (nimbel::common::ListLevelStyle& level : list.numbering.levels) {
    level.indent_left += left;
    // A tab position of zero or less is kept, so that the shift does not turn it into a real stop.
    if (level.tab_position > 0.0f) level.tab_position += left;
  }
}

// Keeps the column's content where it was on the page after its outer edge moved out by
// left (first column) or right (last column).
void shift_column_content(Column& column, float left, float right) {
  for (PageObject& object : column.objects) {
    if (nimbel::common::TableObject* table = object.get_table()) {
      // A table takes only the left shift; its right edge follows from its own position and width.
      table->left_indent += left;
      continue;
    }
    for_each_paragraph(object, [&](TextObject& text) { shift_paragraph(text, left, right); });
    if (ListObject* list = object.get_list()) shift_list_levels(*list, left);
  }
}

void shift_outer_columns(Section& section, float left, float right) {
  const std::size_t count = section.columns.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A single column is both first and last and takes both shifts. Of three columns, the first
    // takes the left shift, the last the right one, and the middle one none.
    const float a = i == 0 ? left : 0.0f;
    const float b = i + 1 == count ? right : 0.0f;
    if (a > 0.0f || b > 0.0f) shift_column_content(section.columns[i], a, b);
  }
}

void apply_sheet_margins(Page& page, float left, float right) {
  // Both distances are taken before the margins are overwritten. With margins of 72 and 90 points
  // on one sheet, the second page gets 72 and a left shift of 18, so a paragraph indented by 10
  // ends at 28, still 100 points from the page edge.
  const float moved_left = page.left_margin - left;
  const float moved_right = page.right_margin - right;
  page.left_margin = left;
  page.right_margin = right;
  page.content_rect.left = left;
  page.content_rect.right = page.page_width - right;
  for (Section& section : page.sections) {
    section.rect.left = left;
    section.rect.right = page.page_width - right;
    if (section.columns.empty()) continue;
    section.columns.front().rect.left = left;
    section.columns.back().rect.right = page.page_width - right;
  }
  // The boxes above are updated even when nothing moved outwards, since rounding to twips can
  // change a margin slightly.
  if (!(moved_left > 0.0f) && !(moved_right > 0.0f)) return;
  for (Section& section : page.sections) shift_outer_columns(section, moved_left, moved_right);
}

}  // namespace

void PageLayout::unify_docx_page_margins(std::vector<Page>& pages) {
  make_single_line_sheets_symmetric(pages, census_multi_line_sheets(pages));
  const std::map<PageSheetKey, std::pair<float, float>> smallest = smallest_sheet_margins(pages);
  for (Page& page : pages) {
    const std::optional<PageSheetKey> key = sheet_key(page);
    if (!key) continue;
    const auto entry = smallest.find(*key);
    if (entry != smallest.end()) apply_sheet_margins(page, entry->second.first, entry->second.second);
  }
}

}  // namespace morvent::core
