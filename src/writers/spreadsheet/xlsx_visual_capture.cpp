/*
 * Records, per page, the drawn content that the visual sheet layout keeps besides text: background
 * paths, fills, a raster of the page and pictures of path groups. capture_page_paths_for_format
 * clears a page's path, fill and picture lists and refills the first two, for an image-backed page
 * also from its raster. try_handle_path_group_for_format adds single groups to the same lists, so
 * it has to run after the capture of that page, which would otherwise wipe what it stored. Both do
 * nothing unless the visual layout is in use.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include <opencv2/core.hpp>

#include "analysis/spans/near_white_text.h"
#include "pdf/paths/path_picture_budget.h"
#include "utils/vel_cv_utils.h"
#include "writers/spreadsheet/xlsx_converter.h"
#include "writers/spreadsheet/xlsx_visual_backgrounds.h"
#include "writers/spreadsheet/xlsx_visual_boundaries.h"
#include "writers/spreadsheet/xlsx_visual_geometry.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::Color;
using nimbel::common::Fill;
using nimbel::common::ImageObject;
using nimbel::common::Page;
using nimbel::common::PathGroup;
using nimbel::common::PathObject;
using nimbel::common::Rect;

constexpr int kGroupHandled = 1;
constexpr int kGroupNotHandled = 0;
// The kind of a fill found on the page raster.
constexpr nimbel::common::ShapeType kRasterBackground = nimbel::common::ShapeType::kUnclassified;

bool is_drawn_fill(const Fill& fill) {
  return VisualBoundaries::is_finite_ordered(fill.rect) && fill.color.a != 0;
}

// A span box overlapped by a table at least by half, or centred in it.
bool lies_in_table(const Page& page, const Rect& box) {
  const auto holds = [&](const nimbel::common::PageObject& object) {
    const Rect& t = object.rect;
    if (object.get_table() == nullptr || !t.valid() || !t.intersect(box, 0.0f)) return false;
    const float cx = (box.left + box.right) * 0.5f;
    const float cy = (box.top + box.bottom) * 0.5f;
    // A box 40 high centred on a table 10 high is covered by a quarter at most, yet the centre
    // test with its margin of 2 accepts it.
    return area(t.get_intersect_rect(box)) >= 0.5f * area(box) ||
           (cx >= t.left - 2.0f && cx <= t.right + 2.0f && cy >= t.top - 2.0f && cy <= t.bottom + 2.0f);
  };
  // Tables can sit in the columns of a section or directly on the page, so both places are
  // searched.
  for (const nimbel::common::Section& section : page.sections) {
    for (const nimbel::common::Column& column : section.columns) {
      if (std::any_of(column.objects.begin(), column.objects.end(), holds)) return true;
    }
  }
  return std::any_of(page.objects.begin(), page.objects.end(), holds);
}

// The region around the span box: half its height above and below, a twentieth of its width
// (at least 4 pixels) on each side.
VisualPixelRect grown_region(const VisualPixelRect& r, const cv::Mat& raster) {
  // A box of 200 by 30 pixels grows by 10 at the sides and 15 above and below, to 220 by 60. The
  // limits below keep the region inside the raster, which band_colour needs to cut it out.
  const int px = std::max(4, r.width / 20);
  const int py = std::max(4, r.height / 2);
  VisualPixelRect out;
  out.x = std::max(r.x - px, 0);
  out.y = std::max(r.y - py, 0);
  out.width = std::min(r.width + 2 * px, raster.cols - out.x);
  out.height = std::min(r.height + 2 * py, raster.rows - out.y);
  return out;
}

// The region's main colour when it is a visible, solid tint of most of the region.
std::optional<Color> band_colour(const cv::Mat& raster, const VisualPixelRect& region) {
  constexpr int kChannelTolerance = 36;
  constexpr double kSolidShare = 0.35;
  constexpr int kDarkest = 8;
  if (raster.depth() != CV_8U || raster.channels() != 3) return std::nullopt;
  const cv::Mat pixels = raster(cv::Rect(region.x, region.y, region.width, region.height));
  const Color c = utils::VelCVUtils::get_main_color(pixels);
  if (utils::NearWhiteText::is_near_white(c, 12, 0.92f) || std::max({c.r, c.g, c.b}) < kDarkest) {
    return std::nullopt;
  }
  // The limits are given in blue, green, red order to match the raster's channels. A pixel counts
  // when all three channels lie within 36 of the main colour, and 35 % of the region must count:
  // 4620 pixels of 220 by 60.
  cv::Mat mask;
  cv::inRange(pixels,
              cv::Scalar(std::max(c.b - kChannelTolerance, 0), std::max(c.g - kChannelTolerance, 0),
                         std::max(c.r - kChannelTolerance, 0)),
              cv::Scalar(std::min(c.b + kChannelTolerance, 255), std::min(c.g + kChannelTolerance, 255),
                         std::min(c.r + kChannelTolerance, 255)),
              mask);
  if (cv::countNonZero(mask) < kSolidShare * static_cast<double>(pixels.total())) return std::nullopt;
  return c;
}

// The page area must be positive, since a threshold of zero would let tiny paths through. On a 600
// by 800 page a path needs a bounding box of at least 2400 to count.
bool shows_background(const std::vector<PathObject>& paths, const Rect& page) {
  constexpr float kVisibleShare = 0.005f;
  const float page_area = area(page);
  return page_area > 0.0f && std::any_of(paths.begin(), paths.end(), [&](const PathObject& p) {
           return area(p.bbox) >= kVisibleShare * page_area &&
                  !utils::NearWhiteText::is_near_white(p.fill_color, 8, 0.95f);
         });
}

// Accepts either a group made up wholly of simple rectangles or a single path of another shape
// that passes as a page background. An empty path list could pass the first test, so the caller
// rejects empty groups beforehand.
bool is_background_group(const PathGroup& group, const Rect& page) {
  const auto rectangle = [](const PathObject& p) {
    return VisualBackgrounds::is_simple_xlsx_background_fill(p) &&
           p.shape_type == nimbel::common::ShapeType::kRectangle;
  };
  if (group.bbox.valid() && std::all_of(group.paths.begin(), group.paths.end(), rectangle)) {
    return true;
  }
  return group.paths.size() == 1 && group.paths[0].shape_type != nimbel::common::ShapeType::kRectangle &&
         VisualBackgrounds::is_page_background_path(group.paths[0], page);
}

bool is_line_art(const PathGroup& group) {
  return std::all_of(group.paths.begin(), group.paths.end(), [](const PathObject& p) {
    return p.has_stroke && !p.has_fill && p.stroke_color.a != 0;
  });
}

// A raster picture of the page overlaps the group by a fifth of the smaller of the two.
bool overlaps_page_picture(const Page& page, const Rect& box) {
  constexpr float kOverlapShare = 0.2f;
  if (!box.valid() || !(area(box) > 0.0f)) return false;
  return std::any_of(page.images.begin(), page.images.end(), [&](const ImageObject& image) {
    const Rect& r = image.rect;
    if (image.is_path || !r.valid() || !image.has_data() || !r.intersect(box, 0.0f)) return false;
    const float smaller = std::min(area(r), area(box));
    return smaller > 0.0f && area(r.get_intersect_rect(box)) >= kOverlapShare * smaller;
  });
}

// The same path can arrive from the page's path list and again in a group, so equal fill colours
// with all four edges within 1 count as one path; the first copy is kept.
void add_unique(std::vector<PathObject>& paths, const PathObject& path) {
  const bool known = std::any_of(paths.begin(), paths.end(), [&](const PathObject& p) {
    return p.fill_color == path.fill_color && std::fabs(p.bbox.left - path.bbox.left) <= 1.0f &&
           std::fabs(p.bbox.top - path.bbox.top) <= 1.0f &&
           std::fabs(p.bbox.right - path.bbox.right) <= 1.0f &&
           std::fabs(p.bbox.bottom - path.bbox.bottom) <= 1.0f;
  });
  if (!known) paths.push_back(path);
}

}  // namespace

// Grows the lists without shrinking them, so entries of other pages survive. A resize may move the
// entries, so references into the lists are taken after this call. The index must not be negative,
// which both callers check.
void Xlsx::reserve_capture_entries(int page_index) {
  const std::size_t size = static_cast<std::size_t>(page_index) + 1;
  if (captured_paths.size() < size) captured_paths.resize(size);
  if (captured_fills.size() < size) captured_fills.resize(size);
  if (line_art_images.size() < size) line_art_images.resize(size);
  if (path_group_images.size() < size) path_group_images.resize(size);
  if (text_markers.size() < size) text_markers.resize(size);
  if (page_rasters.size() < size) page_rasters.resize(size);
}

void Xlsx::capture_raster_backgrounds(const Page& page, const cv::Mat& raster,
                                      std::vector<Fill>& fills) const {
  constexpr float kSmallestSpanShare = 0.003f;
  const Rect page_rect{0.0f, 0.0f, page.page_width, page.page_height};
  const VisualImageSize size{raster.cols, raster.rows};
  // Holds the fills given and the bands found below, so that later spans on a band already
  // recorded can be skipped without another pixel search.
  std::vector<VisualBackground> known;
  for (const Fill& fill : fills) known.push_back({fill.rect, fill.color});
  for (const nimbel::common::TextSpan& span : page.spans) {
    const Rect& box = span.rect;
    if (!box.valid() || area(box) < kSmallestSpanShare * area(page_rect) ||
        lies_in_table(page, box) || VisualBackgrounds::find_visual_background_color(box, known)) {
      continue;
    }
    const VisualPixelRect r = VisualBackgrounds::page_rect_to_image_rect(box, page_rect, size);
    if (r.empty()) continue;
    const VisualPixelRect region = grown_region(r, raster);
    if (region.empty()) continue;
    const std::optional<Color> colour = band_colour(raster, region);
    if (!colour) continue;
    const Rect band = VisualBackgrounds::image_rect_to_page_rect(
        VisualBackgrounds::find_similar_background_region(raster, region, *colour), page_rect, size);
    // A result smaller than the span cannot lie behind all of it, and one that passes as the paper
    // itself is not recorded as a fill.
    if (!band.valid() || area(band) < area(box) ||
        VisualBackgrounds::is_xlsx_paper_background(band, page_rect, *colour)) {
      continue;
    }
    fills.push_back({band, kRasterBackground, *colour});
    known.push_back({band, *colour});
  }
}

void Xlsx::capture_page_paths_for_format(Page& page, int page_index,
                                         const std::vector<base::PathSourceConsumptionEvent>*,
                                         std::unique_ptr<base::PathSourceLineageLedger>&&) {
  if (!use_visual_layout() || page_index < 0) return;
  reserve_capture_entries(page_index);
  const auto index = static_cast<std::size_t>(page_index);
  // Clearing first lets a page be captured again without doubling its entries.
  line_art_images[index].clear();
  path_group_images[index].clear();
  text_markers[index].clear();
  std::vector<PathObject>& paths = captured_paths[index];
  paths.clear();
  const Rect page_rect{0.0f, 0.0f, page.page_width, page.page_height};
  for (const PathObject& path : page.paths.non_line_paths) {
    if (VisualBackgrounds::is_page_background_path(path, page_rect)) paths.push_back(path);
  }
  std::vector<Fill>& fills = captured_fills[index];
  fills.clear();
  for (const Fill& fill : page.annotations.fills) {
    if (is_drawn_fill(fill)) fills.push_back(fill);
  }
  const cv::Mat raster = VisualBackgrounds::get_visual_page_image(page);
  // Paths and fills are already stored at this point, so a page without a raster misses just the
  // steps that read pixels.
  if (raster.empty()) return;
  if (page.is_image_backed && page_rect.valid()) capture_raster_backgrounds(page, raster, fills);
  // The test looks at the captured paths alone; fills found on the raster do not cause the page
  // picture to be stored.
  if (shows_background(paths, page_rect)) {
    ImageObject& stored = page_rasters[index];
    stored = ImageObject();
    utils::VelCVUtils::mat_to_image_object(raster, stored, page_rect);
  }
}

// The order of tests decides where a group goes: backgrounds are kept as paths, a group over a
// page picture is refused, and the rest is drawn as a picture. A refusal comes before anything is
// stored, so the caller can still treat the group in its own way.
int Xlsx::try_handle_path_group_for_format(Page& page, const PathGroup& group, int page_index,
                                           int, const std::vector<nimbel::common::Object>&) {
  if (!use_visual_layout() || group.paths.empty() || page_index < 0) return kGroupNotHandled;
  const auto index = static_cast<std::size_t>(page_index);
  const Rect page_rect{0.0f, 0.0f, page.page_width, page.page_height};
  if (is_background_group(group, page_rect)) {
    reserve_capture_entries(page_index);
    for (const PathObject& path : group.paths) add_unique(captured_paths[index], path);
    return kGroupHandled;
  }
  if (overlaps_page_picture(page, group.bbox)) return kGroupNotHandled;
  std::optional<XlsxTextMarkerTarget> target;
  if (group.bbox.valid()) target = VisualTextMarkers::find_xlsx_text_marker_target(page, group);
  ImageObject image = base::PathPictureBudget::draw(group);
  if (!image.has_data()) return kGroupNotHandled;
  reserve_capture_entries(page_index);
  // A text marker takes precedence over line art. The image is moved into one of the three lists,
  // so it must not be read afterwards.
  if (target) {
    text_markers[index].push_back({std::move(image), target->line_rect, target->gap});
  } else if (is_line_art(group)) {
    line_art_images[index].push_back(std::move(image));
  } else {
    path_group_images[index].push_back(std::move(image));
  }
  return kGroupHandled;
}

}  // namespace morvent::conversion::xlsx
