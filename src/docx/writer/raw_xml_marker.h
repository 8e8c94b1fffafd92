#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace razizov::serialize::detail {

// XML text written without a tree travels in the tree as a processing instruction holding
// it, printed as "<?morvent-raw " + text + "?>", and the printed part is copied with each
// marker replaced by its text. For a part printed raw (headers and footers are indented).

// Appends a marker holding `xml` to `parent`; false, and nothing appended, when `xml` holds
// "?>", which the print would change.
bool append_raw_xml_marker(pugi::xml_node parent, const std::string& xml);

// Appends `printed` to `out` with every marker replaced by the text it holds.
void append_without_raw_xml_markers(std::vector<std::uint8_t>& out, std::string_view printed);

}  // namespace razizov::serialize::detail
