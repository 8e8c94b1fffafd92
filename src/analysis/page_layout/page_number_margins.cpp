#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "analysis/geometry/ocr_lines.h"
#include "analysis/merging/flow_candidates.h"
#include "analysis/page_layout/header_footer_occlusion.h"
#include "analysis/page_layout/margin_duplicates.h"
#include "analysis/page_layout/page_layout_passes.h"

namespace morvent::core {
namespace {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;
using nimbel::common::TextLine;

// The rectangles of the upright page numbers sent to each margin.
struct NumberRects {
  std::vector<Rect> header;
  std::vector<Rect> footer;
};

float centre_y(const Rect& r) { return (r.top + r.bottom) / 2.0f; }

bool in_header_half(const Page& page, const PageObject& object) {
  return centre_y(object.rect) < page.page_height / 2.0f;
}

bool is_upright(const PageObject& object) { return utils::text_object_rotation(*object.get_text()) == 0.0f; }

// Drops the object when its margin list already shows it, else moves it to the end of that list.
void send_to_margin(Page& page, PageObject& object) {
  auto& target = in_header_half(page, object) ? page.header_objects : page.footer_objects;
  if (!is_duplicate_margin_object(target, object)) target.push_back(std::move(object));
}

bool centres_nest(const Rect& a, const Rect& b) {
  return a.top < centre_y(b) && centre_y(b) < a.bottom && b.top < centre_y(a) && centre_y(a) < b.bottom;
}

// Header and footer bands only lie in the outer quarters of the page.
constexpr float kMarginBandShare = 0.25f;

// One native line wholly inside the outer quarter of its half: running text beside a page
// number, which the layout analysis here does not label as a header or footer.
bool is_native_running_line(const Page& page, const PageObject& object) {
  if (object.get_text()->lines.size() != 1) return false;
  const float band = kMarginBandShare * page.page_height;
  return object.rect.bottom < band || object.rect.top > page.page_height - band;
}

bool is_number_row_companion(const Page& page, const PageObject& object, const NumberRects& numbers) {
  const auto* text = object.get_text();
  if (text == nullptr || text->lines.empty() || !object.rect.valid() || !is_upright(object)) return false;
  if (object.type != ObjectType::kParagraph && object.type != ObjectType::kHeader && object.type != ObjectType::kFooter) {
    return false;
  }
  const bool ocr_only = std::all_of(text->lines.begin(), text->lines.end(), utils::is_ocr_only_line);
  if (!ocr_only && !is_native_running_line(page, object)) return false;
  const auto& side = in_header_half(page, object) ? numbers.header : numbers.footer;
  return std::any_of(side.begin(), side.end(), [&](const Rect& r) { return centres_nest(r, object.rect); });
}

// Page numbers leave the body for the margin of their half, unless a margin story would hide them.
std::vector<PageObject> move_page_numbers(Page& page, NumberRects& numbers) {
  std::vector<PageObject> body;
  for (PageObject& object : page.objects) {
    if (object.type != ObjectType::kPageNumber || object.get_text() == nullptr || !object.rect.valid()) {
      body.push_back(std::move(object));
    } else if (utils::HeaderFooterOcclusion::would_page_object_be_occluded_in_header_footer_story(page, object)) {
      object.type = ObjectType::kParagraph;
      body.push_back(std::move(object));
    } else {
      if (is_upright(object)) (in_header_half(page, object) ? numbers.header : numbers.footer).push_back(object.rect);
      send_to_margin(page, object);
    }
  }
  return body;
}

}  // namespace

void PageLayoutPasses::move_docx_page_numbers_to_margins(Page& page) {
  NumberRects numbers;
  std::vector<PageObject> body = move_page_numbers(page, numbers);
  if (numbers.header.empty() && numbers.footer.empty()) {
    page.objects = std::move(body);
    return;
  }
  page.objects.clear();
  for (PageObject& object : body) {
    if (is_number_row_companion(page, object, numbers)) {
      send_to_margin(page, object);
    } else {
      page.objects.push_back(std::move(object));
    }
  }
}

}  // namespace morvent::core
