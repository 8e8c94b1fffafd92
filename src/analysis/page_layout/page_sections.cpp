/*
 * Splits a page into vertical blocks with a top-down sweep and turns the blocks into sections.
 * Objects that may shape sections become plain boxes, and their top and bottom edges become the
 * sweep lines. At each line after the first, the sweep opens a block, extends it while its
 * horizontal areas stay compatible, or closes it and cuts the boxes that cross the line. The
 * finished blocks are merged, adjusted and closed as sections one by one. Lists and paragraphs are
 * remembered by rectangle, because the boxes carry no text.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "analysis/merging/flow_candidates.h"
#include "analysis/page_layout/column_cut.h"
#include "analysis/page_layout/docx/docx_section_topology_policy.h"
#include "analysis/page_layout/page_layout.h"
#include "analysis/page_layout/section_geometry.h"
#include "model/line_geometry.h"

namespace morvent::core {

using nimbel::common::Column;
using nimbel::common::ConvertType;
using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

namespace {

// A list that the sweep keeps whole: the centres of its item body lines.
struct IndivisibleListEvidence {
  // Together with the box rectangle this is the only link from a swept box back to its list, see
  // matching_list.
  Rect rect;
  std::vector<float> line_centres;
};

// The lists and paragraphs come from all page objects, the boxes only from those that pass
// shapes_sections, so some evidence may match no box.
struct SweepInput {
  std::vector<IndivisibleListEvidence> lists;
  std::vector<Rect> paragraphs;  // rectangles of text objects with two or more lines
  std::vector<PageObject> boxes;
};

// Narrower boxes are widened to this before their section is made.
constexpr float kMinimumBoxWidth = 15.0f;

IndivisibleListEvidence list_evidence(const PageObject& object, const nimbel::common::ListObject& list) {
  IndivisibleListEvidence evidence{object.rect, {}};
  for (const auto& body : list.item_objects) {
    for (const auto& line : body.lines) {
      if (line.rect.valid()) evidence.line_centres.push_back((line.rect.top + line.rect.bottom) / 2.0f);
    }
  }
  return evidence;
}

// For other targets than these three, a figure shapes sections only when it is an image wrapped at
// top and bottom.
bool figure_shapes_sections(const PageObject& object, ConvertType type) {
  const auto* image = object.get_image();
  return (image != nullptr && image->wrap_type == nimbel::common::ImageWrapType::kTopAndBottom) ||
         type == ConvertType::kXlsx || type == ConvertType::kHtml || type == ConvertType::kMarkdown;
}

bool shapes_sections(const PageObject& object, ConvertType type, const Page& page) {
  if (object.type == ObjectType::kHeader || object.type == ObjectType::kFooter) return false;
  if (object.type == ObjectType::kFigure && !figure_shapes_sections(object, type)) return false;
  const auto* text = object.get_text();
  if (text != nullptr && utils::text_object_rotation(*text) > 0.0f) return false;
  return type != ConvertType::kDocx || is_docx_section_column_evidence(object, page.objects);
}

bool sections_order(const PageObject& a, const PageObject& b) {
  if (utils::LineGeometry::is_same_line(a.rect, b.rect, true)) return a.rect.left < b.rect.left;
  return a.rect.top < b.rect.top;
}

SweepInput collect_sweep_input(ConvertType type, const Page& page) {
  SweepInput input;
  for (const PageObject& object : page.objects) {
    if (const auto* list = object.get_list()) input.lists.push_back(list_evidence(object, *list));
    if (const auto* text = object.get_text(); text != nullptr && text->lines.size() >= 2) {
      input.paragraphs.push_back(object.rect);
    }
    if (shapes_sections(object, type, page)) input.boxes.emplace_back(ObjectType::kFat, object.rect, 1.0f, -1);
  }
  // The order switches between two keys and need not be transitive: a stable merge sort stays
  // within bounds where an introsort might not.
  std::stable_sort(input.boxes.begin(), input.boxes.end(), sections_order);
  return input;
}

std::vector<int> sweep_lines(const std::vector<PageObject>& boxes) {
  // The set sorts the lines and drops repeats, so edges that give the same integer make one sweep
  // step.
  std::set<int> lines;
  for (const PageObject& box : boxes) {
    lines.insert(truncate_edge(box.rect.top));
    lines.insert(truncate_edge(box.rect.bottom));
  }
  return {lines.begin(), lines.end()};
}

// Sweep lines are integers, so top and bottom are floored: a box from 10.7 to 20.6 fits a band
// from 10 to 20. The sides are compared as they are, so a box reaching past the page's side is
// never inside and can only be taken by crossing a line.
bool inside_band(const Rect& r, const Rect& band) {
  return r.left >= band.left && std::floor(r.top) >= band.top && r.right <= band.right &&
         std::floor(r.bottom) <= band.bottom;
}

bool crossed_by(const Rect& r, int y) { return truncate_edge(r.top) <= y && y <= truncate_edge(r.bottom); }

// Unlike crossed_by, a box that merely starts or ends at y does not count; only a real cut through
// it does.
bool crossed_strictly(const Rect& r, int y) { return truncate_edge(r.top) < y && y < truncate_edge(r.bottom); }

// The taken objects are returned and the rest stay in the argument, both in their former order.
template <typename Test>
std::vector<PageObject> take_out(std::vector<PageObject>& objects, Test test) {
  std::vector<PageObject> taken;
  std::vector<PageObject> kept;
  for (PageObject& object : objects) (test(object.rect) ? taken : kept).push_back(std::move(object));
  objects = std::move(kept);
  return taken;
}

std::vector<PageObject> filter_and_remove_slashed(std::vector<PageObject>& objects, const Rect& band) {
  const int y = truncate_edge(band.bottom);
  return take_out(objects, [&](const Rect& r) { return inside_band(r, band) || crossed_by(r, y); });
}

std::vector<PageObject> filter_and_remove_contained(std::vector<PageObject>& objects, const Rect& band) {
  return take_out(objects, [&](const Rect& r) { return inside_band(r, band); });
}

const IndivisibleListEvidence* matching_list(const std::vector<IndivisibleListEvidence>& lists, const Rect& box) {
  for (const auto& evidence : lists) {
    // The top may differ because push_lower_piece lowers it and leaves the other edges alone, so
    // the lower piece of a cut list still finds its evidence.
    if (evidence.rect.left == box.left && evidence.rect.right == box.right && evidence.rect.bottom == box.bottom &&
        evidence.rect.top <= box.top) {
      return &evidence;
    }
  }
  return nullptr;
}

// The areas of a block with overlapping or touching neighbours folded together.
XAreas normalised(XAreas areas) {
  std::sort(areas.begin(), areas.end());
  XAreas folded;
  for (const XArea& area : areas) {
    // Areas 10-50, 50-80 and 100-120 become 10-80 and 100-120. The sort above is needed because
    // only the last folded area is checked.
    if (!folded.empty() && area.first <= folded.back().second) {
      folded.back().second = std::max(folded.back().second, area.second);
    } else {
      folded.push_back(area);
    }
  }
  return folded;
}

void append(std::vector<PageObject>& to, const std::vector<PageObject>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// Holds the sweep's state: pending_ has the boxes still to be placed, block_boxes_ those of the
// open block, and blocks_ the finished ones. It serves one run, which moves blocks_ out, and
// band_bottom gives the last sweep line only after that run.
class SectionSweep {
 public:
  SectionSweep(const SweepInput& input, float page_width)
      : input_(input), band_{0, -1, page_width, -1}, pending_(input.boxes) {}

  std::vector<Column> run() {
    const std::vector<int> lines = sweep_lines(input_.boxes);
    for (std::size_t i = 0; i < lines.size(); ++i) step(lines[i], i + 1 == lines.size());
    return std::move(blocks_);
  }

  float band_bottom() const { return band_.bottom; }

 private:
  void step(int y, bool last) {
    // The first line only sets the top of the band. Later lines move its bottom, while the top
    // stays until the block closes, so the band covers the whole open block.
    if (waiting_) {
      waiting_ = false;
      band_.top = static_cast<float>(y);
      return;
    }
    band_.bottom = static_cast<float>(y);
    // These boxes have now left pending_, so each branch below has to put them into the block or
    // back into pending_, or they are lost to later steps.
    std::vector<PageObject> taken = filter_and_remove_slashed(pending_, band_);
    const XAreas areas = get_x_areas_from_rects_and_y_gap(pending_, taken, block_boxes_, y);
    if (block_area_count_ == 0) {
      open_block(taken, areas, last);
    } else if (absorbs(taken, areas, y)) {
      absorb(taken, areas, last);
    } else {
      close_block(taken, areas, y);
    }
  }

  // Contained boxes enter the block, crossing ones wait; on the last line both enter.
  std::vector<PageObject> take_into_block(std::vector<PageObject>& taken, bool last) {
    std::vector<PageObject> inside = filter_and_remove_contained(taken, band_);
    // This copies, so taken still holds the crossing boxes for the last-line case below.
    append(pending_, taken);
    append(block_boxes_, inside);
    // No later step can close the block, so it is finished here together with the boxes that still
    // cross the line.
    if (last) {
      append(block_boxes_, taken);
      blocks_.push_back(PageLayout::get_prepare_column_object(block_boxes_));
    }
    return inside;
  }

  void open_block(std::vector<PageObject>& taken, const XAreas& areas, bool last) {
    for (const PageObject& box : take_into_block(taken, last)) {
      const XArea area{truncate_edge(box.rect.left), truncate_edge(box.rect.right)};
      previous_areas_.push_back(area);
      block_areas_.push_back(area);
    }
    // Zero areas leave the block unopened, and the next step opens it again. The count stays fixed
    // while the block absorbs lines, so absorbs compares with the opening line and not with the
    // previous one.
    block_area_count_ = areas.size();
  }

  void absorb(std::vector<PageObject>& taken, const XAreas& areas, bool last) {
    take_into_block(taken, last);
    // previous_areas_ keeps just the latest line's areas, while block_areas_ gathers those of the
    // whole block; absorbs tests against both.
    previous_areas_ = areas;
    block_areas_.insert(block_areas_.end(), areas.begin(), areas.end());
  }

  // True when y runs through a list that has an item line centred above y, or no known centres.
  // With centres at 110 and 130, a line at 120 counts as a cut, but one at 105 does not, and
  // kept_whole then applies.
  bool list_cut(const std::vector<PageObject>& taken, int y) const {
    return std::any_of(taken.begin(), taken.end(), [&](const PageObject& box) {
      if (!crossed_strictly(box.rect, y)) return false;
      const IndivisibleListEvidence* list = matching_list(input_.lists, box.rect);
      return list != nullptr &&
             (list->line_centres.empty() || std::any_of(list->line_centres.begin(), list->line_centres.end(),
                                                        [y](float c) { return c < static_cast<float>(y); }));
    });
  }

  // The rectangle must equal the paragraph's exactly, so a piece shortened by an earlier cut no
  // longer matches its own paragraph.
  bool paragraph_cut(const std::vector<PageObject>& taken, int y) const {
    return std::any_of(taken.begin(), taken.end(), [&](const PageObject& box) {
      return crossed_strictly(box.rect, y) &&
             std::find(input_.paragraphs.begin(), input_.paragraphs.end(), box.rect) != input_.paragraphs.end();
    });
  }

  // Decides whether the open block goes on past y. A list cut extends it whatever the areas say.
  // Otherwise the areas must fit the whole block, and if the area count changed or the previous
  // line does not fit, a cut paragraph is needed as well. With no boxes taken, a changed count
  // makes up for a misfit with the previous line.
  bool absorbs(const std::vector<PageObject>& taken, const XAreas& areas, int y) const {
    const bool changed = areas.size() != block_area_count_;
    const bool previous_compatible = is_mergeable(previous_areas_, areas);
    const bool block_compatible = is_mergeable(normalised(block_areas_), areas);
    if (taken.empty()) return (changed || previous_compatible) && block_compatible;
    if (!changed && previous_compatible) return list_cut(taken, y) || block_compatible;
    return list_cut(taken, y) || (paragraph_cut(taken, y) && block_compatible);
  }

  // A list whose every item line is centred at or below y moves whole to the next block.
  bool kept_whole(const PageObject& box, int y) const {
    if (!crossed_strictly(box.rect, y)) return false;
    const IndivisibleListEvidence* list = matching_list(input_.lists, box.rect);
    return list != nullptr && !list->line_centres.empty() &&
           std::all_of(list->line_centres.begin(), list->line_centres.end(),
                       [y](float c) { return c >= static_cast<float>(y); });
  }

  void push_lower_piece(const PageObject& box, int y) {
    const float line = static_cast<float>(y);
    // A remainder of at most 1 is dropped: a box ending at 700.6 and cut at 700 leaves nothing for
    // the next block.
    if (box.rect.bottom - line <= 1.0f) return;
    PageObject& lower = pending_.emplace_back(box);
    // The new top is an existing sweep line, so the lines computed once in run still cover every
    // piece.
    lower.rect.top = line;
  }

  // Ends the block at y and shares out the taken boxes. Closing at 105, an ordinary box from 100
  // to 140 becomes 100-104 here and 105-140 in pending_, while a list of that size with centres at
  // 110 and 130 goes to pending_ only, starting at 105.
  void close_block(const std::vector<PageObject>& taken, const XAreas& areas, int y) {
    const float line = static_cast<float>(y);
    for (const PageObject& box : taken) {
      if (box.rect.bottom <= line) {
        block_boxes_.push_back(box);
      } else if (kept_whole(box, y)) {
        push_lower_piece(box, y);
      } else {
        block_boxes_.emplace_back(box).rect.bottom = line - 1.0f;
        push_lower_piece(box, y);
      }
    }
    blocks_.push_back(PageLayout::get_prepare_column_object(block_boxes_));
    block_boxes_.clear();
    block_areas_.clear();
    band_.top = line;
    // Zero makes the next step open a new block, whose band starts at this line.
    block_area_count_ = 0;
    previous_areas_ = areas;
  }

  // Held by reference, so the input must outlive the sweep.
  const SweepInput& input_;
  bool waiting_ = true;  // no sweep line seen yet
  Rect band_;
  std::vector<PageObject> pending_;
  std::vector<PageObject> block_boxes_;
  std::vector<Column> blocks_;
  XAreas previous_areas_;
  XAreas block_areas_;
  std::size_t block_area_count_ = 0;
};

void widen_and_anchor(Column& block, float left_margin) {
  for (PageObject& box : block.objects) {
    if (box.rect.right - box.rect.left < kMinimumBoxWidth) box.rect.right = box.rect.left + kMinimumBoxWidth;
  }
  // Runs after the widening, so the first box's final width follows from the margin and may differ
  // from the minimum. A left margin of 0 leaves the box where it is.
  if (left_margin > 0.0f && !block.objects.empty()) block.objects.front().rect.left = left_margin;
}

}  // namespace

void PageLayout::get_page_sections(ConvertType type, Page& page) {
  const SweepInput input = collect_sweep_input(type, page);
  SectionSweep sweep(input, page.page_width);
  std::vector<Column> blocks = sweep.run();
  // Merging needs the complete list of blocks, so it comes before the loop that closes them.
  merge_columns(blocks);
  for (Column& block : blocks) {
    widen_and_anchor(block, page.left_margin);
    if (type == ConvertType::kDocx) cut_and_remove_object(page.objects, block, &page);
    // Every block gets the same bottom, the last sweep line of the page, and not the line where
    // that block ended.
    close_section(static_cast<int>(block.objects.size()), block, sweep.band_bottom(), page);
  }
}

}  // namespace morvent::core
