#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "api/conversion_driver.h"
#include "docx/docx_converter.h"
#include "fixtures/pdf_fixtures.h"
#include "morvent/error_code.h"
#include "pdf/reader_test_support.h"
#include "scratch_folder.h"
#include "writers/markup/rtf_converter.h"
#include "writers/ofd/ofd_converter.h"
#include "writers/presentation/html_converter.h"
#include "writers/presentation/pptx_converter.h"

namespace {

using morvent::base::ConvertOptions;
using morvent::conversion::Convert;

// The cancel questions of one conversion: how many were asked, and the one that answers yes
// (0: none).
int g_questions = 0;
int g_cancel_at = 0;
bool cancel_at_question() { return ++g_questions == g_cancel_at; }

// How many questions had been asked when the document's analysis and its save began.
int g_questions_before_analysis = 0;
int g_questions_before_save = 0;

// The format's converter, noting when its analysis and save steps begin.
template <typename Format>
class StepWatch : public Format {
 public:
  using Format::Format;
  int process_pages() override {
    g_questions_before_analysis = g_questions;
    return Format::process_pages();
  }
  int save_document() override {
    g_questions_before_save = g_questions;
    return Format::save_document();
  }
};

// The host's options: pictures kept, page images at two pixels per point.
ConvertOptions picture_options(bool per_page) {
  ConvertOptions options{};
  options.extract_images = true;
  options.extract_annotations = true;
  options.image_scale = 2.0f;
  options.per_page_output = per_page;
  return options;
}

// Converts the two-page sample into a new folder, cancelling at question `cancel_at`; the
// result, and whether the folder was left empty.
template <typename Format>
std::pair<int, bool> convert_sample(int cancel_at, const ConvertOptions& options) {
  g_questions = 0;
  g_cancel_at = cancel_at;
  CConvertCallback record{};
  record.cancel = cancel_at_question;
  const morvent::testing::ScratchFolder scratch;
  const int result = Convert<StepWatch<Format>>(morvent::fixtures::sample_pdf().c_str(), "", scratch.path().c_str(),
                                                options, &record);
  return {result, scratch.empty()};
}

// A cancel answered at any question after the pages are extracted, while the document is
// analysed, prepared or written, ends the conversion with 1 and leaves nothing in the output
// folder: no output file, no half-written package or image folder, no work folder.
template <typename Format>
void expect_cancel_honoured_after_extraction(const char* name, bool per_page = false) {
  SCOPED_TRACE(name);
  const ConvertOptions options = picture_options(per_page);
  const auto [result, empty] = convert_sample<Format>(0, options);
  ASSERT_EQ(result, 0);
  ASSERT_FALSE(empty);
  const int total = g_questions;
  const int before_analysis = g_questions_before_analysis;
  const int before_save = g_questions_before_save;
  EXPECT_GT(before_save, before_analysis) << "the analysis asks";
  EXPECT_GT(total, before_save) << "the save asks";
  for (int question = before_analysis + 1; question <= total; ++question) {
    const auto [cancelled, left_empty] = convert_sample<Format>(question, options);
    EXPECT_EQ(cancelled, morvent::base::kCancelled) << "question " << question << " of " << total;
    EXPECT_TRUE(left_empty) << "question " << question << " of " << total;
  }
}

class CancelledConversionTest : public morvent::base::testing::ReaderTest {};

TEST_F(CancelledConversionTest, DocxIsCancelledWhileAnalysedAndSaved) {
  expect_cancel_honoured_after_extraction<morvent::conversion::docx::Docx>("docx");
  expect_cancel_honoured_after_extraction<morvent::conversion::docx::Docx>("docx page by page", true);
}

TEST_F(CancelledConversionTest, OtherFormatsAreCancelledWhileWritten) {
  expect_cancel_honoured_after_extraction<morvent::conversion::ofd::Ofd>("ofd");
  expect_cancel_honoured_after_extraction<morvent::conversion::html::Html>("html");
  expect_cancel_honoured_after_extraction<morvent::conversion::rtf::Rtf>("rtf");
  expect_cancel_honoured_after_extraction<morvent::conversion::ppt::Pptx>("pptx page by page", true);
}

}  // namespace
