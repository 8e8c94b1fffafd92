/*
 * Checks that an OCR line in the top or bottom margin is cut in two where a page number stands
 * apart from the running title. ocr_line() builds the recognised span and raster_with_ink() paints
 * the matching page image; the splitter compares the two, looks up the line's axis by its source
 * line id and replaces the span in the vector by its pieces. The text comes from the recogniser,
 * but the expected boxes follow the ink. A line that fails a condition must come back as the same
 * single span.
 */
#include "analysis/spans/ocr_margin_split.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <string>
#include <utility>
#include <vector>

#include "model/span_text.h"

namespace morvent::utils::ocr_margin_split {
namespace {

using nimbel::common::Char;
using nimbel::common::Point;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

constexpr std::uint64_t kLineId = (std::uint64_t{2} << 32) | 1;
constexpr int kRasterWidth = 800;
constexpr int kRasterHeight = 1000;
constexpr float kLineHeight = 20;
constexpr float kCharWidth = 10;

struct Word {
  std::u32string text;
  float left;  // where the recogniser put its first glyph
};

// One OCR line of words on the row top..top + 20, glyphs 10 wide, a thin space after each
// word but the last, as the recogniser returns it.
TextSpan ocr_line(const std::vector<Word>& words, float top) {
  TextSpan span;
  span.is_ocr = true;
  span.source_line_id = kLineId;
  span.style.font_size = kLineHeight;
  for (std::size_t w = 0; w < words.size(); ++w) {
    float x = words[w].left;
    for (char32_t cp : words[w].text) {
      Char c;
      c.code_point = cp;
      c.box = {x, top, x + kCharWidth, top + kLineHeight};
      c.origin = {x, top + kLineHeight};
      span.chars.push_back(c);
      span.rect.union_rect(c.box, false);
      x += kCharWidth;
    }
    if (w + 1 < words.size()) {
      // The space starts at the right edge of its word and is almost without width, and x is not
      // advanced. It marks a word boundary but says nothing about the size of the gap, which has
      // to be read from the ink.
      Char space;
      space.code_point = ' ';
      space.box = {x, top, x + 0.001f, top + kLineHeight};
      space.origin = {x, top + kLineHeight};
      span.chars.push_back(space);
    }
  }
  // The padding makes the span box differ from the ink: the footer line spans 48..612 here, while
  // its pieces are expected at 50..220 and 600..620. A split that merely reused the old edges
  // would fail.
  span.rect.left -= 2;
  span.rect.right += 2;
  span.line_rect = {span.rect.left, top - 2, span.rect.right, top + kLineHeight + 2};
  span.char_count = static_cast<int>(span.chars.size());
  set_span_text(span);
  return span;
}

// White raster with a black block over top..top + 20 for every column range of `ink`.
cv::Mat raster_with_ink(const std::vector<std::pair<int, int>>& ink, float top) {
  cv::Mat raster(kRasterHeight, kRasterWidth, CV_8UC3, cv::Scalar::all(255));
  const int row = static_cast<int>(top);
  // Column ranges are half open: {600, 620} blackens columns 600 to 619, so the gap to the next
  // range is the difference of the two numbers.
  for (const auto& [left, right] : ink) {
    cv::rectangle(raster, cv::Rect(left, row, right - left, static_cast<int>(kLineHeight)), cv::Scalar::all(0),
                  cv::FILLED);
  }
  return raster;
}

struct Piece {
  std::string text;
  Rect rect;
  bool later;
};

void expect_pieces(const std::vector<TextSpan>& spans, const std::vector<Piece>& pieces) {
  ASSERT_EQ(spans.size(), pieces.size());
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(spans[i].text, pieces[i].text);
    EXPECT_EQ(spans[i].rect, pieces[i].rect);
    EXPECT_EQ(spans[i].line_rect, pieces[i].rect);
    EXPECT_EQ(spans[i].is_split_piece, pieces[i].later);
    // The first piece keeps number 0 and is not flagged as split; the flag and number 1 belong to
    // the piece after the cut.
    EXPECT_EQ(spans[i].split_piece, pieces[i].later ? 1 : 0);
    EXPECT_EQ(spans[i].char_count, static_cast<int>(spans[i].chars.size()));
    EXPECT_EQ(spans[i].source_line_id, kLineId);
    // Glyphs may be shifted onto the ink, so origin and box must move together.
    for (const Char& c : spans[i].chars) EXPECT_EQ(c.origin.x, c.box.left);
  }
}

constexpr float kFooterTop = 900;
constexpr float kHeaderTop = 60;

// "Chapter 3 Results" over 50..220 with one-glyph gaps, the page number's glyphs as the
// recogniser placed them at 590, its ink at 600..620.
const std::vector<Word> kFooterWords = {{U"Chapter", 50}, {U"3", 130}, {U"Results", 150}, {U"17", 590}};
// Four ink clusters leave three gaps (10, 10 and 380), as many as there are spaces between the
// four words. That match lets the wide gap be assigned to the space before "17".
const std::vector<std::pair<int, int>> kFooterInk = {{50, 120}, {130, 140}, {150, 220}, {600, 620}};

TEST(OcrMarginSplitTest, FooterPageNumberSetApartBecomesItsOwnSpan) {
  std::vector<TextSpan> spans = {ocr_line(kFooterWords, kFooterTop)};
  const std::unordered_map<std::uint64_t, Point> axes = {{kLineId, {1, 0}}};
  OcrMarginSplit::split_running_margin_ocr_spans(raster_with_ink(kFooterInk, kFooterTop), kRasterHeight, axes,
                                                 spans);
  expect_pieces(spans, {{"Chapter 3 Results", {50, 900, 220, 920}, false}, {"17", {600, 900, 620, 920}, true}});
}

TEST(OcrMarginSplitTest, LeadingHeaderNumberAndSplitLettersStillCutAtTheirWordGaps) {
  // "Chapter" inked as two clusters 3 apart: one gap more than the words have, closed again.
  std::vector<TextSpan> spans = {ocr_line({{U"iv", 40}, {U"Chapter", 300}, {U"3", 380}}, kHeaderTop)};
  // A slight tilt of 0.1 is still accepted; the steep case further down uses 0.5.
  const std::unordered_map<std::uint64_t, Point> axes = {{kLineId, {1, 0.1f}}};
  const cv::Mat raster = raster_with_ink({{40, 60}, {300, 340}, {343, 370}, {380, 390}}, kHeaderTop);
  OcrMarginSplit::split_running_margin_ocr_spans(raster, kRasterHeight, axes, spans);
  expect_pieces(spans, {{"iv", {40, 60, 60, 80}, false}, {"Chapter 3", {300, 60, 390, 80}, true}});
}

TEST(OcrMarginSplitTest, LinesThatDoNotQualifyStayWhole) {
  struct Case {
    const char* name;
    std::vector<Word> words;
    std::vector<std::pair<int, int>> ink;
    float top;
    Point axis;
    bool ocr;
  };
  // Each case breaks one condition of the footer that does split. The close number is 10 from the
  // title, no more than an ordinary word gap. In the mismatch case the ink 50..140 joins "Chapter"
  // and "3", leaving two gaps for three spaces. In the far case the glyphs of "17" sit at 230 but
  // the ink at 600, 370 away, against 10 in the line that is cut.
  const Case cases[] = {
      {"body line", kFooterWords, kFooterInk, 500, {1, 0}, true},
      {"header without a number",
       {{U"Chapter", 50}, {U"3", 130}, {U"Results", 150}, {U"Summary", 590}},
       {{50, 120}, {130, 140}, {150, 220}, {590, 660}},
       kHeaderTop,
       {1, 0},
       true},
      {"number close to the title",
       {{U"Chapter", 50}, {U"3", 130}, {U"Results", 150}, {U"17", 230}},
       {{50, 120}, {130, 140}, {150, 220}, {230, 250}},
       kFooterTop,
       {1, 0},
       true},
      {"ink gaps do not match the words", kFooterWords, {{50, 140}, {150, 220}, {600, 620}}, kFooterTop, {1, 0}, true},
      {"number glyphs far from their ink",
       {{U"Chapter", 50}, {U"3", 130}, {U"Results", 150}, {U"17", 230}},
       kFooterInk,
       kFooterTop,
       {1, 0},
       true},
      {"steep line", kFooterWords, kFooterInk, kFooterTop, {1, 0.5f}, true},
      {"native text", kFooterWords, kFooterInk, kFooterTop, {1, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextSpan line = ocr_line(c.words, c.top);
    // Only the flag changes; the source line id and its axis stay, so native text is refused for
    // not being OCR and not for a failed lookup.
    line.is_ocr = c.ocr;
    std::vector<TextSpan> spans = {line};
    const std::unordered_map<std::uint64_t, Point> axes = {{kLineId, c.axis}};
    OcrMarginSplit::split_running_margin_ocr_spans(raster_with_ink(c.ink, c.top), kRasterHeight, axes, spans);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].text, line.text);
    EXPECT_EQ(spans[0].rect, line.rect);
    EXPECT_FALSE(spans[0].is_split_piece);
  }
}

}  // namespace
}  // namespace morvent::utils::ocr_margin_split
