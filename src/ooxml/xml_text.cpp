/*
 * Writes strings and integers into XML by two routes: into a pugixml tree, or straight into a
 * string as escaped text. On the tree route pugixml escapes when it prints; on the string route
 * the predicates and append_entity here do it, and both must give the same output. Each route
 * first tries the value as plain ASCII and falls back to a cleaned copy from xml_safe_text.
 */
#include "ooxml/xml_text.h"

#include <array>
#include <charconv>

#include "model/xml_chars.h"

namespace razizov::serialize::detail {
namespace {

// Reusing the attribute keeps its name unique in the element, which XML requires.
pugi::xml_attribute existing_or_appended(pugi::xml_node node, const char* name) {
  pugi::xml_attribute attr = node.attribute(name);
  return attr ? attr : node.append_attribute(name);
}

pugi::xml_attribute set_value(pugi::xml_attribute attr, std::string_view value) {
  // Text the filter keeps as it is (most of it) goes in without a cleaned copy.
  if (morvent::utils::is_plain_ascii_xml(value)) {
    // Passes the length because a string_view need not end in a null.
    attr.set_value(value.data(), value.size());
  } else {
    // c_str() loses nothing here, as the filter leaves out U+0000.
    attr.set_value(morvent::utils::xml_safe_text(value).c_str());
  }
  return attr;
}

// The decimal digits of `value` in `digits`; returns their count.
std::size_t format_integer(std::int64_t value, char (&digits)[24]) {
  // The longest value, -9223372036854775808, takes 20 characters, so the conversion cannot run out
  // of room. No terminating null is written; callers must use the count.
  const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
  return static_cast<std::size_t>(written.ptr - digits);
}

pugi::xml_attribute set_value(pugi::xml_attribute attr, std::int64_t value) {
  char digits[24];
  attr.set_value(digits, format_integer(value, digits));
  return attr;
}

// Tab and line breaks count as well: left raw, an XML parser would turn them into spaces in an
// attribute value.
constexpr bool escaped_in_attribute(unsigned char byte) {
  return byte < 0x20 || byte == '&' || byte == '<' || byte == '"';
}

constexpr bool escaped_in_text(unsigned char byte) {
  return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == '&' || byte == '<' ||
         byte == '>';
}

void append_entity(std::string& out, unsigned char byte) {
  switch (byte) {
    case '&': out += "&amp;"; return;
    case '<': out += "&lt;"; return;
    case '>': out += "&gt;"; return;
    case '"': out += "&quot;"; return;
    default: break;
  }
  // Reached for bytes below 0x20 alone, so two decimal digits are enough: 9 gives "&#09;" and 31
  // gives "&#31;".
  const char entity[] = {'&', '#', static_cast<char>('0' + byte / 10), static_cast<char>('0' + byte % 10), ';'};
  out.append(entity, sizeof entity);
}

template <bool (*Escaped)(unsigned char)>
void append_escaped(std::string& out, std::string_view text) {
  // `from` marks the start of the run not yet copied. For "a<b" the loop appends "a" and "&lt;",
  // and the last append adds "b".
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (!Escaped(byte)) continue;
    out.append(text.data() + from, at - from);
    append_entity(out, byte);
    from = at + 1;
  }
  out.append(text.data() + from, text.size() - from);
}

// What the raw print makes of a byte of a value the shared filter keeps as it is.
enum class PlainByte : unsigned char { kCopied, kEscaped, kNotPlain };

template <bool (*Escaped)(unsigned char)>
constexpr std::array<PlainByte, 256> plain_bytes() {
  // Zero-initialised entries mean kCopied, so kCopied must stay the first enumerator.
  std::array<PlainByte, 256> kinds{};
  for (unsigned byte = 0; byte < 256; ++byte) {
    // Tested before Escaped, because a forbidden control such as 0x01 satisfies both and has to
    // send the value to the filter.
    if (byte >= 0x80 || !morvent::utils::is_xml_char(byte)) {
      kinds[byte] = PlainByte::kNotPlain;
    } else if (Escaped(static_cast<unsigned char>(byte))) {
      kinds[byte] = PlainByte::kEscaped;
    }
  }
  return kinds;
}

// Appends `text` escaped in one pass while it is plain ASCII XML; false, with `out` as it
// was, at its first byte that is not.
template <bool (*Escaped)(unsigned char)>
bool append_plain_escaped(std::string& out, std::string_view text) {
  static constexpr std::array<PlainByte, 256> kKinds = plain_bytes<Escaped>();
  const std::size_t mark = out.size();
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const PlainByte kind = kKinds[byte];
    if (kind == PlainByte::kCopied) continue;
    if (kind == PlainByte::kNotPlain) {
      // Takes back what this call appended, since the caller writes the whole value again: for
      // "a&" followed by a non-ASCII byte, "a&amp;" is removed.
      out.resize(mark);
      return false;
    }
    out.append(text.data() + from, at - from);
    append_entity(out, byte);
    from = at + 1;
  }
  out.append(text.data() + from, text.size() - from);
  return true;
}

template <bool (*Escaped)(unsigned char)>
void append_cleaned(std::string& out, std::string_view value) {
  // Cleaned text may hold non-ASCII bytes, which append_escaped copies unchanged.
  if (!append_plain_escaped<Escaped>(out, value)) append_escaped<Escaped>(out, morvent::utils::xml_safe_text(value));
}

}  // namespace

pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::string_view value) {
  return set_value(existing_or_appended(node, name), value);
}

pugi::xml_attribute set_attr(pugi::xml_node node, const char* name, std::int64_t value) {
  return set_value(existing_or_appended(node, name), value);
}

pugi::xml_attribute add_attr(pugi::xml_node node, const char* name, std::string_view value) {
  // No search for an existing name: a repeated name would leave two attributes and make the XML
  // ill-formed.
  return set_value(node.append_attribute(name), value);
}

pugi::xml_attribute add_attr(pugi::xml_node node, const char* name, std::int64_t value) {
  return set_value(node.append_attribute(name), value);
}

void append_attr_value_text(std::string& out, std::string_view value) {
  append_cleaned<escaped_in_attribute>(out, value);
}

void append_attr_value_text(std::string& out, std::int64_t value) {
  char digits[24];
  // Digits and a minus sign need neither filter nor escaping.
  out.append(digits, format_integer(value, digits));
}

void append_element_text(std::string& out, std::string_view value) { append_cleaned<escaped_in_text>(out, value); }

void set_text(pugi::xml_node node, std::string_view value) {
  if (morvent::utils::is_plain_ascii_xml(value)) {
    node.text().set(value.data(), value.size());
  } else {
    node.text().set(morvent::utils::xml_safe_text(value).c_str());
  }
}

}  // namespace razizov::serialize::detail
