#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/annotation_shapes.h"
#include "model/layout_objects.h"
#include "model/path_records.h"
#include "model/text_model.h"

namespace nimbel::common {

// Annotation-derived shapes and links of a page.
struct CompositeStyle {
  std::vector<Fill> fills;
  std::vector<Stroke> strokes;
  std::vector<Hyperlink> links;
};

struct Column {
  Rect rect;
  std::vector<PageObject> objects;
};

// What the DOCX export made of a section (it starts untouched).
enum class SectionExportState : int32_t {
  kUntouched = 0,     // written as its columns
  kAbsorbed = 1,      // its content went into another section's flow objects: nothing is written
  kMaterialized = 2,  // written as its flow objects, in one column
};

struct Section {
  int64_t merge_value = 0;  // 1: the page takes part in merging a contents list spread over pages
  // The boxes of the block it was made from; once the page is laid out, its number of columns
  // (the export reads 2 as a two-column candidate and 1 as one column of flow).
  int32_t section_value = 0;
  float top_offset = 0.0f;  // top of the columns' union minus the line the section closed at
  Rect rect;
  std::vector<Column> columns;
  SectionExportState export_state = SectionExportState::kUntouched;
  std::vector<PageObject> flow_objects;  // the materialised content
  // A continuous section break ends the flow objects, so that the multi-column section after
  // them starts a Word section of its own. Only the export's materialisation sets it.
  bool section_break_after = false;
};

// Everything known about one source page. Move-only: a page holds two rasters.
struct Page {
  Page() = default;
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;
  Page(Page&&) noexcept = default;
  Page& operator=(Page&&) noexcept = default;
  ~Page() = default;

  bool is_ocr_page = false;
  bool is_horizontal = true;
  bool is_image_backed = false;
  bool has_too_many_paths = false;  // path extraction skipped
  int32_t number = 0;               // 1-based
  float page_width = 0.0f;          // points, displayed (rotated) size
  float page_height = 0.0f;
  float image_scale = 1.0f;  // points per pixel of page_image
  // Body margins (distances from the page edges, points) and the content area inside them.
  float left_margin = 0.0f;
  float top_margin = 0.0f;
  float right_margin = 0.0f;
  float bottom_margin = 0.0f;
  // Distances of the header from the page top and of the footer from the page bottom
  // (points); empty until the DOCX export layout settles them.
  std::optional<float> header_distance;
  std::optional<float> footer_distance;
  Rect content_rect;
  std::array<int32_t, 11> page_values{};
  ImageObject page_image;
  ImageObject second_image;  // line-path raster, or the text-erased OCR background
  std::vector<TextSpan> spans;
  std::vector<TextSpan> rotated_spans;
  PathComponents paths;
  std::vector<PageObject> objects;
  std::vector<Point> bookmark_points;
  std::vector<PageObject> header_objects;
  std::vector<PageObject> footer_objects;
  std::vector<FatObject> fat_objects;
  std::vector<ImageObject> images;
  std::vector<PathGroup> path_groups;
  std::vector<Section> sections;
  CompositeStyle annotations;
  // The body starts with rows of a table that began on the previous page and was joined there:
  // the previous page's end flows on into this page.
  bool continues_previous_table = false;
  bool docx_export_materialized = false;  // the DOCX export content has been materialised
};

// Points per pixel of a raster with longer_side_pixels on the longer page side.
float raster_image_scale(float page_width, float page_height, float longer_side_pixels);

// The pages of one conversion and the styles their spans share.
struct Document {
  int64_t document_value = 0;
  std::string name_a;
  std::string name_b;
  std::vector<Page> pages;
  std::unordered_set<Style, StyleHash> style_table;
  std::map<int32_t, std::vector<Point>> page_points;    // 0-based page -> bookmark destinations
  std::unordered_map<uint32_t, uint32_t> object_pages;  // PDF object number -> 0-based page
};

}  // namespace nimbel::common
