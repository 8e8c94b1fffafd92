// Converted documents as a word processor opens them: turned paragraphs stay turned, and every
// corpus document's DOCX, with a section break only where its pages really change, opens in
// LibreOffice (how long it takes is measured outside the tests: it depends on the machine).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "fixtures/corpus_text.h"
#include "fixtures/fixture_paths.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/pdf_word_boxes.h"
#include "fixtures/rotated_paragraph_fixture.h"
#include "fixtures/shell_command.h"
#include "fixtures/zip_reader.h"
#include "morvent/error_code.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"

namespace export_sections_conversion {
namespace {

using morvent::fixtures::have_tools_for;
using morvent::fixtures::run_command;
using morvent::testing::ScratchFolder;

int convert_to_docx(const std::string& input, const std::string& output, const std::string& pages = "") {
  CConvertOptions options{};
  options.layout_mode = 1;
  pages.copy(options.page_ranges, sizeof(options.page_ranges) - 1);
  return Zorv_StartPDFToWord(input.c_str(), "", output.c_str(), options, nullptr);
}

// LibreOffice's PDF of the DOCX; empty when none came out within 300 s.
std::string render(const ScratchFolder& scratch, const std::string& docx) {
  run_command("cd '" + scratch.path() + "' && HOME='" + scratch.path() + "' timeout 300 soffice -env:UserInstallation=file://" +
              scratch.path() + "/profile --headless --convert-to pdf --outdir '" + scratch.path() + "' '" + docx +
              "' >/dev/null 2>&1");
  const std::string pdf = (std::filesystem::path(scratch.path()) / std::filesystem::path(docx).stem()).string() + ".pdf";
  return std::filesystem::exists(pdf) ? pdf : std::string();
}

pugi::xml_document document_xml(const std::string& docx) {
  pugi::xml_document xml;
  const auto parts = morvent::fixtures::zip_entries(docx);
  if (parts.count("word/document.xml") != 0) xml.load_string(parts.at("word/document.xml").c_str());
  return xml;
}

// A box in page points.
struct PointBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  bool inside(const PointBox& area, double slack) const {
    return left >= area.left - slack && top >= area.top - slack && right <= area.right + slack &&
           bottom <= area.bottom + slack;
  }
};

constexpr double kEmuPerPoint = 12700.0;

double emu_attribute(const pugi::xml_node& node, const char* name) {
  return node.attribute(name).as_double() / kEmuPerPoint;
}

// The page boxes of the shapes of every page-anchored drawing group.
std::vector<PointBox> anchored_shape_boxes(const pugi::xml_document& xml) {
  std::vector<PointBox> boxes;
  for (const auto& found : xml.select_nodes("//wp:anchor[.//wpg:wgp]")) {
    const pugi::xml_node anchor = found.node();
    const double x = anchor.select_node("wp:positionH/wp:posOffset").node().text().as_double() / kEmuPerPoint;
    const double y = anchor.select_node("wp:positionV/wp:posOffset").node().text().as_double() / kEmuPerPoint;
    const pugi::xml_node group = anchor.select_node(".//wpg:grpSpPr/a:xfrm").node();
    const double ext_x = emu_attribute(group.child("a:ext"), "cx");
    const double ext_y = emu_attribute(group.child("a:ext"), "cy");
    const double ch_x = emu_attribute(group.child("a:chExt"), "cx");
    const double ch_y = emu_attribute(group.child("a:chExt"), "cy");
    const double scale_x = ch_x > 0 ? ext_x / ch_x : 1.0;
    const double scale_y = ch_y > 0 ? ext_y / ch_y : 1.0;
    const double off_x = emu_attribute(group.child("a:chOff"), "x");
    const double off_y = emu_attribute(group.child("a:chOff"), "y");
    for (const auto& shape : anchor.select_nodes(".//wps:wsp/wps:spPr/a:xfrm")) {
      const pugi::xml_node xfrm = shape.node();
      const double left = x + (emu_attribute(xfrm.child("a:off"), "x") - off_x) * scale_x;
      const double top = y + (emu_attribute(xfrm.child("a:off"), "y") - off_y) * scale_y;
      boxes.push_back({left, top, left + emu_attribute(xfrm.child("a:ext"), "cx") * scale_x,
                       top + emu_attribute(xfrm.child("a:ext"), "cy") * scale_y});
    }
  }
  return boxes;
}

// The boxes of the pictures LibreOffice drew on the first page of its PDF.
std::vector<PointBox> rendered_picture_boxes(const ScratchFolder& scratch, const std::string& pdf) {
  const std::string stem = scratch.file("pictures");
  run_command("pdftohtml -q -xml -zoom 1 -f 1 -l 1 '" + pdf + "' '" + stem + "' >/dev/null 2>&1");
  pugi::xml_document xml;
  std::vector<PointBox> boxes;
  if (!xml.load_file((stem + ".xml").c_str())) return boxes;
  for (const auto& found : xml.select_nodes("//image")) {
    const pugi::xml_node image = found.node();
    const double left = image.attribute("left").as_double();
    const double top = image.attribute("top").as_double();
    boxes.push_back({left, top, left + image.attribute("width").as_double(),
                     top + image.attribute("height").as_double()});
  }
  return boxes;
}

class ExportSectionsConversionTest : public morvent::base::testing::ReaderTest {};

// The line turned by 90 degrees reaches Word in an upright text frame whose lines read upwards,
// and LibreOffice draws its words on their side: each word's box is taller than it is wide.
TEST_F(ExportSectionsConversionTest, AParagraphTurnedBy90DegreesStaysTurned) {
  const ScratchFolder scratch;
  const std::string input = scratch.file("turned.pdf");
  ASSERT_TRUE(morvent::fixtures::write_rotated_paragraph_pdf(input));
  const std::string docx = scratch.file("turned.docx");
  ASSERT_EQ(convert_to_docx(input, docx), morvent::base::kSuccess);
  EXPECT_OOXML_VALID(docx);
  const pugi::xml_document xml = document_xml(docx);
  bool turned_frame = false;
  for (const auto& found : xml.select_nodes("//wps:wsp[.//w:t[contains(., 'Turned')]]")) {
    turned_frame = turned_frame || std::string(found.node().child("wps:bodyPr").attribute("vert").value()) == "vert270";
  }
  EXPECT_TRUE(turned_frame) << "no text frame with upward lines holds the turned words";

  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftotext");
  const std::string pdf = render(scratch, docx);
  ASSERT_FALSE(pdf.empty()) << "LibreOffice wrote no PDF";
  const auto words = morvent::fixtures::pdf_page_words(pdf, 1);
  bool seen = false;
  for (const auto& word : words.words) {
    if (word.text != "Turned" && word.text != "words") continue;
    seen = true;
    EXPECT_GT(word.bottom - word.top, 2.0 * (word.right - word.left)) << word.text << " is drawn upright";
  }
  EXPECT_TRUE(seen) << "the turned words are missing from the rendering";
}

// The words of the 1 pt runs (a formula's text under its picture, in the colour of its ground).
std::vector<std::string> unseen_words(const pugi::xml_document& xml) {
  std::vector<std::string> words;
  for (const auto& found : xml.select_nodes("//w:r[w:rPr/w:sz/@w:val='2']/w:t")) {
    std::istringstream text(found.node().text().get());
    for (std::string word; text >> word;) words.push_back(word);
  }
  return words;
}

// A display formula (stacked pieces of math glyphs) reaches Word as one inline picture in the
// flow, not as scattered pieces in narrow Word columns, and the page renders as one page. Its
// fraction bars and radical rules are in the picture only: no vector shape is drawn over it. Its
// words stay in the document, and in the rendering's text, as 1 pt runs in its ground's colour.
TEST_F(ExportSectionsConversionTest, DisplayFormulasBecomeOnePictureEach) {
  struct Case {
    const char* name;
    const char* page;
    std::size_t pictures;
    std::size_t column_sections;
    std::size_t formula_words;  // at least
  };
  // LXfonts-demo's page has a narrow column of its own, the slide's side note.
  const Case cases[] = {{"firamath-demo", "3", 2, 0, 40}, {"LXfonts-demo", "12", 2, 1, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path input = morvent::fixtures::corpus_dir() / (std::string(c.name) + ".pdf");
    MORVENT_SKIP_WITHOUT_CORPUS_FILE(input);
    const ScratchFolder scratch;
    const std::string docx = scratch.file(std::string(c.name) + ".docx");
    ASSERT_EQ(convert_to_docx(input.string(), docx, c.page), morvent::base::kSuccess);
    EXPECT_OOXML_VALID(docx);
    const pugi::xml_document xml = document_xml(docx);
    EXPECT_EQ(xml.select_nodes("//w:p[w:r/w:drawing/wp:inline]").size(), c.pictures);
    // Pieces of a formula came out in sections of 2 to 8 narrow Word columns.
    EXPECT_LE(xml.select_nodes("//w:cols[@w:num]").size(), c.column_sections);
    const std::vector<std::string> formula_words = unseen_words(xml);
    EXPECT_GE(formula_words.size(), c.formula_words);
    if (!have_tools_for("the rendering of " + std::string(c.name), {"soffice", "pdfinfo"})) continue;
    const std::string pdf = render(scratch, docx);
    ASSERT_FALSE(pdf.empty()) << "LibreOffice wrote no PDF";
    EXPECT_NE(run_command("pdfinfo '" + pdf + "'").find("Pages:           1\n"), std::string::npos);
    if (have_tools_for("the rendered words of " + std::string(c.name), {"pdftotext"})) {
      std::multiset<std::string> rendered;
      for (const auto& word : morvent::fixtures::pdf_page_words(pdf, 1).words) rendered.insert(word.text);
      std::size_t found = 0;
      for (const std::string& word : formula_words) {
        const auto at = rendered.find(word);
        if (at == rendered.end()) continue;
        rendered.erase(at);
        ++found;
      }
      EXPECT_GE(found * 10, formula_words.size() * 9) << "the rendering lost the formulas' words";
    }
    if (!have_tools_for("the rendered pictures of " + std::string(c.name), {"pdftohtml"})) continue;
    const std::vector<PointBox> pictures = rendered_picture_boxes(scratch, pdf);
    EXPECT_EQ(pictures.size(), c.pictures);
    // The flowed picture lands within a point or two of its place on the source page.
    constexpr double kDrift = 2.5;
    for (const PointBox& shape : anchored_shape_boxes(xml)) {
      for (const PointBox& picture : pictures) {
        EXPECT_FALSE(shape.inside(picture, kDrift))
            << "a shape at (" << shape.left << ", " << shape.top << ") is drawn over a formula picture";
      }
    }
  }
}

class CorpusLibreOfficeOpening : public morvent::base::testing::ReaderTest,
                                  public ::testing::WithParamInterface<std::string> {};

TEST_P(CorpusLibreOfficeOpening, LibreOfficeOpensTheDocx) {
  const std::filesystem::path input = morvent::fixtures::corpus_dir() / GetParam();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(input);
  MORVENT_SKIP_WITHOUT_TOOLS("soffice");
  const ScratchFolder scratch;
  const std::string docx = scratch.file(input.stem().string() + ".docx");
  ASSERT_EQ(convert_to_docx(input.string(), docx), morvent::base::kSuccess);
  EXPECT_FALSE(render(scratch, docx).empty()) << "LibreOffice wrote no PDF within 300 s";
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusLibreOfficeOpening, ::testing::ValuesIn(morvent::fixtures::corpus_files()),
                         [](const auto& info) { return morvent::fixtures::corpus_case_name(info.param); });

}  // namespace
}  // namespace export_sections_conversion
