/*
 * Finds or creates children of a pugixml node, at the end or at the place a given name sequence
 * asks for, and converts point sizes to half-points.
 */
#include "docx/writer/xml_util.h"

#include <cmath>
#include <cstring>

namespace razizov::serialize::detail {

namespace {

// Position of `name` in `order`, or the sequence's length when it is not listed.
std::size_t rank(ChildOrder order, const char* name) {
  std::size_t index = 0;
  for (const char* entry : order) {
    if (std::strcmp(entry, name) == 0) return index;
    ++index;
  }
  return index;
}

}  // namespace

pugi::xml_node child_or_append(pugi::xml_node parent, const char* name) {
  pugi::xml_node child = parent.child(name);
  return child ? child : parent.append_child(name);
}

pugi::xml_node insert_in_order(pugi::xml_node parent, const char* name, ChildOrder order) {
  const std::size_t wanted = rank(order, name);
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::size_t child_rank = rank(order, child.name());
    // Unlisted children have rank order.size() and are passed over. With the order a, b, c and the
    // children a, c, a new b goes before c. An unlisted name ranks past them all and is appended.
    if (child_rank < order.size() && child_rank > wanted) {
      return parent.insert_child_before(name, child);
    }
  }
  return parent.append_child(name);
}

pugi::xml_node child_in_order(pugi::xml_node parent, const char* name, ChildOrder order) {
  pugi::xml_node child = parent.child(name);
  return child ? child : insert_in_order(parent, name, order);
}

// 10.25 points double to 20.5 and give 21.
long long half_points(double size_pt) { return std::llround(size_pt * 2.0); }

}  // namespace razizov::serialize::detail
