#include "docx/writer/xml_util.h"

#include <cmath>
#include <cstring>

namespace razizov::serialize::detail {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at `pos`; returns its length, or 0 when it is invalid.
std::size_t decode_utf8(std::string_view text, std::size_t pos, char32_t& cp) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  std::size_t length = 0;
  char32_t min_value = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, min_value = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, min_value = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, min_value = 0x10000;
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[pos + i]);
    if ((byte & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte & 0x3F);
  }
  if (cp < min_value || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

bool allowed_in_xml(char32_t cp) {
  if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
  return cp != 0xFFFE && cp != 0xFFFF;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool is_plain_ascii_xml(std::string_view text) {
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || (byte < 0x20 && byte != 0x09 && byte != 0x0A && byte != 0x0D)) {
      return false;
    }
  }
  return true;
}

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

std::string xml_safe(std::string_view text) {
  if (is_plain_ascii_xml(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (pos < text.size()) {
    char32_t cp = 0;
    const std::size_t length = decode_utf8(text, pos, cp);
    if (length == 0) {
      append_utf8(out, kReplacement);
      ++pos;
      continue;
    }
    if (allowed_in_xml(cp)) out.append(text.substr(pos, length));
    pos += length;
  }
  return out;
}

pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::string_view value) {
  pugi::xml_attribute attr = node.attribute(name);
  if (!attr) attr = node.append_attribute(name);
  const std::string safe = xml_safe(value);
  attr.set_value(safe.c_str());
  return attr;
}

pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::int64_t value) {
  pugi::xml_attribute attr = node.attribute(name);
  if (!attr) attr = node.append_attribute(name);
  attr.set_value(static_cast<long long>(value));
  return attr;
}

void set_text(pugi::xml_node node, std::string_view value) {
  const std::string safe = xml_safe(value);
  node.text().set(safe.c_str());
}

pugi::xml_node child_or_append(pugi::xml_node parent, const char* name) {
  pugi::xml_node child = parent.child(name);
  return child ? child : parent.append_child(name);
}

pugi::xml_node insert_in_order(pugi::xml_node parent, const char* name, ChildOrder order) {
  const std::size_t wanted = rank(order, name);
  for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    const std::size_t child_rank = rank(order, child.name());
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

long long half_points(double size_pt) { return std::llround(size_pt * 2.0); }

}  // namespace razizov::serialize::detail

namespace razizov::serialize::detail {

namespace {

class SanitizingWalker final : public pugi::xml_tree_walker {
 public:
  bool for_each(pugi::xml_node& node) override {
    for (pugi::xml_attribute attr : node.attributes()) {
      attr.set_value(xml_safe(attr.value()).c_str());
    }
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      node.set_value(xml_safe(node.value()).c_str());
    }
    return true;
  }
};

}  // namespace

void sanitize_subtree(pugi::xml_node node) {
  SanitizingWalker walker;
  pugi::xml_node self = node;
  walker.for_each(self);
  node.traverse(walker);
}

}  // namespace razizov::serialize::detail
