#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/page.h"

namespace morvent::conversion::docx {

// Calls `visit(section, column, objects)` for each column the document maker writes as the page
// body: every column of every section, or, on a page that page layout left without sections,
// the page's layout objects as column 0 of section 0.
template <typename Visit>
void for_each_body_flow_column(const nimbel::common::Page& page, Visit&& visit) {
  if (page.sections.empty()) {
    visit(std::size_t{0}, std::size_t{0}, page.objects);
    return;
  }
  for (std::size_t j = 0; j < page.sections.size(); ++j) {
    for (std::size_t l = 0; l < page.sections[j].columns.size(); ++l) visit(j, l, page.sections[j].columns[l].objects);
  }
}

// "section-" j "/column-" l "/object-" o: the key of a body-flow object.
inline std::string body_flow_key(std::size_t section, std::size_t column, std::size_t object) {
  return "section-" + std::to_string(section) + "/column-" + std::to_string(column) + "/object-" + std::to_string(object);
}

}  // namespace morvent::conversion::docx
