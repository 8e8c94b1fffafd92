#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pipeline/ocr_page_source_content.h"

namespace {

using morvent::common::drop_paths_of_ocr_text;
using morvent::common::pictures_beside_ocr_text;
using nimbel::common::ImageObject;
using nimbel::common::PathObject;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

TextSpan span_at(const Rect& rect) {
  TextSpan span;
  span.is_ocr = true;
  span.rect = rect;
  return span;
}

ImageObject picture_at(const Rect& rect, int tag) {
  ImageObject picture;
  picture.rect = rect;
  picture.tag = tag;
  return picture;
}

std::vector<int> tags(const std::vector<ImageObject>& pictures) {
  std::vector<int> kept;
  for (const ImageObject& picture : pictures) kept.push_back(picture.tag);
  return kept;
}

// Three text lines on a 400 x 600 page; picture 1 fills the page, picture 2 holds the first
// two lines.
TEST(OcrPagePicturesTest, OnlyTheTextsOwnRasterGoes) {
  const std::vector<TextSpan> lines = {span_at({50, 100, 350, 112}), span_at({50, 120, 350, 132}),
                                       span_at({50, 500, 150, 512})};
  const Rect page{0, 0, 400, 600};
  const Rect text_box{40, 90, 360, 140};
  struct Case {
    const char* name;
    std::vector<ImageObject> pictures;
    std::vector<int> kept;
  };
  const Case cases[] = {
      {"page scan alone", {picture_at(page, 1)}, {}},
      // Most of its lines come from the text picture painted over it: a backdrop.
      {"photograph under a text picture", {picture_at(page, 1), picture_at(text_box, 2)}, {1}},
      // Painted over the text picture, the page picture is the text's raster.
      {"page picture painted last", {picture_at(text_box, 2), picture_at(page, 1)}, {}},
      {"picture beside the text", {picture_at({0, 550, 100, 600}, 3)}, {3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tags(pictures_beside_ocr_text(c.pictures, lines, {})), c.kept) << c.name;
  }
  // Rotated spans count as the upright ones do.
  EXPECT_TRUE(pictures_beside_ocr_text({picture_at(page, 1)}, {}, lines).empty());
}

// Paths around the span 100..300 x 100..112 (a line 12 pt high).
TEST(OcrPagePathsTest, GlyphInkGoesFillsAndRulesStay) {
  const std::vector<TextSpan> spans = {span_at({100, 100, 300, 112})};
  struct Case {
    const char* name;
    Rect box;
    bool kept;
  };
  const Case cases[] = {
      {"glyph outline", {110, 101, 118, 111}, false},
      {"descender slightly below the line", {130, 103, 136, 115}, false},
      {"band centred on the line", {90, 80, 310, 132}, true},
      {"rule under the line", {100, 114, 300, 115}, true},
      {"bar beside the line", {320, 90, 322, 130}, true},
  };
  for (const Case& c : cases) {
    PathObject path;
    path.bbox = c.box;
    std::vector<PathObject> paths = {path};
    drop_paths_of_ocr_text(paths, spans, {});
    EXPECT_EQ(paths.size(), c.kept ? 1u : 0u) << c.name;
  }
}

}  // namespace
