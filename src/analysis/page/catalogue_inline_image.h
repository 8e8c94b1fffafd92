#pragma once

#include <vector>

#include "model/layout_objects.h"

namespace morvent::utils {

// Pictures between a contents entry's title and its page number.
class CatalogueInlineImage {
 public:
  // True when the entry is one line of at least two spans with text before the picture and the
  // last span starting after it, the picture small and centred on the line and no glyph under it.
  static bool catalogue_body_matches_inline_image(const nimbel::common::CatalogueObject::CatalogueBody& entry,
                                                  const nimbel::common::ImageObject& image);
  // A copy of `span` holding `chars`, its box and text rebuilt from them.
  static nimbel::common::TextSpan make_catalogue_span_slice(const nimbel::common::TextSpan& span,
                                                            std::vector<nimbel::common::Char>&& chars);
  // Splits the entry's line at the picture's centre and puts the picture there as an image span
  // on the line's median baseline; the picture moves to the end of the entry text's images.
  // False, with nothing changed, when every character lies left of the picture's centre.
  static bool insert_into_entry(nimbel::common::CatalogueObject::CatalogueBody& entry,
                                nimbel::common::ImageObject& image);
};

}  // namespace morvent::utils
