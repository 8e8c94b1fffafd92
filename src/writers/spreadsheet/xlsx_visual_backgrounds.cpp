/*
 * Judges coloured rectangles against page areas and maps rectangles between page points and raster
 * pixels. A pixel rectangle from page_rect_to_image_rect can seed find_similar_background_region,
 * whose result image_rect_to_page_rect turns back into points. The functions keep no state, and
 * input they cannot use gives false, null or an empty rectangle, which callers need to check.
 */
#include "writers/spreadsheet/xlsx_visual_backgrounds.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "writers/spreadsheet/xlsx_visual_boundaries.h"
#include "writers/spreadsheet/xlsx_visual_geometry.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::Color;
using nimbel::common::Rect;

// Covers closer than this count as equal.
constexpr float kCoverTie = 0.001f;

}  // namespace

bool VisualBackgrounds::is_xlsx_paper_background(const Rect& rect, const Rect& page_rect,
                                                 const Color& color) {
  // Luminance share, channel spread and page cover of paper.
  constexpr float kPaperLuminance = 0.88f;
  constexpr int kPaperSpread = 20;
  if (!VisualBoundaries::is_finite_ordered(rect) || !page_rect.valid() || area(page_rect) <= 0.0f)
    return false;
  const float luminance =
      (0.2126f * static_cast<float>(color.r) + 0.7152f * static_cast<float>(color.g) +
       0.0722f * static_cast<float>(color.b)) /
      255.0f;
  const int spread = std::max({color.r, color.g, color.b}) - std::min({color.r, color.g, color.b});
  // Both brightness and spread must fit. (240, 235, 225) has a luminance of about 0.92 and a
  // spread of 15 and counts as paper at page size; (255, 255, 200) is bright too, but its spread
  // of 55 keeps it as a real background. The rectangle's size is compared, not its position.
  return luminance >= kPaperLuminance && spread <= kPaperSpread &&
         rect.width() / page_rect.width() >= 0.95f && rect.height() / page_rect.height() >= 0.95f &&
         area(rect) / area(page_rect) >= 0.9f;
}

bool VisualBackgrounds::visual_background_covers_text_rect(const Rect& background,
                                                           const Rect& text) {
  if (!VisualBoundaries::is_finite_ordered(background) || !text.valid() ||
      !background.intersect(text, 0.0f) || text.width() <= 0.0f || text.height() <= 0.0f) {
    return false;
  }
  const Rect common = background.get_intersect_rect(text);
  // Width and height are tested apart, so a thin rule through a line does not count: a text of 100
  // by 10 overlapped over 100 by 4 fails on height.
  return common.width() >= 0.5f * text.width() && common.height() >= 0.5f * text.height() &&
         centre_within(text, background, 2.0f);
}

// The result points into `backgrounds`, so it holds only while that vector is neither changed nor
// destroyed.
const Color* VisualBackgrounds::find_visual_background_color(
    const Rect& rect, const std::vector<VisualBackground>& backgrounds) {
  if (!rect.valid()) return nullptr;
  const VisualBackground* best = nullptr;
  float best_cover = 0.0f;
  for (const VisualBackground& background : backgrounds) {
    const Rect& b = background.rect;
    if (background.color.a == 0 || !VisualBoundaries::is_finite_ordered(b) ||
        !b.intersect(rect, 0.0f))
      continue;
    // A rectangle without area gets a cover of 0 and can match only through its centre.
    const float cover = area(rect) > 0.0f ? area(b.get_intersect_rect(rect)) / area(rect) : 0.0f;
    if (cover <= 0.2f && !centre_within(rect, b, 2.0f)) continue;
    // With a 400 by 300 panel and a 100 by 50 box both fully behind the rectangle, the covers tie
    // at 1 and the smaller box wins, whatever their order in the list.
    const bool better = best == nullptr || cover > best_cover + kCoverTie ||
                        (std::fabs(cover - best_cover) <= kCoverTie && area(b) < area(best->rect));
    if (better) {
      best = &background;
      best_cover = cover;
    }
  }
  return best != nullptr ? &best->color : nullptr;
}

VisualPixelRect VisualBackgrounds::page_rect_to_image_rect(const Rect& rect, const Rect& page_rect,
                                                           VisualImageSize size) {
  if (!rect.valid() || !page_rect.valid() || size.width <= 0 || size.height <= 0) return {};
  const float sx = static_cast<float>(size.width) / page_rect.width();
  const float sy = static_cast<float>(size.height) / page_rect.height();
  // Edges are rounded outwards and clipped to the raster, so partly touched pixels are included.
  // At 2 pixels per point, 10.3 to 20.2 becomes 20 to 41, a width of 21. A rectangle wholly
  // outside the raster ends up empty.
  const int x0 = std::max(static_cast<int>(std::floor((rect.left - page_rect.left) * sx)), 0);
  const int y0 = std::max(static_cast<int>(std::floor((rect.top - page_rect.top) * sy)), 0);
  const int x1 =
      std::min(static_cast<int>(std::ceil((rect.right - page_rect.left) * sx)), size.width);
  const int y1 =
      std::min(static_cast<int>(std::ceil((rect.bottom - page_rect.top) * sy)), size.height);
  if (x0 >= x1 || y0 >= y1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect VisualBackgrounds::image_rect_to_page_rect(const VisualPixelRect& pixels,
                                                const Rect& page_rect, VisualImageSize size) {
  if (pixels.width < 1 || pixels.height < 1 || !page_rect.valid() || size.width <= 0 ||
      size.height <= 0) {
    return {};
  }
  const float pw = page_rect.width() / static_cast<float>(size.width);
  const float ph = page_rect.height() / static_cast<float>(size.height);
  // The far edges use x + width and y + height, the first pixel past the region. At 2 pixels per
  // point, x 20 with width 21 gives 10 to 20.5, which encloses the points it came from.
  return {page_rect.left + static_cast<float>(pixels.x) * pw,
          page_rect.top + static_cast<float>(pixels.y) * ph,
          page_rect.left + static_cast<float>(pixels.x + pixels.width) * pw,
          page_rect.top + static_cast<float>(pixels.y + pixels.height) * ph};
}

VisualPixelRect VisualBackgrounds::find_similar_background_region(const cv::Mat& image,
                                                                  const VisualPixelRect& seed,
                                                                  const Color& color) {
  // Channel distance of a similar pixel; solid share of a region's box; seed share it must hold.
  constexpr int kChannelTolerance = 36;
  constexpr double kSolidShare = 0.45;
  constexpr double kSeedShare = 0.2;
  if (image.empty() || seed.empty() || color.a == 0) return {};
  const auto bound = [](int value) { return std::clamp(value, 0, 255); };
  const cv::Scalar low(bound(color.b - kChannelTolerance), bound(color.g - kChannelTolerance),
                       bound(color.r - kChannelTolerance));
  const cv::Scalar high(bound(color.b + kChannelTolerance), bound(color.g + kChannelTolerance),
                        bound(color.r + kChannelTolerance));
  cv::Mat mask;
  cv::inRange(image, low, high, mask);
  // Opening first removes specks smaller than the 3 by 3 block; closing then fills narrow gaps,
  // such as thin strokes of text. In reverse order, specks could be joined into the region.
  cv::morphologyEx(mask, mask, cv::MORPH_OPEN, cv::getStructuringElement(cv::MORPH_RECT, {3, 3}));
  cv::morphologyEx(mask, mask, cv::MORPH_CLOSE, cv::getStructuringElement(cv::MORPH_RECT, {5, 5}));
  cv::Mat labels;
  cv::Mat stats;
  cv::Mat centroids;
  const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  const cv::Rect seed_box(seed.x, seed.y, seed.width, seed.height);
  // A seed of 30 by 10 pixels asks for 60 matching pixels.
  const int needed = static_cast<int>(seed.width * seed.height * kSeedShare);
  VisualPixelRect best;
  int best_count = -1;
  // Label 0 holds the pixels outside the mask, so regions start at 1.
  for (int label = 1; label < count; ++label) {
    const cv::Rect box(
        stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
        stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
    // Frames and scattered shapes fill too little of their box: one of 100 by 100 needs 4500
    // pixels.
    if (stats.at<int>(label, cv::CC_STAT_AREA) < kSolidShare * box.area()) continue;
    const cv::Rect common = box & seed_box;
    if (common.empty()) continue;
    // Counts the region's own pixels inside the seed, not the overlap of the boxes. Clipping to
    // the region's box keeps this view within the label matrix even if the seed reaches past the
    // image.
    const int inside = cv::countNonZero(labels(common) == label);
    // On equal counts the earlier label stays.
    if (inside >= needed && inside > best_count) {
      best = {box.x, box.y, box.width, box.height};
      best_count = inside;
    }
  }
  return best;
}

}  // namespace morvent::conversion::xlsx
