/*
 * Checks that the search for missing OCR rows reports a band where neighbouring rows of a
 * paragraph lie too far apart for the line pitch. The helpers build a page of two paragraphs: the
 * first fixes the pitch at 15 points and the second holds the rows under test. The detector takes
 * the page's objects and spans, and the tests compare the regions it returns. The pitch function
 * is also tested alone, with bare row centres.
 */
#include "docx/ocr_recovery/ocr_row_gaps.h"

#include <gtest/gtest.h>

#include <vector>

namespace morvent::core::ocr_row_gaps {
namespace {

using nimbel::common::Object;
using nimbel::common::ObjectType;
using nimbel::common::Rect;
using nimbel::common::TextSpan;

// An OCR span of the source line `ordinal` of page 1 with the box `r`.
TextSpan row(std::uint32_t ordinal, const Rect& r) {
  TextSpan span;
  span.is_ocr = true;
  // The 64-bit one keeps the shift by 32 defined; the page goes in the high half and the ordinal
  // in the low half.
  span.source_line_id = (std::uint64_t{1} << 32) | ordinal;
  span.rect = r;
  return span;
}

// Rows 10 points high whose tops are `tops`, in the column 100..300, from ordinal `first`.
std::vector<TextSpan> rows(const std::vector<float>& tops, std::uint32_t first) {
  std::vector<TextSpan> spans;
  for (float top : tops) spans.push_back(row(first++, {100, top, 300, top + 10}));
  return spans;
}

// A page whose first paragraph sets a pitch of 15 points (five rows) and whose second paragraph
// holds `second_tops`.
struct Page {
  std::vector<Object> objects;
  std::vector<TextSpan> spans;
};

Page page_with(const std::vector<float>& second_tops, ObjectType second_type = ObjectType::kParagraph) {
  Page page;
  page.objects.emplace_back(ObjectType::kParagraph, Rect{90, 95, 310, 170}, 1.0f, 1);
  page.objects.emplace_back(second_type, Rect{90, 395, 310, 500}, 1.0f, 2);
  // These rows take indexes 0 to 4 and ordinals 1 to 5, so the second paragraph starts at index 5
  // with ordinal 10 and the line ids do not clash.
  page.spans = rows({100, 115, 130, 145, 160}, 1);
  for (TextSpan& span : rows(second_tops, 10)) page.spans.push_back(std::move(span));
  return page;
}

// Rows 400..460 and 455..465: centres 30 apart, yet the rows overlap.
Page tall_row_page() {
  Page page = page_with({455});
  page.spans.push_back(row(20, {100, 400, 300, 460}));
  return page;
}

TEST(OcrRowGapsTest, LinePitchOfRowCentres) {
  EXPECT_FLOAT_EQ(utils::resolve_docx_ocr_gap_line_pitch({0, 15, 30, 45}, 9), 15) << "three steps";
  // The steps are 10, 20, 10 and 20; sorted, the two middle values are 10 and 20, whose mean is
  // 15.
  EXPECT_FLOAT_EQ(utils::resolve_docx_ocr_gap_line_pitch({0, 10, 30, 40, 60}, 9), 15) << "even count: mean";
  EXPECT_FLOAT_EQ(utils::resolve_docx_ocr_gap_line_pitch({0, 15, 30}, 9), 9) << "three centres: the fallback";
  EXPECT_FLOAT_EQ(utils::resolve_docx_ocr_gap_line_pitch({0, 0.2f, 0.4f, 0.6f}, -1), 0) << "no step above 0.5";
}

TEST(OcrRowGapsTest, RowsTooFarApartForThePitchLeaveABand) {
  struct Case {
    const char* name;
    Page page;
    std::vector<Rect> bands;
  };
  // At pitch 15 a step of 30 leaves a band and a step of 24 does not. A band runs from the bottom
  // of one row to the top of the next across the paragraph's width: rows 400..410 and 430..440
  // give 410..430.
  const Case cases[] = {
      {"two rows 30 apart at page pitch 15", page_with({400, 430}), {{90, 410, 310, 430}}},
      {"two rows 24 apart", page_with({400, 424}), {}},
      {"three rows judged by the page pitch", page_with({400, 415, 445}), {{90, 425, 310, 445}}},
      {"overlapping rows never leave a band", tall_row_page(), {}},
      {"titles are not searched", page_with({400, 430}, ObjectType::kTitle), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<OcrLayoutGapRegion> regions = detect_docx_ocr_layout_gaps(c.page.objects, c.page.spans);
    if (c.bands.empty()) {
      EXPECT_TRUE(regions.empty());
      continue;
    }
    ASSERT_EQ(regions.size(), 1u);
    const OcrLayoutGapRegion& region = regions.front();
    EXPECT_EQ(region.gap_bands, c.bands);
    EXPECT_EQ(region.object_number, 2);
    EXPECT_FLOAT_EQ(region.line_pitch, 15);
    EXPECT_FALSE(region.unclaimed_ink);
    EXPECT_FLOAT_EQ(region.ocr_scale, 1.0f);
    EXPECT_EQ(region.rect, c.page.objects[1].rect);
    // The five rows of the first paragraph are not counted, so seven spans leave two occupied
    // rows.
    EXPECT_EQ(region.occupied_rows.size(), c.page.spans.size() - 5);
  }
}

TEST(OcrRowGapsTest, RotatedAndUnkeyedSpansAreIgnored) {
  Page page = page_with({400, 415, 430, 445});
  page.spans[6].rotation = 0.01f;  // the row at 415: a 30-point step appears without it
  EXPECT_EQ(detect_docx_ocr_layout_gaps(page.objects, page.spans).size(), 1u);
  // Rotation is reset so that the missing line id alone hides the row in the second check.
  page.spans[6].rotation = 0.0f;
  page.spans[6].source_line_id = 0;
  EXPECT_EQ(detect_docx_ocr_layout_gaps(page.objects, page.spans).size(), 1u);
}

}  // namespace
}  // namespace morvent::core::ocr_row_gaps
