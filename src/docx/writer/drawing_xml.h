#pragma once

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "docx/model/node.h"
#include "docx/model/rect_emu.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// Pieces shared by the writers of shapes, text frames, path groups and drawing groups.

std::int64_t frame_width(const model::RectEmu& frame);   // |right - left|
std::int64_t frame_height(const model::RectEmu& frame);  // |bottom - top|

// A stacking value clamped into what wp:anchor's relativeHeight allows (an unsigned 32-bit
// integer).
std::int64_t clamp_relative_height(std::int64_t value);

// Fixed notation with three decimals ("12.000", "-0.000"); a value that is not finite gives
// "0.000".
std::string format_decimal(double value);

// The colour without a leading '#'.
std::string srgb_value(const std::string& color);

// The next id of the drawing id counter.
std::int32_t next_drawing_id(EmitContext& ctx);

// wp:simplePos, wp:positionH and wp:positionV with their offsets.
void append_anchor_position(pugi::xml_node anchor, const std::string& horizontalFrom,
                            std::int64_t x, const std::string& verticalFrom, std::int64_t y);
// wp:extent and a zero wp:effectExtent.
void append_anchor_extent(pugi::xml_node anchor, std::int64_t cx, std::int64_t cy);
// a:graphic declaring the DrawingML namespace when asked, holding a:graphicData of `uri`;
// returns the latter.
pugi::xml_node append_graphic_data(pugi::xml_node parent, const char* uri, bool declareA);
// wp:cNvGraphicFramePr with locked aspect, then a:graphic holding a wpg:wgp with its
// non-visual properties (`id`, `name`) and a transform of extent and child extent cx x cy at
// the origin; returns the wpg:wgp.
pugi::xml_node append_group_graphic(pugi::xml_node frame, std::int64_t id,
                                    const std::string& name, std::int64_t cx, std::int64_t cy);
// a:solidFill > a:srgbClr; returns the colour node.
pugi::xml_node append_solid_fill(pugi::xml_node parent, const std::string& color);
// a:prstGeom of `preset` with an empty a:avLst.
void append_preset_geometry(pugi::xml_node spPr, const std::string& preset);
// a:prstTxWarp "textNoShape" and a:noAutofit under a wps:bodyPr.
void append_text_warp_and_autofit(pugi::xml_node bodyPr);
// wps:bodyPr of a box: wrap, zero insets and left-to-right columns.
pugi::xml_node append_box_body_pr(pugi::xml_node wsp, const char* wrap);
// The layout attributes of a full text body (no rotation, overflow, one column, text
// direction `vert`, anchoring `anchor`), then its warp and autofit children.
void complete_box_body_pr(pugi::xml_node bodyPr, const char* vert, const char* anchor);

// Paragraphs, entries and tables of a box through the flow-block dispatch; an empty w:p when
// none is written.
void append_textbox_blocks(EmitContext& ctx, pugi::xml_node parent,
                           const model::BlockList& blocks);

}  // namespace razizov::serialize::detail
