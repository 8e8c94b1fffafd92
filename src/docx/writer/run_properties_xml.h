#pragma once

#include <pugixml.hpp>

#include "docx/model/run_style.h"
#include "docx/writer/xml_sink.h"

namespace razizov::serialize::detail {

// Writes the content of a w:rPr in schema order. With `complexScriptSize` a w:szCs with the
// w:sz value follows w:sz (paragraph marks and document defaults).
void append_run_style_rPr(pugi::xml_node rPr, const model::RunStyle& style,
                          bool complexScriptSize = false);
// The same content through a sink whose current element is the w:rPr (xml_sink.h).
template <typename Sink>
void write_run_style_rPr(Sink& sink, const model::RunStyle& style, bool complexScriptSize);
extern template void write_run_style_rPr(XmlTreeSink&, const model::RunStyle&, bool);
extern template void write_run_style_rPr(XmlTextSink&, const model::RunStyle&, bool);

}  // namespace razizov::serialize::detail
