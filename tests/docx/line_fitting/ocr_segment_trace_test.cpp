/*
 * Checks two small helpers for recognised text: one turns nearly black grey into pure black in the
 * style it is given, the other formats a diagnostic line about a segment and writes it to stderr
 * only while an environment variable is set.
 */
#include "docx/line_fitting/ocr_segment_trace.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "docx/line_fitting/line_fitting_test_support.h"

namespace morvent::common {
namespace {

TEST(OcrSegmentTraceTest, NearBlackGreyIsWrittenBlack) {
  struct Case {
    nimbel::common::Color colour;
    nimbel::common::Color written;
  };
  // Equal channels are not enough, as the light grey stays, and a blue of 40 beside 20 and 22 is
  // enough to keep a colour.
  const Case cases[] = {
      {{20, 22, 25}, {0, 0, 0}},
      {{20, 22, 40}, {20, 22, 40}},
      {{200, 200, 200}, {200, 200, 200}},
      {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    nimbel::common::Style style;
    style.color = c.colour;
    snap_docx_ocr_text_colour(style);
    EXPECT_EQ(style.color, c.written) << c.colour.r << "," << c.colour.g << "," << c.colour.b;
  }
}

TEST(OcrSegmentTraceTest, TheDiagnosticLineOnlyWithTheKey) {
  const float left = 12.25f;
  OcrSegmentTrace trace;
  trace.in_table_cell = true;
  trace.available_width = 310;
  // The trace holds a pointer, so the value must outlive it; the right space is left unset and
  // prints as -1.0.
  trace.left = &left;
  trace.natural = 104.04;
  trace.target = 100;
  trace.ink = 99.96;
  trace.slots = 12;
  // The sample is cut after ten characters, here including the space.
  trace.first_text = ocr_segment_trace_text({testing::run_of(U"Quarterly report", 0, 5)});
  EXPECT_EQ(trace.first_text, "Quarterly ");
  EXPECT_EQ(format_docx_ocr_segment_trace(trace),
            "[C4] cell=1 avail=310.0 indL=12.2 indR=-1.0 nat=104.0 flow=100.0 ink=100.0 slots=12 | Quarterly \n");

  ::unsetenv("C4_DBG");
  ::testing::internal::CaptureStderr();
  trace_docx_ocr_segment(trace);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "no document text without the key";
  ::setenv("C4_DBG", "", 1);
  ::testing::internal::CaptureStderr();
  // The variable is looked up again on this call, so the silent call before it must not fix the
  // answer.
  trace_docx_ocr_segment(trace);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), format_docx_ocr_segment_trace(trace));
  ::unsetenv("C4_DBG");
}

}  // namespace
}  // namespace morvent::common
