/*
 * Checks how annotations on a PDF page are turned into images layered over the page content. The
 * first two tests call the raster sizing and alpha helpers directly. The others run the reader:
 * build or pick a PDF, load the document, load a page, then call get_page_annots and inspect
 * page.images. The document and page must be loaded in that order first, because get_page_annots
 * is given no document handle and works on what PDFManager has loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

#include "fixtures/annotation_fixtures.h"
#include "fixtures/font_fixtures.h"
#include "fixtures/widget_fixtures.h"
#include "model/page.h"
#include "pdf/annotations/annotation_images.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

namespace morvent::base::annotation_images {
namespace {

using fixtures::AnnotatedPdf;
using fixtures::ref;
using nimbel::common::ImageObject;
using testing::ReaderTest;

TEST(AnnotationRaster, ScaleIsCappedPerPointPerSideAndInAll) {
  struct Case {
    float width, height;
    double scale;
    int pixel_width, pixel_height;
  };
  // The usual scale is 2.5 pixels per point, so 100 x 50 gives 250 x 125. For 20000 x 20000 the
  // total decides: 20000 * 0.4096 = 8192 per side, or 67,108,864 pixels. For 40000 x 10 the longer
  // side is held to 32768, and the height of 10 * 0.8192 = 8.192 rounds up to 9.
  const Case cases[] = {
      {100.0f, 50.0f, 2.5, 250, 125},
      {20000.0f, 20000.0f, 0.4096, 8192, 8192},
      {40000.0f, 10.0f, 32768.0 / 40000.0, 32768, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const auto size = annotation_raster_size(c.width, c.height);
    // Fatal on failure, since the lines below dereference the optional.
    ASSERT_TRUE(size.has_value());
    EXPECT_NEAR(size->scale, c.scale, 1e-9);
    EXPECT_EQ(size->width, c.pixel_width);
    EXPECT_EQ(size->height, c.pixel_height);
  }
  // Each bad value is tried as width and as height, so a check on one side alone would fail here.
  for (const float bad : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity()}) {
    EXPECT_FALSE(annotation_raster_size(bad, 10.0f).has_value()) << bad;
    EXPECT_FALSE(annotation_raster_size(10.0f, bad).has_value()) << bad;
  }
}

TEST(AnnotationRaster, VisibleAlpha) {
  EXPECT_FALSE(annotation_pixmap_has_visible_alpha(cv::Mat()));
  // Without an alpha channel the pixmap counts as visible, even when it is entirely black.
  EXPECT_TRUE(annotation_pixmap_has_visible_alpha(cv::Mat(2, 2, CV_8UC3, cv::Scalar::all(0))));
  cv::Mat clear(3, 3, CV_8UC4, cv::Scalar(255, 255, 255, 0));
  EXPECT_FALSE(annotation_pixmap_has_visible_alpha(clear));
  // One pixel in the last row with the lowest nonzero alpha is enough, so the scan may neither
  // stop early nor apply a threshold.
  clear.at<cv::Vec4b>(2, 1)[3] = 1;
  EXPECT_TRUE(annotation_pixmap_has_visible_alpha(clear));
}

std::vector<ImageObject> annotation_images(AnnotatedPdf& doc) {
  const fixtures::TempFolder folder;
  const std::string path = folder.file("annots.pdf");
  // These are non-fatal checks because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  EXPECT_TRUE(doc.save(path));
  EXPECT_EQ(PDFManager::load_document(path, ""), kReaderSuccess);
  EXPECT_NE(PDFManager::load_page(0), nullptr);
  // The page starts out empty and no other extraction step runs, so its images come from the
  // annotation step alone.
  nimbel::common::Page page;
  nimbel::common::Document document;
  PDFManager::get_page_annots(page, document);
  return page.images;
}

// An appearance of a `width` x `height` box painted by `content`.
std::string appearance(AnnotatedPdf& doc, const std::string& content, int width, int height) {
  return ref(doc.pdf.add_stream(content, "/Type /XObject /Subtype /Form /BBox [0 0 " +
                                             std::to_string(width) + " " +
                                             std::to_string(height) + "]"));
}

int annot(AnnotatedPdf& doc, const std::string& entries) {
  return doc.pdf.add("<< /Type /Annot " + entries + " >>");
}

// The BGRA pixel at (x, y) of an image.
cv::Vec4b pixel(const ImageObject& image, int x, int y) {
  // Pixels are taken as row-major, four bytes each, with no padding between rows. Pixel (60, 60)
  // of a 250-wide image starts at (60 * 250 + 60) * 4 = 60240. The coordinates are not checked
  // against the image size.
  const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
  return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

TEST_F(ReaderTest, AnnotationAppearancesBecomeImagesAboveThePageContent) {
  AnnotatedPdf doc(1);
  const std::string red = appearance(doc, "1 0 0 rg 0 0 50 50 re f", 100, 50);  // left half
  const std::string empty = appearance(doc, "", 100, 50);
  const std::string text_only = appearance(doc, "BT /F1 9 Tf 2 5 Td (Hi) Tj ET", 100, 50);
  const std::string green = appearance(doc, "0 1 0 rg 0 0 40 40 re f", 40, 40);
  // The page is filled with blue first, so any page content leaking into an annotation image would
  // show. The highlight and the stamp share the green appearance, which means their different
  // outcomes cannot come from the drawing.
  doc.page(0, "0 0 1 rg 0 0 612 792 re f 0 0 1 rg 10 10 5 5 re f",
           {annot(doc, "/Subtype /Square /Rect [100 600 200 650] /AP << /N " + red + " >>"),
            annot(doc, "/Subtype /Square /Rect [100 400 200 450] /AP << /N " + empty + " >>"),
            annot(doc, "/Subtype /Link /Rect [0 0 50 50] /A << /S /URI /URI (http://x.y) >>"),
            annot(doc,
                  "/Subtype /Highlight /Rect [0 0 90 90] /QuadPoints [0 90 90 90 0 0 90 0] "
                  "/AP << /N " + green + " >>"),
            annot(doc, "/Subtype /FreeText /Rect [300 300 400 350] /Contents (Hi) /AP << /N " +
                           text_only + " >>"),
            annot(doc, "/Subtype /Stamp /Rect [300 100 340 140] /AP << /N " + green + " >>")});
  const std::vector<ImageObject> images = annotation_images(doc);

  ASSERT_EQ(images.size(), 2u) << "links, markup with quadrilaterals, text-only FreeText and "
                                  "transparent appearances give no image";
  const ImageObject& square = images[0];
  EXPECT_TRUE(square.is_annotation);
  EXPECT_EQ(square.type, nimbel::common::ObjectType::kFigure);
  EXPECT_EQ(square.wrap_type, nimbel::common::ImageWrapType::kInFrontOfText);
  // Tops and bottoms are flipped against the page height of 792: 792 - 650 = 142 and 792 - 600 =
  // 192.
  EXPECT_EQ(square.rect, (nimbel::common::Rect{100, 142, 200, 192}));
  EXPECT_EQ(square.width, 250);
  EXPECT_EQ(square.height, 125);
  EXPECT_EQ(square.channels, 4);
  ASSERT_EQ(square.pixels.size(), 250u * 125u * 4u);
  // At 2.5 pixels per point, x = 60 is 24 points in and falls in the red left half, while x = 200
  // is 80 points in and past it. Red sits in the third byte because the order is BGRA.
  EXPECT_EQ(pixel(square, 60, 60), (cv::Vec4b{0, 0, 255, 255}));
  EXPECT_EQ(pixel(square, 200, 60)[3], 0) << "no page content or other annotation shows";
  EXPECT_EQ(square.tag, 2) << "above the page's two content objects";

  const ImageObject& stamp = images[1];
  EXPECT_EQ(stamp.rect, (nimbel::common::Rect{300, 652, 340, 692}));
  EXPECT_EQ(stamp.tag, 3) << "the transparent square took no layer";
  EXPECT_EQ(pixel(stamp, 50, 50), (cv::Vec4b{0, 255, 0, 255}));
}

TEST_F(ReaderTest, AnnotationImagesFollowThePageRotation) {
  AnnotatedPdf doc(1);
  const std::string red = appearance(doc, "1 0 0 rg 0 0 100 50 re f", 100, 50);
  doc.page(0, "", {annot(doc, "/Subtype /Square /Rect [100 600 200 650] /AP << /N " + red + " >>")},
           "/Rotate 90");
  const std::vector<ImageObject> images = annotation_images(doc);

  ASSERT_EQ(images.size(), 1u);
  // Rotated a quarter turn clockwise, user (x, y) lands at (y, x) of the 792 x 612 display.
  EXPECT_EQ(images[0].rect, (nimbel::common::Rect{600, 100, 650, 200}));
  // The box turns with the page: its 50 points of user height become 50 * 2.5 = 125 pixels of
  // width, and its 100 points of width become 250 pixels of height.
  EXPECT_EQ(images[0].width, 125);
  EXPECT_EQ(images[0].height, 250);
  EXPECT_EQ(pixel(images[0], 60, 125), (cv::Vec4b{0, 0, 255, 255}));
}

TEST_F(ReaderTest, FormFieldsWithAnAppearanceBecomeImages) {
  ASSERT_EQ(PDFManager::load_document(fixtures::malformed_widget_pdf(), ""), kReaderSuccess);
  ASSERT_NE(PDFManager::load_page(0), nullptr);
  nimbel::common::Page page;
  nimbel::common::Document document;
  PDFManager::get_page_annots(page, document);
  // Counts annotation images at exactly one 200 x 30 point box. Comparing the count with 1 also
  // catches a field that is emitted twice.
  const auto at = [&](float top) {
    return std::count_if(page.images.begin(), page.images.end(), [&](const ImageObject& image) {
      return image.is_annotation && image.rect == nimbel::common::Rect{72, top, 272, top + 30};
    });
  };
  EXPECT_EQ(at(792 - 530), 1) << "the well-formed field";
  EXPECT_EQ(at(792 - 430), 0) << "a field without an appearance stays hidden";
}

}  // namespace
}  // namespace morvent::base::annotation_images
