#pragma once

#include <pugixml.hpp>

namespace razizov::serialize::detail {

// Gives `doc` the declaration every package part carries, version 1.0, UTF-8, standalone,
// unless it holds one already. A bare "<?xml version="1.0"?>" leaves readers to guess the
// encoding, and one of them guesses from the body text and then refuses the file.
void ensure_part_declaration(pugi::xml_document& doc);

}  // namespace razizov::serialize::detail
