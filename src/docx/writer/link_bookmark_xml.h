#pragma once

#include <cstdint>

#include <pugixml.hpp>

#include "docx/model/links.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// The node into which a link's children go: a new w:hyperlink for an external link (with a
// counted relationship of the owner part) or an internal one, the parent itself otherwise.
pugi::xml_node begin_hyperlink(EmitContext& ctx, pugi::xml_node parent,
                               const model::Hyperlink& link);
void append_hyperlink_inline(EmitContext& ctx, pugi::xml_node parent,
                             const model::Hyperlink& link);

// A bookmark takes the next bookmark id and spans its children.
void append_bookmark_inline(EmitContext& ctx, pugi::xml_node parent,
                            const model::Bookmark& bookmark);
std::int32_t append_bookmark_start(pugi::xml_node parent, std::int32_t& counter,
                                   const char* name);
void append_bookmark_start_fixed(pugi::xml_node parent, std::int32_t id, const char* name);
void append_bookmark_end(pugi::xml_node parent, std::int32_t id);

}  // namespace razizov::serialize::detail
