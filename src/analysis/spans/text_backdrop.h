#pragma once

#include <optional>

#include "model/geometry.h"
#include "model/page.h"

namespace morvent::utils {

// What shows under a page's text where the page model holds no image and no path.
struct BareBackdrop {
  // The page's images were extracted; without them any text may lie on a picture.
  bool images_extracted = true;
  // The paper colour where nothing is painted; unset is the default white paper. A caller that
  // took a coloured page backdrop off the page's paths passes its colour here.
  std::optional<nimbel::common::Color> paper_color;
};

class TextBackdrop {
 public:
  // Near-white text over `box` would be invisible: the page paints no image and no path under
  // it, and what shows there is known to be white paper. Unknown ground (images not
  // extracted, path extraction skipped, a coloured paper) hides nothing.
  static bool bare_paper_hides_near_white_text(const nimbel::common::Rect& box,
                                               const nimbel::common::Page& page,
                                               const BareBackdrop& backdrop);
};

}  // namespace morvent::utils
