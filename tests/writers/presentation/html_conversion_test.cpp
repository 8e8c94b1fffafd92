/*
 * Converts PDFs to HTML through the C API and judges the files from outside: by text search, by
 * pugixml queries, by libxml2's parse errors and by a Chromium screenshot. Small PDFs are
 * assembled object by object for exact expectations, while corpus documents are spread over the
 * output arrangements and layouts. The tests skip themselves when the engine, a corpus file or the
 * browser is not available.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include <libxml/HTMLparser.h>

#include "../../api/scratch_folder.h"
#include "fixtures/annotation_fixtures.h"
#include "fixtures/corpus_text.h"
#include "fixtures/shell_command.h"
#include "html_test_support.h"
#include "morvent/morvent_c.h"
#include "pdf/reader_test_support.h"
#include "utils/image_codecs.h"

namespace {

using morvent::fixtures::RawPdf;
using morvent::fixtures::ref;
using morvent::markup::testing::read_text;

class HtmlConversionTest : public morvent::base::testing::ReaderTest {};

// A one-page PDF with `text` in a font named `font` (a PDF name, #-escaped) and a link over it
// to `uri` (a PDF string); a second line links to an ordinary address.
std::string linked_pdf(const std::string& folder, const std::string& font, const std::string& uri) {
  // Objects are numbered from 1 in the order they are added, so the catalog, the page tree and the
  // page are 1, 2 and 3. The literal references below rely on that order.
  RawPdf pdf;
  pdf.add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.add("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  // Reserves number 3 for the page. Its dictionary refers to fonts, content and annotations that
  // get their numbers only later, so it is filled in at the end.
  pdf.add("");
  const int crafted = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /" + font + " >>");
  const int plain = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  // The baselines at 700 and 600 lie inside the link rectangles 690 to 720 and 590 to 620, so each
  // link covers its own line of text.
  const int content = pdf.add_stream(
      "BT /F1 14 Tf 72 700 Td (Crafted link text) Tj ET "
      "BT /F2 14 Tf 72 600 Td (Safe link text) Tj ET");
  const int bad = pdf.add("<< /Type /Annot /Subtype /Link /Rect [70 690 300 720] /Border [0 0 0] "
                          "/A << /S /URI /URI (" + uri + ") >> >>");
  const int good = pdf.add("<< /Type /Annot /Subtype /Link /Rect [70 590 300 620] /Border [0 0 0] "
                           "/A << /S /URI /URI (https://example.org/safe) >> >>");
  // Index 2 is object 3, as the vector counts from zero.
  pdf.objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                   "/Resources << /Font << /F1 " + ref(crafted) + " /F2 " + ref(plain) +
                   " >> >> /Contents " + ref(content) +
                   " /Annots [" + ref(bad) + " " + ref(good) + "] >>";
  const std::string path = folder + "/linked.pdf";
  // A failed save is reported without ending the helper, so the caller still gets a path and fails
  // on its own conversion check.
  EXPECT_TRUE(pdf.save(path));
  return path;
}

CConvertOptions html_options(int html_mode, int layout_mode) {
  // Everything not set here starts at zero; tests switch on further options themselves.
  CConvertOptions options{};
  options.html_output_mode = html_mode;
  options.layout_mode = layout_mode;
  return options;
}

// The errors libxml2's HTML parser reports for the file.
std::vector<std::string> html_parse_errors(const std::string& path) {
  std::vector<std::string> errors;
  // libxml2 passes the context pointer back on each report, which is how a lambda without captures
  // reaches the list. Warnings are left out by the level check.
  xmlSetStructuredErrorFunc(&errors, [](void* context, xmlErrorPtr error) {
    if (error->level >= XML_ERR_ERROR) {
      auto* errors = static_cast<std::vector<std::string>*>(context);
      errors->push_back(std::to_string(error->line) + ": " + error->message);
    }
  });
  htmlParserCtxtPtr parser = htmlNewParserCtxt();
  // The last flag forbids network access while parsing.
  const htmlDocPtr document = htmlCtxtReadFile(parser, path.c_str(), "UTF-8", HTML_PARSE_NONET);
  // A file that cannot be read yields an entry too, so it never passes as free of errors.
  if (document == nullptr) errors.push_back("no document");
  xmlFreeDoc(document);
  htmlFreeParserCtxt(parser);
  // The handler outlives this call unless it is reset, and would then hold a pointer to a list
  // that no longer exists.
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  return errors;
}

TEST_F(HtmlConversionTest, CraftedLinkAndFontNameStayInert) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const morvent::testing::ScratchFolder scratch;
  // The doubled backslashes leave one each in the PDF string, where they escape the parentheses.
  const std::string input =
      linked_pdf(scratch.path(), "x#27#3B#20background#3Aurl#28y#29", "javascript:alert\\(1\\)");
  const std::string output = scratch.file("out.html");
  CConvertOptions options = html_options(0, 0);
  // Needed for links to be extracted; the ordinary link found below shows that the missing script
  // address is not just a result of links being off.
  options.extract_annotations = true;
  ASSERT_EQ(Zorv_StartPDFToHtml(input.c_str(), "", output.c_str(), options, nullptr), 0);
  const std::string html = read_text(output);
  EXPECT_NE(html.find("Crafted link text"), std::string::npos);
  EXPECT_NE(html.find("href=\"https://example.org/safe\""), std::string::npos)
      << "links are extracted at all";
  EXPECT_EQ(html.find("javascript"), std::string::npos);
  // No style attribute holds a declaration other than those the writer makes.
  const std::regex declaration("([a-z-]+)\\s*:");
  const pugi::xml_document parsed = morvent::html::testing::parse_html(output);
  // The font name has to stay inside its own property value, so no style may gain a background
  // declaration or a url.
  for (const pugi::xpath_node& node : parsed.select_nodes("//*[@style]")) {
    const std::string style = node.node().attribute("style").value();
    EXPECT_EQ(style.find("url("), std::string::npos) << style;
    for (std::sregex_iterator it(style.begin(), style.end(), declaration), end; it != end; ++it) {
      EXPECT_NE((*it)[1], "background") << style;
    }
  }
  EXPECT_TRUE(html_parse_errors(output).empty());
}

TEST_F(HtmlConversionTest, DocumentOutlineBecomesTheNavigation) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const morvent::testing::ScratchFolder scratch;
  // The outline root must become object 6 and its entry object 7, so they are added straight after
  // construction and before the pages are filled. The destination names object 5 as the second
  // page.
  morvent::fixtures::AnnotatedPdf doc(2, "/Outlines 6 0 R");
  doc.pdf.add("<< /Type /Outlines /First 7 0 R >>");
  doc.pdf.add("<< /Parent 6 0 R /Title (Second page) /Dest [5 0 R /Fit] >>");
  doc.page(0, "BT /F1 12 Tf 72 700 Td (First) Tj ET", {});
  doc.page(1, "BT /F1 12 Tf 72 700 Td (Second) Tj ET", {});
  ASSERT_TRUE(doc.save(scratch.file("outlined.pdf")));
  const std::string output = scratch.file("out.html");
  ASSERT_EQ(Zorv_StartPDFToHtml(scratch.file("outlined.pdf").c_str(), "", output.c_str(),
                                html_options(1, 0), nullptr),
            0);
  const pugi::xml_document navigation =
      morvent::html::testing::parse_html(scratch.file("out/navigation.htm"));
  const pugi::xml_node link = navigation.select_node("//a").node();
  EXPECT_EQ(std::string(link.child_value()), "Second page");
  // Bookmarks count pages from zero, so the second page is bookmark1.
  EXPECT_EQ(std::string(link.attribute("href").value()), "content.htm#bookmark1");
  EXPECT_NE(read_text(scratch.file("out/content.htm")).find("<a name=\"bookmark1\">"),
            std::string::npos);
}

class HtmlCorpusTest : public HtmlConversionTest,
                       public ::testing::WithParamInterface<std::string> {};

// Each document goes through another arrangement and layout; every written page parses.
TEST_P(HtmlCorpusTest, EveryWrittenFileParsesAsHtml) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  const std::string& file = GetParam();
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(morvent::fixtures::corpus_dir() / file);
  const morvent::testing::ScratchFolder scratch;
  // Eight variants: the remainder by 4 picks the output mode, and the upper half picks layout 1.
  // Variant 6 means mode 2 with layout 1. The choice depends on the file name, so it stays put
  // when the corpus grows, though another standard library may hash differently.
  const std::size_t variant = std::hash<std::string>{}(file) % 8;
  CConvertOptions options = html_options(static_cast<int>(variant % 4), variant < 4 ? 0 : 1);
  options.extract_images = true;
  std::strcpy(options.page_ranges, "1-6");
  const std::string input = (morvent::fixtures::corpus_dir() / file).string();
  ASSERT_EQ(Zorv_StartPDFToHtml(input.c_str(), "", scratch.file("out.html").c_str(), options,
                                nullptr),
            0);
  int checked = 0;
  // Recursive because some arrangements put pages into a subfolder.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(scratch.path())) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".html" && extension != ".htm") continue;
    ++checked;
    const std::vector<std::string> errors = html_parse_errors(entry.path().string());
    EXPECT_TRUE(errors.empty()) << entry.path() << ": " << errors.size() << " errors, first "
                                << (errors.empty() ? "" : errors[0]);
    const std::string html = read_text(entry.path().string());
    const std::regex source("<img src=\"([^\"]+)\"");
    for (std::sregex_iterator it(html.begin(), html.end(), source), end; it != end; ++it) {
      // Image addresses are relative to the page that holds them, so they are resolved against
      // that page's folder and not the scratch root.
      EXPECT_TRUE(std::filesystem::exists(entry.path().parent_path() / (*it)[1].str())) << (*it)[1];
    }
  }
  // Without this the test would pass when no HTML file was written.
  EXPECT_GE(checked, 1);

}

INSTANTIATE_TEST_SUITE_P(Corpus, HtmlCorpusTest,
                         ::testing::ValuesIn(morvent::fixtures::corpus_files()),
                         [](const auto& info) {
                           // GoogleTest needs unique case names of letters, digits and
                           // underscores, which file names do not meet as they are.
                           return morvent::fixtures::corpus_case_name(info.param);
                         });

// Chromium draws a converted page: the screenshot holds the dark pixels of its text.
TEST_F(HtmlConversionTest, ChromiumRendersTheConvertedText) {
  MORVENT_SKIP_WITHOUT_ENGINE();
  MORVENT_SKIP_WITHOUT_TOOLS("chromium");
  const morvent::testing::ScratchFolder scratch;
  morvent::fixtures::AnnotatedPdf doc(1);
  doc.page(0, "BT /F1 40 Tf 40 700 Td (MORVENT TEXT) Tj ET", {});
  ASSERT_TRUE(doc.save(scratch.file("text.pdf")));
  const std::string output = scratch.file("page.html");
  ASSERT_EQ(Zorv_StartPDFToHtml(scratch.file("text.pdf").c_str(), "", output.c_str(),
                                html_options(0, 1), nullptr),
            0);
  const std::string shot = scratch.file("shot.png");
  // The browser profile lives in the scratch folder, which keeps the run apart from any existing
  // one, and the timeout ends a browser that hangs.
  const std::string command = "timeout 120 chromium --headless --no-sandbox --disable-gpu "
                              "--hide-scrollbars --user-data-dir=" + scratch.file("profile") +
                              " --window-size=800,400 --screenshot=" + shot + " file://" + output +
                              " >/dev/null 2>&1";
  // Both conditions are needed, since a zero exit status alone does not prove that a picture was
  // written.
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(shot)) {
    GTEST_SKIP() << "chromium is installed but cannot take a headless screenshot here";
  }
  const cv::Mat image = morvent::utils::ImageCodecs::read(shot, cv::IMREAD_GRAYSCALE);
  ASSERT_FALSE(image.empty());
  // 40 pt capitals over 12 letters cover thousands of pixels; a blank page has none.
  EXPECT_GT(cv::countNonZero(image < 96), 2000);
}

}  // namespace
