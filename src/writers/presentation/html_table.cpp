// Tables as `table` elements with their cell texts and the pictures that lie in cells.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/table_object.h"
#include "writers/presentation/html_converter.h"
#include "writers/presentation/html_css.h"
#include "writers/presentation/html_text.h"

namespace morvent::conversion::html {

namespace {

using nimbel::common::Rect;
using nimbel::common::TableObject;
using velhtml::HtmlCss;
using velhtml::HtmlElementType;

// A picture smaller than this on either side (points) is no cell content.
constexpr float kMinCellImageSide = 10.0f;
// A picture at least this share of the table's area is a backdrop, not cell content.
constexpr float kMaxCellImageShare = 0.7f;
// How far (points) a cell picture may reach past its cell.
constexpr float kCellImageMargin = 10.0f;

// Entry `index` (a 1-based row or column) of `sizes`, 0 when there is none.
float size_at(const std::vector<int>& sizes, int index) {
  // The lower bound is tested before the cast, as a negative index would turn into a huge unsigned
  // value. For sizes {20, 30}, index 2 gives 30, while 0 and 3 give 0.
  const bool inside = index >= 1 && static_cast<std::size_t>(index) <= sizes.size();
  return inside ? static_cast<float>(sizes[static_cast<std::size_t>(index) - 1]) : 0.0f;
}

// The text lists may be shorter than the cell list; a cell past their end reads as having no text.
// The empty list is static so that the returned reference stays valid.
const std::vector<nimbel::common::TextObject>& cell_texts(const TableObject& table,
                                                          std::size_t index) {
  static const std::vector<nimbel::common::TextObject> kNone;
  return index < table.cell_texts.size() ? table.cell_texts[index] : kNone;
}

// Decides whether a picture belongs in a cell, by size, share of the table, position and overlap
// with the cell's texts. In a table of 400 by 300 points the share limit is 84000, so a picture of
// 300 by 290 (87000) is left out. A side of exactly 10 points is also too small.
bool fits_cell(const TableObject& table, const Rect& image, const Rect& cell,
               const std::vector<nimbel::common::TextObject>& texts) {
  if (image.width() <= kMinCellImageSide || image.height() <= kMinCellImageSide) return false;
  const float table_area = table.rect.width() * table.rect.height();
  if (image.width() * image.height() >= kMaxCellImageShare * table_area) return false;
  // The cell is widened by the margin but not past the page's zero edges: a cell from 4 to 100
  // reaches from 0 to 110.
  const Rect around{std::max(0.0f, cell.left - kCellImageMargin),
                    std::max(0.0f, cell.top - kCellImageMargin), cell.right + kCellImageMargin,
                    cell.bottom + kCellImageMargin};
  if (!around.contain_rect(image)) return false;
  // One overlapping text is enough to reject the picture; a cell without texts passes.
  return std::none_of(texts.begin(), texts.end(), [&](const nimbel::common::TextObject& text) {
    return image.intersect(text.rect, 0.0f);
  });
}

}  // namespace

// The object must hold a table, since the pointer is used unchecked; the callers test it first.
void Html::append_table(HtmlElement parent, const nimbel::common::PageObject& object,
                        int& image_number, bool flow) {
  const TableObject& table = *object.get_table();
  HtmlElement element(parent.node(), HtmlElementType::kTable);
  HtmlElement row;
  int current_row = 0;
  // One flag per picture, shared by all cells. The margin can make a picture fit two neighbouring
  // cells, and the flag leaves it to the first.
  std::vector<bool> placed(table.images.size(), false);
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    const auto& [position, rect] = table.table_cells[i];
    // A new row starts when the start row changes, so cells must come grouped by row. The test for
    // an empty node covers a first cell whose start row is 0, equal to the initial value.
    if (position.start_row != current_row || row.node().empty()) {
      current_row = position.start_row;
      row = HtmlElement(element.node(), HtmlElementType::kTr);
      row.SetStyle("height: " + HtmlCss::fixed(size_at(table.height_of_rows, current_row)) + "pt;");
    }
    HtmlElement cell(row.node(), HtmlElementType::kTd);
    if (position.start_row < position.end_row) {
      // The end row is inclusive: rows 2 to 4 give a rowspan of 3.
      cell.SetCommonAttribute("rowspan", std::to_string(position.end_row - position.start_row + 1));
    }
    std::string style = "position: relative; border: 1px solid black; padding: 0px;";
    // A width is set just for a cell within one column; a merged cell takes its width from the
    // columns it spans.
    if (position.start_col == position.end_col) {
      style += "width: " + HtmlCss::fixed(size_at(table.width_of_cols, position.start_col)) + "pt;";
    } else {
      cell.SetCommonAttribute("colspan", std::to_string(position.end_col - position.start_col + 1));
    }
    for (const auto& text : cell_texts(table, i)) {
      velhtml::HtmlText::append_text(cell, text, rect, false);
    }
    constexpr nimbel::common::Color kWhite{255, 255, 255, 255};
    const nimbel::common::Color& colour =
        i < table.cell_colors.size() ? table.cell_colors[i] : kWhite;
    cell.SetStyle(style + "background-color: " + HtmlCss::rgba(colour) + ";");
    append_cell_images(cell, table, i, placed, image_number);
  }
  // In the flow the table gets no location and stands where the content before it ends.
  element.SetStyle((flow ? std::string() : HtmlCss::object_location_to_css(table.rect, true)) +
                   "border-collapse: collapse;");
}

void Html::append_cell_images(HtmlElement cell, const TableObject& table, std::size_t index,
                              std::vector<bool>& placed, int& image_number) {
  const Rect& cell_rect = table.table_cells[index].second;
  for (std::size_t k = 0; k < table.images.size(); ++k) {
    const nimbel::common::ImageObject& image = table.images[k];
    if (placed[k] || !fits_cell(table, image.rect, cell_rect, cell_texts(table, index))) continue;
    placed[k] = true;
    // Offsets count from the cell's corner: a picture at 130 in a cell starting at 100 gets 30.
    // Because of the margin they can go down to -10.
    const float left = image.rect.left - cell_rect.left;
    const float top = image.rect.top - cell_rect.top;
    // The height is rounded up, so 42.3 becomes 43 and the lower edge is not cut.
    append_image_at(cell, image, image_number++,
                    {left, top, left + image.rect.width(), top + std::ceil(image.rect.height())});
  }
}

}  // namespace morvent::conversion::html
