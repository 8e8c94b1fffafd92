/*
 * Checks the helpers that put strings and integers into pugixml nodes, and those that append the
 * same values as text to a plain string. The node setters are compared with xml_safe_text and with
 * pugixml's own integer formatting. The append functions are compared with what pugixml prints for
 * a node filled through the setters, so both routes to XML must agree byte for byte.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "model/xml_chars.h"
#include "ooxml/xml_text.h"

namespace razizov::serialize::detail {
namespace {

// Each text is handed over as a view into a longer buffer, so that a setter reading past the
// view's end shows in the result.
TEST(XmlTextTest, AttributesAndTextsHoldTheFilteredView) {
  // The fourth text is built with explicit lengths because conversion from a plain literal stops
  // at the first zero byte. "x\xC3" ends inside a UTF-8 sequence, and EF BF BE encodes U+FFFE,
  // which XML 1.0 does not allow.
  const std::string texts[] = {
      "plain",
      "a<&>\"'b",
      "a\tb\nc\rd",
      std::string("a\x01\x0C", 3) + std::string(1, '\0') + "b",
      "caf\xC3\xA9",
      "x\xC3",
      "\xEF\xBF\xBEx",
      "",
  };
  for (const std::string& text : texts) {
    // The buffer has to outlive the view. For "plain" the view spans 5 of the 9 bytes in
    // "plainTAIL", with no terminator at its end.
    const std::string buffer = text + "TAIL";
    const std::string_view view(buffer.data(), text.size());
    const std::string expected = morvent::utils::xml_safe_text(text);
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("w:t");
    set_attr(node, "w:val", view);
    add_attr(node, "w:added", view);
    set_text(node, view);
    EXPECT_EQ(std::string(node.attribute("w:val").value()), expected) << text;
    EXPECT_EQ(std::string(node.attribute("w:added").value()), expected) << text;
    EXPECT_EQ(std::string(node.text().get()), expected) << text;
  }
}

TEST(XmlTextTest, SettingAnAttributeAgainReplacesItsValue) {
  pugi::xml_document doc;
  pugi::xml_node node = doc.append_child("w:sz");
  set_attr(node, "w:val", std::string_view("a longer first value"));
  set_attr(node, "w:val", std::string_view("b\x01"));
  // An integer between two strings shows that both overloads write to the same attribute instead
  // of appending another.
  set_attr(node, "w:val", std::int64_t{24});
  set_attr(node, "w:val", std::string_view("12"));
  EXPECT_EQ(std::distance(node.attributes_begin(), node.attributes_end()), 1);
  EXPECT_STREQ(node.attribute("w:val").value(), "12");
}

// Numbers read as pugixml's own integer text.
TEST(XmlTextTest, NumbersAreWrittenInDecimal) {
  // INT64_MIN has no positive counterpart in the type, so formatting that negates first would
  // overflow on it.
  const std::int64_t numbers[] = {0, 7, -1, 240, -567, INT64_MAX, INT64_MIN};
  for (const std::int64_t number : numbers) {
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("w:ind");
    // pugixml formats this attribute itself, which spares the test a table of expected strings.
    pugi::xml_attribute reference = node.append_attribute("reference");
    reference.set_value(static_cast<long long>(number));
    set_attr(node, "w:left", number);
    add_attr(node, "w:right", number);
    EXPECT_STREQ(node.attribute("w:left").value(), reference.value()) << number;
    EXPECT_STREQ(node.attribute("w:right").value(), reference.value()) << number;
  }
}

std::string printed_raw(pugi::xml_node node) {
  struct Writer : pugi::xml_writer {
    std::string text;
    // Appends because pugixml may deliver its output in several chunks.
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
  } writer;
  // Raw format adds no indentation or line breaks, which would otherwise spoil the exact
  // comparison.
  node.print(writer, "", pugi::format_raw);
  return writer.text;
}

// Every byte, alone and between others, and values that mix escapes with non-ASCII text: the
// appended text is what the tree prints for the same value.
TEST(XmlTextTest, AppendedTextEscapesAsTheTreesPrint) {
  std::vector<std::string> values = {"", "a&<>\"'b", "\t\n\r", "caf\xC3\xA9 & <x>", "x\xC3", "\xEF\xBF\xBEx\x01"};
  // Adds 510 values to the six above; byte 38, for instance, gives "&" and "a&b".
  for (int byte = 1; byte < 256; ++byte) {
    values.push_back(std::string(1, static_cast<char>(byte)));
    values.push_back("a" + std::string(1, static_cast<char>(byte)) + "b");
  }
  for (const std::string& value : values) {
    pugi::xml_document doc;
    pugi::xml_node node = doc.append_child("t");
    add_attr(node, "v", value);
    set_text(node, value);
    // The tags are written by hand, so for "a&b" both sides must read <t v="a&amp;b">a&amp;b</t>.
    // An empty value must likewise print with separate start and end tags.
    std::string appended = "<t v=\"";
    append_attr_value_text(appended, value);
    appended += "\">";
    append_element_text(appended, value);
    appended += "</t>";
    // Reading value[0] is valid for the empty value too: it yields the terminating zero.
    EXPECT_EQ(appended, printed_raw(node)) << "value of " << value.size() << " bytes, first "
                                           << static_cast<int>(static_cast<unsigned char>(value[0]));
  }
  for (const std::int64_t number : {std::int64_t{0}, std::int64_t{-567}, INT64_MIN}) {
    std::string appended;
    append_attr_value_text(appended, number);
    EXPECT_EQ(appended, std::to_string(number));
  }
}

}  // namespace
}  // namespace razizov::serialize::detail
