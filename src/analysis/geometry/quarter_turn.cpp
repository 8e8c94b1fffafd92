/*
 * Rotates page geometry in place by a quarter turn, forward or back. Small mappings for points,
 * boxes and margins are applied by walkers over lines, page objects, floating groups and sections,
 * and QuarterTurn::h2v runs them all over one page. Every part must get the same extent and
 * direction, or it no longer lines up with the rest. No turn is recorded on the page here, so the
 * caller has to pair forward and back calls.
 */
#include "analysis/geometry/quarter_turn.h"

#include <utility>

namespace morvent::utils {
namespace {

void turn_margins(nimbel::common::Page& page, bool forward) {
  // The margins are packed into a Rect only to be moved round together; they are widths, not
  // positions, so no extent is involved.
  nimbel::common::Rect margins{page.left_margin, page.top_margin, page.right_margin,
                               page.bottom_margin};
  trans_margin(margins, forward);
  page.left_margin = margins.left;
  page.top_margin = margins.top;
  page.right_margin = margins.right;
  page.bottom_margin = margins.bottom;
}

void turn_fat_object(nimbel::common::FatObject& group, float s, bool forward) {
  trans_rect(group.rect, s, forward);
  // The zero rectangle means "no frame" and stays so.
  if (!group.second_rect.is_zero()) trans_rect(group.second_rect, s, forward);
  h2v_(group.members, s, forward);
}

void turn_section(nimbel::common::Section& section, float s, bool forward) {
  trans_rect(section.rect, s, forward);
  for (nimbel::common::Column& column : section.columns) {
    trans_rect(column.rect, s, forward);
    h2v_(column.objects, s, forward);
  }
  h2v_(section.flow_objects, s, forward);
}

}  // namespace

void trans_point(nimbel::common::Point& point, float s, bool forward) {
  const nimbel::common::Point old = point;
  point = forward ? nimbel::common::Point{old.y, s - old.x}
                  : nimbel::common::Point{s - old.y, old.x};
}

void trans_rect(nimbel::common::Rect& rect, float s, bool forward) {
  const nimbel::common::Rect old = rect;
  // The old right edge gives the new top because x is mirrored through s, which keeps top no
  // greater than bottom. With s = 600, (100, 50, 200, 80) turns to (50, 400, 80, 500), and the
  // backward formula with the same s restores it.
  rect = forward ? nimbel::common::Rect{old.top, s - old.right, old.bottom, s - old.left}
                 : nimbel::common::Rect{s - old.bottom, old.left, s - old.top, old.right};
}

void trans_margin(nimbel::common::Rect& margins, bool forward) {
  const nimbel::common::Rect old = margins;
  // Forward, margins (10, 20, 30, 40) become (20, 30, 40, 10): the old left margin ends up at the
  // bottom.
  margins = forward ? nimbel::common::Rect{old.top, old.right, old.bottom, old.left}
                    : nimbel::common::Rect{old.bottom, old.left, old.top, old.right};
}

void h2v_line(std::vector<nimbel::common::TextLine>& lines, float s, bool forward) {
  for (nimbel::common::TextLine& line : lines) {
    trans_rect(line.rect, s, forward);
    for (nimbel::common::TextSpan& span : line.spans) {
      trans_rect(span.rect, s, forward);
      for (nimbel::common::Char& c : span.chars) {
        trans_rect(c.box, s, forward);
        trans_point(c.origin, s, forward);
      }
    }
  }
}

void h2v_(std::vector<nimbel::common::PageObject>& page_objects, float s, bool forward) {
  for (nimbel::common::PageObject& object : page_objects) {
    if (nimbel::common::TextObject* text = object.get_text()) {
      // The box is held both on the page object and on its payload, and both have to turn to stay
      // in step.
      trans_rect(object.rect, s, forward);
      trans_rect(text->rect, s, forward);
      h2v_line(text->lines, s, forward);
    } else if (nimbel::common::ImageObject* image = object.get_image()) {
      trans_rect(object.rect, s, forward);
      trans_rect(image->rect, s, forward);
    }
  }
}

void QuarterTurn::h2v(std::vector<nimbel::common::Object>& objects,
                      std::vector<nimbel::common::PageObject>* page_objects,
                      nimbel::common::Page* page, std::vector<nimbel::common::TextLine>& lines,
                      bool forward) {
  if (page == nullptr) return;
  // Must be read before the size is swapped below. A page 600 wide and 800 tall turns forward with
  // s = 600 and becomes 800 by 600; turning back then reads its height, again 600.
  const float s = forward ? page->page_width : page->page_height;
  for (nimbel::common::Object& object : objects) trans_rect(object.rect, s, forward);
  if (page_objects != nullptr) h2v_(*page_objects, s, forward);
  h2v_line(lines, s, forward);
  std::swap(page->page_width, page->page_height);
  trans_rect(page->content_rect, s, forward);
  turn_margins(*page, forward);
  for (nimbel::common::FatObject& group : page->fat_objects) turn_fat_object(group, s, forward);
  for (nimbel::common::Section& section : page->sections) turn_section(section, s, forward);
}

}  // namespace morvent::utils
