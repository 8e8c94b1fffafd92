/*
 * Picks out the fills that serve as a page's paper by comparing the paint orders and boxes of
 * paths, text and images. One search chains white fills from paint order 0 and gives up when text
 * or an image is painted within the chain. The other takes the latest page-wide fill that starts
 * before the text and checks that whatever was painted up to its end lies on it. Both depend on
 * paint orders stamped on the paths beforehand, since paths without one are passed over.
 */
#include "pdf/paths/page_backdrop.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

namespace morvent::utils {
namespace {

using nimbel::common::Color;
using nimbel::common::Page;
using nimbel::common::PathComponents;
using nimbel::common::PathObject;
using nimbel::common::Rect;

// Stands for "no text" in latest_full_page_fill, where each smaller start then passes, and keeps
// white_run_end from adding 1 to the largest value, which would wrap to 0.
constexpr uint32_t kNoPaint = std::numeric_limits<uint32_t>::max();

bool is_normal_blend(const std::string& mode) { return mode.empty() || mode == "normal" || mode == "Normal"; }

// Filled, not stroked, no soft mask, opaque, normal blend: everything but the box.
bool is_plain_opaque_fill(const PathObject& path) {
  return path.has_fill && !path.has_stroke && !path.has_soft_mask && path.fill_color.a >= 255 &&
         is_normal_blend(path.blend_mode);
}

// The part of box on the page, or nothing when that part has no area.
std::optional<Rect> clip_to_page(const Rect& box, const Page& page) {
  const Rect clipped{std::max(box.left, 0.0f), std::max(box.top, 0.0f), std::min(box.right, page.page_width),
                     std::min(box.bottom, page.page_height)};
  // Written as a negated test so that a NaN box coordinate, for which comparisons are false, also
  // yields nothing.
  if (!(clipped.right > clipped.left && clipped.bottom > clipped.top)) return std::nullopt;
  return clipped;
}

void for_each_path(const PathComponents& paths, const std::function<void(const PathObject&)>& visit) {
  for (const PathObject& path : paths.non_line_paths) visit(path);
  for (const PathObject& path : paths.line_segments) visit(path);
}

// Paint orders of the characters of both span lists, -1 (unknown) left out.
std::vector<uint32_t> text_paint_orders(const Page& page) {
  std::vector<uint32_t> orders;
  for (const auto* spans : {&page.spans, &page.rotated_spans}) {
    for (const auto& span : *spans) {
      for (const auto& c : span.chars) {
        // Cast to unsigned, -1 would become the largest order, so it is skipped before the cast.
        if (c.source_order != -1) orders.push_back(static_cast<uint32_t>(c.source_order));
      }
    }
  }
  return orders;
}

// End of the run of paper-white fills starting at paint order 0, before checking what else is
// painted within it.
std::optional<uint32_t> white_run_end(const PathComponents& paths) {
  std::vector<const PathObject*> candidates;
  for_each_path(paths, [&](const PathObject& path) {
    // Size is not tested, so a small white fill can start or extend the run just as a page-wide
    // one can.
    if (path.has_source_paint_order && PageBackdropTests::is_paper_white_page_color(path.fill_color) &&
        is_plain_opaque_fill(path)) {
      candidates.push_back(&path);
    }
  });
  std::stable_sort(candidates.begin(), candidates.end(), [](const PathObject* a, const PathObject* b) {
    return a->source_paint_order_first < b->source_paint_order_first;
  });
  // After the sort the front has the earliest start; unless that is 0, something else may lie
  // below the white and there is no leading run.
  if (candidates.empty() || candidates.front()->source_paint_order_first != 0) return std::nullopt;
  uint32_t end = candidates.front()->source_paint_order_last;
  for (const PathObject* path : candidates) {
    // A fill may touch or overlap the run but not leave a gap: with orders 0-0, 1-2 and 4-4 the
    // run ends at 2, because 4 is beyond 2 + 1.
    if (end != kNoPaint && path->source_paint_order_first > end + 1) break;
    // A later start can have an earlier end, as with 0-5 followed by 2-3, so the end must not move
    // back.
    end = std::max(end, path->source_paint_order_last);
  }
  return end;
}

// The opaque full-page fill with the latest paint end among those starting before any text.
const PathObject* latest_full_page_fill(const Page& page, const PathComponents& paths) {
  const std::vector<uint32_t> text_orders = text_paint_orders(page);
  const uint32_t first_text =
      text_orders.empty() ? kNoPaint : *std::min_element(text_orders.begin(), text_orders.end());
  const PathObject* best = nullptr;
  for_each_path(paths, [&](const PathObject& path) {
    // The start alone is compared with the text, so a fill of several sources may end after the
    // first character. On equal ends the first one visited stays.
    if (path.has_source_paint_order && path.source_paint_order_first < first_text &&
        PageBackdropTests::is_full_page_backdrop(path, page) &&
        (best == nullptr || path.source_paint_order_last > best->source_paint_order_last)) {
      best = &path;
    }
  });
  return best;
}

// Everything with a paint end at most `end` that shows on the page lies inside `backdrop`.
bool everything_earlier_lies_on(const Page& page, const PathComponents& paths, const Rect& backdrop, uint32_t end) {
  auto lies_on = [&](const Rect& box) {
    const std::optional<Rect> clipped = clip_to_page(box, page);
    // Compared exactly, without tolerance; the chosen fill passes its own test because its box was
    // clipped the same way.
    return !clipped || (clipped->left >= backdrop.left && clipped->top >= backdrop.top &&
                        clipped->right <= backdrop.right && clipped->bottom <= backdrop.bottom);
  };
  bool all = true;
  for_each_path(paths, [&](const PathObject& path) {
    if (path.has_source_paint_order && path.source_paint_order_last <= end) all = all && lies_on(path.bbox);
  });
  for (const auto& image : page.images) {
    // The last paint order counts here, so an image also painted after the fill is not held
    // against it.
    if (image.source_order_valid && static_cast<uint32_t>(image.max_source_order) <= end) {
      all = all && lies_on(image.rect);
    }
  }
  return all;
}

// Marked as the page's background, anchored, and placed exactly over the whole page.
bool is_marked_page_picture(const nimbel::common::ImageObject& image, const Rect& box, const Page& page) {
  return image.is_background && image.placement_mode == 0 && box.left == 0.0f && box.top == 0.0f &&
         box.right == page.page_width && box.bottom == page.page_height;
}

}  // namespace

bool PageBackdropTests::is_paper_white_page_color(const Color& color) {
  const int32_t low = std::min({color.r, color.g, color.b});
  const int32_t high = std::max({color.r, color.g, color.b});
  return color.a > 254 && low > 251 && high - low < 4;
}

bool PageBackdropTests::is_opaque_backdrop_fill(const PathObject& path) {
  return is_plain_opaque_fill(path) && path.bbox.valid();
}

bool PageBackdropTests::is_default_white_page_backdrop(const PathObject& path, const Page& /*page*/) {
  return is_paper_white_page_color(path.fill_color) && is_opaque_backdrop_fill(path);
}

bool PageBackdropTests::is_full_page_backdrop(const PathObject& path, const Page& page) {
  // Share of the page a fill must cover to count as the page's paper.
  constexpr float kFullPageShare = 0.95f;
  const float page_area = page.page_width * page.page_height;
  if (!(page_area > 0.0f) || !is_opaque_backdrop_fill(path)) return false;
  const std::optional<Rect> covered = clip_to_page(path.bbox, page);
  // Parts hanging over the page edge do not count. On a 600 by 800 page the limit is about 456000:
  // a 600 by 770 fill (462000) passes, a 600 by 750 one (450000) fails.
  return covered && covered->width() * covered->height() >= kFullPageShare * page_area;
}

std::optional<uint32_t> PageBackdropTests::leading_page_backdrop_paint_end(const Page& page,
                                                                          const PathComponents& paths) {
  const std::optional<uint32_t> end = white_run_end(paths);
  if (!end) return std::nullopt;
  for (uint32_t order : text_paint_orders(page)) {
    // One character inside the run rejects the run as a whole; it is not shortened to end before
    // the text.
    if (order <= *end) return std::nullopt;
  }
  for (const auto& image : page.images) {
    // The first paint order counts here, unlike in everything_earlier_lies_on: an image that
    // merely begins within the run rejects it.
    if (image.source_order_valid && static_cast<uint32_t>(image.min_source_order) <= *end) return std::nullopt;
  }
  return end;
}

std::optional<PageBackdrop> PageBackdropTests::leading_page_backdrop(const Page& page, const PathComponents& paths) {
  const PathObject* fill = latest_full_page_fill(page, paths);
  if (fill == nullptr) return std::nullopt;
  const std::optional<Rect> backdrop = clip_to_page(fill->bbox, page);
  const uint32_t end = fill->source_paint_order_last;
  // Only the latest fill is tried; when something sticks out from it, no earlier fill takes its
  // place.
  if (!backdrop || !everything_earlier_lies_on(page, paths, *backdrop, end)) return std::nullopt;
  return PageBackdrop{static_cast<int32_t>(end), fill->fill_color};
}

bool PageBackdropTests::is_page_background_image(const nimbel::common::PageObject& object, const Page& page) {
  const auto* image = object.get_image();
  return image != nullptr && object.rect.valid() && is_marked_page_picture(*image, object.rect, page);
}

bool PageBackdropTests::is_page_background_image(const nimbel::common::ImageObject& image, const Page& page) {
  return is_marked_page_picture(image, image.rect, page);
}

}  // namespace morvent::utils
