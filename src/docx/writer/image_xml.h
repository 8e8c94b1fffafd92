#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "docx/model/image.h"
#include "docx/package/package.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// Adds the media part of one picture shown by `ownerPart`, its content-type Default and the
// image relationship; returns the relationship id. Both counters are advanced.
std::string register_image_part(opc::Package& package, const std::string& ownerPart,
                                std::int32_t& relationshipCounter, std::int32_t& imageCounter,
                                const std::vector<std::uint8_t>& bytes,
                                const std::string& extension);

// Appends one run holding the DrawingML picture. A picture without bytes is an error of that
// picture: it is logged and left out, so no empty media part is ever referenced.
void append_image_inline(EmitContext& ctx, pugi::xml_node parent, const model::Image& image);

}  // namespace razizov::serialize::detail
