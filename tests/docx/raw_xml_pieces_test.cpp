/*
 * Checks the numbered form of the markers: the main part's writer puts runs, paragraph properties
 * and path geometry as text into RawXmlPieces and leaves a processing instruction with the piece's
 * number in the tree. Most tests write the same model once as plain nodes and once through pieces,
 * resolve the second print and compare the strings. A number has meaning only for the RawXmlPieces
 * that gave it out, so a print must be resolved with the pieces of the context that wrote it.
 */
#include "docx/writer/raw_xml_pieces.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "docx/model/drawing_group.h"
#include "docx/model/drawing_path_group.h"
#include "docx/model/paragraph.h"
#include "docx/model/section_break.h"
#include "docx/model/text.h"
#include "docx/writer/flow_dispatch.h"
#include "docx/writer/paragraph_xml.h"
#include "docx/writer/run_xml.h"
#include "docx/writer/section_xml.h"
#include "docx_test_support.h"

namespace razizov::testing {
namespace {

using model::Paragraph;
using model::RunStyle;
using model::Text;
using serialize::detail::RawXmlPieces;

// append_resolved adds to the end of its output, so starting from an empty vector gives just the
// resolved print.
std::string resolved(const RawXmlPieces& pieces, std::string_view printed) {
  std::vector<std::uint8_t> out;
  pieces.append_resolved(out, printed);
  return std::string(out.begin(), out.end());
}

// The writing context of the main part, with its run pieces and rPr cache.
struct MainPartRuns {
  // Members are built in the order they are declared, and the initializer of ctx uses package and
  // state, so both must stay above it.
  opc::Package package;
  serialize::detail::SerializationState state;
  serialize::detail::EmitContext ctx{package, "word/document.xml", state};
  RawXmlPieces pieces;
  serialize::detail::RunPropertiesCache properties;
  // With true the cache answers for paragraph marks, whose properties are written with the complex
  // script size as well; runs are written without it. One style can therefore have two texts, and
  // the caches must not be swapped.
  serialize::detail::RunPropertiesCache mark_properties{true};

  // ctx gets the addresses of members of this same object. Build it where it is to stay: pointers
  // copied along with it would still lead to the pieces and caches of the old object.
  MainPartRuns() {
    ctx.rawRuns = &pieces;
    ctx.runProperties = &properties;
    ctx.markProperties = &mark_properties;
  }
};

// Runs as the tree writes them and as the main part's pieces write them, each printed raw
// under a parent named `parent_name`.
struct BothRuns {
  std::string tree;
  std::string pieces;
  bool marker = false;  // the pieces' parent holds a marker in place of the runs
};

BothRuns write_both(const std::vector<Text>& runs, const char* parent_name) {
  BothRuns out;
  pugi::xml_document xml;
  pugi::xml_node tree_parent = xml.append_child(parent_name);
  // This form takes no context, so it has no pieces to write to and gives the reference print.
  for (const Text& run : runs) serialize::detail::append_text_run(tree_parent, run);
  out.tree = node_xml(tree_parent);

  MainPartRuns main;
  serialize::detail::EmitContext& ctx = main.ctx;
  const RawXmlPieces& pieces = main.pieces;
  pugi::xml_node pieces_parent = xml.append_child(parent_name);
  for (const Text& run : runs) serialize::detail::append_text_run(ctx, pieces_parent, run);
  // Only the first child is looked at, which is enough here: the parent was empty, so whatever the
  // first run left comes first.
  out.marker = pieces_parent.first_child().type() == pugi::node_pi;
  out.pieces = resolved(pieces, node_xml(pieces_parent));
  return out;
}

// Two parents of one name, one written through the tree alone and one through the main part's
// pieces, given the same content.
struct TreeAndPiecesParents {
  explicit TreeAndPiecesParents(const char* parent_name)
      : tree(xml.append_child(parent_name)), main(xml.append_child(parent_name)) {
    // This one pointer is what sets the two sides apart. The caches stay connected on both, so a
    // difference in the prints points to the pieces and not to a different setup.
    tree_part.ctx.rawRuns = nullptr;
  }

  // Calls `write(context, parent)` for each side.
  template <typename Write>
  void write(const Write& write) {
    // The same callable runs twice, so it must not use up its content, for example by moving from
    // it; the second side would then get less than the first.
    write(tree_part.ctx, tree);
    write(main_part.ctx, main);
  }

  // Nothing is resolved on this side, so a marker that got in by mistake would stay visible in the
  // print.
  std::string tree_xml() const { return node_xml(tree); }
  std::string main_xml() const { return main_part_node_xml(main, main_part.pieces); }

  MainPartRuns tree_part;
  MainPartRuns main_part;
  // The constructor appends both parents to this document while it initializes them, so xml has to
  // be declared before tree and main.
  pugi::xml_document xml;
  pugi::xml_node tree;
  pugi::xml_node main;
};

RunStyle every_property() {
  RunStyle s;
  // "?>" may stand in a value here, because the instruction in the tree holds just a number and
  // the text itself is kept outside it. A marker that held the text would end too early at this
  // point.
  s.ascii = "Ari&al<\"'>?>";
  s.eastAsia = "Sim\tSun\n";
  s.hAnsi = "Caf\xE9";  // a legacy-encoded name
  s.cs = std::string("c\x01s", 3);
  s.asciiTheme = "minorHAnsi";
  s.eastAsiaTheme = "minorEastAsia";
  s.hAnsiTheme = "minorHAnsi";
  s.cstheme = "minorBidi";
  s.hint = "eastAsia\r";
  s.bold = s.italic = s.underline = s.strike = s.doubleStrike = s.highlight = s.rtl = true;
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

TEST(RawXmlPiecesTest, TextRunsWrittenAsPiecesEqualTheTreesRawPrint) {
  RunStyle bold_no_east_asia;
  bold_no_east_asia.ascii = "Arial";
  bold_no_east_asia.noEastAsiaFont = true;
  bold_no_east_asia.bold = true;
  RunStyle faded;
  faded.alpha = -1.0;
  Text with_syms("a", RunStyle());
  with_syms.appendSym("Wingdings", "F0E8");
  with_syms.appendSym("Sym\xE9<&\"?>", "F0\x01");
  struct Case {
    const char* name;
    Text run;
  };
  const Case cases[] = {
      {"empty", Text("")},
      {"plain", Text("Hello world")},
      {"escapes", Text("x<y&z>'\"?>")},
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
  std::vector<Text> all;
  for (const char* parent : {"w:p", "w:hyperlink"}) {
    for (const Case& c : cases) {
      const BothRuns both = write_both({c.run}, parent);
      EXPECT_TRUE(both.marker) << c.name;
      EXPECT_EQ(both.pieces, both.tree) << c.name << " in " << parent;
      all.push_back(c.run);
    }
  }
  // The 14 cases ran under two parent names, so 28 runs go into this paragraph and each style
  // comes back in the second half. That covers runs that follow one another in a shared piece, and
  // properties asked for again.
  const BothRuns in_a_row = write_both(all, "w:p");
  EXPECT_EQ(in_a_row.pieces, in_a_row.tree) << "all in one paragraph";
}

Paragraph with_every_property() {
  Paragraph p;
  p.style.styleId = "B<o&d\"y";
  p.style.jc = 1;
  p.style.autoSpaceDE = false;
  p.style.autoSpaceDN = true;
  p.style.bidi = true;
  p.style.overflowPunct = true;
  p.style.widowControl = false;
  p.style.pageBreakBefore = true;
  p.setBeforeSpacingAuto();
  p.setAfterSpacingAuto();
  // Automatic and fixed spacing are both set on purpose of comparison: which one wins does not
  // matter to the test, only that both writers settle it the same way.
  p.setBeforeSpacingTwip(120);
  p.setLineSpacingLines(1.15);
  p.style.beforeLines = 50;
  p.style.afterLines = -20;
  p.style.indentLeft = -720;
  p.style.indentRight = 10;
  p.style.indentFirstLine = 3;
  p.setHangingChars(2);
  p.numbering = model::NumberingRef{3, 1};
  p.appendTabStop(567, nimbel::common::CatalogueTabType::kNone, "left");
  p.appendTabStop(9000, nimbel::common::CatalogueTabType::kDot, "right");
  p.setTopBorder(nimbel::common::CellBorderStyle::kSingle, 0.5, "auto");
  // A negative width and a control character in the colour test odd values. The literal is split
  // so that "FF" is not read as part of the hex escape.
  p.setRightBorder(nimbel::common::CellBorderStyle::kWave, -1.0, "00\x01" "FF");
  p.style.markRunStyle = every_property();
  return p;
}

// A paragraph written by the main part's writer gives the tree's print, and a section break
// after it puts its w:sectPr last in the w:pPr, after the properties written as text.
TEST(RawXmlPiecesTest, ParagraphPropertiesWrittenAsPiecesEqualTheTreesRawPrint) {
  Paragraph bare;
  Paragraph mark_only;
  // A mark style that is set but empty is a different case from bare, where none is set.
  mark_only.style.markRunStyle = RunStyle();
  Paragraph jc_with_text;
  jc_with_text.style.jc = 3;
  jc_with_text.appendRun() = Text("a<b");
  Paragraph every = with_every_property();
  // The run has the same style as the paragraph mark, so one paragraph needs that style in both
  // its run form and its mark form.
  every.appendRun() = Text("x", every_property());
  const model::SectionBreak section;
  for (const auto& [name, paragraph] : {std::pair<const char*, const Paragraph*>{"no properties", &bare},
                                        {"mark style only", &mark_only},
                                        {"alignment and text", &jc_with_text},
                                        {"every property", &every}}) {
    for (const bool with_section : {false, true}) {
      TreeAndPiecesParents bodies("w:body");
      bodies.write([&](serialize::detail::EmitContext& ctx, pugi::xml_node body) {
        serialize::detail::append_paragraph(ctx, body, *paragraph);
        // The section break gets no context and so goes in as nodes on both sides. On the main
        // side its w:sectPr has to find its place beside properties that are present only as a
        // marker.
        if (with_section) serialize::detail::append_section_break_paragraph(body, section);
      });
      const std::string tree = bodies.tree_xml();
      // Proves that the reference is a real tree print; if both sides wrote markers, comparing
      // them would say little about the text in the pieces.
      EXPECT_EQ(tree.find("<?"), std::string::npos) << name;
      EXPECT_EQ(bodies.main_xml(), tree) << name << (with_section ? " with a section" : "");
    }
  }
  TreeAndPiecesParents bodies("w:body");
  // The same paragraphs return with others between them, so a text kept from an earlier paragraph
  // must still belong to the right style when it is used again.
  for (const Paragraph* paragraph : {&every, &mark_only, &every, &bare, &mark_only, &jc_with_text, &every}) {
    bodies.write([&](serialize::detail::EmitContext& ctx, pugi::xml_node body) {
      serialize::detail::append_paragraph(ctx, body, *paragraph);
    });
  }
  EXPECT_EQ(bodies.main_xml(), bodies.tree_xml()) << "in turns";
}

// Path shapes, alone in a path group and as a child of a drawing group, written by the main
// part's writer give the tree's print.
TEST(RawXmlPiecesTest, PathGeometryWrittenAsPiecesEqualsTheTreesRawPrint) {
  model::DrawingPathShapeProperties shape;
  shape.frame = {1000, 2000, 1100, 2100};
  model::DrawingPathGeometry outline;
  outline.width = -5;
  outline.height = 100;
  outline.fillMode = "none";
  outline.stroke = false;
  // Each entry is a command number with its points. Besides the entry left out for its two points,
  // command 2 comes once with one point instead of three, and 7 is a number used nowhere else in
  // the list. Both writers must treat such entries alike.
  outline.commands = {{0, {{0, 0}}},
                      {1, {{-100, 100}}},
                      {0, {{1, 1}, {2, 2}}},  // wrong point count: left out
                      {2, {{1, 2}, {3, 4}, {5, 6}}},
                      {2, {{1, 2}}},
                      {3, {}},
                      {7, {}}};
  model::DrawingPathGeometry empty_path;
  empty_path.fillMode = "a<&\"b";
  shape.paths = {outline, empty_path, model::DrawingPathGeometry()};
  // This copy is taken before its paths are cleared, so shape keeps its three. Below it stands
  // between two full shapes, where a wrongly handled empty list would also disturb its neighbours.
  model::DrawingPathShapeProperties no_paths = shape;
  no_paths.paths.clear();
  model::DrawingPathGroupProperties paths;
  paths.frame = {500, 600, 5500, 6600};
  paths.shapes = {shape, no_paths, shape};
  model::DrawingGroupProperties drawings;
  drawings.frame = paths.frame;
  drawings.children.emplace_back(shape);
  drawings.children.emplace_back(shape);
  const model::DrawingPathGroup path_group(paths);
  const model::DrawingGroup drawing_group(std::move(drawings));
  for (const auto& [name, node] : {std::pair<const char*, const model::InlineNode*>{"path group", &path_group},
                                   {"drawing group", &drawing_group}}) {
    TreeAndPiecesParents paragraphs("w:p");
    paragraphs.write([&](serialize::detail::EmitContext& ctx, pugi::xml_node parent) {
      serialize::detail::append_inline_node(ctx, parent, *node);
    });
    const std::string tree = paragraphs.tree_xml();
    // These two checks give the comparison its meaning: the tree print does hold the geometry, and
    // the unresolved print of the other side does not, so there it must have gone into a piece.
    EXPECT_NE(tree.find("<a:custGeom>"), std::string::npos) << name;
    EXPECT_EQ(node_xml(paragraphs.main).find("<a:custGeom>"), std::string::npos) << name;
    EXPECT_EQ(paragraphs.main_xml(), tree) << name;
  }
}

// Runs in a row share one marker; anything else in between, or another parent, starts a new one.
TEST(RawXmlPiecesTest, RunsInARowShareAMarker) {
  MainPartRuns main;
  serialize::detail::EmitContext& ctx = main.ctx;
  const RawXmlPieces& pieces = main.pieces;
  pugi::xml_document xml;
  pugi::xml_node body = xml.append_child("w:body");
  pugi::xml_node first = body.append_child("w:p");
  serialize::detail::append_text_run(ctx, first, Text("a"));
  serialize::detail::append_text_run(ctx, first, Text("b"));
  first.append_child("w:bookmarkEnd");
  serialize::detail::append_text_run(ctx, first, Text("c"));
  pugi::xml_node second = body.append_child("w:p");
  serialize::detail::append_text_run(ctx, second, Text("d"));
  // The last piece written was for the other paragraph, so "e" cannot join the marker of "c",
  // although that is still the last child of this one. It gets a new piece, number 3.
  serialize::detail::append_text_run(ctx, first, Text("e"));
  // Numbers follow the order of writing, not the order in the document: "a" and "b" share 0, "c"
  // has 1, "d" has 2 and "e" has 3, so 3 is printed before 2.
  EXPECT_EQ(node_xml(body),
            "<w:body><w:p><?morvent-raw 0?><w:bookmarkEnd/><?morvent-raw 1?><?morvent-raw 3?></w:p>"
            "<w:p><?morvent-raw 2?></w:p></w:body>");
  const auto run = [](const char* text) {
    return std::string("<w:r><w:rPr/><w:t xml:space=\"preserve\">") + text + "</w:t></w:r>";
  };
  EXPECT_EQ(resolved(pieces, node_xml(body)), "<w:body><w:p>" + run("a") + run("b") + "<w:bookmarkEnd/>" + run("c") +
                                                  run("e") + "</w:p><w:p>" + run("d") + "</w:p></w:body>");
}

// One run is written, so 0 is the only number with a piece. An instruction is replaced only if its
// name fits exactly and its number is plain digits of an existing piece: "1", "x", "-0" and an
// empty number all stay in the print. A piece is not used up and may be resolved twice.
TEST(RawXmlPiecesTest, PrintedPartLosesOnlyItsMarkers) {
  MainPartRuns main;
  serialize::detail::EmitContext& ctx = main.ctx;
  const RawXmlPieces& pieces = main.pieces;
  pugi::xml_document xml;
  pugi::xml_node p = xml.append_child("w:p");
  serialize::detail::append_text_run(ctx, p, Text("x"));
  const std::string run = R"(<w:r><w:rPr/><w:t xml:space="preserve">x</w:t></w:r>)";
  struct Case {
    const char* name;
    std::string printed;
    std::string expected;
  };
  const Case cases[] = {
      {"none", "<?xml version=\"1.0\"?><a>why?</a>", "<?xml version=\"1.0\"?><a>why?</a>"},
      {"alone", "<?morvent-raw 0?>", run},
      {"twice, between question marks", "?<?morvent-raw 0?>?<?morvent-raw 0?>", "?" + run + "?" + run},
      {"other instructions", "<?morvent-flushed?><?morvent-rawer 0?><?morvent-raw x?>",
       "<?morvent-flushed?><?morvent-rawer 0?><?morvent-raw x?>"},
      {"no such number", "<?morvent-raw 1?><?morvent-raw ?><?morvent-raw -0?>",
       "<?morvent-raw 1?><?morvent-raw ?><?morvent-raw -0?>"},
      {"unterminated", "a<?morvent-raw 0", "a<?morvent-raw 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(resolved(pieces, c.printed), c.expected) << c.name;
}

}  // namespace
}  // namespace razizov::testing
