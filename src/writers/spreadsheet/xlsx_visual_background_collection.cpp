/*
 * Gathers the coloured areas behind a page's content from captured paths and fills, the page's own
 * paths, annotation fills and, on image-backed pages, images of a single colour. Candidates end in
 * BackgroundList::add, which drops transparent, paper-like and repeated areas; fills and images
 * first pass add_if_relevant, which weighs them against the page's objects. Sources are read in a
 * fixed order, and of two near-identical areas the earlier one stays. The page raster is also
 * brought to BGR at page size here, for work on pixels.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "analysis/spans/near_white_text.h"
#include "utils/vel_cv_utils.h"
#include "writers/spreadsheet/xlsx_visual_backgrounds.h"
#include "writers/spreadsheet/xlsx_visual_boundaries.h"
#include "writers/spreadsheet/xlsx_visual_geometry.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::Color;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextObject;

bool is_near_white(const Color& color) {
  constexpr unsigned char kTolerance = 8;
  constexpr float kLuminance = 0.95f;
  return utils::NearWhiteText::is_near_white(color, kTolerance, kLuminance);
}

using LineVisitor = std::function<bool(const TextLine&)>;

// Stops at the first line the visitor accepts; a text without lines gives false.
bool any_line(const TextObject& text, const LineVisitor& visit) {
  return std::any_of(text.lines.begin(), text.lines.end(), visit);
}

bool any_line_of(const std::vector<TextObject>& texts, const LineVisitor& visit) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const TextObject& text) { return any_line(text, visit); });
}

// The lines of texts, table captions and cells, contents and their entries, lists and items.
bool any_object_line(const PageObject& object, const LineVisitor& visit) {
  if (const TextObject* text = object.get_text()) return any_line(*text, visit);
  if (const nimbel::common::TableObject* table = object.get_table()) {
    if (any_line(table->caption, visit)) return true;
    return std::any_of(table->cell_texts.begin(), table->cell_texts.end(),
                       [&](const auto& cell) { return any_line_of(cell, visit); });
  }
  if (const nimbel::common::CatalogueObject* catalogue = object.get_catalogue()) {
    if (any_line(catalogue->heading, visit)) return true;
    return std::any_of(catalogue->entries.begin(), catalogue->entries.end(),
                       [&](const auto& entry) { return any_line(entry.text, visit); });
  }
  if (const nimbel::common::ListObject* list = object.get_list()) {
    if (any_line(list->body, visit) || any_line_of(list->item_objects, visit) ||
        any_line_of(list->marker_objects, visit)) {
      return true;
    }
    return std::any_of(list->item_groups.begin(), list->item_groups.end(),
                       [&](const auto& group) { return any_line_of(group, visit); });
  }
  return false;
}

// Images are left out on purpose of the test below: a plain image offered as a background cannot
// count as the content lying on itself.
bool is_content_object(const PageObject& object) {
  return object.get_text() != nullptr || object.get_table() != nullptr ||
         object.get_list() != nullptr || object.get_catalogue() != nullptr;
}

class BackgroundList {
 public:
  // Keeps a reference to the object list, not a copy, so the caller's vector must outlive this
  // object.
  BackgroundList(const Page& page, const std::vector<PageObject*>& objects)
      : page_rect{0.0f, 0.0f, page.page_width, page.page_height}, objects(objects) {}

  // Appends unless it is paper or repeats a background of the same colour within 1 pt.
  bool add(const Rect& rect, const Color& color) {
    if (!VisualBoundaries::is_finite_ordered(rect) || color.a == 0) return false;
    if (VisualBackgrounds::is_xlsx_paper_background(rect, page_rect, color)) return false;
    const bool repeated = std::any_of(list.begin(), list.end(), [&](const VisualBackground& b) {
      return b.color == color && std::fabs(b.rect.left - rect.left) <= 1.0f &&
             std::fabs(b.rect.top - rect.top) <= 1.0f &&
             std::fabs(b.rect.right - rect.right) <= 1.0f &&
             std::fabs(b.rect.bottom - rect.bottom) <= 1.0f;
    });
    // A repeat is not stored again but still returns true, because the area is represented in the
    // list. add_uniform_images relies on this to mark a repeated image as covered.
    if (!repeated) list.push_back({rect, color});
    return true;
  }

  // Adds a fill that tints a text line, or that is coloured, not tiny and under content.
  bool add_if_relevant(const Rect& rect, const Color& color) {
    constexpr float kSmallestShare = 0.005f;
    if (!VisualBoundaries::is_finite_ordered(rect) || color.a == 0 || !(area(page_rect) > 0.0f)) {
      return false;
    }
    // A tint behind text skips the near-white, size and content tests, which would otherwise turn
    // away a pale band behind a single line. Other fills must exceed 0.005 of the page: 2400
    // square points on a 600 by 800 page.
    const bool tint = is_text_tint(rect, color);
    if (!tint && (is_near_white(color) || area(rect) <= kSmallestShare * area(page_rect) ||
                  !lies_under_content(rect))) {
      return false;
    }
    return add(rect, color);
  }

  std::vector<VisualBackground> list;
  const Rect page_rect;

 private:
  bool is_text_tint(const Rect& rect, const Color& color) const {
    const int high = std::max({color.r, color.g, color.b});
    const int low = std::min({color.r, color.g, color.b});
    // A tint is almost opaque, almost grey and just below white: alpha from 240, channels from 240
    // to 250, and at most 8 between the highest and lowest. (250, 245, 242) passes; (252, 250,
    // 248) is too light.
    if (high - low >= 9 || color.a <= 239 || low < 240 || high > 250) return false;
    return std::any_of(objects.begin(), objects.end(), [&](const PageObject* object) {
      return any_object_line(*object, [&](const TextLine& line) {
        return VisualBackgrounds::visual_background_covers_text_rect(rect, line.rect);
      });
    });
  }

  bool lies_under_content(const Rect& rect) const {
    constexpr float kCoverShare = 0.2f;
    return std::any_of(objects.begin(), objects.end(), [&](const PageObject* object) {
      const Rect& r = object->rect;
      if (!is_content_object(*object) || !r.valid() || !r.intersect(rect, 0.0f)) return false;
      const float own = area(r);
      // Either enough overlap or the centre decides. A text of 100 by 20 overlapped over 30 by 20
      // has a share of 0.3 and passes; an object with no area can pass by its centre alone.
      return (own > 0.0f && area(r.get_intersect_rect(rect)) / own > kCoverShare) ||
             centre_within(r, rect, 2.0f);
    });
  }

  const std::vector<PageObject*>& objects;
};

// A three-channel matrix comes back sharing its pixels, and a four-channel one is converted into
// new storage. Any other channel count gives an empty matrix, as does an empty input, so callers
// must test the result.
cv::Mat to_bgr(const cv::Mat& matrix) {
  if (matrix.channels() == 3) return matrix;
  if (matrix.channels() != 4) return {};
  cv::Mat bgr;
  cv::cvtColor(matrix, bgr, cv::COLOR_BGRA2BGR);
  return bgr;
}

// The image's main colour when at least 98 % of its pixels lie within 16 of it per channel.
std::optional<Color> uniform_colour(const nimbel::common::ImageObject& image) {
  constexpr int kChannelTolerance = 16;
  constexpr double kUniformShare = 0.98;
  const cv::Mat pixels = to_bgr(utils::VelCVUtils::image_object_to_mat_view(image));
  if (pixels.empty() || pixels.depth() != CV_8U) return std::nullopt;
  const Color main = utils::VelCVUtils::get_main_color(pixels);
  // The bounds follow the matrix's blue, green, red order and are inclusive. A main channel of 10
  // accepts 0 to 26, as the lower end is clamped.
  const cv::Scalar low(std::max(main.b - kChannelTolerance, 0), std::max(main.g - kChannelTolerance, 0),
                       std::max(main.r - kChannelTolerance, 0));
  const cv::Scalar high(std::min(main.b + kChannelTolerance, 255),
                        std::min(main.g + kChannelTolerance, 255),
                        std::min(main.r + kChannelTolerance, 255));
  cv::Mat mask;
  cv::inRange(pixels, low, high, mask);
  // Of 1000 pixels, at least 980 must match; a picture with more variation than that is no plain
  // background.
  if (cv::countNonZero(mask) < kUniformShare * static_cast<double>(pixels.total())) {
    return std::nullopt;
  }
  return main;
}

// Plain coloured images of an image-backed page that lie under content.
void add_uniform_images(BackgroundList& backgrounds, const std::vector<PageObject*>& objects,
                        std::unordered_set<const PageObject*>* covered) {
  constexpr float kSmallestShare = 0.02f;
  constexpr int kDarkestWeightedSum = 8000;
  for (const PageObject* object : objects) {
    const nimbel::common::ImageObject* image = object->get_image();
    // Vector paths and small images are skipped before any pixels are read. On a 600 by 800 page
    // an image must exceed 9600 square points.
    if (image == nullptr || image->is_path || !object->rect.valid() ||
        area(object->rect) <= kSmallestShare * area(backgrounds.page_rect)) {
      continue;
    }
    const std::optional<Color> colour = uniform_colour(*image);
    // The weights add up to 1000, so the limit equals a grey level of 8: (7, 7, 7) gives 7000 and
    // is skipped as too dark, while (8, 8, 8) gives 8000 and goes on.
    if (!colour || 299 * colour->r + 587 * colour->g + 114 * colour->b < kDarkestWeightedSum ||
        is_near_white(*colour)) {
      continue;
    }
    if (backgrounds.add_if_relevant(object->rect, *colour) && covered != nullptr) {
      covered->insert(object);
    }
  }
}

}  // namespace

// One cell fill can show just a solid colour over a box, so strokes, transparency, soft masks,
// even-odd holes and other blend modes are refused. The blend name is compared exactly, and an
// empty name counts as normal.
bool VisualBackgrounds::is_simple_xlsx_background_fill(const nimbel::common::PathObject& path) {
  const std::string& blend = path.blend_mode;
  return (blend.empty() || blend == "normal" || blend == "Normal") &&
         VisualBoundaries::is_finite_ordered(path.bbox) && path.has_fill && !path.has_stroke &&
         path.fill_color.a == 255 && !path.even_odd_fill && !path.is_advanced &&
         !path.has_soft_mask &&
         path.advanced_reason == nimbel::common::AdvancedPathReason::kNone;
}

bool VisualBackgrounds::is_page_background_path(const nimbel::common::PathObject& path,
                                                const Rect& page) {
  constexpr float kPageShare = 0.9f;
  if (!is_simple_xlsx_background_fill(path)) return false;
  // A rectangle passes at any size, since its box is its shape. Other shapes are judged by the box
  // clipped to the page: on a 600 by 800 page, 600 by 730 gives 0.91 and passes, 600 by 700 gives
  // 0.875 and fails.
  if (path.shape_type == nimbel::common::ShapeType::kRectangle) return true;
  const float page_area = area(page);
  return page_area > 0.0f && path.bbox.intersect(page, 0.0f) &&
         area(path.bbox.get_intersect_rect(page)) / page_area >= kPageShare;
}

cv::Mat VisualBackgrounds::get_visual_page_image(const Page& page) {
  cv::Mat raster = utils::VelCVUtils::image_object_to_mat_view(page.page_image);
  if (raster.empty()) raster = utils::VelCVUtils::image_object_to_mat_view(page.second_image);
  if (raster.empty()) return {};
  // Page sizes are cut to whole pixels, so a width of 595.3 gives 595 columns.
  const int width = static_cast<int>(page.page_width);
  const int height = static_cast<int>(page.page_height);
  cv::Mat sized;
  if (page.image_scale != 1.0f && width > 0 && height > 0 &&
      (raster.cols != width || raster.rows != height)) {
    cv::resize(raster, sized, cv::Size(width, height), 0, 0, cv::INTER_LINEAR);
  } else {
    // The copy gives the result its own pixels, because to_bgr returns a three-channel matrix
    // without copying it.
    sized = raster.clone();
  }
  return to_bgr(sized);
}

std::vector<VisualBackground> VisualBackgrounds::collect_visual_backgrounds(
    const Page& page, const std::vector<PageObject*>& objects,
    const std::vector<nimbel::common::PathObject>* paths,
    const std::vector<nimbel::common::Fill>* fills,
    std::unordered_set<const PageObject*>* covered) {
  BackgroundList backgrounds(page, objects);
  if (paths != nullptr) {
    // The caller's paths bypass the relevance and shape tests and meet only the checks in add, so
    // they should be chosen beforehand.
    for (const nimbel::common::PathObject& path : *paths) backgrounds.add(path.bbox, path.fill_color);
  }
  if (fills != nullptr) {
    for (const nimbel::common::Fill& fill : *fills) backgrounds.add_if_relevant(fill.rect, fill.color);
  }
  for (const nimbel::common::PathObject& path : page.paths.non_line_paths) {
    if (is_page_background_path(path, backgrounds.page_rect)) {
      backgrounds.add(path.bbox, path.fill_color);
    }
  }
  for (const nimbel::common::Fill& fill : page.annotations.fills) {
    backgrounds.add_if_relevant(fill.rect, fill.color);
  }
  // On other pages `covered` is left untouched.
  if (page.is_image_backed) add_uniform_images(backgrounds, objects, covered);
  // The list is a member, so without the explicit move the return would copy it.
  return std::move(backgrounds.list);
}

}  // namespace morvent::conversion::xlsx
