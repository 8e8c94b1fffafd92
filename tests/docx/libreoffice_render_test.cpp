#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "docx/model/document.h"
#include "docx_test_support.h"
#include "floating_content_support.h"

namespace razizov::testing {
namespace {

// The program's full path when it is on PATH, else empty.
std::string find_on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return {};
  std::string_view rest(path);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::filesystem::path candidate =
        std::filesystem::path(std::string(rest.substr(0, colon))) / program;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return {};
}

// Runs a shell command and returns its standard output.
std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  std::size_t read = 0;
  while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, read);
  ::pclose(pipe);
  return output;
}

// The text pdftotext finds in the PDF that soffice renders from the document's package.
std::string render_text(const model::Doc& doc, const std::string& soffice,
                        const std::string& pdftotext) {
  ScratchDir dir;
  const std::string docx = dir.file("render.docx");
  if (write_and_read(doc, docx).empty()) return "(package not written)";
  const std::string profile = "file://" + dir.file("profile");
  run("timeout 180 '" + soffice + "' -env:UserInstallation=" + profile +
      " --headless --norestore --convert-to pdf --outdir '" + dir.path.string() + "' '" + docx +
      "' 2>&1");
  const std::string pdf = dir.file("render.pdf");
  if (!std::filesystem::exists(pdf)) return "(soffice wrote no PDF)";
  return run("'" + pdftotext + "' -layout '" + pdf + "' - 2>&1");
}

constexpr const char* kNoRenderTools =
    "soffice or pdftotext not installed (libreoffice-writer, poppler-utils)";

TEST(LibreOfficeRender, ConvertedPdfShowsTheDocumentText) {
  const std::string soffice = find_on_path("soffice");
  const std::string pdftotext = find_on_path("pdftotext");
  if (soffice.empty() || pdftotext.empty()) GTEST_SKIP() << kNoRenderTools;
  model::Doc doc;
  model::Paragraph& title = doc.appendParagraph();
  title.appendRun("Quarterly report", 18, "Arial", "");
  title.style.jc = 1;
  model::Paragraph& body = doc.appendParagraph();
  body.appendText("First\tcolumn and ");
  body.appendHyperlink("a link", "https://example.com/?a=1&b=2");
  body.setFontSize(11);
  doc.appendPageBreak();
  doc.appendParagraph().appendText("Page ");
  static_cast<model::Paragraph&>(*doc.blocks.back())
      .emplaceInline<model::PageNumber>(model::PageNumberFormat::kDecimal, "", std::nullopt);

  const std::string text = render_text(doc, soffice, pdftotext);
  EXPECT_NE(text.find("Quarterly report"), std::string::npos) << text;
  EXPECT_NE(text.find("column and a link"), std::string::npos) << text;
  EXPECT_NE(text.find("Page 2"), std::string::npos) << text;
}

TEST(LibreOfficeRender, HeaderFooterContentsAndFramesShowTheirText) {
  const std::string soffice = find_on_path("soffice");
  const std::string pdftotext = find_on_path("pdftotext");
  if (soffice.empty() || pdftotext.empty()) GTEST_SKIP() << kNoRenderTools;
  model::Doc doc;
  build_floating_content_document(doc);
  const std::string text = render_text(doc, soffice, pdftotext);
  for (const char* words : {"Running head", "Folio line", "Footer frame", "Contents",
                            "Introduction", "Introduction body", "Framed words"}) {
    EXPECT_NE(text.find(words), std::string::npos) << words << " missing in:\n" << text;
  }
}

}  // namespace
}  // namespace razizov::testing
