#pragma once

#include <pugixml.hpp>

#include "docx/model/simple_inlines.h"
#include "docx/model/text.h"
#include "docx/writer/serialization_state.h"

namespace razizov::serialize::detail {

// One w:r holding the run properties, the text cut at tabs and soft hyphens into w:t,
// w:tab and w:softHyphen, then the symbol characters.
void append_text_run(pugi::xml_node parent, const model::Text& text);
// The same run; in a part whose context writes runs as text (`EmitContext::rawRuns` and
// `runProperties`) it goes into the pieces, standing in the tree as their marker
// (raw_xml_pieces.h).
void append_text_run(EmitContext& ctx, pugi::xml_node parent, const model::Text& text);
// One w:r holding the run properties and the text, controls other than tab, line feed and
// carriage return dropped, in a single w:t (none when nothing is left).
void append_legacy_text_run(pugi::xml_node parent, const model::Text& text);
void append_soft_hyphen_run(pugi::xml_node parent);
void append_tab_run(pugi::xml_node parent);
void append_break_run(pugi::xml_node parent, const model::Break& brk);

}  // namespace razizov::serialize::detail
