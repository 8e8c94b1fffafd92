#include "pipeline/ocr_page_source_content.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/rect_centre.h"

namespace morvent::common {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextSpan;

// How much taller than its span's line a glyph outline may be (accents, descenders).
constexpr float kGlyphHeightSlack = 1.25f;

bool holds_centre(const Rect& box, const TextSpan& span) {
  return nimbel::common::centre_lies_in(span.rect, box);
}

float area(const Rect& box) { return box.width() * box.height(); }

// What is known of whether a picture exists (paints ink).
enum class Presence { kUnasked, kPaints, kBlank };

std::vector<const TextSpan*> spans_held(const Rect& box, const std::vector<TextSpan>& spans,
                                        const std::vector<TextSpan>& rotated) {
  std::vector<const TextSpan*> held;
  for (const auto* list : {&spans, &rotated}) {
    for (const TextSpan& span : *list) {
      if (holds_centre(box, span)) held.push_back(&span);
    }
  }
  return held;
}

// The pictures of a page and what is known of their presence.
class PictureLayers {
 public:
  PictureLayers(const std::vector<Rect>& boxes, const std::function<bool(std::size_t)>& paints,
                const std::function<bool(std::size_t)>& shows_ink)
      : boxes_(boxes), paints_(paints), shows_ink_(shows_ink), presence_(boxes.size(), Presence::kUnasked) {}

  // Whether picture `index`, kept when it paints, exists.
  bool exists(std::size_t index) { return known(index, paints_); }

  // True when picture `index` is the raster of the `held` spans: no more than half of them
  // lie in smaller pictures painted after it. Pictures after it are asked for only when the
  // answer depends on them.
  bool is_text_raster(std::size_t index, const std::vector<const TextSpan*>& held) {
    if (held.empty()) return false;
    const auto raster_when_covered = [&](std::size_t covered) { return covered * 2 <= held.size(); };
    // Each turn asks one picture over a span that only unasked pictures may cover.
    while (true) {
      if (raster_when_covered(covered(index, held, true))) return true;
      if (!raster_when_covered(covered(index, held, false))) return false;
      // A picture after `index` that is still unasked is a text raster: never kept.
      known(most_covering_unasked(index, held), shows_ink_);
    }
  }

 private:
  bool known(std::size_t index, const std::function<bool(std::size_t)>& ask) {
    if (presence_[index] == Presence::kUnasked) {
      presence_[index] = ask(index) ? Presence::kPaints : Presence::kBlank;
    }
    return presence_[index] == Presence::kPaints;
  }

  bool lies_over(std::size_t later, std::size_t index, const TextSpan& span) const {
    return area(boxes_[later]) < area(boxes_[index]) && holds_centre(boxes_[later], span);
  }

  bool covered_by_painting(std::size_t index, const TextSpan& span) const {
    for (std::size_t later = index + 1; later < boxes_.size(); ++later) {
      if (presence_[later] == Presence::kPaints && lies_over(later, index, span)) return true;
    }
    return false;
  }

  // The unasked picture after `index` over the most of the `held` spans no painting picture
  // covers yet; of equal ones the smallest, the cheapest to draw. Call only when one covers any.
  std::size_t most_covering_unasked(std::size_t index, const std::vector<const TextSpan*>& held) const {
    std::vector<const TextSpan*> open;
    for (const TextSpan* span : held) {
      if (!covered_by_painting(index, *span)) open.push_back(span);
    }
    std::size_t best = boxes_.size();
    std::size_t best_count = 0;
    for (std::size_t later = index + 1; later < boxes_.size(); ++later) {
      if (presence_[later] != Presence::kUnasked) continue;
      const auto count = static_cast<std::size_t>(std::count_if(
          open.begin(), open.end(), [&](const TextSpan* span) { return lies_over(later, index, *span); }));
      if (count > best_count || (count == best_count && count > 0 && area(boxes_[later]) < area(boxes_[best]))) {
        best = later;
        best_count = count;
      }
    }
    return best;
  }

  // How many of the `held` spans lie in a smaller picture after `index` that paints, or may
  // paint when `count_unasked`.
  std::size_t covered(std::size_t index, const std::vector<const TextSpan*>& held, bool count_unasked) const {
    std::size_t count = 0;
    for (const TextSpan* span : held) {
      for (std::size_t later = index + 1; later < boxes_.size(); ++later) {
        const bool counted = presence_[later] == Presence::kPaints ||
                             (count_unasked && presence_[later] == Presence::kUnasked);
        if (counted && lies_over(later, index, *span)) {
          ++count;
          break;
        }
      }
    }
    return count;
  }

  const std::vector<Rect>& boxes_;
  const std::function<bool(std::size_t)>& paints_;
  const std::function<bool(std::size_t)>& shows_ink_;
  std::vector<Presence> presence_;
};

// True when the path's box lies on the span as one of its glyphs would.
bool is_glyph_of(const Rect& path, const TextSpan& span) {
  const float height = std::min(span.rect.width(), span.rect.height()) * kGlyphHeightSlack;
  return nimbel::common::centre_lies_in(path, span.rect) && std::min(path.width(), path.height()) <= height;
}

}  // namespace

std::vector<std::size_t> pictures_beside_ocr_text(const std::vector<Rect>& boxes,
                                                  const std::function<bool(std::size_t)>& paints,
                                                  const std::function<bool(std::size_t)>& shows_ink,
                                                  const std::vector<TextSpan>& spans,
                                                  const std::vector<TextSpan>& rotated_spans) {
  // From the last painted: a picture's choice depends only on the pictures after it.
  PictureLayers layers(boxes, paints, shows_ink);
  std::vector<std::size_t> kept;
  for (std::size_t index = boxes.size(); index-- > 0;) {
    if (layers.is_text_raster(index, spans_held(boxes[index], spans, rotated_spans))) continue;
    if (layers.exists(index)) kept.push_back(index);
  }
  std::reverse(kept.begin(), kept.end());
  return kept;
}

void drop_paths_of_ocr_text(std::vector<nimbel::common::PathObject>& paths,
                            const std::vector<TextSpan>& spans,
                            const std::vector<TextSpan>& rotated_spans) {
  std::erase_if(paths, [&](const nimbel::common::PathObject& path) {
    for (const auto* list : {&spans, &rotated_spans}) {
      for (const TextSpan& span : *list) {
        if (is_glyph_of(path.bbox, span)) return true;
      }
    }
    return false;
  });
}

}  // namespace morvent::common
