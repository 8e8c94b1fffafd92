#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/layout_objects.h"

namespace morvent::utils {

// The box of a page object that the same-line merge passes may join with its neighbours.
struct DocxAnchorRect {
  nimbel::common::Rect rect;
  bool is_image = false;
  bool has_content = false;
  bool label_host = false;  // a picture without text inside, set by the image-label merge
};

// A one-line text object of the page's top-level objects and the box of its visible glyphs.
struct SameLineTextCandidate {
  uint64_t object_index = 0;
  nimbel::common::Rect visible_rect;
};

// Geometry queries over one-line text objects, for the passes that join labels on one line.
class SingleLineObjects {
 public:
  // The text payload when it is one unrotated horizontal line with spans, a valid box (the
  // line's, else the object's) and no extra spacing; null otherwise.
  static nimbel::common::TextObject* get_single_line_text_object(const nimbel::common::PageObject& object);
  // The union of the first line's visible glyph boxes; else the line's box when valid, else the
  // object's box; the zero box for an object without lines.
  static nimbel::common::Rect get_single_line_visible_text_rect(const nimbel::common::TextObject& text);
  // One record per object with a valid box that is not an inline image.
  static void collect_anchor_rects(const std::vector<nimbel::common::PageObject>& objects,
                                   std::vector<DocxAnchorRect>& out);
  // Object `index` as a candidate: a single-line text object with a valid visible box.
  static std::optional<SameLineTextCandidate> single_line_candidate(const std::vector<nimbel::common::PageObject>& objects,
                                                                    std::size_t index);
  // By the top of the visible box, then its left; equal boxes keep the object order.
  static void sort_candidates_by_position(std::vector<SameLineTextCandidate>& candidates);
  // Both boxes valid and overlapping vertically, both objects single-line texts whose lines
  // lie on one visual line.
  static bool share_visual_line(const std::vector<nimbel::common::PageObject>& objects,
                                const SameLineTextCandidate& a, const SameLineTextCandidate& b);
};

}  // namespace morvent::utils
