#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace razizov::serialize::detail {

// Text that XML 1.0 allows: invalid UTF-8 becomes U+FFFD, and control characters other than
// tab, line feed and carriage return, and U+FFFE and U+FFFF, are dropped.
std::string xml_safe(std::string_view text);

// Every document string reaches the XML tree through these two, cleaned by xml_safe.
pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::string_view value);
void set_text(pugi::xml_node node, std::string_view value);
pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::int64_t value);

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

namespace razizov::serialize::detail {

// Cleans every attribute value and text below `node` with xml_safe (for XML that came in as
// text and may carry character references XML 1.0 forbids).
void sanitize_subtree(pugi::xml_node node);

}  // namespace razizov::serialize::detail
