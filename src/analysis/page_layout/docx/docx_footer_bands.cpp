#include <algorithm>
#include <optional>
#include <vector>

#include "analysis/page_layout/page_layout.h"

namespace morvent::core {

using nimbel::common::ObjectType;
using nimbel::common::Page;
using nimbel::common::PageObject;
using nimbel::common::Rect;

namespace {

// A footer starts a band only when its top lies in the lowest quarter of the page.
constexpr float kFooterZone = 0.75f;

// The footer band of a page that found one, lent to pages of the same size.
struct DocxFooterBandTemplate {
  float page_width = 0.0f;
  float page_height = 0.0f;
  float band_top = 0.0f;  // top of the highest footer object in the lowest quarter
  Rect band;              // everything of the page whose centre lies below band_top
};

bool has_text_or_image(const PageObject& object) {
  return object.get_text() != nullptr || object.get_image() != nullptr;
}

float vertical_centre(const Rect& box) { return 0.5f * (box.top + box.bottom); }

std::optional<float> footer_band_top(const Page& page) {
  std::optional<float> top;
  for (const PageObject& object : page.objects) {
    if (object.type != ObjectType::kFooter || !object.rect.valid() || !has_text_or_image(object)) continue;
    if (!(object.rect.top > kFooterZone * page.page_height)) continue;
    if (!top || object.rect.top < *top) top = object.rect.top;
  }
  return top;
}

std::optional<DocxFooterBandTemplate> get_docx_footer_band_template(const Page& page) {
  if (!(page.page_width > 0.0f) || !(page.page_height > 0.0f)) return std::nullopt;
  const std::optional<float> band_top = footer_band_top(page);
  if (!band_top) return std::nullopt;
  Rect band;
  for (const PageObject& object : page.objects) {
    if (!object.rect.valid() || !has_text_or_image(object)) continue;
    if (vertical_centre(object.rect) > *band_top) band.union_rect(object.rect, false);
  }
  if (!band.valid()) return std::nullopt;
  return DocxFooterBandTemplate{page.page_width, page.page_height, *band_top, band};
}

// Objects of the page that the template's band could take: unconfirmed text and images whose
// centre lies below the band top.
std::vector<PageObject*> band_candidates(Page& page, const DocxFooterBandTemplate& footer) {
  std::vector<PageObject*> candidates;
  for (PageObject& object : page.objects) {
    if (!object.rect.valid() || !has_text_or_image(object) || object.confidence > 0.0f) continue;
    if (vertical_centre(object.rect) > footer.band_top) candidates.push_back(&object);
  }
  return candidates;
}

bool matches_band(const Rect& found, const Rect& band) {
  if (!found.valid()) return false;
  const bool overlap_x = std::min(band.right, found.right) > std::max(band.left, found.left);
  const bool overlap_y = std::min(band.bottom, found.bottom) > std::max(band.top, found.top);
  const float band_centre = vertical_centre(band);
  const float found_centre = vertical_centre(found);
  const bool band_straddles = band.bottom > found_centre && band.top < found_centre;
  return overlap_x && overlap_y && found.bottom > band_centre && band_straddles && found.top < band_centre;
}

// True when the template's band matches what the page holds there; its objects then become
// footer objects.
bool take_footer_band(Page& page, const DocxFooterBandTemplate& footer) {
  if (footer.page_width != page.page_width || footer.page_height != page.page_height) return false;
  const std::vector<PageObject*> candidates = band_candidates(page, footer);
  Rect found;
  for (const PageObject* object : candidates) found.union_rect(object->rect, false);
  if (!matches_band(found, footer.band)) return false;
  for (PageObject* object : candidates) object->type = ObjectType::kFooter;
  return true;
}

}  // namespace

void PageLayout::propagate_docx_footer_bands(std::vector<Page>& pages) {
  std::vector<std::optional<DocxFooterBandTemplate>> own(pages.size());
  std::vector<DocxFooterBandTemplate> templates;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    own[i] = get_docx_footer_band_template(pages[i]);
    if (own[i]) templates.push_back(*own[i]);
  }
  if (templates.empty()) return;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (own[i] || pages[i].objects.empty()) continue;
    for (const DocxFooterBandTemplate& footer : templates) {
      if (take_footer_band(pages[i], footer)) break;
    }
  }
}

}  // namespace morvent::core
