/*
 * Checks answers that the options derive from several of their fields, setting a fresh object for
 * each combination and comparing the result with a table or a bit pattern.
 */
#include "analysis/utils/analysis_options.h"

#include <gtest/gtest.h>

namespace morvent::utils {
namespace {

TEST(AnalysisOptionsTest, VisualSheetNeedsVisualLayoutNoCsvAndASheetPerPageOrDocument) {
  struct Case {
    bool visual_layout, csv;
    int sheet_mode;
    bool visual_sheet;
  };
  // The first two rows meet every condition; each later one breaks a single condition, such as
  // mode 0 or 3.
  const Case cases[] = {
      {true, false, 1, true}, {true, false, 2, true},  {true, false, 0, false},
      {true, false, 3, false}, {true, true, 1, false}, {false, false, 2, false},
  };
  for (const Case& c : cases) {
    AnalysisOptions options;
    options.sheet_visual_layout = c.visual_layout;
    options.sheet_csv = c.csv;
    options.sheet_mode = c.sheet_mode;
    EXPECT_EQ(options.visual_sheet(), c.visual_sheet)
        << "visual " << c.visual_layout << " csv " << c.csv << " mode " << c.sheet_mode;
  }
}

TEST(AnalysisOptionsTest, ImageBackedOcrNeedsOcrOverExtractedImageBackedPages) {
  // Each bit switches one option, so 0 to 7 covers every combination: 6 gives image-backed pages
  // without OCR, 7 gives both.
  for (const int bits : {0, 1, 2, 3, 4, 5, 6, 7}) {
    AnalysisOptions options;
    options.ocr = (bits & 1) != 0;
    options.extract_images = (bits & 2) != 0;
    options.page_image_mode = (bits & 4) != 0;
    EXPECT_EQ(options.image_backed_pages(), (bits & 6) == 6) << bits;
    EXPECT_EQ(options.image_backed_ocr(), bits == 7) << bits;
  }
}

}  // namespace
}  // namespace morvent::utils
