#pragma once

#include <pugixml.hpp>

#include "docx/model/fields.h"

namespace razizov::serialize::detail {

// PAGE and NUMPAGES as complex fields: five runs (begin, instruction, separate, shown
// text, end).
void append_page_number_field(pugi::xml_node parent, const model::PageNumber& field);
void append_num_pages_field(pugi::xml_node parent, const model::NumPages& field);

}  // namespace razizov::serialize::detail
