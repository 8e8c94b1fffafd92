#pragma once

#include <string>

#include "model/annotation_shapes.h"

namespace morvent::utils {

// The bookmark name of a link to a place inside the document: "_bookmark_", the 0-based
// destination page, "_", x, "_", y, the numbers as a default-formatted stream writes an int and
// a float ("_bookmark_2_100.5_200"). Links and the bookmarks they jump to must agree on it.
std::string internal_link_bookmark_name(const nimbel::common::Hyperlink& link);

}  // namespace morvent::utils
