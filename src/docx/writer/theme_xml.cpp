/*
 * Assembles a DrawingML theme from constant tables and literals and returns it as text; no
 * document data goes in, so the content is the same on each call. build_theme1_xml creates the
 * root, then fills a:themeElements with the color, font and format schemes in the order the schema
 * requires. The helpers only append, so both the call order and the order of table rows decide the
 * order of elements in the result.
 */
#include "docx/writer/theme_xml.h"

#include <utility>

#include <pugixml.hpp>

#include "docx/package/xml_save.h"
#include "ooxml/namespaces.h"
#include "docx/writer/xml_util.h"

namespace razizov::serialize::detail {

namespace {

struct NamedColor {
  const char* element;
  const char* rgb;
};

// The rows follow the schema sequence and are written in this order, so they must not be sorted or
// regrouped. a:dk1 and a:lt1 come before them and are written separately, as they use system
// colors.
constexpr NamedColor kSchemeColors[] = {
    {"a:dk2", "1F497D"},     {"a:lt2", "EEECE1"},     {"a:accent1", "4F81BD"},
    {"a:accent2", "C0504D"}, {"a:accent3", "9BBB59"}, {"a:accent4", "8064A2"},
    {"a:accent5", "4BACC6"}, {"a:accent6", "F79646"}, {"a:hlink", "0000FF"},
    {"a:folHlink", "800080"},
};

// The typefaces for one script tag: major goes into the heading font collection, minor into the
// body one.
struct ScriptFont {
  const char* script;
  const char* major;
  const char* minor;
};

// Names outside ASCII are given as UTF-8 bytes, the encoding pugixml expects in char strings by
// default, so they do not depend on the encoding of the source.
constexpr ScriptFont kScriptFonts[] = {
    {"Jpan", "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF",
     "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF"},
    {"Hans", "\xE5\xAE\x8B\xE4\xBD\x93", "\xE5\xAE\x8B\xE4\xBD\x93"},
    {"Hant", "\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94",
     "\xE6\x96\xB0\xE7\xB4\xB0\xE6\x98\x8E\xE9\xAB\x94"},
    {"Arab", "Times New Roman", "Arial"},
    {"Hebr", "Times New Roman", "Arial"},
    {"Thai", "Angsana New", "Cordia New"},
};

// At 12700 EMU to the point these are 0.75, 2 and 3 pt. The array also sets the number of line
// styles, so it must keep at least three entries.
constexpr const char* kLineWidths[] = {"9525", "25400", "38100"};  // EMU
// The schema asks for at least three entries in each style list.
constexpr int kStyleListMinimum = 3;

// Callers pass "phClr", the placeholder that stands for the color of whichever object uses the
// style.
void append_scheme_color(pugi::xml_node parent, const char* value) {
  set_attr(parent.append_child("a:schemeClr"), "val", value);
}

void append_color_scheme(pugi::xml_node elements) {
  pugi::xml_node scheme = elements.append_child("a:clrScheme");
  set_attr(scheme, "name", "Office");
  pugi::xml_node dark = scheme.append_child("a:dk1").append_child("a:sysClr");
  set_attr(dark, "val", "windowText");
  // lastClr holds a concrete color for readers that cannot look up the system color named in val.
  set_attr(dark, "lastClr", "000000");
  pugi::xml_node light = scheme.append_child("a:lt1").append_child("a:sysClr");
  set_attr(light, "val", "window");
  set_attr(light, "lastClr", "FFFFFF");
  for (const NamedColor& color : kSchemeColors) {
    set_attr(scheme.append_child(color.element).append_child("a:srgbClr"), "val", color.rgb);
  }
}

// The flag picks the typefaces and has to match the element name passed in. The schema wants
// latin, ea and cs first, then the script fonts.
void append_font_collection(pugi::xml_node scheme, const char* name, bool major) {
  pugi::xml_node fonts = scheme.append_child(name);
  set_attr(fonts.append_child("a:latin"), "typeface", major ? "Cambria" : "Calibri");
  set_attr(fonts.append_child("a:ea"), "typeface", "");
  set_attr(fonts.append_child("a:cs"), "typeface", "");
  for (const ScriptFont& font : kScriptFonts) {
    pugi::xml_node node = fonts.append_child("a:font");
    set_attr(node, "script", font.script);
    set_attr(node, "typeface", major ? font.major : font.minor);
  }
}

void append_font_scheme(pugi::xml_node elements) {
  pugi::xml_node scheme = elements.append_child("a:fontScheme");
  set_attr(scheme, "name", "Office");
  append_font_collection(scheme, "a:majorFont", true);
  append_font_collection(scheme, "a:minorFont", false);
}

void append_gradient_fill(pugi::xml_node list) {
  pugi::xml_node gradient = list.append_child("a:gradFill");
  set_attr(gradient, "rotWithShape", "1");
  pugi::xml_node stops = gradient.append_child("a:gsLst");
  // Positions and tints are in thousandths of a percent, so the stops lie at 0% with a 50% tint
  // and at 100% with a 15% tint.
  for (const auto& [position, tint] : {std::pair{"0", "50000"}, std::pair{"100000", "15000"}}) {
    pugi::xml_node stop = stops.append_child("a:gs");
    set_attr(stop, "pos", position);
    pugi::xml_node color = stop.append_child("a:schemeClr");
    set_attr(color, "val", "phClr");  // required by the schema
    set_attr(color.append_child("a:tint"), "val", tint);
  }
  pugi::xml_node linear = gradient.append_child("a:lin");
  // Angles are in 60000ths of a degree: 16200000 is 270 degrees.
  set_attr(linear, "ang", "16200000");
  set_attr(linear, "scaled", "1");
}

void append_format_scheme(pugi::xml_node elements) {
  pugi::xml_node scheme = elements.append_child("a:fmtScheme");
  set_attr(scheme, "name", "Office");
  pugi::xml_node fills = scheme.append_child("a:fillStyleLst");
  append_scheme_color(fills.append_child("a:solidFill"), "phClr");
  // Starts at 1 because the solid fill above is the first entry; two gradients bring the list to
  // three.
  for (int i = 1; i < kStyleListMinimum; ++i) append_gradient_fill(fills);
  pugi::xml_node lines = scheme.append_child("a:lnStyleLst");
  for (const char* width : kLineWidths) {
    pugi::xml_node line = lines.append_child("a:ln");
    set_attr(line, "w", width);
    set_attr(line, "cap", "flat");
    set_attr(line, "cmpd", "sng");
    set_attr(line, "algn", "ctr");
    append_scheme_color(line.append_child("a:solidFill"), "phClr");
    set_attr(line.append_child("a:prstDash"), "val", "solid");
  }
  pugi::xml_node effects = scheme.append_child("a:effectStyleLst");
  for (int i = 0; i < kStyleListMinimum; ++i) {
    // The empty a:effectLst means no effects, but it has to be there, since an a:effectStyle
    // without an effect child is invalid.
    effects.append_child("a:effectStyle").append_child("a:effectLst");
  }
  pugi::xml_node backgrounds = scheme.append_child("a:bgFillStyleLst");
  for (int i = 0; i < kStyleListMinimum; ++i) {
    append_scheme_color(backgrounds.append_child("a:solidFill"), "phClr");
  }
}

}  // namespace

std::string build_theme1_xml() {
  pugi::xml_document xml;
  pugi::xml_node theme = xml.append_child("a:theme");
  set_attr(theme, "xmlns:a", ns::kA);
  set_attr(theme, "name", "Office Theme");
  pugi::xml_node elements = theme.append_child("a:themeElements");
  append_color_scheme(elements);
  append_font_scheme(elements);
  append_format_scheme(elements);
  // These two stay empty and must follow a:themeElements in this order.
  theme.append_child("a:objectDefaults");
  theme.append_child("a:extraClrSchemeLst");
  return save_xml_with_declaration(xml);
}

}  // namespace razizov::serialize::detail
