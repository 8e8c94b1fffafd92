/*
 * Moves small figures into the text, list or catalogue entry they belong to, so that they flow
 * with it. For each eligible figure the page's objects are tried in order: one that spans the
 * figure horizontally takes it if the spot is free of text, otherwise a one-line text at the
 * figure's left is sought and joined with one at its right. The first successful insertion ends
 * the search. Objects are addressed by index throughout, so nothing is erased until all figures
 * are done.
 */
#include "analysis/page/inline_figures.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "analysis/page/catalogue_inline_image.h"
#include "analysis/page/inline_image_span.h"

namespace morvent::utils {
namespace {

using nimbel::common::CatalogueObject;
using nimbel::common::ImageObject;
using nimbel::common::ListObject;
using nimbel::common::ObjectType;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;

constexpr float kContainSlack = 3.0f;     // points a figure may stick out of its container
constexpr float kNeighbourReach = 15.0f;  // points between a figure and a text beside it
constexpr float kBlockingOverlap = 5.0f;  // points of overlap that make another text block a figure
constexpr int32_t kVisualCropMask = 8;

bool is_figure(const PageObject& object) {
  return object.type == ObjectType::kFigure && object.get_image() != nullptr;
}

bool may_flow(const PageObject& figure) {
  const ImageObject& image = *figure.get_image();
  return figure.rect.valid() && image.source_flags_a[0] == 0 && (image.source_mask & kVisualCropMask) == 0 &&
         !image.page_level;
}

// A list keeps its text in its body, markers, items and item groups, and a glyph in any of them
// blocks the figure.
bool list_covers(const ListObject& list, const Rect& area) {
  if (InlineImageSpan::covers_glyph(area, list.body.lines)) return true;
  for (const auto* texts : {&list.marker_objects, &list.item_objects}) {
    for (const TextObject& text : *texts) {
      if (InlineImageSpan::covers_glyph(area, text.lines)) return true;
    }
  }
  for (const auto& group : list.item_groups) {
    for (const TextObject& text : group) {
      if (InlineImageSpan::covers_glyph(area, text.lines)) return true;
    }
  }
  return false;
}

bool catalogue_covers(const CatalogueObject& catalogue, const Rect& area) {
  if (InlineImageSpan::covers_glyph(area, catalogue.heading.lines)) return true;
  return std::any_of(catalogue.entries.begin(), catalogue.entries.end(),
                     [&](const auto& entry) { return InlineImageSpan::covers_glyph(area, entry.text.lines); });
}

bool text_spans_meet(const TextObject& text, const Rect& area) {
  for (const auto& line : text.lines) {
    for (const auto& span : line.spans) {
      // This compares span boxes, not glyphs, so a figure in a gap within one span still counts as
      // meeting the text.
      if (span.rect.intersect(area, 0.0f)) return true;
    }
  }
  return false;
}

// The container takes the figure when no glyph of it lies under the figure.
bool container_is_clear(const PageObject& container, const Rect& figure) {
  if (const TextObject* text = container.get_text()) return text->lines.empty() || !text_spans_meet(*text, figure);
  if (const ListObject* list = container.get_list()) return !list_covers(*list, figure);
  if (const CatalogueObject* catalogue = container.get_catalogue()) return !catalogue_covers(*catalogue, figure);
  // Other kinds of object pass here, but insert_into refuses them, so the figure stays where it
  // is.
  return true;
}

TextObject* one_line_text(const PageObject& object) {
  TextObject* text = object.get_text();
  return text != nullptr && text->lines.size() == 1 ? text : nullptr;
}

bool is_left_neighbour(const Rect& r, const Rect& f) {
  // For a figure from 100 to 120 across and 200 to 220 down, the text must start left of 100, end
  // right of 85, have its bottom less than 10 from 220 and be taller than 4. The last two tests
  // keep a tall picture from being drawn into a line of small text.
  return r.left < f.left && f.left - kNeighbourReach < r.right && r.left < f.right + kNeighbourReach &&
         r.is_overlap_on_y(f, 0.0f) && std::fabs(f.bottom - r.bottom) < 0.5f * f.height() &&
         5.0f * r.height() > f.height();
}

bool is_right_neighbour(const Rect& r, const Rect& f) {
  // Unlike on the left, neither baseline nor height is compared; sharing some vertical extent is
  // enough.
  return r.right > f.right && r.left < f.right + kNeighbourReach && f.left - kNeighbourReach < r.right &&
         r.is_overlap_on_y(f, 0.0f);
}

std::optional<size_t> find_left_neighbour(const std::vector<PageObject>& objects, size_t from, const Rect& f) {
  // Starts at `from` itself and goes back to 0; testing before the decrement keeps the unsigned
  // index from wrapping.
  for (size_t i = from + 1; i-- > 0;) {
    if (one_line_text(objects[i]) != nullptr && is_left_neighbour(objects[i].rect, f)) return i;
  }
  return std::nullopt;
}

// The right neighbour; nothing when none, or when another text block overlaps the figure first.
std::optional<size_t> find_right_neighbour(const std::vector<PageObject>& objects, size_t from, const Rect& f) {
  for (size_t i = from; i < objects.size(); ++i) {
    if (objects[i].get_text() == nullptr) continue;
    // The neighbour test comes before the overlap test, so a right neighbour that itself reaches
    // into the figure is still accepted.
    if (one_line_text(objects[i]) != nullptr && is_right_neighbour(objects[i].rect, f)) return i;
    const Rect common = objects[i].rect.get_intersect_rect(f);
    if (common.width() > kBlockingOverlap && common.height() > kBlockingOverlap) return std::nullopt;
  }
  return std::nullopt;
}

// The object that takes a figure lying at the side of `index`: the one-line text on its left,
// joined with the one on its right when there is one.
std::optional<size_t> side_target(std::vector<PageObject>& objects, size_t index, const Rect& f) {
  const std::optional<size_t> left = find_left_neighbour(objects, index, f);
  if (!left) return std::nullopt;
  if (index + 1 < objects.size()) {
    // The two cannot be the same object. Either the left one lies before `index`, or it is the
    // object at `index`, which ends left of the figure's right edge because it did not contain the
    // figure.
    if (const std::optional<size_t> right = find_right_neighbour(objects, index, f)) {
      TextObject* joined = objects[*left].get_text();
      TextObject* other = objects[*right].get_text();
      joined->merge(other, true);  // one line: the texts share a baseline
      // The page objects keep boxes of their own, which have to follow those of the texts after
      // the merge.
      objects[*left].rect = joined->rect;
      objects[*right].rect = other->rect;
    }
  }
  return left;
}

bool insert_into_list(ListObject& list, ImageObject& image) {
  for (TextObject& item : list.item_objects) {
    // Only the first item that meets the image is tried, and its result is final.
    if (item.rect.intersect(image.rect, 0.0f)) {
      return InlineImageSpan::move_image_span_to_text_object(&item, image, &list.body.images);
    }
  }
  return false;
}

bool insert_into_catalogue(CatalogueObject& catalogue, ImageObject& image) {
  CatalogueObject::CatalogueBody* match = nullptr;
  for (auto& entry : catalogue.entries) {
    if (!CatalogueInlineImage::catalogue_body_matches_inline_image(entry, image)) continue;
    // Two matching entries leave the place ambiguous, so the image goes into neither.
    if (match != nullptr) return false;
    match = &entry;
  }
  return match != nullptr && CatalogueInlineImage::insert_into_entry(*match, image);
}

bool insert_into(PageObject& target, ImageObject& image) {
  if (TextObject* text = target.get_text()) {
    if (!InlineImageSpan::move_image_span_to_text_object(text, image, nullptr)) return false;
    // The inserted image can change the text's box, so the object's copy is renewed.
    target.rect = text->rect;
    return true;
  }
  if (ListObject* list = target.get_list()) return insert_into_list(*list, image);
  if (CatalogueObject* catalogue = target.get_catalogue()) return insert_into_catalogue(*catalogue, image);
  return false;
}

bool is_candidate(const PageObject& object, const Rect& figure) {
  return !is_figure(object) && object.get_table() == nullptr && figure.is_overlap_on_y(object.rect, 0.0f);
}

bool is_contained(const Rect& f, const Rect& o) {
  // Only the horizontal extent is compared, as is_candidate has already required a vertical
  // overlap. A container from 100 to 300 takes a figure from 98 to 302, but not one that starts at
  // 97.
  return f.left > o.left - kContainSlack && f.right < o.right + kContainSlack;
}

void inline_figure(std::vector<PageObject>& objects, size_t figure_index) {
  // A copy, because the figure's box is reset below.
  const Rect f = objects[figure_index].rect;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (i == figure_index || !is_candidate(objects[i], f)) continue;
    std::optional<size_t> target;
    if (is_contained(f, objects[i].rect)) {
      // A container whose text lies under the figure is passed over without a search for side
      // neighbours; later objects still get their turn.
      if (container_is_clear(objects[i], f)) target = i;
    } else {
      target = side_target(objects, i, f);
    }
    if (target && insert_into(objects[*target], *objects[figure_index].get_image())) {
      objects[figure_index].rect = Rect{};
      return;
    }
  }
}

}  // namespace

void InlineFigures::inline_page_figures(nimbel::common::Page& page) {
  std::vector<PageObject>& objects = page.objects;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (is_figure(objects[i]) && may_flow(objects[i])) inline_figure(objects, i);
  }
  // Erasing inside the loop would shift the indices in use. An object that holds an image stays in
  // the list even when its box is no longer valid.
  std::erase_if(objects, [](const PageObject& object) { return object.get_image() == nullptr && !object.rect.valid(); });
}

}  // namespace morvent::utils
