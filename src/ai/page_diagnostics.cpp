/*
 * Draws the boxes and labels of page content onto rasters and passes the pictures to
 * show_debug_windows. The public functions choose what to draw and on which copy, while draw_box
 * and draw_label do the actual painting. Text lines are first gathered from the different payloads
 * into one flat list, from which a line picture and a span picture are made. The order of drawing
 * and cloning matters throughout: whatever is painted before a clone shows up in it, and whatever
 * is painted afterwards does not.
 */
#include "ai/page_diagnostics.h"

#include "ai/drawing_coordinates.h"
#include "model/name_tables.h"
#include "model/page.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <string>

namespace morvent::utils {
namespace {

using nimbel::common::Object;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::Section;
using nimbel::common::TextLine;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;

// The channel order is blue, green, red: boxes are green, labels red and the margin blue.
const cv::Scalar kBoxColor(0, 255, 0);
const cv::Scalar kLabelColor(0, 0, 255);
const cv::Scalar kSectionColor(255, 204, 102);
const cv::Scalar kColumnColor(187, 207, 57);
const cv::Scalar kMarginColor(255, 0, 0);
constexpr double kLabelScale = 0.5;
// Hues, in OpenCV units (0 to 179), that successive rects run through.
constexpr std::array<int, 4> kHuePath = {120, 30, 15, 0};
// Each coordinate given to OpenCV passes through here; the fraction is cut off, not rounded.
int pixel(float value) { return static_cast<int>(drawable_coordinate(value)); }

void draw_box(cv::Mat& image, const Rect& rect, const cv::Scalar& color) {
  cv::rectangle(image, cv::Point(pixel(rect.left), pixel(rect.top)),
                cv::Point(pixel(rect.right), pixel(rect.bottom)), color, 1, cv::LINE_8);
}

// OpenCV takes the point as the lower left corner of the text, so the label stands just above the
// box's top edge. For a box at the very top of the page it falls outside the picture.
void draw_label(cv::Mat& image, const Rect& rect, const std::string& text) {
  cv::putText(image, text, cv::Point(pixel(rect.left), pixel(rect.top)), cv::FONT_HERSHEY_SIMPLEX,
              kLabelScale, kLabelColor, 1, cv::LINE_8);
}

void draw_span(cv::Mat& image, const TextSpan& span) { draw_box(image, span.rect, kBoxColor); }
void draw_line(cv::Mat& image, const TextLine& line) { draw_box(image, line.rect, kBoxColor); }

// Number, the first two letters of the type name and the confidence, as "3 pa 0.95"; a type
// without a name shows "??".
void draw_object(cv::Mat& image, const Object& object) {
  const auto name = nimbel::common::object_map.find(object.type);
  const std::string type = name == nimbel::common::object_map.end() ? "??" : name->second.substr(0, 2);
  draw_box(image, object.rect, kBoxColor);
  // to_string writes six decimals, so 0.95 becomes "0.950000" and is cut to "0.95"; a confidence
  // of -1 shows as "-1.0".
  draw_label(image, object.rect,
             std::to_string(object.num) + " " + type + " " + std::to_string(object.confidence).substr(0, 4));
}

void draw_section(cv::Mat& image, const Section& section) {
  draw_box(image, section.rect, kSectionColor);
  draw_label(image, section.rect, "Section");
  // Columns are drawn after their section, so their colour wins where the edges coincide.
  for (const auto& column : section.columns) {
    draw_box(image, column.rect, kColumnColor);
    draw_label(image, column.rect, "Column");
  }
}

void draw_sections(cv::Mat& image, const std::vector<Section>& sections) {
  for (const Section& section : sections) draw_section(image, section);
}

// Expects t from 0 to 1 and spreads it evenly over the three steps between the four hues. For t =
// 0.5 the place is 1.5, halfway between 30 and 15, which gives 22.5 and is cut to 22.
int interpolate_hue(double t) {
  const int last = static_cast<int>(kHuePath.size()) - 1;
  const auto i = static_cast<int>(last * t);
  // At t = 1 the index is already the last one, so this return keeps the code below from reading
  // past the end.
  if (i >= last) return kHuePath.back();
  const double along = last * t - i;
  return static_cast<int>(
      kHuePath[static_cast<std::size_t>(i)] +
      (kHuePath[static_cast<std::size_t>(i) + 1] - kHuePath[static_cast<std::size_t>(i)]) * along);
}

cv::Scalar hsv_to_bgr(int hue, int saturation, int value) {
  // cvtColor works on matrices, so a single colour is converted as a 1 by 1 picture. Hue 120 at
  // full saturation and value gives pure blue, and hue 0 pure red.
  const cv::Mat hsv(1, 1, CV_8UC3, cv::Scalar(hue, saturation, value));
  cv::Mat bgr;
  cv::cvtColor(hsv, bgr, cv::COLOR_HSV2BGR);
  const cv::Vec3b colour = bgr.at<cv::Vec3b>(0, 0);
  return {static_cast<double>(colour[0]), static_cast<double>(colour[1]), static_cast<double>(colour[2]),
          0.0};
}

void append_lines(const TextObject& text, std::vector<TextLine>& lines) {
  lines.insert(lines.end(), text.lines.begin(), text.lines.end());
}

// The text lines of text, list, table and contents payloads.
std::vector<TextLine> object_lines(const std::vector<PageObject>& objects) {
  std::vector<TextLine> lines;
  for (const PageObject& object : objects) {
    // The payload tests are independent, and the lines are collected in the order of the objects.
    // A table contributes its texts cell by cell.
    if (const TextObject* text = object.get_text()) append_lines(*text, lines);
    if (const auto* list = object.get_list()) append_lines(list->body, lines);
    if (const auto* table = object.get_table()) {
      for (const auto& cell : table->cell_texts) {
        for (const TextObject& text : cell) append_lines(text, lines);
      }
    }
    if (const auto* catalogue = object.get_catalogue()) {
      for (const auto& entry : catalogue->entries) append_lines(entry.text, lines);
    }
  }
  return lines;
}

cv::Mat lines_image(const cv::Mat& raster, const std::vector<TextLine>& lines) {
  // A plain cv::Mat copy would share its pixels with the raster, so a clone is needed to keep the
  // drawing off the caller's picture.
  cv::Mat image = raster.clone();
  for (const TextLine& line : lines) draw_line(image, line);
  return image;
}

cv::Mat spans_image(const cv::Mat& raster, const std::vector<TextLine>& lines) {
  cv::Mat image = raster.clone();
  for (const TextLine& line : lines) {
    for (const TextSpan& span : line.spans) draw_span(image, span);
  }
  return image;
}

void show_side_by_side(const char* title, const std::vector<cv::Mat>& images) {
  cv::Mat joined;
  // hconcat needs pictures of equal height and type. The callers meet this by passing clones of
  // one raster, or the raster itself with its clones.
  cv::hconcat(images, joined);
  PageDiagnostics::show_debug_windows({{title, joined}});
}

// Accepts vectors of Object as well as of PageObject, since each element is used through an Object
// reference.
template <typename Objects>
void show_objects_and_lines(cv::Mat& raster, const Objects& objects, const std::vector<TextLine>& lines) {
  if (raster.empty()) return;
  // The objects are painted on the raster before the two helpers clone it, so their boxes also
  // appear behind the lines and the spans.
  for (const Object& object : objects) draw_object(raster, object);
  show_side_by_side("show_page", {raster, lines_image(raster, lines), spans_image(raster, lines)});
}

}  // namespace

void PageDiagnostics::show_page_textspans(const cv::Mat& raster, const std::vector<TextSpan>& spans) {
  if (raster.empty()) return;
  cv::Mat image = raster.clone();
  for (const TextSpan& span : spans) draw_span(image, span);
  show_debug_windows({{"span_mat", image}});
}

void PageDiagnostics::show_rects_on_page(const cv::Mat& raster, const std::vector<Rect>& rects) {
  if (raster.empty()) return;
  cv::Mat image = raster.clone();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    // A single rect takes the first hue, which avoids dividing zero by zero. Three rects get t =
    // 0, 0.5 and 1, and so the hues 120, 22 and 0.
    const double t = rects.size() == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(rects.size() - 1);
    draw_box(image, rects[i], hsv_to_bgr(interpolate_hue(t), 255, 255));
  }
  show_debug_windows({{"show_rects_on_page", image}});
}

void PageDiagnostics::show_object_union(const cv::Mat& raster, const Page& page,
                                        const std::vector<PageObject>& objects) {
  if (raster.empty()) return;
  cv::Mat image = raster.clone();
  for (const Object& object : objects) draw_object(image, object);
  // The lines come from the page's own objects, not from the `objects` argument. Their pictures
  // are cloned from the untouched raster, so unlike in show_result they carry no object boxes.
  const std::vector<TextLine> lines = object_lines(page.objects);
  show_side_by_side("show_page", {image, lines_image(raster, lines), spans_image(raster, lines)});
}

void PageDiagnostics::show_page_layout(const cv::Mat& raster, const Page& page) {
  if (raster.empty()) return;
  cv::Mat image = raster.clone();
  draw_sections(image, page.sections);
  show_debug_windows({{"show_page_layout", image}});
}

void PageDiagnostics::show_result(cv::Mat& raster, const std::vector<Object>& objects,
                                  const std::vector<TextLine>& lines) {
  show_objects_and_lines(raster, objects, lines);
}

void PageDiagnostics::show_result(cv::Mat& raster, const std::vector<Object>& objects,
                                  const std::vector<TextLine>& lines,
                                  const std::vector<TextLine>& more_lines) {
  // The lists are joined in a copy, which leaves the caller's vectors alone and lets one call draw
  // both.
  std::vector<TextLine> all = lines;
  all.insert(all.end(), more_lines.begin(), more_lines.end());
  show_objects_and_lines(raster, objects, all);
}

void PageDiagnostics::show_result(cv::Mat& raster, const std::vector<PageObject>& objects,
                                  const std::vector<TextLine>& lines) {
  // The objects' own lines come first and the given ones after them; a line present in both is
  // simply drawn twice.
  std::vector<TextLine> all = object_lines(objects);
  all.insert(all.end(), lines.begin(), lines.end());
  show_objects_and_lines(raster, objects, all);
}

void PageDiagnostics::show_page(cv::Mat& raster, const Page& page) {
  if (raster.empty()) return;
  // The right and bottom margins are distances from the page's edges: a width of 600 with a right
  // margin of 50 puts the box's right side at 550.
  const Rect margin{page.left_margin, page.top_margin, page.page_width - page.right_margin,
                    page.page_height - page.bottom_margin};
  draw_box(raster, margin, kMarginColor);
  draw_label(raster, margin, "page_" + std::to_string(page.number));
  draw_sections(raster, page.sections);
  // Cloned after the margin and sections are drawn, so all three pictures share them. The column
  // objects appear only in this one, and the fat objects only in the next.
  cv::Mat columns = raster.clone();
  for (const Section& section : page.sections) {
    for (const auto& column : section.columns) {
      for (const Object& object : column.objects) draw_object(columns, object);
    }
  }
  cv::Mat fat = raster.clone();
  for (const auto& group : page.fat_objects) {
    for (const Object& object : group.members) draw_object(fat, object);
  }
  show_side_by_side("show_page", {raster, columns, fat});
}

void PageDiagnostics::show_sections(const std::vector<Section>& sections, cv::Mat& raster) {
  if (raster.empty()) return;
  draw_sections(raster, sections);
  show_debug_windows({{"show_page", raster}});
}

// Since this does nothing, the only lasting effect of the functions above is what some of them
// paint on the caller's raster.
void PageDiagnostics::show_debug_windows(const std::vector<TitledImage>& /*images*/) {}

}  // namespace morvent::utils
