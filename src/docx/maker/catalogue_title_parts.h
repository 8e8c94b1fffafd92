#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/text_model.h"

namespace morvent::utils {

// Which span of a table-of-contents entry line lends its style to each part of the entry's title.
class CatalogueTitleParts {
 public:
  // (part index, span index) for every part, in part order; the last span (the page number)
  // takes no part. Empty without parts or with fewer than two spans.
  static std::vector<std::pair<std::size_t, std::size_t>> map_catalogue_title_style_parts(
      const std::vector<std::wstring>& parts, const std::vector<nimbel::common::TextSpan>& spans);
};

}  // namespace morvent::utils
