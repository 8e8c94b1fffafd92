/*
 * Moves text boxes so that they are measured from the crop box's corner. Both entry points read
 * the shift of the loaded page and change the boxes in place, down to each char, so a second call
 * on the same spans shifts them again.
 */
#include "model/text_model.h"
#include "pdf/pdf_manager.h"

#include <optional>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::Rect;
using nimbel::common::TextSpan;

struct CropShift {
  float left = 0.0f;
  float bottom = 0.0f;

  void apply(Rect& box) const {
    box.left -= left;
    box.right -= left;
    // Here y grows downwards, so the bottom offset is added where the left one is subtracted.
    box.top += bottom;
    box.bottom += bottom;
  }
  void apply(std::vector<TextSpan>& spans) const {
    for (TextSpan& s : spans) {
      apply(s.rect);
      for (nimbel::common::Char& c : s.chars) apply(c.box);
    }
  }
};

// The shift of the loaded page's crop box; none when its origin is not above 0.
std::optional<CropShift> crop_shift() {
  const PDFManager::PageRect r = PDFManager::get_page_rect();
  // One positive side is enough, and then both values apply: an origin of (-5, 10) moves boxes
  // right by 5 and down by 10.
  if (!(r[0] > 0 || r[1] > 0)) return std::nullopt;
  return CropShift{r[0], r[1]};
}

}  // namespace

void PDFManager::apply_cropbox_to_textspans(std::vector<TextSpan>& spans) {
  if (const std::optional<CropShift> shift = crop_shift()) shift->apply(spans);
}

void PDFManager::apply_cropbox_to_textlines(std::vector<nimbel::common::TextLine>& lines) {
  const std::optional<CropShift> shift = crop_shift();
  if (!shift) return;
  for (nimbel::common::TextLine& line : lines) {
    shift->apply(line.rect);
    shift->apply(line.spans);
  }
}

}  // namespace morvent::base
