/*
 * Writes the name through a stream fixed to the classic locale, so a global locale cannot add
 * digit grouping or a decimal comma.
 */
#include "analysis/spans/link_bookmark_name.h"

#include <locale>
#include <sstream>

namespace morvent::utils {

std::string internal_link_bookmark_name(const nimbel::common::Hyperlink& link) {
  std::ostringstream name;
  name.imbue(std::locale::classic());
  name << "_bookmark_" << link.target_page << '_' << link.target_point.x << '_'
       << link.target_point.y;
  return name.str();
}

}  // namespace morvent::utils
