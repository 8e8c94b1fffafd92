/*
 * Places images on a slide as DrawingML pictures and picks out the table images that belong inside
 * cells. An image is saved to a file first, then a picture element that embeds it is appended to
 * the shape tree. Choosing table images draws nothing: it gathers pointers, which the caller
 * passes on to be drawn.
 */
#include <algorithm>
#include <unordered_set>

#include "utils/vel_cv_utils.h"
#include "writers/presentation/pptx_slide_writer.h"
#include "writers/presentation/pptx_units.h"

namespace velppt {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::Rect;
using nimbel::common::TableObject;

constexpr float kMinCellImageSide = 10.0f;   // points; a cell image's shorter side exceeds this
constexpr float kMaxCellImageShare = 0.7f;   // of the table's area
constexpr float kCellMargin = 10.0f;         // points a cell image may stick out of its cell

bool fits_table(const Rect& image, const Rect& table) {
  const float w = image.right - image.left;
  const float h = image.bottom - image.top;
  if (std::min(w, h) <= kMinCellImageSide) return false;
  const float table_area = (table.right - table.left) * (table.bottom - table.top);
  // For a 200 by 100 table the limit is about 14000, so a 120 by 100 image passes and a 150 by 100
  // one does not.
  return static_cast<double>(kMaxCellImageShare * table_area) > static_cast<double>(w * h);
}

bool within_cell(const Rect& image, const Rect& cell) {
  // The widened edge stops at the page origin: a cell starting at 4 allows images from 0, not from
  // -6.
  const float left = std::max(cell.left - kCellMargin, 0.0f);
  const float top = std::max(cell.top - kCellMargin, 0.0f);
  return left <= image.left && image.right <= cell.right + kCellMargin && top <= image.top &&
         image.bottom <= cell.bottom + kCellMargin;
}

bool covers_cell_text(const Rect& image, const TableObject& table, std::size_t cell) {
  if (cell >= table.cell_texts.size()) return false;
  return std::any_of(table.cell_texts[cell].begin(), table.cell_texts[cell].end(),
                     [&](const auto& text) { return image.intersect(text.rect, 0.0f); });
}

}  // namespace

void SlideWriter::add_image(ImageObject* image) {
  pugi::xml_node tree = shape_tree();
  if (!image || !tree) return;
  // Page 3, counter 0 and three channels give a name ending in "_3_0.jpg". Four channels go to PNG
  // because JPEG has no alpha.
  const std::string path = image_temp_path + "_" + std::to_string(slide->page_number) + "_" +
                           std::to_string(slide->image_counter++) +
                           (image->channels < 4 ? ".jpg" : ".png");
  // Saving precedes any change to the tree, so a failure leaves no picture without its file.
  if (!morvent::utils::VelCVUtils::save_image_by_object(*image, path)) return;
  pugi::xml_node picture = tree.append_child("p:pic");
  pugi::xml_node names = append_shape_names(picture, "p:nvPicPr", "Picture ").parent();
  names.append_child("p:cNvPicPr").append_child("a:picLocks").append_attribute("noChangeAspect") = "1";
  names.append_child("p:nvPr");
  pugi::xml_node fill = picture.append_child("p:blipFill");
  fill.append_child("a:blip").append_attribute("r:embed") = slide->AppendImageToSlide(path).c_str();
  fill.append_child("a:stretch").append_child("a:fillRect");
  pugi::xml_node shape_properties = picture.append_child("p:spPr");
  const Rect& r = image->rect;
  append_transform(shape_properties, "a:xfrm", r.left, r.top, r.right - r.left, r.bottom - r.top);
  append_rect_geometry(shape_properties);
}

void SlideWriter::collect_table_images(TableObject* table, std::vector<ImageObject*>& images) const {
  if (!table || table->table_cells.empty() || table->images.empty()) return;
  // Neighbouring cells overlap once widened by the margin, so one image can pass for several. The
  // set keeps it to the first cell that accepts it; an image rejected for covering one cell's text
  // may still go to a later cell.
  std::unordered_set<const ImageObject*> collected;
  for (std::size_t cell = 0; cell < table->table_cells.size(); ++cell) {
    for (ImageObject& image : table->images) {
      if (collected.count(&image) || !fits_table(image.rect, table->rect) ||
          !within_cell(image.rect, table->table_cells[cell].second) ||
          covers_cell_text(image.rect, *table, cell)) {
        continue;
      }
      images.push_back(&image);
      collected.insert(&image);
    }
  }
}

}  // namespace velppt
