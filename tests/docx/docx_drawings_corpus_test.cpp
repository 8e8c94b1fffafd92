// Images and vector drawings of real documents in the written DOCX, against the boxes the PDF
// engine gives their source objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "docx/model/docx_units.h"
#include "fixtures/corpus_text.h"
#include "fixtures/ooxml_validate.h"
#include "fixtures/shell_command.h"
#include "fixtures/zip_reader.h"
#include "morvent/morvent_c.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"
#include "pdf/source/pdf_page_object_index.h"
#include "pdf/source/pdf_source_file_fingerprint.h"
#include "utils/image_codecs.h"

namespace morvent::conversion::docx::testing {
namespace {

using base::PdfSourceObjectBBox;
using base::PdfSourceObjectType;

// The boxes of the document's source objects of one type, page by page.
std::vector<std::vector<PdfSourceObjectBBox>> source_boxes(const std::string& path, PdfSourceObjectType type) {
  std::vector<std::vector<PdfSourceObjectBBox>> pages;
  if (base::PDFManager::load_document(path, "") == base::kReaderSuccess) {
    const int count = base::PDFManager::get_page_count();
    for (int i = 0; i < count; ++i) {
      pages.emplace_back();
      auto page = base::PDFManager::load_page(i);
      if (page == nullptr) continue;
      const base::PdfPageObjectIndex index(page, base::PDFManager::get_text_page(), static_cast<std::uint32_t>(i + 1),
                                           base::make_pdf_source_file_fingerprint(path));
      for (const auto& record : index.records) {
        if (record.type == type && !record.bbox.is_empty()) pages.back().push_back(record.bbox);
      }
    }
  }
  return pages;
}

// The document, or only the pages `pages` names ("26"), as out.docx in the scratch folder.
std::string convert(const std::string& name, const morvent::testing::ScratchFolder& scratch,
                    const std::string& pages = "", bool annotations = false) {
  CConvertOptions options{};
  options.extract_images = true;
  options.extract_annotations = annotations;
  std::strncpy(options.page_ranges, pages.c_str(), sizeof options.page_ranges - 1);
  const std::string output = scratch.file("out.docx");
  const std::string input = (morvent::fixtures::corpus_dir() / name).string();
  if (Zorv_StartPDFToWord(input.c_str(), "", output.c_str(), options, nullptr) != 0) return {};
  return output;
}

// An anchored or inline drawing of the body: its page (counted by section breaks), frame in
// points and whether it is a picture or a group of vector shapes (text boxes are neither).
struct Drawing {
  int page = 0;
  double left = 0, top = 0, width = 0, height = 0;
  bool picture = false;
  bool vector_group = false;
  std::string description;
};

long long attr(pugi::xml_node node, const char* name) { return node.attribute(name).as_llong(); }

std::vector<Drawing> drawings_of(const std::string& docx) {
  pugi::xml_document xml;
  const auto parts = morvent::fixtures::zip_entries(docx);
  const auto body = parts.find("word/document.xml");
  if (body == parts.end() || !xml.load_string(body->second.c_str())) return {};
  std::vector<Drawing> found;
  int breaks = 0;  // every page opens and closes a continuous section
  for (pugi::xml_node paragraph : xml.child("w:document").child("w:body").children("w:p")) {
    for (pugi::xpath_node hit : paragraph.select_nodes(".//w:drawing/*")) {
      pugi::xml_node frame = hit.node();
      Drawing drawing;
      drawing.page = breaks / 2;
      drawing.width = emu_to_points(attr(frame.child("wp:extent"), "cx"));
      drawing.height = emu_to_points(attr(frame.child("wp:extent"), "cy"));
      drawing.left = emu_to_points(frame.child("wp:positionH").child("wp:posOffset").text().as_llong());
      drawing.top = emu_to_points(frame.child("wp:positionV").child("wp:posOffset").text().as_llong());
      drawing.picture = !frame.select_nodes(".//pic:pic").empty();
      drawing.vector_group = !frame.select_nodes(".//wpg:wgp//a:custGeom").empty();
      drawing.description = frame.child("wp:docPr").attribute("descr").value();
      found.push_back(drawing);
    }
    if (paragraph.child("w:pPr").child("w:sectPr")) ++breaks;
  }
  return found;
}

bool within(double value, double expected, double ratio) { return std::fabs(value - expected) <= expected * ratio; }

class DocxDrawingsCorpusTest : public base::testing::ReaderTest {};

TEST_F(DocxDrawingsCorpusTest, RasterImagesKeepTheirDrawnSize) {
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(morvent::fixtures::corpus_dir());
  const std::string name = "tb88henderson.pdf";
  const morvent::testing::ScratchFolder scratch;
  const std::string docx = convert(name, scratch);
  ASSERT_FALSE(docx.empty());
  const auto images = source_boxes((morvent::fixtures::corpus_dir() / name).string(), PdfSourceObjectType::kImage);
  int matched = 0;
  for (const Drawing& drawing : drawings_of(docx)) {
    if (!drawing.picture || drawing.description.find("path") != std::string::npos || drawing.width < 72) continue;
    bool found = false;
    for (const auto& page : images) {
      for (const auto& box : page) {
        found |= within(drawing.width, box.right - box.left, 0.02) && within(drawing.height, box.bottom - box.top, 0.02);
      }
    }
    EXPECT_TRUE(found) << "picture of " << drawing.width << " x " << drawing.height << " pt on page " << drawing.page;
    matched += found;
  }
  EXPECT_GE(matched, 1);
  EXPECT_OOXML_VALID(docx);
}

TEST_F(DocxDrawingsCorpusTest, VectorDiagramsBecomeDrawingsAtTheirDrawnPlace) {
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(morvent::fixtures::corpus_dir());
  // Page 26 of the user guide: overprinted squares and a striped panel, all vector paths.
  const std::string name = "reportlab-userguide.pdf";
  const morvent::testing::ScratchFolder scratch;
  const std::string docx = convert(name, scratch, "26");
  ASSERT_FALSE(docx.empty());
  const auto pages = source_boxes((morvent::fixtures::corpus_dir() / name).string(), PdfSourceObjectType::kPath);
  ASSERT_GT(pages.size(), 25u);
  const auto& paths = pages[25];
  constexpr double kTolerance = 1.5;  // points: stroke widths and rounding
  int groups = 0;
  for (const Drawing& drawing : drawings_of(docx)) {
    if (!drawing.vector_group) continue;
    ++groups;
    // Some source path of the page lies inside the drawing's frame.
    const bool placed = std::any_of(paths.begin(), paths.end(), [&](const PdfSourceObjectBBox& box) {
      return box.left >= drawing.left - kTolerance && box.top >= drawing.top - kTolerance &&
             box.right <= drawing.left + drawing.width + kTolerance &&
             box.bottom <= drawing.top + drawing.height + kTolerance;
    });
    EXPECT_TRUE(placed) << "drawing at " << drawing.left << ", " << drawing.top;
  }
  EXPECT_GE(groups, 3);
  EXPECT_OOXML_VALID(docx);
}

// Page 1 of the PDF as a grey raster of one pixel per point; empty when it cannot be made.
cv::Mat first_page_raster(const std::string& pdf, const std::string& stem, const std::string& page = "1") {
  morvent::fixtures::run_command("pdftoppm -r 72 -gray -singlefile -f " + page + " -l " + page + " -png '" + pdf +
                                 "' '" + stem + "' 2>&1");
  return morvent::utils::ImageCodecs::read(stem + ".png", cv::IMREAD_GRAYSCALE);
}

// The share of pixels darker than paper inside the drawing's frame.
double inked_share(const cv::Mat& page, const Drawing& drawing) {
  const cv::Rect frame(static_cast<int>(drawing.left), static_cast<int>(drawing.top), static_cast<int>(drawing.width),
                       static_cast<int>(drawing.height));
  const cv::Mat region = page(frame & cv::Rect(0, 0, page.cols, page.rows));
  if (region.empty()) return 0.0;
  return static_cast<double>(cv::countNonZero(region < 200)) / static_cast<double>(region.total());
}

// Figures of a page reach the DOCX as pictures or vector groups where the source page shows
// ink, and LibreOffice draws ink there too.
TEST_F(DocxDrawingsCorpusTest, FiguresReachTheDocumentWhereTheyAreDrawnAndLibreOfficeDrawsThem) {
  MORVENT_SKIP_WITHOUT_CORPUS_FILE(morvent::fixtures::corpus_dir());
  MORVENT_SKIP_WITHOUT_TOOLS("soffice", "pdftoppm");
  struct Case {
    const char* name;
    const char* pdf;
    const char* page;
    std::size_t figures;
  };
  // The MetaPost figures of the article are appearances of its file-attachment annotations.
  const Case cases[] = {{"MetaPost figures", "tb88henderson.pdf", "4", 4},
                        {"overprinted squares and striped panel", "reportlab-userguide.pdf", "26", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const morvent::testing::ScratchFolder scratch;
    const std::string docx = convert(c.pdf, scratch, c.page, true);
    ASSERT_FALSE(docx.empty());
    EXPECT_OOXML_VALID(docx);
    std::vector<Drawing> figures;
    for (const Drawing& drawing : drawings_of(docx)) {
      if ((drawing.picture || drawing.vector_group) && drawing.width >= 36 && drawing.height >= 36) {
        figures.push_back(drawing);
      }
    }
    EXPECT_GE(figures.size(), c.figures);
    const std::string source = (morvent::fixtures::corpus_dir() / c.pdf).string();
    const cv::Mat source_page = first_page_raster(source, scratch.file("source"), c.page);
    ASSERT_FALSE(source_page.empty());
    morvent::fixtures::run_command("timeout 180 soffice -env:UserInstallation=file://" + scratch.file("profile") +
                                   " --headless --norestore --convert-to pdf --outdir '" + scratch.path() + "' '" +
                                   docx + "' 2>&1");
    const cv::Mat rendered_page = first_page_raster(scratch.file("out.pdf"), scratch.file("rendered"));
    ASSERT_FALSE(rendered_page.empty()) << "LibreOffice made no PDF";
    for (const Drawing& figure : figures) {
      SCOPED_TRACE("figure at " + std::to_string(figure.left) + ", " + std::to_string(figure.top));
      EXPECT_GT(inked_share(source_page, figure), 0.01);
      EXPECT_GT(inked_share(rendered_page, figure), 0.01);
    }
  }
}

}  // namespace
}  // namespace morvent::conversion::docx::testing
