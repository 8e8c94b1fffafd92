#pragma once

#include <pugixml.hpp>

#include "docx/model/math_fraction.h"

namespace razizov::serialize::detail {

// An m:oMath holding a bar fraction, inside m:d when both delimiters are given.
void append_math_fraction_inline(pugi::xml_node parent, const model::MathFraction& fraction);

}  // namespace razizov::serialize::detail
