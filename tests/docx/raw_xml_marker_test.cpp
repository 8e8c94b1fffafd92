/*
 * Checks that a text run written as text inside a processing-instruction marker reads, once the
 * markers are dropped, exactly like the same run built from tree nodes. Each run goes through both
 * forms of append_text_run under parents of one name, and the two prints are compared as strings.
 * The last test gives the marker remover hand-written input, so the rules on where a marker starts
 * and ends are checked apart from the writer.
 */
#include "docx/writer/raw_xml_marker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/model/text.h"
#include "docx/writer/run_xml.h"
#include "docx_test_support.h"

namespace razizov::testing {
namespace {

using model::RunStyle;
using model::Text;

std::string without_markers(const std::string& printed) {
  std::vector<std::uint8_t> out;
  serialize::detail::append_without_raw_xml_markers(out, printed);
  return std::string(out.begin(), out.end());
}

// The run as the tree writes it and as the main part's text writer writes it, each printed
// raw under a parent named `parent_name`.
struct BothRuns {
  std::string tree;
  std::string text;
  bool marker = false;  // the text writer's run went in as a marker
};

// The append_text_run without a context builds nodes, the one with a context may write text. Both
// parents carry the same name, so their own tags print alike and a difference can come only from
// the run.
BothRuns write_both(const Text& run, const char* parent_name) {
  BothRuns out;
  pugi::xml_document xml;
  pugi::xml_node tree_parent = xml.append_child(parent_name);
  serialize::detail::append_text_run(tree_parent, run);
  out.tree = node_xml(tree_parent);

  opc::Package package;
  serialize::detail::SerializationState state;
  serialize::detail::EmitContext ctx(package, "word/document.xml", state);
  serialize::detail::XmlTextSink sink;
  ctx.runText = &sink;
  pugi::xml_node text_parent = xml.append_child(parent_name);
  serialize::detail::append_text_run(ctx, text_parent, run);
  // A marker is a processing instruction; a run kept as a tree has its element here instead.
  out.marker = text_parent.first_child().type() == pugi::node_pi;
  out.text = without_markers(node_xml(text_parent));
  return out;
}

RunStyle every_property() {
  RunStyle s;
  // Markup characters, tabs, line ends, control characters and bytes that are not UTF-8 are spread
  // over the attributes, so the text writer must treat each of them as the print of the tree does.
  s.ascii = "Ari&al<\"'>";
  s.eastAsia = "Sim\tSun\n";
  s.hAnsi = "Caf\xE9";  // a legacy-encoded name
  s.cs = std::string("c\x01s", 3);
  s.asciiTheme = "minorHAnsi";
  s.eastAsiaTheme = "minorEastAsia";
  s.hAnsiTheme = "minorHAnsi";
  s.cstheme = "minorBidi";
  s.hint = "eastAsia\r";
  s.bold = s.italic = s.underline = s.strike = s.doubleStrike = s.highlight = s.rtl = true;
  // The literal is split because a hex escape takes in every hex digit after it: with "00" joined
  // on, the number would be too large for a char.
  s.color = "FF\xFF" "00";
  s.characterSpacing = -10;
  s.scalePercent = 90;
  s.position = 3;
  s.sizePt = 10.75;
  s.highlightColor = "cyan";
  s.underlineVal = "double";
  s.underlineColor = "00FF00";
  s.shadingFill = "FFFF00";
  s.vertAlign = 1;
  s.lang = "de-DE";
  s.langEastAsia = "zh-CN";
  s.langBidi = "ar-SA";
  s.alpha = 0.3;
  return s;
}

TEST(RawXmlMarkerTest, TextRunsWrittenAsTextEqualTheTreesRawPrint) {
  RunStyle bold_no_east_asia;
  bold_no_east_asia.ascii = "Arial";
  bold_no_east_asia.noEastAsiaFont = true;
  bold_no_east_asia.bold = true;
  RunStyle faded;
  faded.alpha = -1.0;
  Text with_syms("a", RunStyle());
  with_syms.appendSym("Wingdings", "F0E8");
  with_syms.appendSym("Sym\xE9<&\"", "F0\x01");
  struct Case {
    const char* name;
    Text run;
  };
  const Case cases[] = {
      {"empty", Text("")},
      {"plain", Text("Hello world")},
      {"escapes", Text("x<y&z>'\"?")},
      {"spaces at the ends", Text(" a b\t")},
      {"tabs and soft hyphens", Text("\tco\xC2\xAD" "op\t\t\xC2\xAD")},
      {"line breaks", Text("a\nb\rc")},
      {"controls", Text("\x01\x02\x1F")},
      {"controls inside", Text("a\x0B" "b\x7F")},
      {"invalid UTF-8", Text("a\xFF" "b\xC3")},
      {"non-characters", Text("\xEF\xBF\xBEx\xC3\xA9")},
      {"every property", Text("styled", every_property())},
      {"no East Asian font", Text("b", bold_no_east_asia)},
      {"clear text", Text("f", faded)},
      {"symbols", with_syms},
  };
  for (const char* parent : {"w:p", "w:hyperlink"}) {
    for (const Case& c : cases) {
      const BothRuns both = write_both(c.run, parent);
      // Without this check the test would also pass for a run that stayed a tree, since both
      // prints would then come from nodes.
      EXPECT_TRUE(both.marker) << c.name;
      EXPECT_EQ(both.text, both.tree) << c.name << " in " << parent;
    }
  }
}

// The print would turn "?>" inside a marker into "? >", so such a run stays a tree.
TEST(RawXmlMarkerTest, RunHoldingTheMarkerEndStaysATree) {
  RunStyle style;
  style.ascii = "Odd?>Font";
  const BothRuns both = write_both(Text("a?>b", style), "w:p");
  EXPECT_FALSE(both.marker);
  EXPECT_EQ(both.text, both.tree);
  EXPECT_NE(both.tree.find(R"(w:ascii="Odd?>Font")"), std::string::npos) << both.tree;
}

// A marker runs from its exact name and a space to the next "?>". So "morvent-rawer" is left
// alone, the lone "?" in "2?</w:r>" does not end a marker, and "?<?morvent-raw a?>?" gives "?a?".
// Without an end the input stays as it is.
TEST(RawXmlMarkerTest, PrintedPartLosesOnlyTheMarkers) {
  struct Case {
    const char* name;
    std::string printed;
    std::string expected;
  };
  const Case cases[] = {
      {"none", "<?xml version=\"1.0\"?><a>why?</a>", "<?xml version=\"1.0\"?><a>why?</a>"},
      {"alone", "<?morvent-raw <w:r/>?>", "<w:r/>"},
      {"two in a row", "<p><?morvent-raw <w:r>1</w:r>?><?morvent-raw <w:r>2?</w:r>?></p>",
       "<p><w:r>1</w:r><w:r>2?</w:r></p>"},
      {"other instructions stay", "<?morvent-flushed?><?morvent-raw x?><?morvent-rawer y?>",
       "<?morvent-flushed?>x<?morvent-rawer y?>"},
      {"unterminated stays", "a<?morvent-raw <w:r/>", "a<?morvent-raw <w:r/>"},
      {"question mark first", "?<?morvent-raw a?>?", "?a?"},
  };
  for (const Case& c : cases) EXPECT_EQ(without_markers(c.printed), c.expected) << c.name;
}

}  // namespace
}  // namespace razizov::testing
