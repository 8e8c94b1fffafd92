#pragma once

#include <span>

#include <pugixml.hpp>

#include "ooxml/xml_text.h"

namespace razizov::serialize::detail {

// The first child named `name`, appended at the end when there is none.
pugi::xml_node child_or_append(pugi::xml_node parent, const char* name);

// Schema sequence of an element's children, used to place a missing child where the schema
// wants it: before the first existing child that comes later in the sequence.
using ChildOrder = std::span<const char* const>;

// The first child named `name`, inserted in schema position when there is none.
pugi::xml_node child_in_order(pugi::xml_node parent, const char* name, ChildOrder order);
// A new child named `name` inserted in schema position (after existing ones of that name).
pugi::xml_node insert_in_order(pugi::xml_node parent, const char* name, ChildOrder order);

// Half-points of a size in points, halves rounded away from zero.
long long half_points(double size_pt);

}  // namespace razizov::serialize::detail
