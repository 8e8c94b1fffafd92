#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "model/image_object.h"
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

// The tags of the pictures kept when every picture paints.
std::vector<int> kept_tags(const std::vector<ImageObject>& pictures, const std::vector<TextSpan>& spans,
                           const std::vector<TextSpan>& rotated) {
  std::vector<Rect> boxes;
  for (const ImageObject& picture : pictures) boxes.push_back(picture.rect);
  std::vector<int> kept;
  const auto paints = [](std::size_t) { return true; };
  for (std::size_t index : pictures_beside_ocr_text(boxes, paints, paints, spans, rotated)) {
    kept.push_back(pictures[index].tag);
  }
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
    EXPECT_EQ(kept_tags(c.pictures, lines, {}), c.kept) << c.name;
  }
  // Rotated spans count as the upright ones do.
  EXPECT_TRUE(kept_tags({picture_at(page, 1)}, {}, lines).empty());
}

// Pictures drawn only when asked for: the choice is the one made over the pictures that paint,
// each picture is asked at most once, a picture asked only whether it shows ink is never kept
// (so it need not be drawn whole), and a text raster nothing is painted over is never drawn.
TEST(OcrPagePicturesTest, UndrawnPicturesAreChosenAsTheDrawnOnesWouldBe) {
  std::mt19937 random(81);
  std::uniform_int_distribution<int> cell(0, 5);
  const auto box_at = [&] {
    const float left = 50.0f * cell(random);
    const float top = 50.0f * cell(random);
    return Rect{left, top, left + 50.0f * (1 + cell(random)), top + 50.0f * (1 + cell(random))};
  };
  std::size_t ink_asks = 0;
  for (int trial = 0; trial < 300; ++trial) {
    std::vector<TextSpan> lines;
    for (int k = 0; k < 6; ++k) {
      const float left = 50.0f * cell(random) + 5.0f;
      const float top = 50.0f * cell(random) + 20.0f;
      lines.push_back(span_at({left, top, left + 40.0f, top + 10.0f}));
    }
    std::vector<Rect> boxes;
    std::vector<bool> paints;
    std::vector<ImageObject> painting;
    const int count = 1 + trial % 6;
    for (int i = 0; i < count; ++i) {
      boxes.push_back(box_at());
      paints.push_back(cell(random) != 0);
      if (paints.back()) painting.push_back(picture_at(boxes.back(), i));
    }
    std::multiset<std::size_t> asked;
    std::set<std::size_t> asked_for_ink;
    const auto ask = [&](std::size_t i) { asked.insert(i); return static_cast<bool>(paints[i]); };
    const std::vector<std::size_t> kept = pictures_beside_ocr_text(
        boxes, ask, [&](std::size_t i) { asked_for_ink.insert(i); return ask(i); }, lines, {});
    const std::vector<int> expected = kept_tags(painting, lines, {});
    EXPECT_EQ(std::vector<int>(kept.begin(), kept.end()), expected) << "trial " << trial;
    for (std::size_t i : asked) EXPECT_EQ(asked.count(i), 1u) << "trial " << trial;
    for (std::size_t i : kept) EXPECT_FALSE(asked_for_ink.contains(i)) << "trial " << trial;
    ink_asks += asked_for_ink.size();
  }
  EXPECT_GT(ink_asks, 0u) << "some pictures are asked only whether they show ink";
  const std::vector<TextSpan> line = {span_at({50, 100, 350, 112})};
  int asked = 0;
  const auto count_asks = [&](std::size_t) { ++asked; return true; };
  EXPECT_TRUE(
      pictures_beside_ocr_text({{40, 90, 360, 140}, {0, 0, 400, 600}}, count_asks, count_asks, line, {}).empty());
  EXPECT_EQ(asked, 0);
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
