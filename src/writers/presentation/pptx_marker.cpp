#include "writers/presentation/pptx_marker.h"

#include <algorithm>
#include <vector>

#include "writers/presentation/pptx_slide_writer.h"

namespace morvent::conversion::ppt {

namespace {

using nimbel::common::ImageObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::TableObject;

// A table and the images drawn over its cells.
struct TableRecord {
  TableObject* table = nullptr;
  std::vector<ImageObject*> images;
};

void sort_by_stacking_order(std::vector<ImageObject*>& images) {
  std::stable_sort(images.begin(), images.end(),
                   [](const ImageObject* a, const ImageObject* b) { return a->tag < b->tag; });
}

// What a page draws beneath its texts: images, and tables with their cell images.
struct PageDrawing {
  std::vector<ImageObject*> images;
  std::vector<TableRecord> tables;
};

class PageCollector {
 public:
  PageCollector(const velppt::SlideWriter& writer, bool extract_images)
      : writer_(writer), extract_images_(extract_images) {}

  void add_margin_images(std::vector<PageObject>& objects) {
    if (!extract_images_) return;
    for (PageObject& object : objects) {
      if (ImageObject* image = object.get_image()) drawing.images.push_back(image);
    }
  }

  void add_page_images(std::vector<ImageObject>& images) {
    if (!extract_images_) return;
    for (ImageObject& image : images) drawing.images.push_back(&image);
  }

  void add_body_objects(std::vector<PageObject>& objects) {
    for (PageObject& object : objects) {
      if (ImageObject* image = object.get_image(); image && extract_images_) {
        drawing.images.push_back(image);
      } else if (TableObject* table = object.get_table()) {
        TableRecord& record = drawing.tables.emplace_back();
        record.table = table;
        if (!extract_images_) continue;
        writer_.collect_table_images(table, record.images);
        sort_by_stacking_order(record.images);
      }
    }
  }

  PageDrawing drawing;

 private:
  const velppt::SlideWriter& writer_;
  bool extract_images_;
};

void write_body_objects(velppt::SlideWriter& writer, std::vector<PageObject>& objects) {
  for (PageObject& object : objects) {
    if (auto* text = object.get_text()) {
      writer.add_text(text);
    } else if (auto* list = object.get_list()) {
      writer.add_list(list);
    } else if (auto* catalogue = object.get_catalogue()) {
      for (auto& entry : catalogue->entries) writer.add_text(&entry.text);
    }
  }
}

void write_margin_texts(velppt::SlideWriter& writer, std::vector<PageObject>& objects) {
  for (PageObject& object : objects) {
    if (auto* text = object.get_text()) writer.add_text(text);
  }
}

// Calls `visit` with the objects of every column of every section, then of every fat object.
template <typename Visit>
void for_each_body_list(Page& page, Visit visit) {
  for (auto& section : page.sections) {
    for (auto& column : section.columns) visit(column.objects);
  }
  for (auto& fat : page.fat_objects) visit(fat.members);
}

}  // namespace

pptx_marker::pptx_marker(const std::string& output_path, const base::ConvertOptions& options)
    : PptDocument(output_path), options(options) {}

void pptx_marker::AppendPage(Page* page) {
  if (!page) return;
  auto slide = AppendSlide();
  slide->page_number = page->number;
  velppt::SlideWriter writer(slide);
  writer.set_image_temp_path(image_temp_path);
  writer.set_text_fitting(text_fitting);
  PageCollector collector(writer, options.extract_images);
  collector.add_margin_images(page->footer_objects);
  collector.add_margin_images(page->header_objects);
  collector.add_page_images(page->images);
  for_each_body_list(*page, [&](std::vector<PageObject>& objects) { collector.add_body_objects(objects); });
  PageDrawing& drawing = collector.drawing;
  sort_by_stacking_order(drawing.images);
  for (ImageObject* image : drawing.images) writer.add_image(image);
  for (TableRecord& record : drawing.tables) {
    writer.add_table(record.table, false);
    for (ImageObject* image : record.images) writer.add_image(image);
  }
  for_each_body_list(*page, [&](std::vector<PageObject>& objects) { write_body_objects(writer, objects); });
  write_margin_texts(writer, page->footer_objects);
  write_margin_texts(writer, page->header_objects);
}

}  // namespace morvent::conversion::ppt
