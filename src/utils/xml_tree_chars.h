#pragma once

#include <pugixml.hpp>

namespace morvent::utils {

// Applies xml_safe_text (model/xml_chars.h) to every attribute value and text at and below
// `node`: for trees whose strings did not all pass the filter on the way in.
void keep_xml_chars(pugi::xml_node node);

}  // namespace morvent::utils
