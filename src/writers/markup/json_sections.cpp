#include <string>

#include "writers/markup/json_document.h"
#include "writers/markup/json_table_html.h"
#include "writers/markup/json_values.h"

namespace veljson {

namespace {

// Cell images narrower or lower than this many points are left out.
constexpr float kMinCellImageSide = 7.0f;

bool inside(const nimbel::common::Rect& image, const nimbel::common::Rect& cell) {
  return image.left >= cell.left && image.right <= cell.right && image.top >= cell.top &&
         image.bottom <= cell.bottom;
}

bool is_cell_image(const nimbel::common::Rect& image, const nimbel::common::Rect& cell) {
  return image.right - image.left > kMinCellImageSide &&
         image.bottom - image.top > kMinCellImageSide && inside(image, cell);
}

std::string cell_text(const nimbel::common::TableObject& table, std::size_t index) {
  std::string text;
  if (index >= table.cell_texts.size()) return text;
  for (const auto& object : table.cell_texts[index]) text += object.get_text(true);
  return text;
}

}  // namespace

// The table's record comes first; its cell images are stored and recorded after it, numbered
// under the table's own page.
void VELJson::AddTableToDetail(const nimbel::common::TableObject& table) {
  const std::size_t record = detail_items.size();
  add_records(table.rect, table_html(table), "table", false);
  detail_items[record].is_table = true;
  std::vector<TableCell> cells;
  for (std::size_t i = 0; i < table.table_cells.size(); ++i) {
    const auto& [position, rect] = table.table_cells[i];
    TableCell& cell = cells.emplace_back();
    cell.row = position.start_row;
    cell.col = position.start_col;
    cell.row_span = position.end_row - position.start_row + 1;
    cell.col_span = position.end_col - position.start_col + 1;
    cell.text = cell_text(table, i);
    cell.page_id = current_page_id;
    cell.position = corners_of(rect);
    for (const auto& image : table.images) {
      if (is_cell_image(image.rect, rect)) cell.images.push_back(makeImageItem(image));
    }
  }
  detail_items[record].cells = std::move(cells);
}

VELJson::Value VELJson::buildCatalogue() {
  auto& allocator = document.GetAllocator();
  Value toc(rapidjson::kArrayType);
  for (const TocItem& item : toc_items) {
    Value entry(rapidjson::kObjectType);
    entry.AddMember("pos", JsonValues::corners(item.position, allocator), allocator);
    entry.AddMember("paragraph_id", item.paragraph_id, allocator);
    entry.AddMember("page_id", item.page_id, allocator);
    entry.AddMember("content", JsonValues::string(item.text, allocator), allocator);
    entry.AddMember("type", JsonValues::string(item.type, allocator), allocator);
    toc.PushBack(entry, allocator);
  }
  Value catalogue(rapidjson::kObjectType);
  catalogue.AddMember("toc", toc, allocator);
  return catalogue;
}

VELJson::Value VELJson::buildMetrics() {
  auto& allocator = document.GetAllocator();
  Value array(rapidjson::kArrayType);
  for (const MetricItem& item : metrics) {
    Value metric(rapidjson::kObjectType);
    metric.AddMember("angle", item.angle, allocator);
    metric.AddMember("page_id", item.page_id, allocator);
    metric.AddMember("image_id", JsonValues::string(item.image_id, allocator), allocator);
    metric.AddMember("page_image_width", item.page_image_width, allocator);
    metric.AddMember("page_image_height", item.page_image_height, allocator);
    array.PushBack(metric, allocator);
  }
  return array;
}

VELJson::Value VELJson::image_value(const ImageItem& image) {
  auto& allocator = document.GetAllocator();
  Value item(rapidjson::kObjectType);
  item.AddMember("height", image.height, allocator);
  item.AddMember("width", image.width, allocator);
  Value rect(rapidjson::kArrayType);
  for (float side : {image.rect.left, image.rect.top, image.rect.right, image.rect.bottom}) {
    rect.PushBack(JsonValues::number(side), allocator);
  }
  item.AddMember("rect", rect, allocator);
  if (image.path) item.AddMember("path", JsonValues::string(*image.path, allocator), allocator);
  return item;
}

VELJson::Value VELJson::buildDetail() {
  auto& allocator = document.GetAllocator();
  Value array(rapidjson::kArrayType);
  for (const DetailItem& item : detail_items) {
    Value detail(rapidjson::kObjectType);
    detail.AddMember("position", JsonValues::corners(item.position, allocator), allocator);
    detail.AddMember("paragraph_id", item.paragraph_id, allocator);
    detail.AddMember("page_id", item.page_id, allocator);
    detail.AddMember("text", JsonValues::string(item.text, allocator), allocator);
    detail.AddMember("tags", Value(rapidjson::kArrayType), allocator);
    detail.AddMember("type", JsonValues::string(item.type, allocator), allocator);
    if (item.is_image) {
      detail.AddMember("image_url", JsonValues::string(item.image_url, allocator), allocator);
    }
    if (item.is_table) {
      Value cells(rapidjson::kArrayType);
      for (const TableCell& cell : item.cells) {
        Value value(rapidjson::kObjectType);
        value.AddMember("row_span", cell.row_span, allocator);
        value.AddMember("type", "cell", allocator);
        value.AddMember("text", JsonValues::string(cell.text, allocator), allocator);
        value.AddMember("page_id", cell.page_id, allocator);
        value.AddMember("col_span", cell.col_span, allocator);
        value.AddMember("col", cell.col, allocator);
        value.AddMember("row", cell.row, allocator);
        value.AddMember("position", JsonValues::corners(cell.position, allocator), allocator);
        Value images(rapidjson::kArrayType);
        for (const ImageItem& image : cell.images) images.PushBack(image_value(image), allocator);
        value.AddMember("images", images, allocator);
        cells.PushBack(value, allocator);
      }
      detail.AddMember("cells", cells, allocator);
    }
    array.PushBack(detail, allocator);
  }
  return array;
}

}  // namespace veljson
