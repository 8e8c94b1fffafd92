#pragma once

#include <string>

#include <pugixml.hpp>

#include "docx/package/package.h"
#include "docx/writer/flow_dispatch.h"
#include "docx/writer/serialization_state.h"
#include "docx_test_support.h"

namespace razizov::testing {

// Writes blocks and inline nodes into a holder element through the dispatch, with the
// package and counters kept across calls; `ownerPart` names the part being written.
struct WriterHarness {
  explicit WriterHarness(std::string owner = "word/document.xml")
      : ownerPart(std::move(owner)), ctx(package, ownerPart, state) {}

  std::string write(const model::InlineNode& node) {
    pugi::xml_node holder = xml.append_child("holder");
    serialize::detail::append_inline_node(ctx, holder, node);
    return children_xml(holder);
  }

  std::string write(const model::BlockNode& block, serialize::detail::BlockEmitMask mask) {
    pugi::xml_node holder = xml.append_child("holder");
    serialize::detail::append_supported_flow_block(ctx, holder, block, mask);
    return children_xml(holder);
  }

  static std::string children_xml(pugi::xml_node holder) {
    std::string text;
    for (pugi::xml_node child : holder.children()) text += node_xml(child);
    return text;
  }

  std::string ownerPart;
  opc::Package package;
  serialize::detail::SerializationState state;
  serialize::detail::EmitContext ctx;
  pugi::xml_document xml;
};

}  // namespace razizov::testing
