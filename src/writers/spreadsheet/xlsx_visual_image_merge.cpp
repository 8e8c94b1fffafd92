/*
 * Replaces overlapping raster and vector pictures by one picture cut out of the rendered page.
 * Pairs that overlap enough are linked into sets, each set's union is checked for size and for
 * content standing in it, and the surviving sets are cut from a raster that is requested at most
 * once. Objects are changed in place and the list keeps its length, so pointers and indices held
 * elsewhere stay usable.
 */
#include "writers/spreadsheet/xlsx_visual_image_merge.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

#include <opencv2/core.hpp>

#include "utils/vel_cv_utils.h"
#include "writers/spreadsheet/xlsx_visual_backgrounds.h"
#include "writers/spreadsheet/xlsx_visual_geometry.h"

namespace morvent::conversion::xlsx {
namespace {
using nimbel::common::ImageObject;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// Entries must not be null. List order is kept, which later decides the member that receives the
// merged picture.
std::vector<PageObject*> merge_candidates(const std::vector<PageObject*>& objects) {
  std::vector<PageObject*> candidates;
  for (PageObject* object : objects) {
    const ImageObject* image = object->get_image();
    if (image != nullptr && object->rect.valid() && image->has_data()) {
      candidates.push_back(object);
    }
  }
  return candidates;
}

// The second loop points every node on the way straight at the root, which shortens later
// searches: with 3 under 2 and 2 under 0, a call for 3 leaves 3 directly under 0.
std::size_t find_root(std::vector<std::size_t>& parent, std::size_t i) {
  std::size_t root = i;
  while (parent[root] != root) root = parent[root];
  while (parent[i] != root) i = std::exchange(parent[i], root);
  return root;
}

// A raster picture and a vector one overlapping by at least a fifth of the smaller.
bool joins(const ImageObject& a, const ImageObject& b) {
  constexpr float kOverlapShare = 0.2f;
  if (!a.rect.valid() || !b.rect.valid() || a.is_path == b.is_path ||
      !a.rect.intersect(b.rect, 0.0f)) {
    return false;
  }
  // A 40 by 40 drawing sharing 20 by 20 with a larger picture gives 400 / 1600 = 0.25 and joins.
  // The zero test guards the division.
  const float smaller = std::min(area(a.rect), area(b.rect));
  return smaller > 0.0f && area(a.rect.get_intersect_rect(b.rect)) / smaller >= kOverlapShare;
}

// Links are transitive, so two raster pictures that never join directly can share a set through
// one drawing. Sets are stored at their root's index and the other slots stay empty, which the
// caller skips; members are in ascending order.
std::vector<std::vector<std::size_t>> overlap_sets(const std::vector<PageObject*>& candidates) {
  std::vector<std::size_t> parent(candidates.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    for (std::size_t j = i + 1; j < candidates.size(); ++j) {
      if (joins(*candidates[i]->get_image(), *candidates[j]->get_image())) {
        parent[find_root(parent, j)] = find_root(parent, i);
      }
    }
  }
  std::vector<std::vector<std::size_t>> sets(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) sets[find_root(parent, i)].push_back(i);
  return sets;
}

bool is_blocking_payload(const PageObject& object) {
  return object.get_text() != nullptr || object.get_table() != nullptr ||
         object.get_list() != nullptr || object.get_catalogue() != nullptr;
}

// A text, table, list or contents object mostly inside the union, or centred in it.
bool has_blocker(const std::vector<PageObject*>& objects, const Rect& united) {
  constexpr float kCoverShare = 0.2f;
  constexpr float kCentreMargin = 2.0f;
  for (const PageObject* object : objects) {
    const Rect& r = object->rect;
    if (!is_blocking_payload(*object) || !r.valid() || !r.intersect(united, 0.0f)) continue;
    const float own = area(r);
    // More than a fifth of the object's own area is enough: a text 100 wide with 25 of it inside
    // the union blocks the merge.
    if (own > 0.0f && area(r.get_intersect_rect(united)) / own > kCoverShare) return true;
    const float cx = (r.left + r.right) * 0.5f;
    const float cy = (r.top + r.bottom) * 0.5f;
    // Catches a large object centred on a small union, whose covered share stays low.
    if (cx >= united.left - kCentreMargin && cx <= united.right + kCentreMargin &&
        cy >= united.top - kCentreMargin && cy <= united.bottom + kCentreMargin) {
      return true;
    }
  }
  return false;
}

// The set's members become one picture cut from the raster; nothing when it cannot be cut.
void merge_set(const std::vector<PageObject*>& members, const Rect& united, int z_order,
               const cv::Mat& raster, const Rect& page) {
  const VisualPixelRect pixels = VisualBackgrounds::page_rect_to_image_rect(
      united, page, {raster.cols, raster.rows});
  if (pixels.empty()) return;
  // A cv::Mat region shares its pixels with the source, so the clone gives the picture its own
  // copy.
  const cv::Mat copy = raster(cv::Rect(pixels.x, pixels.y, pixels.width, pixels.height)).clone();
  auto image = std::make_unique<ImageObject>();
  // Up to here no member has been touched, so a failed conversion leaves the set as it was.
  if (!utils::VelCVUtils::mat_to_image_object(copy, *image, united)) return;
  image->tag = z_order;
  // This destroys the first member's former picture; references to it end here.
  members.front()->payload = std::move(image);
  members.front()->rect = united;
  members.front()->tag = z_order;
  // The remaining members stay in the list with both rectangles emptied, the object's and its
  // picture's.
  for (std::size_t k = 1; k < members.size(); ++k) {
    members[k]->rect = Rect{};
    members[k]->get_image()->rect = Rect{};
  }
}

}  // namespace

void VisualImageMerge::merge_overlapping_images(std::vector<PageObject*>& objects,
                                                const Rect& page,
                                                const std::function<cv::Mat()>& raster) {
  constexpr float kLargestUnionShare = 0.3f;
  const std::vector<PageObject*> candidates = merge_candidates(objects);
  if (candidates.size() < 2 || !(page.width() > 0.0f) || !(page.height() > 0.0f)) return;
  std::optional<cv::Mat> pixels;  // read once, when the first set qualifies
  for (const std::vector<std::size_t>& set : overlap_sets(candidates)) {
    if (set.size() < 2) continue;
    std::vector<PageObject*> members;
    Rect united;
    int z_order = -1;
    for (std::size_t index : set) {
      const ImageObject& image = *candidates[index]->get_image();
      members.push_back(candidates[index]);
      united.union_rect(image.rect, false);
      // The merged picture takes the highest tag found in the set.
      z_order = std::max(z_order, image.tag);
    }
    if (!united.valid() || area(united) > kLargestUnionShare * area(page) ||
        has_blocker(objects, united)) {
      continue;
    }
    // An empty raster is stored too, so it is not requested again and the remaining sets stay
    // unmerged.
    if (!pixels) pixels = raster();
    if (!pixels->empty()) merge_set(members, united, z_order, *pixels, page);
  }
}

}  // namespace morvent::conversion::xlsx
