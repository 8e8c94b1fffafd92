// An internal link of the source becomes a Word hyperlink to a bookmark on the paragraph it
// points at.
#include <gtest/gtest.h>

#include <string>

#include <pugixml.hpp>

#include "../api/scratch_folder.h"
#include "docx_conversion_support.h"
#include "fixtures/raw_pdf.h"
#include "pdf/reader_test_support.h"

namespace {

using morvent::fixtures::RawPdf;
using morvent::fixtures::ref;

class DocxBookmarkConversionTest : public morvent::base::testing::ReaderTest {};

// Two pages: the first links to the point (72, 700) of the second, whose paragraph starts there.
std::string linked_pages_pdf(const std::string& folder) {
  RawPdf pdf;
  pdf.add("<< /Type /Catalog /Pages 2 0 R >>");
  pdf.add("<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>");
  // Objects 3 and 4, the two pages, are held open here: `/Kids` already names them, but their
  // dictionaries need the font, content and link numbers that the later adds return. Another add
  // before these two would shift the numbers.
  pdf.add("");
  pdf.add("");
  const int font = pdf.add("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  const int first = pdf.add_stream("BT /F1 14 Tf 72 700 Td (Read the target section) Tj ET");
  const int second = pdf.add_stream(
      "BT /F1 14 Tf 72 200 Td (Filler text above the target) Tj ET "
      "BT /F1 14 Tf 72 690 Td (Target section heading) Tj ET");
  // `/Dest` names page object 4 directly. Its y of 700 falls within the 14 pt line whose baseline
  // is at 690, far from the filler at 200.
  const int link = pdf.add("<< /Type /Annot /Subtype /Link /Rect [70 690 300 720] /Border [0 0 0] "
                           "/Dest [4 0 R /XYZ 72 700 0] >>");
  const std::string resources = " /Resources << /Font << /F1 " + ref(font) + " >> >>";
  // `objects` counts from zero while PDF object numbers start at one, so index 2 is object 3.
  pdf.objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792]" + resources + " /Contents " +
                   ref(first) + " /Annots [" + ref(link) + "] >>";
  pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792]" + resources + " /Contents " +
                   ref(second) + " >>";
  const std::string path = folder + "/linked_pages.pdf";
  // An ASSERT cannot be used here, as it returns no value from a function that must return the
  // path.
  EXPECT_TRUE(pdf.save(path));
  return path;
}

TEST_F(DocxBookmarkConversionTest, AnInternalLinkPointsAtABookmarkOnItsTargetParagraph) {
  const morvent::testing::ScratchFolder scratch;
  CConvertOptions options = morvent::testing::host_docx_options();
  options.extract_annotations = true;
  const auto parts =
      morvent::testing::convert_to_docx(linked_pages_pdf(scratch.path()), scratch.file("linked.docx"), options);
  pugi::xml_document xml;
  morvent::testing::parse_part(parts, "word/document.xml", xml);
  // pugixml yields an empty string when the node or attribute is absent, so a missing hyperlink
  // also stops at the next check.
  const std::string anchor = xml.select_node("//w:hyperlink").node().attribute("w:anchor").value();
  ASSERT_FALSE(anchor.empty());
  const pugi::xml_node bookmark = xml.select_node(("//w:bookmarkStart[@w:name='" + anchor + "']").c_str()).node();
  ASSERT_TRUE(bookmark) << "no bookmark named " << anchor;
  std::string text;
  // The heading may be split over several runs, so the texts under the bookmark's parent are
  // joined before the search.
  for (const auto& run : bookmark.parent().select_nodes(".//w:t")) text += run.node().text().get();
  EXPECT_NE(text.find("Target section heading"), std::string::npos) << text;
}

}  // namespace
