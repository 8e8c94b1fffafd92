/*
 * Filters the strings of an XML tree in place with a pugixml tree walker.
 */
#include "utils/xml_tree_chars.h"

#include "model/xml_chars.h"

namespace morvent::utils {
namespace {

class XmlCharsWalker final : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& node) override {
    for (pugi::xml_attribute attr : node.attributes()) {
      attr.set_value(xml_safe_text(attr.value()).c_str());
    }
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      node.set_value(xml_safe_text(node.value()).c_str());
    }
    // Returning false would end the traversal early.
    return true;
  }
};

}  // namespace

void keep_xml_chars(pugi::xml_node node) {
  XmlCharsWalker walker;
  pugi::xml_node self = node;
  // traverse starts at the children, so the node itself is filtered here first.
  walker.for_each(self);
  node.traverse(walker);
}

}  // namespace morvent::utils
