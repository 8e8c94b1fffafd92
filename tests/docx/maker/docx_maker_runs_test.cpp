/*
 * Checks which runs, tabs, links, breaks and overlays DocxMaker writes for the spans of a
 * paragraph, judged by the XML that is read back. ParagraphContent builds lines from small span
 * helpers, and written_paragraph() writes them with set_paragraph_text, saves and validates the
 * package, and sums up the paragraph as a list of strings to compare. The last two tests start
 * from a PDF instead, run the whole conversion and compare the texts of the body's runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../api/scratch_folder.h"
#include "docx/maker/docx_maker.h"
#include "docx/docx_conversion_support.h"
#include "docx/docx_test_support.h"
#include "docx_text_test_support.h"
#include "fixtures/text_extra_fixtures.h"
#include "fixtures/docx_runs.h"
#include "fixtures/xml_parse.h"
#include "pdf/reader_test_support.h"

namespace morvent::conversion::docx::docx_maker_runs_cases {
namespace {

using nimbel::common::TextInlineOverlay;
using nimbel::common::TextObject;
using nimbel::common::TextSpan;
using testing::anchored;
using testing::line;
using testing::linked;
using testing::span;
using testing::text_of;

// Like the helpers after it, this takes a span by value and returns the changed copy, so that
// calls can be nested, as in with_tabs(after_column_tab(span("b")), 1).
TextSpan with_tabs(TextSpan s, int tabs) {
  s.tab_count = tabs;
  return s;
}

// The tab of a table column is kept apart from tab_count. A span with both gets two tabs in front
// of its text, which the "column tab after a tab-stop tab" case checks.
TextSpan after_column_tab(TextSpan s) {
  s.leading_tab = 1;
  s.leading_tab_count = 1;
  return s;
}

TextSpan in_family(TextSpan s, std::string family) {
  s.style.font_family = std::move(family);
  return s;
}

TextSpan bold(TextSpan s) {
  s.style.bold = true;
  return s;
}

TextSpan sized(TextSpan s, float size) {
  s.style.font_size = size;
  return s;
}

// In the cases below kind 2 comes out as a fraction and kind 1 as a text box. The denominator
// matters to the fraction: left at its empty default it gives a fraction with an empty part, for
// which neither math nor the span's text is written.
TextSpan with_overlay(TextSpan s, int kind, std::string text, std::string denominator = "") {
  TextInlineOverlay overlay;
  overlay.kind = kind;
  overlay.rect = {100, 100, 140, 112};
  overlay.text = std::move(text);
  overlay.denominator = std::move(denominator);
  overlay.style.line_height = 12;
  s.overlays.push_back(overlay);
  return s;
}

// Writes the paragraph text of `text` into a document of its own and summarises the paragraph.
std::vector<std::string> written_paragraph(const TextObject& text, bool keep_line_breaks) {
  razizov::model::Doc doc;
  DocxMaker maker;
  maker.set_paragraph_text(doc.appendParagraph(), text, keep_line_breaks);
  razizov::testing::ScratchDir dir;
  const std::string path = dir.file("runs.docx");
  // The document is written straight from the model, not through DocxMaker::save, so only what
  // set_paragraph_text produced is under test. The entries are keyed by part name.
  const auto entries = razizov::testing::write_and_read(doc, path);
  EXPECT_OOXML_VALID(path);
  pugi::xml_document xml;
  // Default pugixml parsing drops text that is only white space. The cases keep a visible
  // character in each run they expect; a case with a run of blanks alone would need other parse
  // flags.
  xml.load_string(entries.at("word/document.xml").c_str());
  // An external hyperlink in the body holds just a relationship id. The summary needs this map to
  // show the target itself.
  const auto rels = testing::relationship_targets(entries.at("word/_rels/document.xml.rels"));
  return testing::summarise_paragraph(xml.document_element().child("w:body").child("w:p"), rels);
}

TEST(DocxMakerRunsTest, ParagraphContent) {
  // The expected strings stand in paragraph order: "run:" with its text, "tab", "br", "math",
  // "frame", or "link(target)[...]" around the items inside the link.
  struct Case {
    const char* name;
    TextObject text;
    bool keep_line_breaks;
    std::vector<std::string> expected;
  };
  const std::string site = "http://a.example/";
  const std::string zero_width_space = "\xE2\x80\x8B";
  // Neighbouring spans with equal properties merge: "it r", "e", "pl" and "aces " give "it
  // replaces ", and the bold piece starts a new run. Links merge only while nothing comes between
  // them, so "b" and "c" share one, but "e" opens a second link to the same target after " d ". A
  // tab in front of a linked span goes inside the link. Script and file targets lose the link and
  // keep their text.
  const Case cases[] = {
      {"spans linked to one target share a hyperlink until plain text comes between",
       text_of({line({span("a "), linked("b", site), linked("c", site), span(" d "), linked("e", site)})}),
       true,
       {"run:a ", "link(http://a.example/)[run:bc]", "run: d ", "link(http://a.example/)[run:e]"}},
      {"pieces of a kerned word with equal properties make one run",
       text_of({line({span("it r"), span("e"), span("pl"), span("aces "), bold(span("bold")), span(" plain")})}), true,
       {"run:it replaces ", "run:bold", "run: plain"}},
      {"a different size stays apart", text_of({line({span("a"), sized(span("b"), 10.0f)})}), true,
       {"run:a", "run:b"}},
      {"internal links with different targets stay apart",
       text_of({line({anchored("x", "p1"), anchored("y", "p2"), span("z")})}),
       true,
       {"link(#p1)[run:x]", "link(#p2)[run:y]", "run:z"}},
      {"javascript link written as text", text_of({line({linked("click", "javascript:alert(1)")})}), true,
       {"run:click"}},
      {"file link written as text", text_of({line({linked("open", "file:///etc/passwd")})}), true, {"run:open"}},
      {"link target escaped", text_of({line({linked("site", "http://example.com/a b")})}), true,
       {"link(http://example.com/a%20b)[run:site]"}},
      {"tab-led links", text_of({line({with_tabs(linked("p. 4", "mailto:a@b.example"), 1)})}), true,
       {"link(mailto:a@b.example)[tab, run:p. 4]"}},
      {"span holding only a tab", text_of({line({with_tabs(span(""), 1), span("x")})}), true, {"tab", "run:x"}},
      {"table column tab before its span", text_of({line({span("a"), after_column_tab(span("b"))})}), true,
       {"run:a", "tab", "run:b"}},
      {"column tab after a tab-stop tab", text_of({line({span("a"), with_tabs(after_column_tab(span("b")), 1)})}),
       true, {"run:a", "tab", "tab", "run:b"}},
      {"column-tab link", text_of({line({after_column_tab(linked("p. 4", "mailto:a@b.example"))})}), true,
       {"link(mailto:a@b.example)[tab, run:p. 4]"}},
      {"empty span skipped", text_of({line({span(""), span("x")})}), true, {"run:x"}},
      {"Wingdings ASCII becomes symbols", text_of({line({in_family(span("AB"), "Wingdings")})}), true,
       {"sym:F041 sym:F042"}},
      {"Wingdings non-ASCII stays text", text_of({line({in_family(span("\xC3\xA9"), "Wingdings")})}), true,
       {"run:\xC3\xA9"}},
      {"fraction replaces the span's own run",
       text_of({line({with_tabs(with_overlay(span("1/2"), 2, "1", "2"), 1)})}), true, {"tab", "math"}},
      {"fraction with an empty part writes nothing", text_of({line({with_overlay(span("1/"), 2, "1")})}), true,
       {}},
      {"text box overlay after the run", text_of({line({with_overlay(span("x"), 1, "note")})}), true,
       {"run:x", "frame"}},
      {"kept break replaces the zero-width space; none after the last line",
       text_of({line({span("one"), span(zero_width_space)}, true), line({span("two")}, true)}), true,
       {"run:one", "br", "run:two"}},
      {"breaks not kept", text_of({line({span("one"), span(zero_width_space)}, true), line({span("two")})}), false,
       {"run:one" + zero_width_space + "two"}},
  };
  for (const Case& c : cases) EXPECT_EQ(written_paragraph(c.text, c.keep_line_breaks), c.expected) << c.name;
}

// The empty subclass takes over the set-up of ReaderTest and gives the conversion tests a suite
// name of their own, as GoogleTest does not let TEST and TEST_F share one.
class DocxMakerRunsConversionTest : public morvent::base::testing::ReaderTest {};

// The texts of the body's runs after a flowing conversion of `pdf`, runs of one colour that
// follow one another joined.
std::vector<std::string> body_run_texts(const std::string& pdf) {
  const morvent::testing::ScratchFolder scratch;
  const auto parts = morvent::testing::convert_to_docx(pdf, scratch.file("runs.docx"));
  pugi::xml_document xml;
  // Blank text is kept here because a run may hold only a space between two words. Losing it would
  // join the words and hide the very spacing these tests look at.
  EXPECT_TRUE(xml.load_string(parts.at("word/document.xml").c_str(), morvent::fixtures::kKeepBlanks));
  // The path takes only runs that sit directly in body paragraphs and hold text, so words in
  // tables, frames or hyperlinks would not show up. The second argument names the colour attribute
  // by which following runs are joined.
  return morvent::fixtures::joined_run_texts(xml.select_nodes("/w:document/w:body/w:p/w:r[w:t]"),
                                            "w:rPr/w:color/@w:val");
}

// A word that a kerned source line draws in pieces arrives whole in the flowing body; the red
// text after it keeps a run of its own.
TEST_F(DocxMakerRunsConversionTest, KernedWordArrivesWhole) {
  const std::vector<std::string> texts = body_run_texts(fixtures::kerned_words_pdf());
  // This has to be an ASSERT, since the next lines index both entries.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "It replaces the ");
  EXPECT_EQ(texts[1], "red words");
}

// Coloured pieces of a line of code that the source sets edge to edge stay together: the wide
// side bearings of "(" and the quote are no word gap.
TEST_F(DocxMakerRunsConversionTest, CodePiecesSetEdgeToEdgeGetNoSpace) {
  std::string text;
  // The pieces differ in colour and so arrive as separate runs. Adding them up without a separator
  // means that any space in the result was written by the conversion.
  for (const std::string& piece : body_run_texts(fixtures::coloured_code_pdf())) text += piece;
  EXPECT_EQ(text, "add(\"x\")");
}

}  // namespace
}  // namespace morvent::conversion::docx::docx_maker_runs_cases
