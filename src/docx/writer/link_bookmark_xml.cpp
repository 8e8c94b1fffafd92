/*
 * Writes hyperlinks and bookmarks, sending the inline content they hold back through
 * append_inline_node. A link first gets a container from begin_hyperlink and its children are
 * appended there, while a bookmark sets its start and end markers as siblings of its children.
 * Relationship and bookmark numbers come from counters reached through EmitContext, so ids follow
 * the order of emission.
 */
#include "docx/writer/link_bookmark_xml.h"

#include <string>

#include "ooxml/ooxml_names.h"
#include "docx/writer/flow_dispatch.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

pugi::xml_node begin_hyperlink(EmitContext& ctx, pugi::xml_node parent,
                               const model::Hyperlink& link) {
  // A jump inside the document names its destination in w:anchor and so uses up no relationship
  // number.
  if (link.linkKind == model::Hyperlink::kInternal) {
    pugi::xml_node node = parent.append_child("w:hyperlink");
    set_attr(node, "w:history", "true");
    set_attr(node, "w:anchor", link.target);
    return node;
  }
  if (link.linkKind != model::Hyperlink::kExternal) return parent;
  const std::string id = "rId" + std::to_string(ctx.relationshipCounter++);
  pugi::xml_node node = parent.append_child("w:hyperlink");
  set_attr(node, "r:id", id);
  // The owner part must hold the relationship, since r:id is looked up only among the
  // relationships of the part containing the element.
  ctx.package.addPartRelationship(ctx.ownerPart,
                                  opc::Relationship{id, opc::kRelHyperlink, link.target, true});
  return node;
}

void append_hyperlink_inline(EmitContext& ctx, pugi::xml_node parent,
                             const model::Hyperlink& link) {
  pugi::xml_node target = begin_hyperlink(ctx, parent, link);
  for (const auto& child : link.children) {
    // A link held directly by another link is left out together with its children.
    if (child && child->kind() != model::InlineKind::kHyperlink) {
      append_inline_node(ctx, target, *child);
    }
  }
}

std::int32_t append_bookmark_start(pugi::xml_node parent, std::int32_t& counter,
                                   const char* name) {
  const std::int32_t id = counter++;
  append_bookmark_start_fixed(parent, id, name);
  return id;
}

void append_bookmark_start_fixed(pugi::xml_node parent, std::int32_t id, const char* name) {
  pugi::xml_node node = parent.append_child("w:bookmarkStart");
  set_attr(node, "w:name", name);
  set_attr(node, "w:id", id);
}

void append_bookmark_end(pugi::xml_node parent, std::int32_t id) {
  set_attr(parent.append_child("w:bookmarkEnd"), "w:id", id);
}

void append_bookmark_inline(EmitContext& ctx, pugi::xml_node parent,
                            const model::Bookmark& bookmark) {
  // The id is kept for the end marker: with the counter at 7, both markers carry 7 and the next
  // bookmark takes 8.
  const std::int32_t id =
      append_bookmark_start(parent, ctx.bookmarkCounter, bookmark.name.c_str());
  for (const auto& child : bookmark.children) {
    if (child) append_inline_node(ctx, parent, *child);
  }
  append_bookmark_end(parent, id);
}

}  // namespace razizov::serialize::detail
