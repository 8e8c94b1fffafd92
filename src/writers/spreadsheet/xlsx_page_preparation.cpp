// Xlsx: pages made ready for the object arrangement.
#include <algorithm>
#include <optional>

#include "writers/spreadsheet/xlsx_converter.h"

namespace morvent::conversion::xlsx {
namespace {

using nimbel::common::Column;
using nimbel::common::ImageObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::Section;

// A section with one column per object, each holding a copy of that object.
Section one_column_per_object(const std::vector<PageObject>& objects) {
  Section section;
  for (const PageObject& object : objects) {
    Column column;
    column.objects.push_back(object);
    section.columns.push_back(std::move(column));
  }
  return section;
}

// Rectangles that share more than an edge.
bool overlaps(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Where the image goes into the column's objects; none when it overlaps one of them.
std::optional<std::size_t> insertion_index(const Column& column, const Rect& image) {
  std::optional<std::size_t> index;
  for (std::size_t i = 0; i < column.objects.size(); ++i) {
    const Rect& box = column.objects[i].rect;
    if (overlaps(box, image)) return std::nullopt;
    if (!index && box.top > image.bottom) index = i;
  }
  return index.value_or(column.objects.size());
}

// Inserts the image as a figure into the first column that takes it; false when none does.
bool place_in_columns(Page& page, const ImageObject& image) {
  for (Section& section : page.sections) {
    for (Column& column : section.columns) {
      const std::optional<std::size_t> index = insertion_index(column, image.rect);
      if (!index) continue;
      PageObject figure(ObjectType::kFigure, image.rect, 0.0f, -1);
      figure.payload = std::make_unique<ImageObject>(image);
      column.objects.insert(column.objects.begin() + static_cast<std::ptrdiff_t>(*index),
                            std::move(figure));
      return true;
    }
  }
  return false;
}

}  // namespace

void Xlsx::filter_page_content(Page& page) {
  for (Section& section : page.sections) {
    for (Column& column : section.columns) {
      std::erase_if(column.objects,
                    [](const PageObject& object) { return object.get_table() == nullptr; });
    }
    std::erase_if(section.columns, [](const Column& column) { return column.objects.empty(); });
  }
  std::erase_if(page.sections, [](const Section& section) { return section.columns.empty(); });
  page.images.clear();
}

void Xlsx::process_page_header_footer(Page& page) {
  if (!page.header_objects.empty()) {
    page.sections.insert(page.sections.begin(), one_column_per_object(page.header_objects));
  }
  if (!page.footer_objects.empty()) {
    page.sections.push_back(one_column_per_object(page.footer_objects));
  }
}

void Xlsx::process_page_frames(Page& page) {
  if (page.fat_objects.empty()) return;
  Section section;
  for (nimbel::common::FatObject& frame : page.fat_objects) {
    section.rect.union_rect(frame.rect, false);
    section.columns.push_back({frame.rect, std::move(frame.members)});
  }
  page.fat_objects.clear();
  page.sections.push_back(std::move(section));
}

void Xlsx::process_page_image(Page& page) {
  std::vector<ImageObject> loose;
  for (ImageObject& image : page.images) {
    if (!image.rect.valid()) continue;
    if (!place_in_columns(page, image)) loose.push_back(std::move(image));
  }
  page.images = std::move(loose);
}

}  // namespace morvent::conversion::xlsx
