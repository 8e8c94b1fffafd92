#include "analysis/page_layout/header_footer_occlusion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>

#include <opencv2/core.hpp>

#include "pdf/paths/page_backdrop.h"
#include "pdf/paths/path_render.h"
#include "utils/alpha_ink_cells.h"
#include "utils/vel_cv_utils.h"

namespace morvent::utils {
namespace {

using nimbel::common::ImageObject;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::PathObject;
using nimbel::common::Rect;

struct PaintRange {
  uint32_t start = 0;
  uint32_t end = 0;
  bool known = false;
};

bool is_space_like(uint32_t code_point) {
  switch (code_point) {
    case 0:
    case 9:
    case 10:
    case 13:
    case 32:
    case 160:
    case 8203:
    case 12288:
    case 65279:
      return true;
    default:
      return false;
  }
}

// Paint range of a text: over its ordered characters, known only when nothing visible lacks an
// order.
PaintRange text_paint_range(const nimbel::common::TextObject& text) {
  PaintRange range{UINT32_MAX, 0, false};
  bool any = false;
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) {
      if (span.chars.empty() && !span.text.empty()) return {};
      for (const auto& c : span.chars) {
        if (c.source_order == -1) {
          if (!is_space_like(c.code_point)) return {};
          continue;
        }
        any = true;
        range.start = std::min(range.start, static_cast<uint32_t>(c.source_order));
        range.end = std::max(range.end, static_cast<uint32_t>(c.source_order));
      }
    }
  }
  range.known = any;
  return range;
}

PaintRange object_paint_range(const PageObject& object) {
  if (const auto* image = object.get_image()) {
    return {static_cast<uint32_t>(image->min_source_order), static_cast<uint32_t>(image->max_source_order),
            image->source_order_valid};
  }
  if (const auto* text = object.get_text()) return text_paint_range(*text);
  return {};
}

bool painted_earlier(bool has_order, uint32_t start, const PaintRange& object) {
  return !has_order || !object.known || start < object.end;
}

// The path alone, rendered over the object's rect, leaves a pixel with alpha; a path that cannot
// be rendered faithfully counts as ink.
bool path_has_ink(const PathObject& path, const Rect& rect) {
  // Objects larger than this (square points) are rasterised at half the scale.
  constexpr float kLargeObjectArea = 250000.0f;
  nimbel::common::PathGroup group;
  group.layer_index = path.source_object_id;
  group.bbox = rect;
  group.paths.push_back(path);
  if (!base::PDFPathRender::can_preserve_path_group_semantics(group)) return true;
  const float scale = rect.width() * rect.height() > kLargeObjectArea ? 1.0f : 2.0f;
  return !base::PDFPathRender::render_path_objects_to_mat(group, scale).empty();
}

bool occluded_by_path(const Page& page, const Rect& rect, const PaintRange& range) {
  for (const auto& group : page.path_groups) {
    for (const PathObject& path : group.paths) {
      if (painted_earlier(path.has_source_paint_order, path.source_paint_order_first, range) && path.bbox.valid() &&
          path.bbox.intersect(rect, 0.0f) && (path.has_fill || path.has_stroke) && path_has_ink(path, rect)) {
        return true;
      }
    }
  }
  return false;
}

// First and last pixel of [low, high] within a box spanning [box_low, box_low + box_size].
std::pair<int, int> pixel_window(float low, float high, float box_low, float box_size, int pixels) {
  const auto first = static_cast<int>(std::clamp(std::floor((low - box_low) / box_size * pixels), 0.0f, static_cast<float>(pixels)));
  const auto last = static_cast<int>(std::clamp(std::ceil((high - box_low) / box_size * pixels), 0.0f, static_cast<float>(pixels)));
  return {first, last};
}

// Columns [x0, x1) and rows [y0, y1) of a picture of cols x rows pixels over `box` that the
// overlap of the box with rect covers.
struct PixelWindow {
  int x0 = 0;
  int x1 = 0;
  int y0 = 0;
  int y1 = 0;
};

PixelWindow pixel_window_of(const Rect& box, const Rect& rect, int cols, int rows) {
  const Rect overlap{std::max(box.left, rect.left), std::max(box.top, rect.top), std::min(box.right, rect.right),
                     std::min(box.bottom, rect.bottom)};
  const auto [x0, x1] = pixel_window(overlap.left, overlap.right, box.left, box.width(), cols);
  const auto [y0, y1] = pixel_window(overlap.top, overlap.bottom, box.top, box.height(), rows);
  return {x0, x1, y0, y1};
}

// The alpha planes of the last two spilled pictures tested on this thread: a page's header and
// footer candidates test the same pictures one after another, often two in turn, and every read
// of a spilled picture decodes its file. Spill paths are unique within the process, so a path
// names its pixels.
class SpilledAlphaCache {
 public:
  // The picture's alpha plane; empty when its file cannot be read as 4-channel pixels.
  const cv::Mat& alpha_of(const ImageObject& image) {
    for (Entry& entry : entries_) {
      if (entry.path == image.spill_path && entry.alpha.cols == image.width && entry.alpha.rows == image.height) {
        std::swap(entry, entries_.front());
        return entries_.front().alpha;
      }
    }
    // The older entry gives way.
    std::swap(entries_.front(), entries_.back());
    Entry& entry = entries_.front();
    entry.path = image.spill_path;
    entry.alpha.release();
    const cv::Mat pixels = VelCVUtils::image_object_to_mat_view(image);
    if (!pixels.empty() && pixels.channels() == 4) cv::extractChannel(pixels, entry.alpha, 3);
    return entry.alpha;
  }

  void release() {
    for (Entry& entry : entries_) {
      entry.path.clear();
      entry.alpha.release();
    }
  }

 private:
  struct Entry {
    std::string path;
    cv::Mat alpha;
  };
  // The most recently used first.
  std::array<Entry, 2> entries_;
};

SpilledAlphaCache& spilled_alpha_cache() {
  thread_local SpilledAlphaCache cache;
  return cache;
}

// Any non-zero value of channel `channel` of `pixels` inside the window.
bool window_has_ink(const cv::Mat& pixels, int channel, const PixelWindow& window) {
  const int channels = pixels.channels();
  for (int y = window.y0; y < window.y1; ++y) {
    const uint8_t* row = pixels.ptr<uint8_t>(y);
    for (int x = window.x0; x < window.x1; ++x) {
      if (row[x * channels + channel] != 0) return true;
    }
  }
  return false;
}

// What the alpha ink box kept at spill answers without the pixels: no ink when the window misses
// the box, ink when it holds the whole box (which is not empty then); nothing otherwise, or when
// the box was taken over pixels of another size.
std::optional<bool> ink_by_spilled_box(const ImageObject& image, const PixelWindow& window) {
  const auto& ink = image.spilled_alpha_ink;
  if (!ink || ink->width != image.width || ink->height != image.height) return std::nullopt;
  const int x0 = std::max(window.x0, ink->left);
  const int x1 = std::min(window.x1, ink->right);
  const int y0 = std::max(window.y0, ink->top);
  const int y1 = std::min(window.y1, ink->bottom);
  if (x0 >= x1 || y0 >= y1) return false;
  if (x0 == ink->left && x1 == ink->right && y0 == ink->top && y1 == ink->bottom) return true;
  return std::nullopt;
}

// What the alpha ink cells kept at spill answer without the pixels (see ink_by_cells); nothing
// when there are none or they were taken over pixels of another size.
std::optional<bool> ink_by_spilled_cells(const ImageObject& image, const PixelWindow& window) {
  const auto& cells = image.spilled_alpha_cells;
  if (!cells || cells->width != image.width || cells->height != image.height) return std::nullopt;
  return ink_by_cells(*cells, window.x0, window.x1, window.y0, window.y1);
}

// Any non-transparent pixel of the image inside the overlap of its box with rect; an image whose
// pixels cannot be read by alpha counts as ink. The recorded channel count is tested before the
// pixels are read, since a spilled image is read back by decoding its file.
bool image_has_ink(const ImageObject& image, const Rect& box, const Rect& rect) {
  if (image.channels != 4 || !(box.width() > 0.0f) || !(box.height() > 0.0f)) return true;
  if (image.spilled) {
    const PixelWindow window = pixel_window_of(box, rect, image.width, image.height);
    if (const auto answer = ink_by_spilled_box(image, window)) return *answer;
    if (const auto answer = ink_by_spilled_cells(image, window)) return *answer;
    const cv::Mat& alpha = spilled_alpha_cache().alpha_of(image);
    return alpha.empty() || window_has_ink(alpha, 0, pixel_window_of(box, rect, alpha.cols, alpha.rows));
  }
  const cv::Mat pixels = VelCVUtils::image_object_to_mat_view(image);
  if (pixels.empty() || pixels.channels() != 4) return true;
  return window_has_ink(pixels, 3, pixel_window_of(box, rect, pixels.cols, pixels.rows));
}

// The picture a body object holds. Every body object of every tested one is asked, so its
// payload's class is compared (ImageObject is final) rather than cast to.
const ImageObject* picture_of(const PageObject& object) {
  const nimbel::common::Object* payload = object.payload.get();
  return payload != nullptr && typeid(*payload) == typeid(ImageObject) ? static_cast<const ImageObject*>(payload)
                                                                       : nullptr;
}

bool occludes_as_image(const Page& page, const PageObject& other, const PageObject& tested, const PaintRange& range) {
  const ImageObject* image = picture_of(other);
  if (&other == &tested || image == nullptr || image->placement_mode == 2 ||
      PageBackdropTests::is_page_background_image(other, page)) {
    return false;
  }
  if (!painted_earlier(image->source_order_valid, static_cast<uint32_t>(image->min_source_order), range)) return false;
  const Rect box = image->rect.valid() ? image->rect : tested.rect;
  return box.valid() && box.intersect(tested.rect, 0.0f) && image_has_ink(*image, box, tested.rect);
}

// Applies `hit` to every body object list of the page (layout objects, fat objects' members,
// section columns' objects) and stops at the first hit.
bool any_body_page_object(const Page& page, const std::function<bool(const PageObject&)>& hit) {
  auto any_of = [&](const std::vector<PageObject>& objects) { return std::any_of(objects.begin(), objects.end(), hit); };
  if (any_of(page.objects)) return true;
  for (const auto& fat : page.fat_objects) {
    if (any_of(fat.members)) return true;
  }
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) {
      if (any_of(column.objects)) return true;
    }
  }
  return false;
}

}  // namespace

void HeaderFooterOcclusion::release_thread_picture_cache() { spilled_alpha_cache().release(); }

bool HeaderFooterOcclusion::would_page_object_be_occluded_in_header_footer_story(const Page& page,
                                                                              const PageObject& object) {
  if (!object.rect.valid()) return false;
  const PaintRange range = object_paint_range(object);
  if (occluded_by_path(page, object.rect, range)) return true;
  return any_body_page_object(
      page, [&](const PageObject& other) { return occludes_as_image(page, other, object, range); });
}

}  // namespace morvent::utils
