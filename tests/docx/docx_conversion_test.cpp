// End-to-end DOCX conversions: the host on the corpus, the library on many threads, and what a
// word processor shows of a converted document.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "docx_conversion_support.h"
#include "fixtures/corpus_text.h"
#include "fixtures/full_page_fixtures.h"
#include "fixtures/layout_page_fixtures.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/page_number_fixtures.h"
#include "fixtures/pdf_fixtures.h"
#include "fixtures/pdf_word_boxes.h"
#include "fixtures/shell_command.h"
#include "fixtures/xml_parse.h"
#include "fixtures/zip_reader.h"
#include "font/font_data_base.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"

extern char** environ;

namespace docx_conversion {
namespace {

using morvent::fixtures::run_command;
using morvent::testing::parse_part;
using morvent::testing::ScratchFolder;

struct HostRun {
  int exit_status = -1;
  long peak_kb = 0;  // peak resident memory of the host process; 0 when not measured
};

// A child started from this process reports this process's resident peak when that is the
// larger (exec keeps the peak of the image it replaces), so the peak is read from this tool,
// which starts the host from its own small image.
constexpr const char* kPeakTool = "/usr/bin/time";

long read_peak_kb(const std::string& report) {
  std::ifstream in(report);
  long kb = 0;
  in >> kb;
  return kb;
}

// Runs the `morvent` host beside this test binary with its output discarded; with `peak_report`
// (a scratch file) and the peak tool installed, measures the host's resident peak.
HostRun run_host(std::vector<std::string> arguments, const std::string& peak_report = {}) {
  const std::string host =
      (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "morvent").string();
  arguments.insert(arguments.begin(), host);
  const bool measured = !peak_report.empty() && std::filesystem::exists(kPeakTool);
  if (measured) arguments.insert(arguments.begin(), {kPeakTool, "-f", "%M", "-o", peak_report});
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  HostRun run;
  pid_t pid = 0;
  const bool spawned = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!spawned) return run;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return run;
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (measured) run.peak_kb = read_peak_kb(peak_report);
  return run;
}

std::vector<std::string> sorted_words_of(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  std::sort(words.begin(), words.end());
  return words;
}

// The bullet a numbered paragraph shows: its level's text when that holds no number.
std::string numbering_marker(const pugi::xml_document& numbering, const pugi::xml_node& paragraph) {
  const pugi::xml_node num_pr = paragraph.child("w:pPr").child("w:numPr");
  if (!num_pr) return {};
  const std::string id = num_pr.child("w:numId").attribute("w:val").value();
  const std::string level = num_pr.child("w:ilvl").attribute("w:val").value();
  const std::string abstract =
      numbering.select_node(("//w:num[@w:numId='" + id + "']/w:abstractNumId").c_str()).node().attribute("w:val").value();
  const std::string text = numbering
                               .select_node(("//w:abstractNum[@w:abstractNumId='" + abstract + "']/w:lvl[@w:ilvl='" +
                                             level + "']/w:lvlText")
                                                .c_str())
                               .node()
                               .attribute("w:val")
                               .value();
  return text.find('%') == std::string::npos ? text : std::string();
}

// The words of the body's text runs, with the bullets of its numbered paragraphs.
std::vector<std::string> docx_words(const std::string& path) {
  const auto entries = morvent::fixtures::zip_entries(path);
  const auto found = entries.find("word/document.xml");
  if (found == entries.end()) return {};
  pugi::xml_document xml;
  xml.load_string(found->second.c_str(), morvent::fixtures::kKeepBlanks);
  pugi::xml_document numbering;
  if (const auto part = entries.find("word/numbering.xml"); part != entries.end()) {
    numbering.load_string(part->second.c_str());
  }
  std::string text;
  // A word may be split over runs, so only paragraphs, breaks and tabs part words.
  pugi::xpath_node_set nodes = xml.select_nodes("//w:t | //w:br | //w:tab | //w:p");
  nodes.sort();
  for (const auto& node : nodes) {
    const std::string name = node.node().name();
    if (name == "w:p") text += ' ' + numbering_marker(numbering, node.node()) + ' ';
    text += name == "w:t" ? node.node().text().get() : " ";
  }
  return sorted_words_of(text);
}

// The words pdftotext reads from a PDF (its raw reading order).
std::vector<std::string> pdf_words(const std::string& path) {
  return sorted_words_of(run_command("pdftotext -raw '" + path + "' - 2>/dev/null"));
}

// Words of `expected` missing from `actual`, counted with repetition.
std::vector<std::string> missing_words(const std::vector<std::string>& expected,
                                       const std::vector<std::string>& actual) {
  std::vector<std::string> missing;
  std::set_difference(expected.begin(), expected.end(), actual.begin(), actual.end(),
                      std::back_inserter(missing));
  return missing;
}

// The families the runs of the body and the styles name (every w:rFonts attribute) that no
// catalogue face carries, installed or as a metric-compatible alias.
std::set<std::string> run_families_without_face(const std::string& docx) {
  const auto entries = morvent::fixtures::zip_entries(docx);
  std::set<std::string> missing;
  for (const char* part : {"word/document.xml", "word/styles.xml"}) {
    const auto found = entries.find(part);
    if (found == entries.end()) continue;
    pugi::xml_document xml;
    xml.load_string(found->second.c_str(), morvent::fixtures::kKeepBlanks);
    for (const auto& node : xml.select_nodes("//w:rFonts/@w:ascii | //w:rFonts/@w:hAnsi | //w:rFonts/@w:eastAsia | "
                                             "//w:rFonts/@w:cs")) {
      const std::string family = node.attribute().value();
      if (nimbel::font::FontDataBase::find_family(family).empty()) missing.insert(family);
    }
  }
  return missing;
}

// The engine runs in this process too, so the font catalogue is there to look families up in.
class DocxCorpusConversionTest : public morvent::base::testing::ReaderTest,
                                 public ::testing::WithParamInterface<std::string> {};

// Every corpus PDF converts with result 0 into a schema-valid package, the host's resident peak
// bounded. The 300 MB aim is the Release build's and is measured there (the 134-page manual, the
// highest, peaks near 317 MB with its fitted runs, about 3.5 times the unfitted ones, while its
// document part is built as one XML tree); this sanitizer build's code and checks add about
// 48 MB to that, so the bound here is 400 MB, which still catches a document model or a photo
// held twice.
// Every family a run names has an installed or aliased face.
TEST_P(DocxCorpusConversionTest, ConvertsThroughTheHost) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  constexpr long kPeakLimitKb = 400L * 1024;
  const std::string name = GetParam();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(morvent::fixtures::corpus_dir() / name);
  const ScratchFolder scratch;
  const std::string output = scratch.file("out.docx");
  const HostRun run = run_host(
      {"convert", "--to", "docx", (morvent::fixtures::corpus_dir() / name).string(), output}, scratch.file("peak"));
  EXPECT_EQ(run.exit_status, 0) << name;
  if (run.peak_kb == 0) {
    std::cout << morvent::fixtures::kUncheckedStepMarker << " " << kPeakTool
              << " is not installed: install Debian's time (scripts/setup --test-tools); peak not measured\n";
  } else {
    EXPECT_LT(run.peak_kb, kPeakLimitKb) << name;
  }
  EXPECT_OOXML_VALID(output);
  for (const std::string& family : run_families_without_face(output)) {
    ADD_FAILURE() << name << ": runs name \"" << family << "\", which no installed face carries";
  }
}

INSTANTIATE_TEST_SUITE_P(Corpus, DocxCorpusConversionTest,
                         ::testing::ValuesIn(morvent::fixtures::corpus_files()),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::replace_if(name.begin(), name.end(),
                                           [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
                                           '_');
                           return name;
                         });

class DocxConversionEndToEndTest : public morvent::base::testing::ReaderTest {};

int convert(const std::string& input, const std::string& output) {
  CConvertOptions options{};
  return Zorv_StartPDFToWord(input.c_str(), "", output.c_str(), options, nullptr);
}

TEST_F(DocxConversionEndToEndTest, EightConversionsAtOnceWriteTheSamePackagesAsOneAtATime) {
  const std::string input = morvent::fixtures::sample_pdf();
  const ScratchFolder scratch;
  ASSERT_EQ(convert(input, scratch.file("alone.docx")), 0);
  const auto alone = morvent::fixtures::zip_entries(scratch.file("alone.docx"));
  ASSERT_FALSE(alone.empty());
  EXPECT_OOXML_VALID(scratch.file("alone.docx"));

  constexpr int kThreads = 8;
  std::vector<int> results(kThreads, -1);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      results[t] = convert(input, scratch.file("thread" + std::to_string(t) + ".docx"));
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(results[t], 0) << "thread " << t;
    EXPECT_EQ(morvent::fixtures::zip_entries(scratch.file("thread" + std::to_string(t) + ".docx")),
              alone)
        << "thread " << t;
  }
}

int pdf_page_count(const std::string& pdf) {
  const std::string info = run_command("pdfinfo '" + pdf + "' 2>/dev/null");
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// LibreOffice's PDF of `docx` in `scratch` (named after the document's stem).
// The text of every w:t under the node, joined.
std::string text_of(const pugi::xml_node& node) {
  std::string text;
  for (const auto& t : node.select_nodes(".//w:t")) text += t.node().text().get();
  return text;
}

// The text of the node's runs with each tab as a tab character.
std::string text_with_tabs(const pugi::xml_node& node) {
  pugi::xpath_node_set parts = node.select_nodes(".//w:t | .//w:tab[not(ancestor::w:tabs)]");
  parts.sort();
  std::string text;
  for (const auto& part : parts) {
    text += std::string_view(part.node().name()) == "w:tab" ? std::string("\t") : std::string(part.node().text().get());
  }
  return text;
}

std::string render_in_word_processor(const ScratchFolder& scratch, const std::string& docx) {
  run_command("cd '" + scratch.path() + "' && HOME='" + scratch.path() +
              "' soffice --headless --convert-to pdf --outdir '" + scratch.path() + "' '" + docx +
              "' >/dev/null 2>&1");
  return (std::filesystem::path(scratch.path()) / std::filesystem::path(docx).stem()).string() + ".pdf";
}

TEST_F(DocxConversionEndToEndTest, TheSampleKeepsItsWordsAndPagesInAWordProcessor) {
  const std::string input = morvent::fixtures::sample_pdf();
  const ScratchFolder scratch;
  const std::string docx = scratch.file("sample.docx");
  ASSERT_EQ(convert(input, docx), 0);
  EXPECT_OOXML_VALID(docx);
  MORVENT_SKIP_WITHOUT_TOOLS("pdftotext");
  const std::vector<std::string> source = pdf_words(input);
  ASSERT_FALSE(source.empty());
  EXPECT_EQ(missing_words(source, docx_words(docx)), std::vector<std::string>{});

  MORVENT_SKIP_WITHOUT_TOOLS("soffice");
  const std::string rendered = render_in_word_processor(scratch, docx);
  ASSERT_TRUE(std::filesystem::exists(rendered));
  EXPECT_EQ(missing_words(source, pdf_words(rendered)), std::vector<std::string>{});
  EXPECT_EQ(pdf_page_count(rendered), pdf_page_count(input));
}

// In the flowing layout the sample's bulleted list reaches the document as three numbered
// paragraphs, each with its text where the source sets it (94 pt from the page edge) and its
// bullet hanging at 80 pt.
TEST_F(DocxConversionEndToEndTest, TheSampleListKeepsEveryItemAtItsSourceIndents) {
  const ScratchFolder scratch;
  const std::string docx = scratch.file("list.docx");
  ASSERT_EQ(run_host({"convert", "--to", "docx", morvent::fixtures::sample_pdf(), docx}).exit_status, 0);
  const auto entries = morvent::fixtures::zip_entries(docx);
  pugi::xml_document xml;
  parse_part(entries, "word/document.xml", xml);
  const auto items = xml.select_nodes("//w:p[w:pPr/w:numPr]");
  const std::vector<std::string> expected = {"First item of the list", "Second item of the list",
                                             "Third item of the list"};
  ASSERT_EQ(items.size(), expected.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const pugi::xml_node p = items[i].node();
    EXPECT_EQ(text_of(p), expected[i]);
    const pugi::xml_node ind = p.child("w:pPr").child("w:ind");
    const int margin = p.select_node("following::w:sectPr[1]/w:pgMar").node().attribute("w:left").as_int();
    const int body = margin + ind.attribute("w:left").as_int();
    EXPECT_NEAR(body, 94 * 20, 20) << expected[i];
    EXPECT_NEAR(body - ind.attribute("w:hanging").as_int(), 80 * 20, 20) << expected[i];
  }
}

// Pages filled to their bottom margin with the page number below: every line must keep the
// source's pitch and the footer must not push the body up, or each page spills onto a second.
TEST_F(DocxConversionEndToEndTest, FullPagesKeepTheirPageCountInAWordProcessor) {
  const std::string input = morvent::fixtures::full_text_pages_pdf();
  ASSERT_FALSE(input.empty());
  const ScratchFolder scratch;
  const std::string docx = scratch.file("full.docx");
  ASSERT_EQ(convert(input, docx), 0);
  EXPECT_OOXML_VALID(docx);
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdfinfo");
  const std::string rendered = render_in_word_processor(scratch, docx);
  ASSERT_TRUE(std::filesystem::exists(rendered));
  EXPECT_EQ(pdf_page_count(rendered), 2);
}

// A ruled table of a PDF reaches the document as one Word table with its cell texts and its
// rules as cell borders, and a word processor shows each row's cells side by side.
TEST_F(DocxConversionEndToEndTest, ARuledTableBecomesOneWordTable) {
  const std::string input = morvent::fixtures::ruled_table_pdf();
  ASSERT_FALSE(input.empty());
  const ScratchFolder scratch;
  const std::string docx = scratch.file("table.docx");
  ASSERT_EQ(run_host({"convert", "--to", "docx", input, docx}).exit_status, 0);
  EXPECT_OOXML_VALID(docx);
  const auto entries = morvent::fixtures::zip_entries(docx);
  pugi::xml_document xml;
  parse_part(entries, "word/document.xml", xml);
  ASSERT_EQ(xml.select_nodes("//w:tbl").size(), 1u);
  const auto rows = xml.select_nodes("//w:tbl/w:tr");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(xml.select_nodes("//w:tbl/w:tblGrid/w:gridCol").size(), 4u);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const auto cells = rows[r].node().select_nodes("w:tc");
    ASSERT_EQ(cells.size(), 4u) << "row " << r + 1;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      const std::string text = text_of(cells[c].node());
      EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1),
                "Cell " + std::to_string(r + 1) + "." + std::to_string(c + 1));
      // The 1 pt black rules around every cell become its borders (eighths of a point).
      for (const char* side : {"top", "left", "bottom", "right"}) {
        const auto border = cells[c].node().select_node((std::string("w:tcPr/w:tcBorders/w:") + side).c_str()).node();
        EXPECT_STREQ(border.attribute("w:val").value(), "single") << side << " " << r << "," << c;
        EXPECT_STREQ(border.attribute("w:sz").value(), "8") << side << " " << r << "," << c;
        EXPECT_STREQ(border.attribute("w:color").value(), "000000") << side << " " << r << "," << c;
      }
      // The header row's grey fill (0.85 x 255) shades its cells; the body cells show the white page.
      const auto shading = cells[c].node().select_node("w:tcPr/w:shd").node();
      EXPECT_STREQ(shading.attribute("w:fill").value(), r == 0 ? "d9d9d9" : "ffffff") << r << "," << c;
    }
  }

  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::string rendered =
      run_command("pdftotext -layout '" + render_in_word_processor(scratch, docx) + "' - 2>/dev/null");
  for (int r = 1; r <= 3; ++r) {
    const std::size_t first = rendered.find("Cell " + std::to_string(r) + ".1");
    ASSERT_NE(first, std::string::npos) << rendered;
    EXPECT_LT(rendered.find("Cell " + std::to_string(r) + ".4"), rendered.find('\n', first)) << rendered;
  }
}

// A corpus table with spanned, coloured corner cells and a grey grid (page 89 of the
// ReportLab guide) keeps its cell texts, its shading and its grid in the document.
TEST_F(DocxConversionEndToEndTest, ACorpusTableKeepsItsShadingAndGrid) {
  const std::string input = (morvent::fixtures::corpus_dir() / "reportlab-userguide.pdf").string();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(input);
  const ScratchFolder scratch;
  const std::string docx = scratch.file("corpus-table.docx");
  ASSERT_EQ(run_host({"convert", "--to", "docx", "--pages", "89", input, docx}).exit_status, 0);
  EXPECT_OOXML_VALID(docx);
  const auto entries = morvent::fixtures::zip_entries(docx);
  pugi::xml_document xml;
  parse_part(entries, "word/document.xml", xml);
  const auto table = xml.select_node("//w:tbl").node();
  ASSERT_TRUE(table);
  const auto rows = table.select_nodes("w:tr");
  ASSERT_EQ(rows.size(), 4u);
  // {row, cell, text, fill}: the spanned corners are pale green and pink (ReportLab's palegreen
  // 152,251,152 and pink 255,192,203, as the PDF paints them).
  struct Case {
    std::size_t row;
    std::size_t cell;
    const char* text;
    const char* fill;
  };
  for (const Case& c : {Case{0, 0, "Top Left", "98fb98"}, Case{2, 3, "Bottom Right", "ffc0cb"}}) {
    const auto cell = rows[c.row].node().select_nodes("w:tc")[c.cell].node();
    EXPECT_EQ(text_of(cell), c.text);
    EXPECT_STREQ(cell.select_node("w:tcPr/w:shd").node().attribute("w:fill").value(), c.fill) << c.text;
  }
  const auto cell = rows[0].node().select_nodes("w:tc")[1].node();
  EXPECT_EQ(text_of(cell), "02");
  // The 0.5 pt grey grid (sizes in eighths of a point).
  const auto top = cell.select_node("w:tcPr/w:tcBorders/w:top").node();
  EXPECT_STREQ(top.attribute("w:val").value(), "single");
  EXPECT_STREQ(top.attribute("w:sz").value(), "4");
  EXPECT_STREQ(top.attribute("w:color").value(), "808080");

  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::string rendered =
      run_command("pdftotext -layout '" + render_in_word_processor(scratch, docx) + "' - 2>/dev/null");
  // The second row's cells side by side (the logo table above has no "13"); text drawn beside
  // the table may run up to them on the rendered line.
  EXPECT_TRUE(std::regex_search(rendered, std::regex(R"((^|[^0-9])12 +13 +14([^0-9]|$))"))) << rendered;
}

// The top of the first word `text` on the page, or a negative value.
double word_top(const morvent::fixtures::PageWords& page, const std::string& text) {
  const auto found = std::find_if(page.words.begin(), page.words.end(),
                                  [&](const morvent::fixtures::WordBox& word) { return word.text == text; });
  return found == page.words.end() ? -1.0 : found->top;
}

// Dotted contents lines become contents entries in the body flow: one paragraph per entry whose
// title is followed by a tab to the one right stop with a dot leader that all entries share, and
// then by its page number; levels by indent, no text box. A word processor shows each entry on
// one line, as far below the first entry as in the source.
TEST_F(DocxConversionEndToEndTest, DottedContentsBecomeFlowingEntriesWithARightDotTab) {
  const std::string input = morvent::fixtures::contents_pdf();
  ASSERT_FALSE(input.empty());
  const ScratchFolder scratch;
  const std::string docx = scratch.file("contents.docx");
  ASSERT_EQ(run_host({"convert", "--to", "docx", input, docx}).exit_status, 0);
  EXPECT_OOXML_VALID(docx);
  const auto entries = morvent::fixtures::zip_entries(docx);
  pugi::xml_document xml;
  parse_part(entries, "word/document.xml", xml);
  EXPECT_FALSE(xml.select_node("//w:txbxContent"));
  // The entry right under the heading is one too: its row stays one line in the block building.
  struct Entry {
    std::string style, title, page;
  };
  const std::vector<Entry> expected = {{"TOC1", "1 Getting started", "3"},    {"TOC2", "1.1 Installing the tools", "4"},
                                       {"TOC2", "1.2 A first document", "7"}, {"TOC1", "2 Working with pages", "12"},
                                       {"TOC2", "2.1 Page sizes", "13"},      {"TOC2", "2.2 Margins and columns", "18"}};
  const pugi::xpath_node_set found =
      xml.select_nodes("/w:document/w:body/w:p[starts-with(w:pPr/w:pStyle/@w:val, 'TOC')]");
  ASSERT_EQ(found.size(), expected.size());
  std::set<std::string> stops;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const pugi::xml_node p = found[i].node();
    EXPECT_EQ(p.select_node("w:pPr/w:pStyle").node().attribute("w:val").value(), expected[i].style);
    const pugi::xpath_node_set tabs = p.select_nodes("w:pPr/w:tabs/w:tab");
    ASSERT_EQ(tabs.size(), 1u) << expected[i].title;
    EXPECT_STREQ(tabs[0].node().attribute("w:val").value(), "right") << expected[i].title;
    EXPECT_STREQ(tabs[0].node().attribute("w:leader").value(), "dot") << expected[i].title;
    stops.insert(tabs[0].node().attribute("w:pos").value());
    EXPECT_EQ(text_with_tabs(p), expected[i].title + "\t" + expected[i].page);
    EXPECT_EQ(p.select_nodes(".//w:r/w:tab").size(), 1u) << expected[i].title;
    EXPECT_EQ(std::string(p.last_child().name()), "w:r") << "the page number ends the entry: " << expected[i].title;
  }
  EXPECT_EQ(stops.size(), 1u) << "one stop for every entry";

  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::string rendered = render_in_word_processor(scratch, docx);
  ASSERT_TRUE(std::filesystem::exists(rendered));
  const std::string text = run_command("pdftotext -layout '" + rendered + "' - 2>/dev/null");
  for (const std::string title : {"1.1 Installing the tools", "2 Working with pages", "2.2 Margins and columns"}) {
    const std::size_t at = text.find(title);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_NE(line.find("...."), std::string::npos) << line;
  }
  // Each entry as far below the first one as in the source; the flow between the two contents
  // blocks this page becomes may add a little.
  const morvent::fixtures::PageWords source = morvent::fixtures::pdf_page_words(input, 1);
  const morvent::fixtures::PageWords shown = morvent::fixtures::pdf_page_words(rendered, 1);
  const double source_first = word_top(source, "Getting");
  const double shown_first = word_top(shown, "Getting");
  for (const std::string word : {"1.1", "1.2", "Working", "2.1", "2.2"}) {
    ASSERT_GE(word_top(shown, word), 0) << word;
    EXPECT_NEAR(word_top(shown, word) - shown_first, word_top(source, word) - source_first, 3.5) << word;
  }
}

// Corpus contents pages without a layout model: entries with katakana middle-dot leaders and
// set-apart section numbers, kept apart by a tab (hmtrump), and ReportLab's chapter entries
// printed without a leader (their label near the title, or set on top of the next entry's block),
// an entry whose label is set small and an entry whose title wraps, become contents entries whose
// page number ends the entry; the hmtrump page stays one page.
TEST_F(DocxConversionEndToEndTest, CorpusContentsPagesBecomeEntriesWithTheirPageNumbers) {
  struct Case {
    const char* file;
    const char* page;
    std::size_t at_least;
    std::vector<std::pair<std::string, std::string>> some;  // title, page number
  };
  const Case cases[] = {
      {"hmtrump.pdf", "1", 20, {{"1\tWhat is this\t", "2"}, {"2\tHow to use?\t", "2"}, {"7.3\t\u30b5\u30a4\u30ba\t", "6"}}},
      {"reportlab-userguide.pdf", "2", 30, {{"Chapter 1 Introduction\t", "6"}, {"1.1 About this document\t", "6"}}},
      {"reportlab-userguide.pdf", "3", 30, {{"Chapter 5 PLATYPUS - Page Layout and Typography Using Scripts\t", "65"}}},
      {"reportlab-userguide.pdf",
       "4",
       25,
       {{"Chapter 9 Other Useful Flowables\t", "92"},
        {"8.3 DocPara(self, expr, format=None, style=None, klass=None, escape=True)\t", "91"},
        {"9.1 Preformatted(text, style, bulletText=None, dedent=0, maxLineLength=None, splitChars=None, "
         "newLineChars=None)\t",
         "92"},
        {"9.2 XPreformatted(text, style, bulletText=None, dedent=0, frags=None)\t", "92"},
        {"10.1 A very simple Flowable\t", "98"}}},
  };
  for (const Case& c : cases) {
    const std::string input = (morvent::fixtures::corpus_dir() / c.file).string();
    MORVENT_SKIP_WITHOUT_CORPUS_FILE(input);
    const ScratchFolder scratch;
    const std::string docx = scratch.file("contents.docx");
    ASSERT_EQ(run_host({"convert", "--to", "docx", "--pages", c.page, input, docx}).exit_status, 0) << c.file;
    EXPECT_OOXML_VALID(docx);
    const auto entries = morvent::fixtures::zip_entries(docx);
    pugi::xml_document xml;
    parse_part(entries, "word/document.xml", xml);
    std::map<std::string, std::string> pages;  // title -> the entry's last run
    for (const auto& p : xml.select_nodes("//w:p[starts-with(w:pPr/w:pStyle/@w:val, 'TOC')]")) {
      const std::string title = text_with_tabs(p.node().child("w:hyperlink"));
      pages[title.empty() ? text_of(p.node()) : title] = p.node().select_node("w:r[last()]/w:t").node().child_value();
    }
    EXPECT_GE(pages.size(), c.at_least) << c.file;
    for (const auto& [title, page] : c.some) EXPECT_EQ(pages[title], page) << c.file << ": " << title;
  }
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdfinfo");
  const ScratchFolder scratch;
  const std::string docx = scratch.file("hmtrump-contents.docx");
  ASSERT_EQ(run_host({"convert", "--to", "docx", "--pages", "1",
                      (morvent::fixtures::corpus_dir() / "hmtrump.pdf").string(), docx})
                .exit_status,
            0);
  const std::string info = run_command("pdfinfo '" + render_in_word_processor(scratch, docx) + "' 2>/dev/null");
  EXPECT_TRUE(std::regex_search(info, std::regex(R"(Pages:\s+1\b)"))) << info;
}

// A three-level contents page: entries at three indents take the styles TOC1 to TOC3, whose
// indents grow with the level, and a word processor shows each level further right.
TEST_F(DocxConversionEndToEndTest, ThreeContentsLevelsGetIndentedLevelStyles) {
  const std::string input = morvent::fixtures::three_level_contents_pdf();
  ASSERT_FALSE(input.empty());
  const ScratchFolder scratch;
  const std::string docx = scratch.file("contents.docx");
  ASSERT_EQ(run_host({"convert", "--to", "docx", input, docx}).exit_status, 0);
  EXPECT_OOXML_VALID(docx);
  const auto entries = morvent::fixtures::zip_entries(docx);
  pugi::xml_document body;
  parse_part(entries, "word/document.xml", body);
  pugi::xml_document styles;
  styles.load_string(entries.at("word/styles.xml").c_str(), morvent::fixtures::kKeepBlanks);
  std::vector<long> indents;
  for (const std::string level : {"TOC1", "TOC2", "TOC3"}) {
    EXPECT_TRUE(body.select_node(("//w:p[w:pPr/w:pStyle/@w:val='" + level + "']").c_str())) << level;
    const pugi::xpath_node style = styles.select_node(("//w:style[@w:styleId='" + level + "']").c_str());
    ASSERT_TRUE(style) << level;
    indents.push_back(style.node().select_node("w:pPr/w:ind").node().attribute("w:left").as_int());
  }
  EXPECT_LT(indents[0], indents[1]);
  EXPECT_LT(indents[1], indents[2]);

  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::string text = run_command("pdftotext -layout '" + render_in_word_processor(scratch, docx) + "' - 2>/dev/null");
  std::vector<std::size_t> columns;
  for (const std::string title : {"1 Getting started", "1.1 Installing the tools", "1.1.1 Packages"}) {
    const std::size_t at = text.find(title);
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t line_start = text.rfind('\n', at);
    columns.push_back(at - (line_start == std::string::npos ? 0 : line_start + 1));
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_TRUE(std::regex_search(line, std::regex("[0-9]+ *$"))) << line;  // the number on the title's line
  }
  EXPECT_LT(columns[0], columns[1]) << text;
  EXPECT_LT(columns[1], columns[2]) << text;
}

// Running "Page N of 3" footers leave the body and come back as a PAGE field in each footer
// part, which a word processor fills with the page's own number.
TEST_F(DocxConversionEndToEndTest, RunningPageNumbersBecomeFooterFields) {
  const std::string input = morvent::fixtures::page_of_total_footers_pdf();
  ASSERT_FALSE(input.empty());
  const ScratchFolder scratch;
  const std::string docx = scratch.file("numbers.docx");
  ASSERT_EQ(run_host({"convert", "--to", "docx", input, docx}).exit_status, 0);
  EXPECT_OOXML_VALID(docx);
  const auto entries = morvent::fixtures::zip_entries(docx);
  ASSERT_TRUE(entries.count("word/document.xml"));
  EXPECT_EQ(entries.at("word/document.xml").find("Page "), std::string::npos);
  int footers_with_field = 0;
  for (const auto& [name, bytes] : entries) {
    if (name.rfind("word/footer", 0) != 0) continue;
    pugi::xml_document xml;
    xml.load_string(bytes.c_str(), morvent::fixtures::kKeepBlanks);
    const bool field = !xml.select_nodes("//w:instrText[contains(., 'PAGE')]").empty();
    footers_with_field += field ? 1 : 0;
    EXPECT_TRUE(field) << name;
  }
  EXPECT_GE(footers_with_field, 1);

  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::string rendered = render_in_word_processor(scratch, docx);
  ASSERT_TRUE(std::filesystem::exists(rendered));
  EXPECT_EQ(pdf_page_count(rendered), 3);
  for (int page = 1; page <= 3; ++page) {
    const std::string text = run_command("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                         " '" + rendered + "' - 2>/dev/null");
    EXPECT_NE(text.find("Page " + std::to_string(page) + " of 3"), std::string::npos) << text;
  }
}

// Pages whose first shows 28 (an article) or iii (front matter) number their Word pages from
// there in the source's digits: the first section starts the page and restarts the numbering
// there, and the footers are PAGE fields.
TEST_F(DocxConversionEndToEndTest, PageNumbersStartAtTheSourcesFirstNumber) {
  const struct {
    const char* name;
    std::string input;
    const char* start;
    const char* format;
    std::vector<std::string> footers;
  } cases[] = {
      {"article", morvent::fixtures::journal_article_pages_pdf(), "28", "decimal", {"28", "29", "30"}},
      {"front matter", morvent::fixtures::roman_front_matter_pages_pdf(), "3", "lowerRoman", {"iii", "iv", "v"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.input.empty());
    const ScratchFolder scratch;
    const std::string docx = scratch.file("pages.docx");
    ASSERT_EQ(run_host({"convert", "--to", "docx", c.input, docx}).exit_status, 0);
    EXPECT_OOXML_VALID(docx);
    const auto entries = morvent::fixtures::zip_entries(docx);
    ASSERT_TRUE(entries.count("word/document.xml"));
    pugi::xml_document xml;
    xml.load_string(entries.at("word/document.xml").c_str());
    const pugi::xml_node first = xml.select_node("(//w:sectPr)[1]").node();
    EXPECT_STREQ(first.child("w:type").attribute("w:val").value(), "nextPage");
    EXPECT_STREQ(first.child("w:pgNumType").attribute("w:start").value(), c.start);
    EXPECT_STREQ(first.child("w:pgNumType").attribute("w:fmt").value(), c.format);
    EXPECT_EQ(xml.select_nodes("//w:pgNumType[@w:start]").size(), 1u);

    MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
    const std::string rendered = render_in_word_processor(scratch, docx);
    ASSERT_TRUE(std::filesystem::exists(rendered));
    ASSERT_EQ(pdf_page_count(rendered), 3);
    for (int page = 1; page <= 3; ++page) {
      std::istringstream text(run_command("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) +
                                          " '" + rendered + "' - 2>/dev/null"));
      std::string line;
      std::string last;
      while (std::getline(text, line)) {
        if (line.find_first_not_of(" \f") != std::string::npos) last = line;
      }
      EXPECT_EQ(last, c.footers[page - 1]) << "page " << page;
    }
  }
}

// A pleading's margin line numbers stay beside their lines: each rendered line holds its number
// and then its own body text.
TEST_F(DocxConversionEndToEndTest, MarginLineNumbersStayBesideTheirLines) {
  const std::string input = morvent::fixtures::numbered_pleading_page_pdf();
  ASSERT_FALSE(input.empty());
  const ScratchFolder scratch;
  const std::string docx = scratch.file("pleading.docx");
  ASSERT_EQ(run_host({"convert", "--to", "docx", input, docx}).exit_status, 0);
  EXPECT_OOXML_VALID(docx);
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::string rendered = render_in_word_processor(scratch, docx);
  ASSERT_TRUE(std::filesystem::exists(rendered));
  EXPECT_EQ(pdf_page_count(rendered), 1);
  const std::string text = run_command("pdftotext -layout '" + rendered + "' - 2>/dev/null");
  for (int n = 1; n <= 25; ++n) {
    const std::regex line("(^|\\n) *" + std::to_string(n) + " +The plaintiff states in line " + std::to_string(n) + " ");
    EXPECT_TRUE(std::regex_search(text, line)) << "line " << n << " in:\n" << text;
  }
}

// Blocks far apart on the source page start at the same height in a word processor: the flow
// between them is made of spacer paragraphs of the source's gaps.
TEST_F(DocxConversionEndToEndTest, SpreadBlocksKeepTheirSourceHeightsInAWordProcessor) {
  using morvent::fixtures::LayoutPage;
  const std::string input = morvent::fixtures::generated(
      "spread_blocks.pdf", [](const std::string& path) { return write_layout_page(path, LayoutPage::kSpreadBlocks); });
  ASSERT_FALSE(input.empty());
  const ScratchFolder scratch;
  const std::string docx = scratch.file("spread.docx");
  ASSERT_EQ(convert(input, docx), 0);
  EXPECT_OOXML_VALID(docx);
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const auto source = morvent::fixtures::pdf_page_words(input, 1);
  const auto shown = morvent::fixtures::pdf_page_words(render_in_word_processor(scratch, docx), 1);
  ASSERT_FALSE(shown.words.empty());
  for (const std::string first : {"Spread", "Rule", "Closing"}) {
    const auto at = [&](const morvent::fixtures::PageWords& page) {
      return std::find_if(page.words.begin(), page.words.end(), [&](const auto& w) { return w.text == first; });
    };
    ASSERT_NE(at(source), source.words.end()) << first;
    ASSERT_NE(at(shown), shown.words.end()) << first;
    // The 18 pt heading's exact line is its frozen line box (17.15 pt), which puts it
    // 5.3 pt above its source height; the body blocks land within 3.5 pt.
    EXPECT_NEAR(at(shown)->top, at(source)->top, first == std::string("Spread") ? 5.5 : 3.5) << first;
  }
}

}  // namespace
}  // namespace docx_conversion
