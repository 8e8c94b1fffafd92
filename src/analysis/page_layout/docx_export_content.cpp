/*
 * Tells whether a page has a section made of one column that holds nothing but text, list or
 * catalogue objects.
 */
#include "analysis/page_layout/docx_export_content.h"

#include <algorithm>

namespace morvent::core {

namespace {

bool is_flow_object(const nimbel::common::PageObject& object) {
  return object.get_text() != nullptr || object.get_list() != nullptr || object.get_catalogue() != nullptr;
}

bool is_single_flow_column(const nimbel::common::Section& section) {
  if (section.columns.size() != 1) return false;
  const auto& objects = section.columns.front().objects;
  // The explicit emptiness test is needed because std::all_of returns true for an empty range.
  return !objects.empty() && std::all_of(objects.begin(), objects.end(), is_flow_object);
}

}  // namespace

bool docx_page_requires_flow_materialization(const nimbel::common::Page& page) {
  return std::any_of(page.sections.begin(), page.sections.end(), is_single_flow_column);
}

}  // namespace morvent::core
