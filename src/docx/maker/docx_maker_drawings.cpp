/*
 * Copies the current page's drawings into the page anchor paragraph, leaving out those that are
 * suppressed, cannot be written or are already shown by a picture. Without an anchor paragraph
 * each of the three passes does nothing. The two group passes pair every group with a token by
 * position, edit or rebuild a copy because their input is read-only, append it, and then record
 * the new node's token and container. The VML pass takes no tokens and records nothing.
 */
#include <cstdlib>
#include <optional>
#include <span>
#include <variant>

#include "docx/maker/docx_maker.h"
#include "docx/maker/page_path_cover.h"
#include "docx/maker/page_rectangle_path.h"
#include "docx/model/docx_units.h"
#include "model/ooxml_units.h"
#include "model/vel_logger.h"

// The page's prepared vector drawings: drawing groups, drawing path groups and VML shapes, all
// anchored in the page anchor paragraph.
namespace morvent::conversion::docx {

namespace {

using razizov::model::DrawingGroupPicture;
using razizov::model::DrawingGroupProperties;
using razizov::model::DrawingPathGroupProperties;
using razizov::model::DrawingPathShapeProperties;
using razizov::model::RectEmu;

// Entry `position` of an output's token list; 0 when there is none.
std::uint64_t token_at(std::span<const std::uint64_t> tokens, std::size_t position) {
  return position < tokens.size() ? tokens[position] : 0;
}

// The group with its picture and path-shape children; none when a child is a text box.
std::optional<DrawingGroupProperties> copy_drawing_group(const DrawingGroupProperties& group) {
  // The group is rebuilt field by field, so a property that is not listed here keeps its default
  // in the written drawing. A new property of the group has to be added to this list as well.
  DrawingGroupProperties copy;
  copy.frame = group.frame;
  copy.inlineMode = group.inlineMode;
  copy.relativeHeight = group.relativeHeight;
  copy.horizontalRelativeFrom = group.horizontalRelativeFrom;
  copy.verticalRelativeFrom = group.verticalRelativeFrom;
  copy.wrap = group.wrap;
  copy.behindDoc = group.behindDoc;
  copy.layoutInCell = group.layoutInCell;
  copy.allowOverlap = group.allowOverlap;
  copy.name = group.name;
  copy.description = group.description;
  for (const auto& child : group.children) {
    if (const auto* picture = std::get_if<DrawingGroupPicture>(&child)) {
      copy.children.emplace_back(*picture);
    } else if (const auto* shape = std::get_if<DrawingPathShapeProperties>(&child)) {
      copy.children.emplace_back(*shape);
    } else {
      // One unsupported child gives up the whole group, not just that child, so a group is never
      // written with a part missing.
      return std::nullopt;
    }
  }
  return copy;
}

// The tolerance is one point and includes its limit: at 12,700 EMU per point, a difference of
// 12,700 passes and 12,701 does not.
bool within_one_point(std::int64_t value, std::int64_t target) {
  constexpr std::int64_t kEdgeTolerance = nimbel::common::kEmuPerPoint;
  return std::llabs(value - target) <= kEdgeTolerance;
}

// Each edge is tested on its own, so the frame may be slightly smaller or larger than the page.
// For a page 612 points wide the right edge should be 7,772,400 EMU, and 7,759,700 to 7,785,100 is
// accepted.
bool covers_page(const RectEmu& frame, const nimbel::common::Page& page) {
  return within_one_point(frame.left, 0) && within_one_point(frame.top, 0) &&
         within_one_point(frame.right, to_emu(page.page_width)) &&
         within_one_point(frame.bottom, to_emu(page.page_height));
}

bool is_white_page_rectangle(const DrawingPathShapeProperties& shape) {
  constexpr double kOpaque = 0.999;
  // The size test comes before front(), which needs at least one path. A stroke on either the
  // shape or its path disqualifies it, because the outline would be visible content. The colour is
  // compared as text, so only this exact spelling counts as white.
  if (!shape.filled || shape.fillColor != "#FFFFFF" || shape.fillAlpha < kOpaque || shape.stroked ||
      shape.paths.size() != 1 || shape.paths.front().stroke) {
    return false;
  }
  // Absolute differences keep the size positive even when the frame's edges are swapped.
  return is_page_rectangle_path(shape.paths.front().commands, std::llabs(shape.frame.right - shape.frame.left),
                                std::llabs(shape.frame.bottom - shape.frame.top));
}

// A white rectangle behind the text over the whole page would hide the page's pictures that
// Word places behind the text too.
bool is_white_page_backdrop(const DrawingPathGroupProperties& group, const nimbel::common::Page& page) {
  // The cheap tests run first, and the count of one both guards front() and keeps groups with
  // further shapes out of this case.
  return group.behindDoc && group.shapes.size() == 1 && covers_page(group.frame, page) &&
         is_white_page_rectangle(group.shapes.front());
}

// Clears the fill in the shapes, in their paths and in the VML fallback alike; a fill left in the
// fallback would still hide the pictures wherever that version is the one drawn. The group itself
// stays, so it is still appended and recorded.
void remove_fills(DrawingPathGroupProperties& group) {
  for (auto& shape : group.shapes) {
    shape.filled = false;
    shape.fillColor.clear();
    for (auto& geometry : shape.paths) geometry.fillMode = "none";
  }
  for (auto& shape : group.vmlFallback) {
    shape.filled = false;
    shape.fillColor.clear();
  }
}

bool has_image_payload(const std::vector<nimbel::common::PageObject>& objects) {
  for (const auto& object : objects) {
    if (object.get_image() != nullptr) return true;
  }
  return false;
}

// Whether any layout object of the page, laid out or not, is an image.
bool has_image_payload(const nimbel::common::Page& page) {
  if (has_image_payload(page.objects)) return true;
  // Fat objects and section columns hold object lists of their own, so looking at the page's
  // direct objects alone would miss their images.
  for (const auto& fat : page.fat_objects) {
    if (has_image_payload(fat.members)) return true;
  }
  for (const auto& section : page.sections) {
    for (const auto& column : section.columns) {
      if (has_image_payload(column.objects)) return true;
    }
  }
  return false;
}

// The page at the index; none outside the list.
const nimbel::common::Page* page_at(const std::vector<nimbel::common::Page>& pages, int index) {
  // The sign is checked before the cast, which would turn -1 into a huge index.
  return index >= 0 && static_cast<std::size_t>(index) < pages.size() ? &pages[static_cast<std::size_t>(index)]
                                                                       : nullptr;
}

}  // namespace

void DocxMaker::make_drawing_groups(const std::vector<DrawingGroupProperties>& groups,
                                    std::span<const std::uint64_t> tokens) {
  if (page_anchor_paragraph_ == nullptr) return;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::uint64_t token = token_at(tokens, i);
    // Skipped groups do not shift the others: `i` stays the position in the input, which is what
    // the tokens are matched by.
    if (is_suppressed_output(token)) continue;
    std::optional<DrawingGroupProperties> copy = copy_drawing_group(groups[i]);
    if (!copy) {
      log_format(kLogDebug, "Skip DrawingGroup with unsupported textbox child. page={}, group={}",
                 current_page_number_, i);
      continue;
    }
    // Tested on the copy, since that is what gets written, and before it is moved into the
    // paragraph.
    if (!razizov::model::drawing_group_is_serializable(*copy)) {
      log_format(kLogDebug, "Skip non-serializable DrawingGroup. page={}, group={}", current_page_number_, i);
      continue;
    }
    record_output(page_anchor_paragraph_->appendDrawingGroup(std::move(*copy)), token,
                  SourceOutputContainer::kPageDrawing);
  }
}

void DocxMaker::make_drawing_path_groups(std::span<const DrawingPathGroupProperties> groups,
                                         std::span<const std::uint64_t> tokens) {
  if (page_anchor_paragraph_ == nullptr) return;
  const nimbel::common::Page* page = page_at(pages_, current_page_index_);
  // Worked out once for the page, as it does not depend on the group. It is true only when the
  // page exists, which makes the later use of *page valid.
  const bool illustrated = page != nullptr && has_image_payload(*page);
  // Paths a picture of the page raster already shows are not drawn over it again.
  const std::vector<RectEmu> pictured = page != nullptr ? pictured_path_areas(*page) : std::vector<RectEmu>{};
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const std::uint64_t token = token_at(tokens, i);
    if (is_suppressed_output(token) || is_band_drawing(i)) continue;
    DrawingPathGroupProperties copy = groups[i];
    // Works on the copy; a false result leaves out the whole group.
    if (!pictured.empty() && !drop_pictured_shapes(copy, pictured)) continue;
    // This runs after the pictured shapes are dropped, so the backdrop test sees the shapes that
    // will really be written. On a page without images a white backdrop hides no picture and keeps
    // its fill.
    if (illustrated && is_white_page_backdrop(copy, *page)) remove_fills(copy);
    record_output(page_anchor_paragraph_->appendDrawingPathGroup(std::move(copy)), token,
                  SourceOutputContainer::kPageDrawing);
  }
}

void DocxMaker::make_vml_path_shapes(const std::vector<razizov::model::VmlPathShapeProperties>& shapes) {
  if (page_anchor_paragraph_ == nullptr) return;
  const nimbel::common::Page* page = page_at(pages_, current_page_index_);
  const std::vector<RectEmu> pictured = page != nullptr ? pictured_path_areas(*page) : std::vector<RectEmu>{};
  for (const auto& shape : shapes) {
    // A shape without a path has nothing to draw, and one inside a pictured area is already
    // visible in the picture.
    if (!shape.path.empty() && !lies_inside_any(shape.frame, pictured)) page_anchor_paragraph_->appendVmlPathShape(shape);
  }
}

// Both maps are keyed by the node's address, so the caller must pass the node that lives in the
// paragraph, not a copy. Recording the same node again replaces its entries, and a group without a
// token is stored with 0.
void DocxMaker::record_output(const razizov::model::InlineNode& node, std::uint64_t token,
                              SourceOutputContainer container) {
  output_tokens_[&node] = token;
  output_containers_[&node] = container;
}

}  // namespace morvent::conversion::docx
