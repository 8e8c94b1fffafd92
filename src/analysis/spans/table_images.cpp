/*
 * Splits the page's images in one pass between the page and a table, by box tests alone.
 */
#include "analysis/spans/table_images.h"

#include <algorithm>
#include <utility>

namespace morvent::utils {

void move_image_to_table(std::vector<nimbel::common::ImageObject>& page_images,
                         std::vector<nimbel::common::ImageObject>& table_images,
                         nimbel::common::Rect table_rect) {
  // Only left and top are clamped: a table starting at x = 1 gives 0, not -1.
  const nimbel::common::Rect grown{std::max(table_rect.left - kTableImageMargin, 0.0f),
                                   std::max(table_rect.top - kTableImageMargin, 0.0f),
                                   table_rect.right + kTableImageMargin,
                                   table_rect.bottom + kTableImageMargin};
  const auto belongs = [&](const nimbel::common::ImageObject& image) {
    return !image.is_annotation && grown.contain_rect(image.rect) &&
           !image.rect.contain_rect(table_rect);
  };
  for (auto it = page_images.begin(); it != page_images.end();) {
    if (belongs(*it)) {
      // The image is moved out before its slot is erased; erase returns the next element, so none
      // is skipped.
      table_images.push_back(std::move(*it));
      it = page_images.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace morvent::utils
