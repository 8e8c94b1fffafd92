#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "model/page.h"
#include "model/zip_writer.h"
#include "morvent/convert_options.h"
#include "writers/markup/json_records.h"

namespace veljson {

// The JSON result document of one conversion (or of one page): every page's size, page image
// and content items, then the document's table of contents, page-image metrics and detail
// records. With image extraction the JSON text is the last entry of a zip archive that also
// holds the page images and the figures.
class VELJson {
 public:
  explicit VELJson(const morvent::base::ConvertOptions& options);

  // The output file; with image extraction the same folder and stem with ".zip".
  void SetOutputPath(const std::string& path);
  void AppendPage(const nimbel::common::Page& page);
  // Writes the result: 0, 8 when the output cannot be created, 9 when it cannot be written
  // in full (a partial output is removed). Call once.
  int Save();

 private:
  using Value = rapidjson::Value;

  // Page content (json_page_content.cpp).
  void AppendSections(const nimbel::common::Page& page, Value& page_object);
  void append_page_object(const nimbel::common::PageObject& object, Value& content,
                          std::optional<nimbel::common::ObjectType> forced_type);
  void makeTextItem(const nimbel::common::TextObject& text, nimbel::common::ObjectType type,
                    Value& content);
  void AppendCatalogueObjectToPageContent(const nimbel::common::CatalogueObject& catalogue,
                                          Value& content);
  void AppendListObjectToPageContent(const nimbel::common::ListObject& list, Value& content);
  ImageItem makeImageItem(const nimbel::common::ImageObject& image);
  // True when the figure was written into the archive under `name`.
  bool SaveImageToZip(const nimbel::common::ImageObject& image, const std::string& name);
  Value content_item(const nimbel::common::Rect& rect, float score, const std::string& text,
                     const std::string& type);
  void add_records(const nimbel::common::Rect& rect, const std::string& text,
                   const std::string& type, bool toc);

  // Document sections (json_sections.cpp).
  void AddTableToDetail(const nimbel::common::TableObject& table);
  Value buildCatalogue();
  Value buildMetrics();
  Value buildDetail();
  Value image_value(const ImageItem& image);

  // Archive and output (json_document.cpp).
  bool ensure_archive();
  bool write_entry(const std::string& name, const void* data, std::size_t size);
  void add_page_image(const nimbel::common::Page& page, MetricItem& metric);
  int write_plain(const std::string& text) const;
  int finish_archive(const std::string& text);

  rapidjson::Document document;
  Value pages{rapidjson::kArrayType};
  std::map<int, int> figure_counters;  // page number -> index of its next figure
  std::string output_path;
  morvent::utils::ZipWriter archive;
  bool archive_failed = false;  // an archive entry could not be written
  bool extract_images = false;
  bool structured_tables = false;
  std::vector<MetricItem> metrics;
  std::int32_t next_paragraph_id = 1;
  std::int32_t next_item_id = 0;
  std::int32_t current_page_id = 0;
  std::vector<TocItem> toc_items;
  std::vector<DetailItem> detail_items;
};

}  // namespace veljson
