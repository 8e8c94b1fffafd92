/*
 * Runs one gate of the converter, whether it recovers layout gaps on an OCR page, over a table of
 * cases that each change one condition. The subclass puts the converter into its OCR state without
 * a model, and each case builds a fresh converter and page so that nothing carries over.
 */
#include <gtest/gtest.h>

#include <string>

#include "api/scratch_folder.h"
#include "docx/docx_converter.h"

namespace ocr_layout_gap_recovery {
namespace {

using morvent::testing::process_scratch_folder;
using morvent::base::InternalConvertOptions;

bool host_run(const char*) { return true; }
const char* host_result() { return "{}"; }

// A converter with OCR on whose OCR model handle and image-input flag the test sets (built with
// OCR off, so that no model is created); the handle is never used, only tested.
class Exposed : public morvent::conversion::docx::Docx {
 public:
  Exposed(const InternalConvertOptions& options, bool image_source)
      : Docx("in.pdf", "", process_scratch_folder().path(), options) {
    this->options.ocr = true;
    // Any non-null pointer passes for a loaded model; this object is simply one at hand.
    this->ocr_model = this;
    this->source_is_image = image_source;
  }
  // Cleared before the base destructor runs, which would otherwise find a model handle pointing at
  // the converter itself.
  ~Exposed() override { this->ocr_model = nullptr; }
  bool recovers(const nimbel::common::Page& page) const { return this->recovers_docx_ocr_layout_gaps(page); }
};

TEST(OcrLayoutGapRecoveryTest, RunsOnlyForTheConvertersOwnUprightOcrOfAPdf) {
  struct Case {
    const char* name;
    bool ocr_page = true;
    bool image_source = false;
    bool orientation = false;
    bool dewarp = false;
    // 0 registers nothing, 1 the run function alone, 2 the run and result functions together; only
    // the pair turns the recovery off.
    int host_callbacks = 0;
    bool expected = true;
  };
  const Case cases[] = {
      {"DOCX OCR page of a PDF"},
      {"a page read from its text layer", false, false, false, false, 0, false},
      {"an image input", true, true, false, false, 0, false},
      {"pages turned upright first", true, false, true, false, 0, false},
      {"pages dewarped first", true, false, false, true, 0, false},
      {"one host OCR function", true, false, false, false, 1, true},
      {"the host's OCR service", true, false, false, false, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InternalConvertOptions options{};
    options.ocr_auto_orientation = c.orientation;
    options.ocr_dewarp = c.dewarp;
    nimbel::common::Page page;
    page.is_ocr_page = c.ocr_page;
    Exposed converter(options, c.image_source);
    if (c.host_callbacks > 0) converter.set_ai_ocr_callback(host_run, c.host_callbacks > 1 ? host_result : nullptr);
    EXPECT_EQ(converter.recovers(page), c.expected);
  }
}

}  // namespace
}  // namespace ocr_layout_gap_recovery
