/*
 * Checks that text boxes are moved by the origin of the page's crop box, for loose spans and for
 * lines with spans inside them. The shift functions take only the boxes and use the page the
 * static PDF manager has loaded, so each test loads its page first. One page has an offset crop
 * box and the other has none, where the boxes must stay as they were.
 */
#include "fixtures/text_extra_fixtures.h"
#include "fixtures/text_fixtures.h"
#include "model/result_type.h"
#include "pdf/pdf_manager.h"
#include "pdf/reader_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvent::base {
namespace {

using nimbel::common::Char;
using nimbel::common::Rect;
using nimbel::common::TextLine;
using nimbel::common::TextSpan;

TextSpan span_with_char(const Rect& span_box, const Rect& char_box) {
  TextSpan span;
  span.rect = span_box;
  Char c;
  c.code_point = 'x';
  c.box = char_box;
  span.chars.push_back(c);
  return span;
}

class CropBoxShiftTest : public testing::ReaderTest {
 protected:
  void load(const std::string& path) {
    ASSERT_EQ(PDFManager::load_document(path, ""), kReaderSuccess);
    ASSERT_NE(PDFManager::load_page(0), nullptr);
  }
};

TEST_F(CropBoxShiftTest, BoxesMoveByTheCropOrigin) {
  load(fixtures::crop_box_pdf());
  // Crop box [30 40 582 752]: x - 30, y + 40 on both corners.
  std::vector<TextSpan> spans = {span_with_char({100, 200, 150, 212}, {100, 200, 108, 212})};
  PDFManager::apply_cropbox_to_textspans(spans);
  EXPECT_EQ(spans[0].rect, (Rect{70, 240, 120, 252}));
  EXPECT_EQ(spans[0].chars[0].box, (Rect{70, 240, 78, 252}));

  std::vector<TextLine> lines(1);
  // The line's box is larger than its span's, so the check shows that it is shifted by itself: 90
  // - 30 = 60 and 195 + 40 = 235.
  lines[0].rect = {90, 195, 160, 215};
  // Built afresh, because the boxes in spans have already been moved.
  lines[0].spans = {span_with_char({100, 200, 150, 212}, {100, 200, 108, 212})};
  // The line, its spans and their characters must each move exactly once.
  PDFManager::apply_cropbox_to_textlines(lines);
  EXPECT_EQ(lines[0].rect, (Rect{60, 235, 130, 255}));
  EXPECT_EQ(lines[0].spans[0].rect, (Rect{70, 240, 120, 252}));
  EXPECT_EQ(lines[0].spans[0].chars[0].box, (Rect{70, 240, 78, 252}));
}

TEST_F(CropBoxShiftTest, ACropBoxAtTheOriginLeavesBoxesAlone) {
  load(fixtures::text_page_pdf());
  // Kept apart as the reference, since both functions work in place.
  const TextSpan original = span_with_char({100, 200, 150, 212}, {100, 200, 108, 212});
  std::vector<TextSpan> spans = {original};
  std::vector<TextLine> lines(1);
  lines[0].rect = original.rect;
  // The line gets its own copy, so the call on spans does not touch the boxes inside the line.
  lines[0].spans = spans;
  PDFManager::apply_cropbox_to_textspans(spans);
  PDFManager::apply_cropbox_to_textlines(lines);
  EXPECT_EQ(spans[0].rect, original.rect);
  EXPECT_EQ(spans[0].chars[0].box, original.chars[0].box);
  EXPECT_EQ(lines[0].rect, original.rect);
  EXPECT_EQ(lines[0].spans[0].chars[0].box, original.chars[0].box);
}

}  // namespace
}  // namespace morvent::base
