/*
 * Moves margin content from the page's body list into its header and footer lists. Objects already
 * typed as header or footer set a band at each edge, and neighbours whose centre falls inside a
 * band move along with them. An occlusion test guards both steps: one method turns headers and
 * footers that would be hidden into paragraphs, the other skips hidden objects while moving. The
 * bands are read from the types in the body list, so the retyping affects them only when it runs
 * first.
 */
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "analysis/page_layout/header_footer_occlusion.h"
#include "analysis/page_layout/page_layout.h"

namespace morvent::core {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextObject;

namespace {

// Bands reach at most this share of the page height from the top or the bottom edge.
constexpr float kBandHeightShare = 0.25f;

bool is_occluded(const Page& page, const PageObject& object) {
  return utils::HeaderFooterOcclusion::would_page_object_be_occluded_in_header_footer_story(page, object);
}

// The type is compared first because the occlusion test may render paths and read pictures.
void retype_occluded(const Page& page, PageObject& object) {
  if ((object.type == ObjectType::kHeader || object.type == ObjectType::kFooter) && is_occluded(page, object)) {
    object.type = ObjectType::kParagraph;
  }
}

// The lowest header bottom, 0 without headers.
float header_band_bottom(const std::vector<PageObject>& objects) {
  float bottom = 0.0f;
  for (const PageObject& object : objects) {
    if (object.type == ObjectType::kHeader) bottom = std::max(bottom, object.rect.bottom);
  }
  return bottom;
}

// The highest footer top; the largest float without footers.
float footer_band_top(const std::vector<PageObject>& objects) {
  float top = std::numeric_limits<float>::max();
  for (const PageObject& object : objects) {
    if (object.type == ObjectType::kFooter) top = std::min(top, object.rect.top);
  }
  return top;
}

float vertical_centre(const Rect& rect) { return (rect.top + rect.bottom) / 2.0f; }

// A one-line text moves whole; otherwise every line becomes a paragraph of its own.
void transfer_margin_text(PageObject& object, TextObject& text, std::vector<PageObject>& target) {
  if (text.lines.size() == 1) {
    PageObject& moved = target.emplace_back(ObjectType::kParagraph, object.rect, object.confidence, object.num);
    *moved.get_text() = std::move(text);
    return;
  }
  // The new paragraphs get num -1 instead of sharing the object's num. A text without lines adds
  // nothing to the target.
  for (auto& line : text.lines) {
    PageObject& moved = target.emplace_back(ObjectType::kParagraph, line.rect, object.confidence, -1);
    moved.get_text()->lines.push_back(std::move(line));
  }
  text.lines.clear();
}

// Moves the object's text or image into the target list; other payloads stay.
void transfer_to_band(PageObject& object, std::vector<PageObject>& target) {
  if (TextObject* text = object.get_text()) {
    transfer_margin_text(object, *text, target);
  } else if (nimbel::common::ImageObject* image = object.get_image()) {
    PageObject& moved = target.emplace_back(ObjectType::kFigure, object.rect, object.confidence, object.num);
    *moved.get_image() = std::move(*image);
  } else {
    return;
  }
  // The final erase in process_header_footer looks for an invalid rect, so the reset marks the
  // object as moved.
  object.rect = Rect{};
}

struct Bands {
  bool header = false;
  float header_bottom = 0.0f;
  bool footer = false;
  float footer_top = 0.0f;
};

Bands find_bands(const Page& page) {
  Bands bands;
  bands.header_bottom = header_band_bottom(page.objects);
  bands.footer_top = footer_band_top(page.objects);
  // The extreme value decides, so one header or footer too far from its edge switches off the
  // whole band. With a page height of 800, a header bottom must be under 200 and a footer top over
  // 600; a header ending at 300 leaves no header band even if another ends at 40.
  bands.header = bands.header_bottom > 0.0f && bands.header_bottom < kBandHeightShare * page.page_height;
  bands.footer = bands.footer_top < std::numeric_limits<float>::max() &&
                 bands.footer_top > (1.0f - kBandHeightShare) * page.page_height;
  return bands;
}

}  // namespace

void PageLayout::duplicate_header_footer(Page& page) {
  for (PageObject& object : page.objects) retype_occluded(page, object);
  for (auto& frame : page.fat_objects) {
    for (PageObject& member : frame.members) retype_occluded(page, member);
  }
  for (auto& section : page.sections) {
    for (auto& column : section.columns) {
      for (PageObject& object : column.objects) retype_occluded(page, object);
    }
  }
}

void PageLayout::process_header_footer(Page& page) {
  // The bands are fixed before anything moves. With a header ending at 60, a paragraph from 20 to
  // 50 has its centre at 35 and moves too.
  const Bands bands = find_bands(page);
  if (!bands.header && !bands.footer) return;
  for (PageObject& object : page.objects) {
    if (object.payload == nullptr || is_occluded(page, object)) continue;
    if (bands.header &&
        (object.type == ObjectType::kHeader || vertical_centre(object.rect) < bands.header_bottom)) {
      transfer_to_band(object, page.header_objects);
    }
    if (bands.footer && (object.type == ObjectType::kFooter || vertical_centre(object.rect) > bands.footer_top)) {
      transfer_to_band(object, page.footer_objects);
    }
  }
  // Objects holding an image stay listed whatever their rect.
  std::erase_if(page.objects,
                [](const PageObject& object) { return object.get_image() == nullptr && !object.rect.valid(); });
}

}  // namespace morvent::core
