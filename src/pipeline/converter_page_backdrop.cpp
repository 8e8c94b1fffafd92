/*
 * Finds a paper colour that all pages of a document share and strips from a page what its backdrop
 * paint buries. Resolving stores the colour in `document_backdrop` only when the pages agree;
 * dropping does nothing until it is set, then finds the page's own backdrop again. Resolving comes
 * first, because dropping changes the `page.paths` that the backdrop is read from.
 */
#include <algorithm>
#include <cstdint>
#include <optional>

#include "pdf/paths/page_backdrop.h"
#include "pipeline/converter.h"
#include "model/vel_logger.h"

namespace morvent::common {
namespace {

using nimbel::common::Page;

std::optional<utils::PageBackdrop> backdrop_of(const Page& page) {
  return utils::PageBackdropTests::leading_page_backdrop(page, page.paths);
}

bool same_color(const nimbel::common::Color& a, const nimbel::common::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Removes the elements painted no later than `end`; returns how many went.
template <typename T, typename Buried>
std::size_t erase_buried(std::vector<T>& items, Buried buried) {
  // Stable, so the survivors keep their relative order.
  const auto kept = std::stable_partition(items.begin(), items.end(), [&](const T& item) { return !buried(item); });
  const auto removed = static_cast<std::size_t>(items.end() - kept);
  items.erase(kept, items.end());
  return removed;
}

}  // namespace

void Converter::resolve_document_page_backdrop() {
  // Set before the early returns, so a document without a common colour counts as resolved too.
  backdrop_resolved = true;
  if (document.pages.empty()) return;
  std::optional<nimbel::common::Color> common;
  for (const Page& page : document.pages) {
    const std::optional<utils::PageBackdrop> backdrop = backdrop_of(page);
    // One page without a backdrop, or with another colour, leaves `document_backdrop` untouched.
    if (!backdrop) return;
    if (!common) common = backdrop->color;
    if (!same_color(*common, backdrop->color)) return;
  }
  if (utils::PageBackdropTests::is_paper_white_page_color(*common)) return;
  document_backdrop = common;
  log_format(kLogDebug, "Document paints one paper colour on every page. rgba={},{},{},{}", common->r,
             common->g, common->b, common->a);
}

void Converter::drop_document_page_backdrop(Page& page, int page_index) {
  if (!document_backdrop) return;
  const std::optional<utils::PageBackdrop> backdrop = backdrop_of(page);
  if (!backdrop) return;
  const auto end = static_cast<std::uint32_t>(backdrop->paint_end);
  // The last paint order decides: with `end` 6, a path ending at 6 goes and one ending at 8 stays.
  // A path without a known order is kept.
  const auto buried_path = [end](const nimbel::common::PathObject& path) {
    return path.has_source_paint_order && path.source_paint_order_last <= end;
  };
  const auto buried_image = [end](const nimbel::common::ImageObject& image) {
    return image.source_order_valid && static_cast<std::uint32_t>(image.max_source_order) <= end;
  };
  const std::size_t removed = erase_buried(page.paths.non_line_paths, buried_path) +
                              erase_buried(page.paths.line_segments, buried_path) +
                              erase_buried(page.images, buried_image);
  // Runs even when nothing was removed from the page itself.
  drop_buried_source_paths_for_format(page_index, end);
  if (removed > 0) {
    log_format(kLogDebug, "Dropped {} buried object(s); the page's paper colour now rides on w:background. page={}",
               removed, page.number);
  }
}

}  // namespace morvent::common
