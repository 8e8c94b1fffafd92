/*
 * Chooses the plane and height of a drawing group by comparing its paint orders with those of what
 * it overlaps. Facts are gathered into one PathStackingDecision: nearby content, indexed text,
 * images, the height, then predicted anchors. A list of rules reads them and settles outcome,
 * plane and reason, and a last check may still raise a plain-rule group to the front. The step
 * order matters, because the anchor step compares against the height and the rules rely on flags
 * left by earlier steps. Groups on headers and footers bypass the rules and take just a height.
 */
#include "docx/drawing/path_group_stacking.h"

#include <algorithm>

#include "docx/drawing/docx_source_images.h"
#include "docx/evidence/page_text_support.h"
#include "docx/evidence/word_overlay_z_order.h"
#include "pdf/images/image_source_bits.h"
#include "pdf/source/pdf_source_page_objects.h"

namespace morvent::conversion::docx {

namespace {

using base::PdfSourcePageObjects;
using base::PdfSourceObjectFlag;
using nimbel::common::ImageObject;
using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::PathGroup;
using nimbel::common::Rect;

constexpr std::uint32_t kUnknown = PathStackingDecision::kUnknownPaint;
constexpr float kContentGrowth = 2.0f;  // layout objects reach this far beyond their boxes

bool proper(const Rect& rect) { return rect.valid(-1.0f); }

// Rects that merely touch do not overlap: with a.right at 10 and b.left at 10 the test is 10 > 10,
// which fails.
bool strictly_overlaps(const Rect& a, const Rect& b) {
  return std::min(a.right, b.right) > std::max(a.left, b.left) &&
         std::min(a.bottom, b.bottom) > std::max(a.top, b.top);
}

bool strictly_overlaps(const base::PdfSourceObjectBBox& box, const Rect& rect) {
  return strictly_overlaps(Rect{box.left, box.top, box.right, box.bottom}, rect);
}

bool visible_text_record(const base::PdfSourceObjectRecord& record) {
  return record.type == base::PdfSourceObjectType::kText &&
         PdfSourcePageObjects::has_flag(record, PdfSourceObjectFlag::kVisibleText) && !record.bbox.is_empty();
}

// Paint orders of the visible text under the rect, ascending; none when one is unrecorded.
std::optional<std::vector<std::uint32_t>> overlapping_text_orders(const Rect& rect, const PdfSourcePageObjects* index) {
  std::vector<std::uint32_t> orders;
  // An unusable rect or index gives an empty list, while an unrecorded order gives none. The
  // public wrapper below turns both into none.
  if (!proper(rect) || index == nullptr || !index->valid) return orders;
  for (const auto& record : index->records) {
    if (!visible_text_record(record) || !strictly_overlaps(record.bbox, rect)) continue;
    if (record.paint_order == base::kNoSourcePaintOrder) return std::nullopt;
    orders.push_back(record.paint_order);
  }
  std::sort(orders.begin(), orders.end());
  return orders;
}

using PaintRange = std::pair<std::uint32_t, std::uint32_t>;

// Layout objects other than figures, headers and footers whose box, grown by 2 pt, meets the
// bounds; section-column objects must overlap with area.
bool counts_as_content(const Object& object, const Rect& bounds, bool strict) {
  if (object.type == ObjectType::kFigure || object.type == ObjectType::kHeader || object.type == ObjectType::kFooter) {
    return false;
  }
  // An object whose box starts at x = 100 reaches back to 98, so bounds ending at 99 overlap it
  // horizontally even in the strict test.
  const Rect grown{object.rect.left - kContentGrowth, object.rect.top - kContentGrowth,
                   object.rect.right + kContentGrowth, object.rect.bottom + kContentGrowth};
  if (!proper(grown)) return false;
  return strict ? strictly_overlaps(grown, bounds) : grown.intersect(bounds, 0.0f);
}

template <typename Objects>
std::uint64_t count_content(const Objects& objects, const Rect& bounds, bool strict) {
  return static_cast<std::uint64_t>(std::count_if(objects.begin(), objects.end(), [&](const auto& object) {
    return counts_as_content(object, bounds, strict);
  }));
}

std::uint64_t count_document_content(const Page& page, const std::vector<Object>& layout_objects, const Rect& bounds) {
  // The lists are summed without removing duplicates, so an object held in two of them counts
  // twice. The stacking rules depend on whether the total is above zero, not on its size.
  std::uint64_t count = count_content(layout_objects, bounds, false) + count_content(page.objects, bounds, false) +
                        count_content(page.header_objects, bounds, false) +
                        count_content(page.footer_objects, bounds, false);
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) count += count_content(column.objects, bounds, true);
  }
  for (const auto& fat : page.fat_objects) {
    if (proper(fat.rect) && fat.rect.intersect(bounds, 0.0f)) ++count;
  }
  return count;
}

// Step of the decision: the visible text of the index under the bounds. A record without a
// paint order ends the walk and leaves the order unknown.
void decide_indexed_text(PathStackingDecision& d, const PdfSourcePageObjects* index, const PaintRange& path) {
  if (index == nullptr || !index->valid || !proper(d.bounds)) return;
  bool known = true;
  for (const auto& record : index->records) {
    if (!visible_text_record(record) || !strictly_overlaps(record.bbox, d.bounds)) continue;
    ++d.text_source_overlaps;
    if (record.paint_order == base::kNoSourcePaintOrder) {
      known = false;
      break;
    }
    // kUnknown is the largest 32-bit value, so it works as the starting point for a minimum. The
    // maximum on the next line has to test for it, or the marker would win against every real
    // order.
    d.text_first_paint = std::min(d.text_first_paint, record.paint_order);
    d.text_last_paint = d.text_last_paint == kUnknown ? record.paint_order : std::max(d.text_last_paint, record.paint_order);
  }
  if (!known) {
    // Orders collected before the unrecorded one are dropped, since a partial range could put the
    // path on the wrong side of the text. The overlap count stays above zero, which leads the
    // rules to the unresolved outcome.
    d.text_first_paint = d.text_last_paint = kUnknown;
    return;
  }
  if (d.text_source_overlaps == 0) return;
  d.text_order_known = true;
  // With text painted from 6 to 9, a path range of 3 to 5 is before it and 10 to 12 is after it. A
  // range of 5 to 7 sets neither flag, which the rules read as interleaved.
  d.path_before_text = path.second < d.text_first_paint;
  d.path_after_text = d.text_last_paint < path.first;
}

bool occluder_excluded(const ImageObject& image) {
  return image.path_visual_fallback || image.is_annotation || image.is_background;
}

bool overlapping_body_image(const ImageObject& image, const Rect& bounds) {
  return !occluder_excluded(image) && proper(image.rect) && image.rect.intersect(bounds, 0.0f);
}

void decide_images(PathStackingDecision& d, const std::vector<const ImageObject*>& images,
                   const PdfSourcePageObjects* index, const PaintRange& path) {
  bool all_known = true;
  for (const ImageObject* image : images) {
    if (!overlapping_body_image(*image, d.bounds)) continue;
    ++d.image_overlap_count;
    const auto range = image_source_paint_range(*image, index);
    // Unlike the text walk, an image without a known range does not end the loop. The remaining
    // images still add to the ranges and counts, but the before and after flags stay false.
    if (!range) {
      all_known = false;
      continue;
    }
    d.image_first_paint = std::min(d.image_first_paint, range->first);
    d.image_last_paint = d.image_last_paint == kUnknown ? range->second : std::max(d.image_last_paint, range->second);
    // For a path range of 10 to 12, an image at 4 to 6 can set the latest image before to 6, and
    // one at 20 to 22 the earliest image after to 20. An image at 11 to 15 shares orders with the
    // path and marks it interleaved.
    if (range->second < path.first) {
      d.latest_image_before = d.latest_image_before == kUnknown ? range->second : std::max(d.latest_image_before, range->second);
    } else if (range->first > path.second) {
      d.earliest_image_after = std::min(d.earliest_image_after, range->first);
    } else {
      d.image_interleaved = true;
    }
  }
  d.image_overlaps = d.image_overlap_count;
  d.image_order_known = all_known;
  // With no overlapping image all_known is still true and the first order is still kUnknown, which
  // is larger than any real path order. Without the kUnknown test the path would count as painted
  // before images that do not exist.
  d.path_before_images = all_known && d.image_first_paint != kUnknown && d.image_first_paint > path.second;
  d.path_after_images = all_known && d.image_last_paint != kUnknown && d.image_last_paint < path.first;
}

bool anchor_qualifies(const WordAnchorBarrierPredictionRecord& anchor) {
  // A relativeHeight can be compared with the group's own only for an anchor in the same plane and
  // the same height scheme, so each of these conditions has to hold before an anchor may count as
  // exactly ordered.
  const WordLayerFact& layer = anchor.barrier.layer;
  return anchor.identity_exact && anchor.geometry_exact && word_layer_fact_has_exact_anchor_order(layer) &&
         layer.placement == SourceOutputPlacement::kBody &&
         layer.z_order_scheme == WordZOrderScheme::kDrawingRelativeHeight &&
         layer.plane == WordLayerPlane::kInFrontOfText;
}

void decide_anchors(PathStackingDecision& d, const std::vector<WordAnchorBarrierPredictionRecord>& anchors,
                    bool z_from_source) {
  // Both flags start true and a single overlapping anchor can clear them for the group. They would
  // also stay true with no overlap at all, which is why the results below are tied to
  // anchor_overlap.
  bool all_qualify = true;
  bool all_below = true;
  for (const auto& anchor : anchors) {
    if (!anchor.barrier.rect) continue;
    const SourceOutputRect& r = *anchor.barrier.rect;
    const Rect rect{static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right),
                    static_cast<float>(r.bottom)};
    if (!proper(rect) || !strictly_overlaps(rect, d.bounds)) continue;
    ++d.anchor_overlaps;
    all_qualify = all_qualify && anchor_qualifies(anchor);
    // The comparison is strict: an anchor at the same height as the group does not count as below
    // it.
    all_below = all_below && anchor.barrier.layer.relative_height < d.z_order;
  }
  d.anchor_overlap = d.anchor_overlaps > 0;
  // A height taken from the layer index says nothing about source order, so the comparison with
  // anchors is accepted only when the height came from a paint order.
  d.anchors_exact_front = d.anchor_overlap && all_qualify && z_from_source;
  d.path_above_anchors = d.anchors_exact_front && all_below;
}

void settle(PathStackingDecision& d, int outcome, bool behind, const char* reason) {
  d.outcome = outcome;
  d.behind_text = behind;
  d.reason = reason;
}

// The first rule that matches, in order.
void apply_stacking_rules(PathStackingDecision& d) {
  // Images do not stand in the way of the front plane when none was counted, or when each counted
  // one has a known order and was painted before the whole path.
  const bool images_clear = d.image_overlap_count == 0 || (d.image_order_known && d.path_after_images);
  if (d.text_source_overlaps > 0) {
    if (!d.text_order_known) return settle(d, PathStackingDecision::kUnresolved, true, "text-source-order-unknown-behind");
    if (d.path_before_text) return settle(d, PathStackingDecision::kPlainRule, true, "path-before-overlapping-text-behind");
    if (d.path_after_text) {
      // Being painted after the text is not enough for the front plane: the group must also clear
      // the images and lie above each overlapping anchor. A path at 10 to 12 over text at 3 to 6,
      // with no images or anchors, is promoted here.
      if (images_clear && (!d.anchor_overlap || d.path_above_anchors)) {
        return settle(d, PathStackingDecision::kPromotedFront, false, "path-after-overlapping-text-front");
      }
      // The anchor reason is reported first, so it also covers the case where both an anchor and
      // an image block the promotion.
      if (d.anchor_overlap) {
        return settle(d, PathStackingDecision::kUnresolved, true, "path-after-anchored-word-text-unresolved-behind");
      }
      return settle(d, PathStackingDecision::kUnresolved, true, "path-after-text-image-order-unknown-behind");
    }
    // The path range meets the text range, so neither plane suits the whole group. Behind is the
    // plane it keeps if the caller cannot split it into runs.
    return settle(d, PathStackingDecision::kPaintRuns, true, "path-text-order-interleaved-behind");
  }
  // No indexed text was counted, yet the page's text support reports visible text under the
  // bounds. There is no order to compare with, so the group stays behind.
  if (d.text_overlaps > 0) return settle(d, PathStackingDecision::kUnresolved, true, "unresolved-text-overlap-behind");
  if (d.document_content_overlaps > 0) {
    if (images_clear) return settle(d, PathStackingDecision::kPromotedFront, false, "document-content-overlap-no-text-front");
    return settle(d, PathStackingDecision::kPlainRule, true, "document-content-and-image-overlap-behind");
  }
  if (d.image_overlap_count > 0) {
    if (d.image_order_known && d.path_after_images) {
      return settle(d, PathStackingDecision::kPromotedFront, false, "path-after-overlapping-images-front");
    }
    return settle(d, PathStackingDecision::kPlainRule, true, "image-overlap-fallback-behind");
  }
  // This also catches a group that overlaps nothing. It stays behind, because the later promotion
  // requires at least one overlapping image.
  settle(d, PathStackingDecision::kPlainRule, true, "fallback-equivalent-anchor-behind");
}

bool carries_text(const PageObject& object) {
  return object.get_text() != nullptr || object.get_list() != nullptr || object.get_catalogue() != nullptr ||
         object.get_table() != nullptr;
}

bool text_bearing_object_over(const PageObject& object, const Rect& image) {
  // Sharing an edge is not covering: a text object ending at x = 200 beside an image starting at
  // 200 leaves that image uncovered.
  return object.type != ObjectType::kHeader && object.type != ObjectType::kFooter && carries_text(object) &&
         proper(object.rect) && std::min(object.rect.right, image.right) > std::max(object.rect.left, image.left) &&
         object.rect.intersect(image, 0.0f);
}

bool image_is_uncovered(const Page& page, const Rect& image) {
  auto covers = [&image](const PageObject& object) { return text_bearing_object_over(object, image); };
  if (std::any_of(page.objects.begin(), page.objects.end(), covers)) return false;
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) {
      if (std::any_of(column.objects.begin(), column.objects.end(), covers)) return false;
    }
  }
  return std::none_of(page.fat_objects.begin(), page.fat_objects.end(),
                      [&image](const auto& fat) { return proper(fat.rect) && fat.rect.intersect(image, 0.0f); });
}

bool source_picture(const ImageObject& image) {
  constexpr std::uint32_t kSourcePictureKinds = base::kSourceKindImage | base::kSourceKindShading | base::kSourceKindGroup;
  return !image.is_path && (image.source_kind & kSourcePictureKinds) != 0;
}

// A plain-rule group that no visible text reaches, painted after every image it overlaps, one
// of which is a source picture that no text-bearing or fat object covers, goes in front.
bool path_group_plane_promotion_allowed(const PathStackingDecision& d, const Page& page,
                                        const std::vector<const ImageObject*>& images) {
  if (!proper(d.bounds) || page_visible_text_support_overlaps_rect(page, d.bounds) || d.image_overlap_count == 0 ||
      !d.image_order_known || d.image_interleaved || !d.path_after_images) {
    return false;
  }
  // One uncovered source picture is enough. The other overlapping images were already shown to be
  // painted before the path by the checks above.
  return std::any_of(images.begin(), images.end(), [&](const ImageObject* image) {
    return overlapping_body_image(*image, d.bounds) && source_picture(*image) && image_is_uncovered(page, image->rect);
  });
}

}  // namespace

std::optional<std::pair<std::uint32_t, std::uint32_t>> overlapping_visible_text_source_paint_order(
    const Rect& rect, const PdfSourcePageObjects* index) {
  const auto orders = overlapping_text_orders(rect, index);
  if (!orders || orders->empty()) return std::nullopt;
  return std::make_pair(orders->front(), orders->back());
}

PathStackingDecision decide_path_group_stacking(const Rect& bounds, const PathGroup& group, std::int32_t z_base,
                                                const Page& page, const std::vector<Object>& layout_objects,
                                                const PdfSourcePageObjects* index,
                                                const std::vector<WordAnchorBarrierPredictionRecord>& predicted_anchors) {
  PathStackingDecision d;
  // The layer index gives a provisional height. It stays in force when the group has no paint
  // order or when the checked conversion further down yields no value.
  d.z_order = word_overlay_z_order(static_cast<std::int32_t>(group.layer_index), z_base);
  d.bounds = bounds;
  if (!proper(bounds)) {
    settle(d, PathStackingDecision::kUnresolved, true, "invalid-bounds-fallback-plane");
    return d;
  }
  d.document_content_overlaps = count_document_content(page, layout_objects, bounds);
  const auto order = path_group_source_paint_order(group, index);
  if (order) {
    d.path_first_paint = order->first;
    d.path_last_paint = order->second;
    decide_indexed_text(d, index, *order);
  }
  d.text_overlaps = d.text_source_overlaps;
  if (d.text_overlaps == 0 && page_visible_text_support_overlaps_rect(page, bounds)) d.text_overlaps = 1;
  const std::vector<const ImageObject*> images = collect_body_occluder_images(page);
  if (order) decide_images(d, images, index, *order);
  bool z_from_source = false;
  if (order) {
    // The last paint order sets the height, so the group stands where its topmost path was
    // painted. A negative base is raised to zero first, since the cast to unsigned would turn it
    // into a huge offset.
    if (const auto z = checked_word_overlay_z_order(order->second, static_cast<std::uint32_t>(std::max(z_base, 0)))) {
      d.z_order = *z;
      z_from_source = true;
    }
  }
  // This has to follow the height update, because anchors are compared with d.z_order and the
  // result would otherwise refer to the provisional height.
  decide_anchors(d, predicted_anchors, z_from_source);
  apply_stacking_rules(d);
  // Among the plain-rule outcomes, just the path-before-text one can still have its images painted
  // before the path. An example is an image at 2 to 4, a path at 5 to 6 and indexed text from 7,
  // where the page's text support finds no visible text under the bounds.
  if (d.outcome == PathStackingDecision::kPlainRule && path_group_plane_promotion_allowed(d, page, images)) {
    settle(d, PathStackingDecision::kPromotedFront, false, "source-order-front-reconciled");
  }
  return d;
}

bool path_bounds_centre_in_header_or_footer(const Rect& bounds, const std::vector<Object>& layout_objects) {
  if (!proper(bounds)) return false;
  // The centre decides, not mere overlap, so a body drawing that reaches into the header stays in
  // the body. Bounds from y = 30 to 230 have their centre at 130, outside a header that ends at
  // 60.
  const float x = (bounds.left + bounds.right) / 2.0f;
  const float y = (bounds.top + bounds.bottom) / 2.0f;
  return std::any_of(layout_objects.begin(), layout_objects.end(), [x, y](const Object& object) {
    return (object.type == ObjectType::kHeader || object.type == ObjectType::kFooter) && x >= object.rect.left &&
           x <= object.rect.right && y >= object.rect.top && y <= object.rect.bottom;
  });
}

PathStackingDecision decide_header_footer_path_group_stacking(const Rect& bounds, const PathGroup& group,
                                                              std::int32_t z_base, const PdfSourcePageObjects* index) {
  // No overlap facts are collected here, so the outcome stays kPlainRule, the counts stay zero and
  // the reason keeps its default text.
  PathStackingDecision d;
  d.behind_text = true;
  d.bounds = bounds;
  d.z_order = word_overlay_z_order(static_cast<std::int32_t>(group.layer_index), z_base);
  if (const auto order = path_group_source_paint_order(group, index)) {
    const auto z = checked_word_overlay_z_order(order->second, static_cast<std::uint32_t>(std::max(z_base, 0)));
    if (z) d.z_order = *z;
  }
  return d;
}

}  // namespace morvent::conversion::docx
