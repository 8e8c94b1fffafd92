/*
 * Checks how annotations become shapes and links in the page model: highlights give fills,
 * underlines and strike-outs give strokes, and link annotations give hyperlinks. Each test writes
 * a small PDF, passes it to extract, and reads the annotation lists of the returned page. Link
 * targets also leave points in the document, keyed by target page. Rectangles are expected in
 * top-down coordinates, so on an unrotated page 792 points high a PDF y appears as 792 - y.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/annotation_fixtures.h"
#include "fixtures/font_fixtures.h"
#include "model/page.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base::annotation_shapes_cases {
namespace {

using fixtures::AnnotatedPdf;
using fixtures::ref;
using nimbel::common::Color;
using nimbel::common::Hyperlink;
using nimbel::common::Rect;
using nimbel::common::ShapeType;
using testing::ReaderTest;

// Keeps both outputs together because links write to the page and to the document's page_points.
struct Extracted {
  nimbel::common::Page page;
  nimbel::common::Document document;
};

// Loads page `index` of `doc` and runs the annotation step (after the text step when `text`).
Extracted extract(AnnotatedPdf& doc, int index, bool text = false) {
  const fixtures::TempFolder folder;
  const std::string path = folder.file("annots.pdf");
  EXPECT_TRUE(doc.save(path));
  EXPECT_EQ(PDFManager::load_document(path, ""), kReaderSuccess);
  EXPECT_NE(PDFManager::load_page(index), nullptr);
  Extracted out;
  // Both steps fill the same page, so a test can compare text boxes with annotation boxes in one
  // coordinate system.
  if (text) PDFManager::get_page_text(out.page, out.document);
  PDFManager::get_page_annots(out.page, out.document);
  return out;
}

int add_annot(AnnotatedPdf& doc, const std::string& entries) {
  return doc.pdf.add("<< /Type /Annot " + entries + " >>");
}

void expect_rect(const Rect& rect, float left, float top, float right, float bottom) {
  EXPECT_NEAR(rect.left, left, 0.01f);
  EXPECT_NEAR(rect.top, top, 0.01f);
  EXPECT_NEAR(rect.right, right, 0.01f);
  EXPECT_NEAR(rect.bottom, bottom, 0.01f);
}

TEST_F(ReaderTest, MarkupAnnotationsBecomeFillsAndStrokes) {
  AnnotatedPdf doc(1);
  // The first highlight has a /Rect covering the whole page but two small quadrilaterals, which
  // shows that the quads decide the boxes. The squiggly carries six numbers where one
  // quadrilateral needs eight, and the text note has no quads at all.
  const std::vector<int> annots = {
      add_annot(doc,
                "/Subtype /Highlight /Rect [0 0 612 792] /C [1 1 0] "
                "/QuadPoints [100 700 200 700 100 680 200 680 "
                "120 650 180 650 120 640 180 640]"),
      add_annot(doc,
                "/Subtype /Underline /Rect [100 500 200 502] /C [0.5] /CA 0.5 "
                "/QuadPoints [100 502 200 502 100 500 200 500]"),
      add_annot(doc,
                "/Subtype /StrikeOut /Rect [300 500 300.0005 520] /C [2 0 0] "
                "/QuadPoints [300 520 300.0005 520 300 500 300.0005 500]"),
      add_annot(doc, "/Subtype /Squiggly /Rect [0 0 1 1] /QuadPoints [1 2 3 4 5 6]"),
      add_annot(doc, "/Subtype /Text /Rect [10 10 20 20]"),
  };
  doc.page(0, "", annots);
  const Extracted got = extract(doc, 0);

  ASSERT_EQ(got.page.annotations.fills.size(), 2u) << "one fill per quadrilateral";
  // From the quads: 792 - 700 = 92 and 792 - 680 = 112 for the first, 792 - 650 = 142 and 792 -
  // 640 = 152 for the second.
  expect_rect(got.page.annotations.fills[0].rect, 100, 92, 200, 112);
  expect_rect(got.page.annotations.fills[1].rect, 120, 142, 180, 152);
  EXPECT_EQ(got.page.annotations.fills[0].color, (Color{255, 255, 0, 255}));

  ASSERT_EQ(got.page.annotations.strokes.size(), 2u) << "six quad numbers give nothing";
  const nimbel::common::Stroke& underline = got.page.annotations.strokes[0];
  EXPECT_EQ(underline.type, ShapeType::kUnderline);
  // The thickness is the height of the quad, 502 - 500 = 2.
  EXPECT_NEAR(underline.thickness, 2.0f, 0.01f);
  // Fractions are cut, not rounded: 0.5 * 255 = 127.5 gives 127. The single /C number is a grey
  // level used for all three channels, and /CA 0.5 gives the alpha in the same way.
  EXPECT_EQ(underline.color, (Color{127, 127, 127, 127}));
  EXPECT_FLOAT_EQ(underline.start.x, 100.0f);
  // The line runs along the lower edge of the quad: 792 - 500 = 292.
  EXPECT_NEAR(underline.start.y, 292.0f, 0.01f);
  const nimbel::common::Stroke& strike = got.page.annotations.strokes[1];
  EXPECT_EQ(strike.type, ShapeType::kStrikeOut);
  // The quad is 0.0005 wide and 20 high. Floats near 300 are about 0.00003 apart, so the
  // difference of two such coordinates needs this tolerance.
  EXPECT_NEAR(strike.thickness, 0.0005f, 0.0002f) << "a box of no width takes its width";
  EXPECT_EQ(strike.color, (Color{255, 0, 0, 255})) << "channels are clamped to 0..255";
  EXPECT_TRUE(got.page.annotations.links.empty());
}

TEST_F(ReaderTest, MarkupColourComesFromTheAppearanceWhenTheEngineKeepsItThere) {
  AnnotatedPdf doc(1);
  const int drawn = doc.pdf.add_stream("0 0.6 1 rg 0 0 10 10 re f",
                                       "/Type /XObject /Subtype /Form /BBox [0 0 10 10]");
  // /C says red while the appearance paints 0 0.6 1, so the result tells which of the two was
  // used.
  doc.page(0, "",
           {add_annot(doc,
                      "/Subtype /Highlight /Rect [0 0 10 10] /C [1 0 0] /CA 0.25 "
                      "/QuadPoints [0 10 10 10 0 0 10 0] /AP << /N " +
                          ref(drawn) + " >>")});
  const Extracted got = extract(doc, 0);
  ASSERT_EQ(got.page.annotations.fills.size(), 1u);
  // The colour is read from the drawing, 0.6 * 255 = 153, but the opacity still comes from /CA:
  // 0.25 * 255 = 63.75, cut to 63.
  EXPECT_EQ(got.page.annotations.fills[0].color, (Color{0, 153, 255, 63}));
}

TEST_F(ReaderTest, LinkAnnotationsResolveTheirTargets) {
  // The name "far" leads to object 5, which the check on the fourth link expects to be the second
  // page, index 1.
  AnnotatedPdf doc(3, "/Names << /Dests << /Names [(far) [5 0 R /XYZ 10 20 0]] >> >>");
  // page_object counts from zero, so 2 is the third page, matching the target_page of 2 expected
  // below.
  const std::string third = ref(doc.page_object(2));
  // The first four should resolve: a URI, a direct destination, a GoTo action and a known name.
  // The last three should be dropped: an unknown name, page 99 of a three-page document and a
  // Launch action.
  const std::vector<int> annots = {
      add_annot(doc,
                "/Subtype /Link /Rect [10 700 110 720] "
                "/A << /S /URI /URI (https://example.org/a?b=1) >>"),
      add_annot(doc,
                "/Subtype /Link /Rect [10 600 110 620] /IC [0 0 1] "
                "/Dest [" +
                    third + " /XYZ 72.9 700.2 0]"),
      add_annot(doc,
                "/Subtype /Link /Rect [10 500 110 520] /A << /S /GoTo /D [" + third + " /Fit] >>"),
      add_annot(doc, "/Subtype /Link /Rect [10 400 110 420] /Dest (far)"),
      add_annot(doc, "/Subtype /Link /Rect [10 300 110 320] /Dest (missing)"),
      add_annot(doc, "/Subtype /Link /Rect [10 200 110 220] /Dest [99 /XYZ 0 0 0]"),
      add_annot(doc, "/Subtype /Link /Rect [10 100 110 120] /A << /S /Launch /F (x) >>"),
  };
  doc.page(0, "", annots);
  const Extracted got = extract(doc, 0);

  const std::vector<Hyperlink>& links = got.page.annotations.links;
  ASSERT_EQ(links.size(), 4u) << "unresolved names, pages outside the document and other "
                                 "actions give no link";
  EXPECT_EQ(links[0].uri, "https://example.org/a?b=1");
  // A target page of -1 marks a link that leaves the document.
  EXPECT_EQ(links[0].target_page, -1);
  expect_rect(links[0].rect, 10, 72, 110, 92);

  EXPECT_EQ(links[1].uri, "");
  EXPECT_EQ(links[1].target_page, 2);
  // Destination points lose their fraction, 72.9 to 72 and 700.2 to 700. Unlike the link's
  // rectangle, the point keeps the PDF's bottom-up y: it is not turned into 92.
  EXPECT_FLOAT_EQ(links[1].target_point.x, 72.0f);
  EXPECT_FLOAT_EQ(links[1].target_point.y, 700.0f);
  EXPECT_EQ(links[1].color, (Color{0, 0, 255, 255}));

  EXPECT_EQ(links[2].target_page, 2);
  EXPECT_FLOAT_EQ(links[2].target_point.x, 0.0f) << "only XYZ destinations carry a point";
  EXPECT_EQ(links[3].target_page, 1);
  EXPECT_FLOAT_EQ(links[3].target_point.y, 20.0f);

  ASSERT_EQ(got.document.page_points.count(2), 1u);
  // Two links lead to page index 2, the XYZ one and the /Fit one, so a destination without a point
  // of its own still records an entry.
  EXPECT_EQ(got.document.page_points.at(2).size(), 2u);
  EXPECT_EQ(got.document.page_points.count(-1), 0u) << "URI links add no bookmark point";
}

// Whether the centre of `box` lies in `rect`.
bool covers(const Rect& rect, const Rect& box) {
  // Testing the centre lets a glyph box overhang the link's edge and still count. The comparisons
  // are strict, so a centre exactly on the border is outside.
  const float x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
  return x > rect.left && x < rect.right && y > rect.top && y < rect.bottom;
}

TEST_F(ReaderTest, LinksLandOnTheWordsTheyCoverOnRotatedAndCroppedPages) {
  struct Case {
    const char* name;
    std::string page_entries;
  };
  // The link and the text are the same in each case; the page entries alone change. Applying
  // rotation or cropping to one of them and not to the other would pull them apart.
  const Case cases[] = {
      {"upright", ""},
      {"rotated 90", "/Rotate 90"},
      {"rotated 270 and cropped", "/Rotate 270 /CropBox [50 50 562 742]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnnotatedPdf doc(1);
    const int link = add_annot(doc,
                               "/Subtype /Link /Rect [95 590 220 625] "
                               "/A << /S /URI /URI (https://example.org) >>");
    doc.page(0, "BT /F1 24 Tf 100 600 Td (LINKED) Tj ET BT /F1 24 Tf 300 300 Td (OTHER) Tj ET",
             {link}, c.page_entries);
    // The text step is needed here, as the loops below read the page's spans.
    const Extracted got = extract(doc, 0, true);
    ASSERT_EQ(got.page.annotations.links.size(), 1u);
    const Rect& area = got.page.annotations.links[0].rect;
    int inside = 0, outside = 0;
    for (const nimbel::common::TextSpan& span : got.page.spans) {
      for (const nimbel::common::Char& ch : span.chars) {
        // Spaces and characters without a valid box have no position worth testing.
        if (ch.code_point == ' ' || !ch.box.valid()) continue;
        const bool linked =
            std::string("LINKED").find(static_cast<char>(ch.code_point)) != std::string::npos;
        const bool other =
            std::string("OTHER").find(static_cast<char>(ch.code_point)) != std::string::npos;
        // E occurs in both words, so a lone character cannot say which word it came from. Skipping
        // it leaves five letters of LINKED and four of OTHER.
        if (linked && !other) inside += covers(area, ch.box) ? 1 : 0;
        if (other && !linked) outside += covers(area, ch.box) ? 1 : 0;
      }
    }
    EXPECT_EQ(inside, 5) << "L, I, N, K and D lie under the link";
    EXPECT_EQ(outside, 0) << "O, T, H and R lie elsewhere";
  }
}

}  // namespace
}  // namespace morvent::base::annotation_shapes_cases
