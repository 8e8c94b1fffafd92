/*
 * Lays out the members of a page's frames, either as one vertical flow or each on its own. A
 * nonzero group_value marks a flow; the steps here may clear it but never set it. Members are
 * sorted first, because the row and flow checks compare neighbours. A DOCX frame that is still a
 * flow then has its texts merged and split again, and the resulting members are checked once more.
 * The flag finally decides whether a member is placed in the frame's box below its predecessor or
 * in a container and at a top of its own.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "analysis/lines/page_object_order.h"
#include "analysis/merging/flow_candidates.h"
#include "analysis/merging/text_flow_merge.h"
#include "analysis/merging/vertical_text_merge.h"
#include "analysis/page_layout/flow_text_split.h"
#include "analysis/page_layout/page_layout_passes.h"
#include "model/line_geometry.h"
#include "model/rotation_tolerance.h"

namespace morvent::core {
namespace {

using nimbel::common::AlignmentType;
using nimbel::common::ConvertType;
using nimbel::common::FatObject;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

// A frame text this wide (share of the page content) with this many lines takes the page
// content as its container.
constexpr float kWideTextShare = 0.55f;
constexpr std::size_t kWideTextLines = 3;

// Members without text count as upright.
float rotation_of(const PageObject& member) {
  const auto* text = member.get_text();
  return text != nullptr ? utils::text_object_rotation(*text) : 0.0f;
}

// Members side by side on one row, or rotated text, are not one vertical flow.
bool members_share_rows(const std::vector<PageObject>& members) {
  Rect row;
  for (const PageObject& member : members) {
    // Even a slight rotation counts here, while members_flow allows the rotation tolerance.
    if (rotation_of(member) != 0.0f) return true;
    // Figures are neither compared nor remembered, so the texts on both sides of one are compared
    // with each other.
    if (member.type == ObjectType::kFigure) continue;
    // A member with exactly the same box as the one before it is stacked on it, not beside it.
    const bool differs = member.rect.left != row.left || member.rect.top != row.top ||
                         member.rect.right != row.right || member.rect.bottom != row.bottom;
    if (row.valid() && differs && utils::LineGeometry::is_same_line(member.rect, row, true)) return true;
    row = member.rect;
  }
  return false;
}

// The left and top edges stop at 0, so the slack never reaches negative coordinates.
Rect grown_by_one(const Rect& r) {
  return {std::max(r.left - 1.0f, 0.0f), std::max(r.top - 1.0f, 0.0f), r.right + 1.0f, r.bottom + 1.0f};
}

// Images that do not merely back all of the frame's text.
std::vector<Rect> standalone_images(const std::vector<PageObject>& members) {
  std::vector<Rect> texts;
  for (const PageObject& member : members) {
    if (member.get_image() == nullptr && member.rect.valid()) texts.push_back(member.rect);
  }
  std::vector<Rect> images;
  for (const PageObject& member : members) {
    if (member.get_image() == nullptr || !member.rect.valid()) continue;
    const Rect grown = grown_by_one(member.rect);
    // An image counts as a background only if every valid non-image box lies inside it with a
    // slack of 1. An image from 100 to 300 still backs a text starting at 99.5, but one text
    // sticking out further makes it standalone. Without such boxes, every valid image is
    // standalone.
    const bool backs_all = !texts.empty() && std::all_of(texts.begin(), texts.end(), [&](const Rect& t) {
      return t.left >= grown.left && t.top >= grown.top && t.right <= grown.right && t.bottom <= grown.bottom;
    });
    if (!backs_all) images.push_back(member.rect);
  }
  return images;
}

bool is_flow_payload(const PageObject& member) {
  return member.get_text() != nullptr || member.get_list() != nullptr || member.get_catalogue() != nullptr ||
         member.get_table() != nullptr;
}

// The non-image members stack one below the other, clear of standalone images.
bool members_flow(const std::vector<PageObject>& members) {
  const std::vector<Rect> images = standalone_images(members);
  Rect previous;
  for (const PageObject& member : members) {
    // Skipped images do not become `previous`, so the members around an image are checked against
    // each other.
    if (member.get_image() != nullptr) continue;
    if (!is_flow_payload(member) || std::fabs(rotation_of(member)) > nimbel::common::kRotationTolerance) return false;
    const bool on_image = member.rect.valid() && std::any_of(images.begin(), images.end(), [&](const Rect& image) {
                            return member.rect.intersect(image, 0.0f);
                          });
    if (on_image) return false;
    // Sharing a row or standing apart horizontally both mean columns, which a single flow cannot
    // keep. The first member has no valid predecessor and passes.
    if (previous.valid() && (utils::LineGeometry::is_same_line(member.rect, previous, true) ||
                             PageLayoutPasses::apart_horizontally(previous, member.rect))) {
      return false;
    }
    previous = member.rect;
  }
  return true;
}

// With a content width of 500 the bound is about 275, so an upright DOCX text 300 wide with three
// lines gets the page content as container. With two lines it keeps its own box.
Rect own_container(ConvertType type, const Page& page, const PageObject& member) {
  const auto* text = member.get_text();
  const float content_width = page.content_rect.width();
  if (type == ConvertType::kDocx && text != nullptr && rotation_of(member) == 0.0f &&
      text->lines.size() >= kWideTextLines && content_width > 0.0f &&
      member.rect.width() >= kWideTextShare * content_width) {
    return page.content_rect;
  }
  return member.rect;
}

void left_align_centred_entries(PageObject& member) {
  auto* catalogue = member.get_catalogue();
  if (catalogue == nullptr) return;
  // Runs after the member's layout, so that a centred alignment left by that step is changed too.
  for (auto& entry : catalogue->entries) {
    if (entry.text.horizontal_alignment == AlignmentType::kCenter) {
      entry.text.horizontal_alignment = AlignmentType::kLeft;
    }
  }
}

void lay_out_members(ConvertType type, const Page& page, FatObject& frame, const Rect& container, float top) {
  const bool flow = frame.group_value != 0;
  float previous_bottom = top;
  for (PageObject& member : frame.members) {
    if (flow) {
      PageLayout::lay_out_object(container, previous_bottom, type, member);
      left_align_centred_entries(member);
      // Images do not move the flow down; the next member is still measured from the last
      // non-image one.
      if (member.get_image() == nullptr) previous_bottom = member.rect.bottom;
    } else {
      // Passing the member's own top as the previous bottom leaves no distance to a predecessor.
      PageLayout::lay_out_object(own_container(type, page, member), member.rect.top, type, member);
    }
  }
}

// The quarter-turned reading that every text member of the frame shares; none when a member is
// upright, at another angle or turned the other way.
std::optional<utils::QuarterTurnedReading> shared_quarter_turn(const std::vector<PageObject>& members) {
  std::optional<utils::QuarterTurnedReading> shared;
  for (const PageObject& member : members) {
    if (member.get_text() == nullptr) continue;
    const std::optional<utils::QuarterTurnedReading> reading = utils::quarter_turned_reading(rotation_of(member));
    // One text that differs is enough to give up the shared reading, since a single upright frame
    // could not order both. A frame without text members also ends with none.
    if (!reading || (shared && *shared != *reading)) return std::nullopt;
    shared = reading;
  }
  return shared;
}

// Members in reading order; turned text reads in its own upright frame (rows of a landscape
// table one after the other, not the page's columns).
void sort_members(const Page& page, std::vector<PageObject>& members) {
  if (const std::optional<utils::QuarterTurnedReading> reading = shared_quarter_turn(members)) {
    utils::PageObjectOrder::sort_pageobject(members, utils::UprightFrame(*reading, page.page_width, page.page_height));
  } else {
    utils::PageObjectOrder::sort_pageobject(members, true);
  }
}

void lay_out_frame(ConvertType type, const Page& page, FatObject& frame, const utils::OcrInkRects* ink) {
  sort_members(page, frame.members);
  // Must precede the merging below, which would otherwise join texts that stand side by side as if
  // they followed one another.
  if (members_share_rows(frame.members)) frame.group_value = 0;
  // Box and top are copied here because the split below may replace the frame's box, while the
  // layout still works from the original one.
  const Rect container = frame.rect;
  const float top = container.top;
  utils::VerticalTextMerge::merge_adjacent_vertical_text_objects(frame.members);
  if (type == ConvertType::kDocx && frame.group_value != 0) {
    utils::TextFlowMerge::merge_adjacent_horizontal_text_flow_objects(frame.members, &container, ink,
                                                                      &page.paths.line_segments);
    if (split_docx_flow_text_objects(frame.members, ink)) {
      // After a cut the frame's box is rebuilt from the members, whose own boxes may have changed.
      frame.rect = {};
      for (const PageObject& member : frame.members) frame.rect.union_rect(member.rect, false);
    }
  }
  // Checked only now because merging and splitting change the member list. A single member cannot
  // conflict with another, so its flag stays.
  if (frame.group_value != 0 && frame.members.size() >= 2 && !members_flow(frame.members)) frame.group_value = 0;
  lay_out_members(type, page, frame, container, top);
}

}  // namespace

void PageLayoutPasses::lay_out_frames(ConvertType type, Page& page, const utils::OcrInkRects* ink) {
  for (FatObject& frame : page.fat_objects) lay_out_frame(type, page, frame, ink);
}

}  // namespace morvent::core
