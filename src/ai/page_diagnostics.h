#pragma once

#include "model/geometry.h"

#include <opencv2/core.hpp>

#include <utility>
#include <vector>

namespace nimbel::common {
struct Object;
struct Page;
struct PageObject;
struct Section;
struct TextLine;
struct TextSpan;
}  // namespace nimbel::common

namespace morvent::utils {

// Inspection drawings of page-model content on copies of a page raster (BGR or BGRA, pixels
// equal to the page model's units): boxes 1 pixel thick with short labels, placed side by side
// and handed to show_debug_windows, which shows nothing in this library. Functions marked
// "drawn on" draw on the caller's raster; the others leave it unchanged.
class PageDiagnostics {
 public:
  using TitledImage = std::pair<const char*, cv::Mat>;

  // Each span's box.
  static void show_page_textspans(const cv::Mat& raster, const std::vector<nimbel::common::TextSpan>& spans);
  // Each rect in a colour running from hue 120 (first) to red (last).
  static void show_rects_on_page(const cv::Mat& raster, const std::vector<nimbel::common::Rect>& rects);
  // The objects; the lines of the page's text, list, table and contents objects; their spans.
  static void show_object_union(const cv::Mat& raster, const nimbel::common::Page& page,
                                const std::vector<nimbel::common::PageObject>& objects);
  // The page's sections and columns.
  static void show_page_layout(const cv::Mat& raster, const nimbel::common::Page& page);
  // Drawn on: the objects; then the lines and their spans on copies.
  static void show_result(cv::Mat& raster, const std::vector<nimbel::common::Object>& objects,
                          const std::vector<nimbel::common::TextLine>& lines);
  static void show_result(cv::Mat& raster, const std::vector<nimbel::common::Object>& objects,
                          const std::vector<nimbel::common::TextLine>& lines,
                          const std::vector<nimbel::common::TextLine>& more_lines);
  // Drawn on: the page objects; their text lines and the given lines, and the spans, on copies.
  static void show_result(cv::Mat& raster, const std::vector<nimbel::common::PageObject>& objects,
                          const std::vector<nimbel::common::TextLine>& lines);
  // Drawn on: the margin box and the sections; the column objects and the fat objects on copies.
  static void show_page(cv::Mat& raster, const nimbel::common::Page& page);
  // Drawn on: the sections and their columns.
  static void show_sections(const std::vector<nimbel::common::Section>& sections, cv::Mat& raster);
  // The display hook: does nothing in this library.
  static void show_debug_windows(const std::vector<TitledImage>& images);
};

}  // namespace morvent::utils
