/*
 * Joins one-line captions that stand under a picture on the same visual line into one paragraph.
 * Each round collects the text and picture boxes afresh, marks the pictures that can carry labels,
 * picks the texts below them and merges the first group of two or more that share a line. Rounds
 * repeat until one merges nothing. Boxes and object indices belong to a single round, because a
 * merge changes the object list.
 */
#include "analysis/page/docx_image_label_merge.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/merging/visual_line.h"
#include "analysis/page/single_line_objects.h"
#include "analysis/page_layout/page_layout.h"

namespace morvent::utils {
namespace {

using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// Boxes from sections and floating frames take part as pictures and as text in between, while
// label_candidates draws the labels from the top-level objects alone.
std::vector<DocxAnchorRect> page_anchors(const Page& page) {
  std::vector<DocxAnchorRect> anchors;
  SingleLineObjects::collect_anchor_rects(page.objects, anchors);
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) SingleLineObjects::collect_anchor_rects(column.objects, anchors);
  }
  for (const auto& frame : page.fat_objects) SingleLineObjects::collect_anchor_rects(frame.members, anchors);
  return anchors;
}

bool is_text_anchor(const DocxAnchorRect& anchor) {
  return !anchor.is_image && anchor.has_content && anchor.rect.valid();
}

bool contains_centre(const Rect& outer, const Rect& inner) {
  const float x = (inner.left + inner.right) / 2.0f;
  const float y = (inner.top + inner.bottom) / 2.0f;
  return x >= outer.left && x <= outer.right && y >= outer.top && y <= outer.bottom;
}

// Pictures that no text lies in can carry labels; false when the page has none.
bool mark_label_hosts(std::vector<DocxAnchorRect>& anchors) {
  bool any = false;
  for (DocxAnchorRect& anchor : anchors) {
    if (!anchor.is_image || !anchor.rect.valid()) continue;
    // A text counts as inside when its centre lies in the picture, edges included, so a caption
    // that just overlaps the picture's lower border does not rule the picture out.
    anchor.label_host = std::none_of(anchors.begin(), anchors.end(), [&anchor](const DocxAnchorRect& text) {
      return is_text_anchor(text) && contains_centre(anchor.rect, text.rect);
    });
    any = any || anchor.label_host;
  }
  return any;
}

bool overlaps_horizontally(const Rect& a, const Rect& b) { return a.left < b.right && b.left < a.right; }

// The bottom of the lowest picture above the text's middle that shares its columns.
std::optional<float> picture_bottom_above(const std::vector<DocxAnchorRect>& anchors, const Rect& text) {
  const float middle = (text.top + text.bottom) / 2.0f;
  std::optional<float> bottom;
  for (const DocxAnchorRect& anchor : anchors) {
    // The limit is the text's middle rather than its top, so a caption that overlaps slightly
    // still counts: a text from 195 to 215 has its middle at 205 and accepts a picture that ends
    // at 200.
    if (!anchor.label_host || !overlaps_horizontally(anchor.rect, text) || anchor.rect.bottom > middle) continue;
    if (!bottom || anchor.rect.bottom > *bottom) bottom = anchor.rect.bottom;
  }
  return bottom;
}

// Text between the picture and the label keeps the label apart.
bool has_text_between(const std::vector<DocxAnchorRect>& anchors, const Rect& text, float picture_bottom) {
  return std::any_of(anchors.begin(), anchors.end(), [&](const DocxAnchorRect& anchor) {
    // A text beside the label is not between, since its bottom must lie at or above the label's
    // top.
    return is_text_anchor(anchor) && overlaps_horizontally(anchor.rect, text) && anchor.rect != text &&
           anchor.rect.bottom <= text.top && anchor.rect.bottom > picture_bottom;
  });
}

std::vector<SameLineTextCandidate> label_candidates(const Page& page, const std::vector<DocxAnchorRect>& anchors) {
  std::vector<SameLineTextCandidate> candidates;
  for (std::size_t i = 0; i < page.objects.size(); ++i) {
    const std::optional<SameLineTextCandidate> candidate = SingleLineObjects::single_line_candidate(page.objects, i);
    if (!candidate) continue;
    const std::optional<float> picture_bottom = picture_bottom_above(anchors, candidate->visible_rect);
    if (!picture_bottom || has_text_between(anchors, candidate->visible_rect, *picture_bottom)) continue;
    candidates.push_back(*candidate);
  }
  SingleLineObjects::sort_candidates_by_position(candidates);
  return candidates;
}

// One merge of labels on one visual line; false when no labels share a line.
bool merge_first_label_row(Page& page) {
  std::vector<DocxAnchorRect> anchors = page_anchors(page);
  if (!mark_label_hosts(anchors)) return false;
  const std::vector<SameLineTextCandidate> candidates = label_candidates(page, anchors);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    // Later candidates are compared with candidate i itself, so the members of a group need not
    // follow one another in the sorted order.
    std::vector<std::size_t> gathered{candidates[i].object_index};
    for (std::size_t j = i + 1; j < candidates.size(); ++j) {
      if (SingleLineObjects::share_visual_line(page.objects, candidates[i], candidates[j])) gathered.push_back(candidates[j].object_index);
    }
    // A refused merge does not end the round; the next candidate starts a new group.
    if (gathered.size() >= 2 &&
        core::PageLayout::merge_docx_same_line_text_objects(page.objects, gathered, page.left_margin, true)) {
      return true;
    }
  }
  return false;
}

}  // namespace

void merge_docx_same_line_image_labels_before_layout(Page& page) {
  for (std::size_t rounds = page.objects.size(); rounds > 0 && merge_first_label_row(page); --rounds) {
  }
}

}  // namespace morvent::utils
